// Logging: debug, information, warning and error as plain text lines, fanned out to sinks.
// Lines below the chosen level are dropped. The default sink writes "level: text" to stderr
// (through SDL_Log on Android and iOS, so the platform's log viewer shows them); file sinks
// add a time stamp and the frame number; tests capture lines.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// In rising order of importance.
enum class LogLevel { Debug, Info, Warning, Error };

// "debug", "info", "warning" or "error".
std::string_view LogLevelName(LogLevel level);
// The level of one of those names; nothing for another word.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The stderr sink is on by default; tests and tools may silence it.
    static void SetStderrEnabled(bool enabled);
    // Lines below `level` are dropped before any sink sees them (Info by default).
    static void SetLevel(LogLevel level);
    static LogLevel level();
    // Where file lines read their frame number from (the engine's frame count); none by default.
    static void SetFrameSource(std::function<long long()> source);
    // "2026-05-04 21:07:03.250 frame 42 info: text": a line as file sinks write it, local time.
    static std::string FileLine(LogLevel level, std::string_view text);
    // Adds a sink appending FileLine lines to a file (truncated first). Returns the sink's id
    // for RemoveSink (the file closes with it), or 0 when the file cannot be opened.
    // writeError, when given, receives the errno of the first write that fails; the sink then
    // stops writing.
    static int AddFileSink(const std::string& path, std::shared_ptr<int> writeError = nullptr);
};

// Captures every line written while it lives (tests read them back).
class LogCapture {
  public:
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // Texts only, optionally of one level.
    std::vector<std::string> texts() const;
    std::vector<std::string> texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    int sinkId_;
    bool restoreStderr_;
};

}  // namespace engine
