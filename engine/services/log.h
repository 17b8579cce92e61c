// Logging: information, warning and error as plain text lines, fanned out to sinks.
// The default sink writes to stderr; headless runs add a file sink; tests capture lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error".
std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The stderr sink is on by default; tests and tools may silence it.
    static void SetStderrEnabled(bool enabled);
    // Adds a sink appending "level: text" lines to a file; false when it cannot be opened.
    static bool AddFileSink(const std::string& path);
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
