#include "engine/platform/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/platform/ui_probe.h"
#include "engine/services/atomic_write.h"
#include "engine/services/log.h"
#include "engine/services/outside_file.h"

namespace engine {

namespace {

using Kind = InputScriptEvent::Kind;

bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Splits on spaces and tabs, keeping the rest of the line from the first quote as one word.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            words.push_back(line.substr(i));
            break;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Reads a double-quoted string with \" \\ \n \t escapes; it must end the line.
bool ParseQuoted(std::string_view word, std::string& out, std::string& why) {
    out.clear();
    std::size_t i = 1;
    for (; i < word.size(); ++i) {
        char c = word[i];
        if (c == '"') break;
        if (c == '\\') {
            if (++i >= word.size()) {
                why = "unfinished escape in text";
                return false;
            }
            switch (word[i]) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                default:
                    why = std::string("unknown escape \\") + word[i] + " in text";
                    return false;
            }
            continue;
        }
        out += c;
    }
    if (i >= word.size()) {
        why = "text is missing its closing quote";
        return false;
    }
    std::string_view rest = word.substr(i + 1);
    if (rest.find_first_not_of(" \t\r") != std::string_view::npos) {
        why = "unexpected characters after the closing quote";
        return false;
    }
    return true;
}

std::optional<Kind> KindFromName(std::string_view name) {
    static const std::pair<std::string_view, Kind> kinds[] = {
        {"tap", Kind::Tap},         {"down", Kind::Down},
        {"move", Kind::Move},       {"up", Kind::Up},
        {"click", Kind::Click},     {"mousedown", Kind::MouseDown},
        {"mouseup", Kind::MouseUp}, {"key", Kind::Key},
        {"text", Kind::Text},       {"screenshot", Kind::Screenshot},
        {"quit", Kind::Quit},       {"press", Kind::Press},
        {"ui", Kind::Ui},
    };
    for (auto& [n, k] : kinds) {
        if (n == name) return k;
    }
    return std::nullopt;
}

// Parses one non-blank, non-comment line; `why` says what is wrong.
bool ParseLine(std::string_view line, InputScriptEvent& event, std::string& why) {
    std::vector<std::string_view> w = Words(line);
    if (w.size() < 2) {
        why = "expected \"SECONDS EVENT ARGS\"";
        return false;
    }
    if (!ParseNumber(w[0], event.seconds) || event.seconds < 0) {
        why = "time \"" + std::string(w[0]) + "\" is not a non-negative number of seconds";
        return false;
    }
    auto kind = KindFromName(w[1]);
    if (!kind) {
        why = "unknown event \"" + std::string(w[1]) + "\"";
        return false;
    }
    event.kind = *kind;
    std::string name(w[1]);
    auto expectArgs = [&](std::size_t n, const char* form) {
        if (w.size() != n + 2) {
            why = name + " expects " + form;
            return false;
        }
        return true;
    };
    switch (*kind) {
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Click:
        case Kind::MouseDown:
        case Kind::MouseUp: {
            if (!expectArgs(2, "X Y")) return false;
            double x = 0, y = 0;
            if (!ParseNumber(w[2], x) || !ParseNumber(w[3], y)) {
                why = name + ": X and Y must be numbers, got \"" + std::string(w[2]) + "\" \"" +
                      std::string(w[3]) + "\"";
                return false;
            }
            event.x = float(x);
            event.y = float(y);
            return true;
        }
        case Kind::Key: {
            if (!expectArgs(2, "NAME down|up")) return false;
            auto key = Input::KeyFromName(w[2]);
            if (!key) {
                why = "unknown key name \"" + std::string(w[2]) + "\"";
                return false;
            }
            if (w[3] != "down" && w[3] != "up") {
                why = "key: expected down or up, got \"" + std::string(w[3]) + "\"";
                return false;
            }
            event.key = *key;
            event.down = w[3] == "down";
            return true;
        }
        case Kind::Text:
            if (w.size() != 3 || w[2].empty() || w[2][0] != '"') {
                why = "text expects one quoted string, as in text \"hello\"";
                return false;
            }
            return ParseQuoted(w[2], event.text, why);
        case Kind::Screenshot:
            if (!expectArgs(1, "FILE.png")) return false;
            event.text = std::string(w[2]);
            return true;
        case Kind::Ui:
            if (!expectArgs(1, "FILE.json")) return false;
            event.text = std::string(w[2]);
            return true;
        case Kind::Press:
            if (w.size() != 3 || w[2].empty() || w[2][0] != '"') {
                why = "press expects one quoted label, as in press \"Continue\"";
                return false;
            }
            return ParseQuoted(w[2], event.text, why);
        case Kind::Quit:
            return expectArgs(0, "no arguments");
    }
    return false;
}

}  // namespace

std::optional<InputScript> ParseInputScript(std::string_view text, std::string_view sourceName,
                                            std::string& error) {
    InputScript script;
    script.source = std::string(sourceName);
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] != '#') {
            InputScriptEvent event;
            std::string why;
            if (!ParseLine(line.substr(first), event, why)) {
                error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + why;
                return std::nullopt;
            }
            event.line = lineNumber;
            script.events.push_back(std::move(event));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error) {
    std::string text;
    FileReadError failure;
    if (!ReadOutsideFile(path, kMaxInputScriptBytes, &text, &failure)) {
        error = path + ": cannot read the input script: " + failure.reason;
        return std::nullopt;
    }
    return ParseInputScript(text, path, error);
}

InputScriptPlayer::InputScriptPlayer(InputScript script)
    : events_(std::move(script.events)), source_(std::move(script.source)) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
}

bool InputScriptPlayer::finished() const {
    return next_ >= events_.size() && pendingReleases_.empty() && pushed_.empty();
}

std::vector<std::string> InputScriptPlayer::TakeScreenshotRequests() {
    std::vector<std::string> out;
    out.swap(screenshots_);
    return out;
}

void InputScriptPlayer::Push(InputScriptEvent event) { pushed_.push_back(std::move(event)); }

// The script's touch is one finger; its id is fixed so tests can find it.
constexpr int kScriptFinger = 0;

bool InputScriptPlayer::ApplyNow(const InputScriptEvent& e, std::string& error) {
    switch (e.kind) {
        case Kind::Tap:
            Input::InjectTouch(kScriptFinger, TouchPhase::Began, e.x, e.y);
            pendingReleases_.push_back({e, 1});
            break;
        case Kind::Down:
            Input::InjectTouch(kScriptFinger, TouchPhase::Began, e.x, e.y);
            break;
        case Kind::Move:
            Input::InjectTouch(kScriptFinger, TouchPhase::Moved, e.x, e.y);
            break;
        case Kind::Up:
            Input::InjectTouch(kScriptFinger, TouchPhase::Ended, e.x, e.y);
            break;
        case Kind::Click:
            Input::InjectMouseButton(0, true, e.x, e.y);
            pendingReleases_.push_back({e, 1});
            break;
        case Kind::MouseDown:
            Input::InjectMouseButton(0, true, e.x, e.y);
            break;
        case Kind::MouseUp:
            Input::InjectMouseButton(0, false, e.x, e.y);
            break;
        case Kind::Key:
            Input::InjectKey(e.key, e.down);
            break;
        case Kind::Text:
            Input::InjectText(e.text);
            break;
        case Kind::Screenshot:
            screenshots_.push_back(e.text);
            break;
        case Kind::Quit:
            quit_ = true;
            break;
        case Kind::Press: {
            // Until the on-screen controls exist, a player's press is the mouse.
            auto element = UiProbe::FindPressable(e.text, error);
            if (!element) {
                error = "press: " + error;
                return false;
            }
            InputScriptEvent click = e;
            click.kind = Kind::Click;
            click.x = element->x + element->width / 2;
            click.y = element->y + element->height / 2;
            Input::InjectMouseMove(click.x, click.y);
            Input::InjectMouseButton(0, true, click.x, click.y);
            pendingReleases_.push_back({click, kPressFrames});
            break;
        }
        case Kind::Ui: {
            std::string why;
            if (!WriteFileAtomically(e.text, UiProbe::ElementsJson(UiProbe::Visible()) + "\n",
                                     &why)) {
                error = "ui: cannot write " + e.text + ": " + why;
                return false;
            }
            break;
        }
    }
    return true;
}

void InputScriptPlayer::Apply(double now) {
    std::vector<Release> waiting;
    for (Release& r : pendingReleases_) {
        if (--r.frames > 0) {
            waiting.push_back(r);
            continue;
        }
        const InputScriptEvent& e = r.event;
        if (e.kind == Kind::Tap) {
            Input::InjectTouch(kScriptFinger, TouchPhase::Ended, e.x, e.y);
        } else {
            Input::InjectMouseButton(0, false, e.x, e.y);
        }
    }
    pendingReleases_ = std::move(waiting);
    std::vector<InputScriptEvent> pushed;
    pushed.swap(pushed_);
    auto apply = [&](const InputScriptEvent& e) {
        std::string error;
        if (!ApplyNow(e, error)) {
            Log::Error((source_.empty() ? std::string("input") : source_) + ":" +
                       std::to_string(e.line) + ": " + error);
            failed_ = true;
        }
    };
    for (const InputScriptEvent& e : pushed) apply(e);
    // A tiny slack keeps float frame clocks from missing an event by rounding.
    while (next_ < events_.size() && events_[next_].seconds <= now + 1e-9) apply(events_[next_++]);
}

}  // namespace engine
