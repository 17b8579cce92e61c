/*
 * Turns command-line arguments into one PlatformOptions value, or into nothing plus an error text
 * that names the option at fault. A single pass over the arguments matches each one against the
 * known options, and those that take a value also consume the argument after them. The small
 * number parsers accept a text only if all of it is a number, so trailing characters are an error
 * rather than being dropped. Parsing stops at the first bad value, and the one check across
 * options comes after the loop, when the order they were given in no longer matters.
 */
#include "engine/platform/platform_options.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The pointer check rejects leftovers, so "0.5s" fails although from_chars reads 0.5 from it. The
// isfinite check is needed because from_chars also accepts "inf" and "nan", and a NaN would slip
// past the range comparisons of the callers.
bool ParseDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A number too large for int comes back as an error code from from_chars, not as a wrapped value.
// Leading spaces and a leading plus sign are refused too.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits on `sep` into exactly `n` integer fields.
bool ParseInts(std::string_view text, char sep, std::size_t n, std::vector<int>& out) {
    // Cleared first, so the final count covers this text alone. On failure it may hold the fields
    // read so far.
    out.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t pos = text.find(sep, start);
        std::string_view part = text.substr(
            start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
        int value = 0;
        // An empty field fails here: "1280x" reads 1280, then an empty last part.
        if (!ParseInt(part, value)) return false;
        out.push_back(value);
        if (pos == std::string_view::npos) break;
        start = pos + 1;
    }
    // For "1280x720" with n = 2 the loop stores 1280, restarts after the separator at index 5,
    // stores 720 and finds no further separator. "12" gives one field and "1x2x3" gives three, so
    // both fail here.
    return out.size() == n;
}

}  // namespace

// An explicit step wins over the headless default. An empty result means real time, so callers
// must test it before use.
std::optional<double> PlatformOptions::EffectiveFixedDt() const {
    if (fixedDt) return fixedDt;
    if (headless) return 1.0 / 60.0;
    return std::nullopt;
}

// A repeated option overwrites its earlier value, except --screenshot, which adds to a list. No
// partly filled options are returned on failure.
std::optional<PlatformOptions> ParsePlatformOptions(const std::vector<std::string>& args,
                                                    std::string& error, bool rejectUnknown) {
    PlatformOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Fetches the argument after the current option and moves the loop index onto it, so the
        // loop does not read it again as an option. Whatever comes next is taken as the value: in
        // "--frames --headless" the text "--headless" is handed to the number check, which rejects
        // it.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size()) {
                error = arg + ": missing value";
                return false;
            }
            // A view into `args`, valid as long as the vector is unchanged; what must outlive the
            // call is copied into strings below.
            out = args[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--mobile") {
            options.mobile = true;
        } else if (arg == "--control") {
            options.control = true;
        } else if (arg == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            double dt = 0;
            // Zero is refused because the clock would not advance, while exactly 1 is allowed.
            if (!ParseDouble(v, dt) || dt <= 0 || dt > 1) {
                error = "--fixed-dt: expected seconds between 0 and 1, got " + Quote(v);
                return std::nullopt;
            }
            options.fixedDt = dt;
        } else if (arg == "--seconds") {
            if (!value(v)) return std::nullopt;
            double s = 0;
            if (!ParseDouble(v, s) || s < 0) {
                error = "--seconds: expected a non-negative number of seconds, got " + Quote(v);
                return std::nullopt;
            }
            options.seconds = s;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            int n = 0;
            if (!ParseInt(v, n) || n < 0) {
                error = "--frames: expected a non-negative whole number, got " + Quote(v);
                return std::nullopt;
            }
            options.frames = n;
        } else if (arg == "--window") {
            if (!value(v)) return std::nullopt;
            std::vector<int> wh;
            // The count is checked first, so wh[0] and wh[1] are read only when both exist.
            if (!ParseInts(v, 'x', 2, wh) || wh[0] <= 0 || wh[1] <= 0 || wh[0] > 8192 ||
                wh[1] > 8192) {
                error =
                    "--window: expected WxH with positive integers up to 8192 (the off-screen "
                    "image stays under 1 GB), got " +
                    Quote(v);
                return std::nullopt;
            }
            options.windowWidth = wh[0];
            options.windowHeight = wh[1];
        } else if (arg == "--safe-area") {
            if (!value(v)) return std::nullopt;
            std::vector<int> r;
            // A zero width or height is accepted. The rectangle is not compared with the window
            // size, as --window may still follow.
            if (!ParseInts(v, ',', 4, r) || r[0] < 0 || r[1] < 0 || r[2] < 0 || r[3] < 0) {
                error = "--safe-area: expected X,Y,W,H with non-negative integers, got " + Quote(v);
                return std::nullopt;
            }
            options.safeArea = PixelRect{r[0], r[1], r[2], r[3]};
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--data-dir: expected a folder, got an empty value";
                return std::nullopt;
            }
            options.dataDir = v;
        } else if (arg == "--log") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--log: expected a file, got an empty value";
                return std::nullopt;
            }
            options.logFile = v;
        } else if (arg == "--input-script") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--input-script: expected a file, got an empty value";
                return std::nullopt;
            }
            options.inputScript = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            std::size_t colon = v.find(':');
            double at = 0;
            // The first colon ends the time, so later ones belong to the path: "2.5:C:/a.png"
            // gives 2.5 and "C:/a.png". The last test refuses an empty path, as in "2.5:".
            if (colon == std::string_view::npos || !ParseDouble(v.substr(0, colon), at) || at < 0 ||
                colon + 1 >= v.size()) {
                error = "--screenshot: expected SECONDS:FILE.png, got " + Quote(v);
                return std::nullopt;
            }
            options.screenshots.push_back({at, std::string(v.substr(colon + 1))});
        } else if (rejectUnknown) {
            error = "unknown option " + Quote(arg);
            return std::nullopt;
        } else {
            // A value that follows an unknown option lands here as well, as its own entry, unless
            // it happens to match a known option.
            options.unparsed.push_back(arg);
        }
    }
    // This tests whether the options were given, not their values, so "--seconds 0 --frames 0" is
    // refused too.
    if (options.seconds && options.frames) {
        error = "--seconds and --frames: give one or the other, not both";
        return std::nullopt;
    }
    return options;
}

std::optional<PlatformOptions> ParsePlatformOptions(int argc, const char* const* argv,
                                                    std::string& error, bool rejectUnknown) {
    std::vector<std::string> args;
    // Index 0 is the program name. With argc of 0 or 1 the list stays empty and the defaults are
    // returned.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParsePlatformOptions(args, error, rejectUnknown);
}

std::string_view PlatformOptionsUsage() {
    return "  --headless                 no window: dummy drivers, off-screen rendering\n"
           "  --fixed-dt SECONDS         fixed frame time (default 1/60 when headless)\n"
           "  --seconds S                quit after S seconds of run time\n"
           "  --frames N                 quit after N frames\n"
           "  --window WxH               window size in pixels\n"
           "  --safe-area X,Y,W,H        emulated safe area (pixels from the top-left)\n"
           "  --mobile                   behave as a touch device\n"
           "  --control                  take input-script events as JSON lines on stdin\n"
           "  --data-dir DIR             folder for settings and saves\n"
           "  --log FILE                 also write log lines to FILE\n"
           "  --screenshot SECONDS:FILE  save a PNG at that time (repeatable)\n"
           "  --input-script FILE        play timed input from FILE\n";
}

}  // namespace engine
