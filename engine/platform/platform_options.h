// PlatformOptions: the command-line options every executable that shows the game accepts.
//   --headless                 dummy video/audio drivers, off-screen software rendering
//   --fixed-dt SECONDS         fixed frame time (1/60 by default when headless)
//   --seconds S | --frames N   quit after that much run time or that many frames
//   --window WxH               window (or off-screen surface) size in pixels
//   --safe-area X,Y,W,H        emulated safe area, window pixels from the top-left corner
//   --mobile                   behave as a touch device
//   --control                  driven from outside: input-script events as JSON lines on stdin,
//                              one JSON reply per line on stdout, the clock moving only when told
//   --data-dir DIR             per-user folder for settings and saves
//   --log FILE                 also write every log line, with time, frame and level, to FILE
//   --screenshot SECONDS:FILE  save a PNG at that run time (repeatable)
//   --input-script FILE        play timed input (see input_script.h)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/geometry.h"

namespace engine {

struct ScreenshotRequest {
    double seconds = 0;
    std::string path;
};

struct PlatformOptions {
    bool headless = false;
    std::optional<double> fixedDt;
    std::optional<double> seconds;
    std::optional<int> frames;
    int windowWidth = 1280;
    int windowHeight = 720;
    std::optional<PixelRect> safeArea;  // top-left origin
    bool mobile = false;
    bool control = false;
    std::string dataDir;
    std::string logFile;
    std::vector<ScreenshotRequest> screenshots;
    std::string inputScript;
    // Arguments this parser does not know, in order, for the executable's own flags.
    std::vector<std::string> unparsed;

    // The frame time to step by, or nothing for real time: --fixed-dt, else 1/60 headless.
    std::optional<double> EffectiveFixedDt() const;
};

// Parses argv-style arguments (without the program name). Returns nothing and sets `error`
// ("--window: expected WxH with positive integers, got \"12\"") on a bad value. Unknown
// arguments go to `unparsed` unless `rejectUnknown`, when they are an error.
std::optional<PlatformOptions> ParsePlatformOptions(const std::vector<std::string>& args,
                                                    std::string& error, bool rejectUnknown = false);
std::optional<PlatformOptions> ParsePlatformOptions(int argc, const char* const* argv,
                                                    std::string& error, bool rejectUnknown = false);

// The option list above, for --help and error messages.
std::string_view PlatformOptionsUsage();

}  // namespace engine
