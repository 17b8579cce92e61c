/*
 * Sends log lines to the console and to registered sinks through Log::Write, which applies the
 * level threshold first. Threshold, sinks, console switch and frame source sit in one LogState
 * shared by the static functions and LogCapture. File sinks and captures are ordinary sinks added
 * through AddSink, so they get only lines that pass the threshold.
 */
#include "engine/services/log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif
#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
// On macOS TARGET_OS_IPHONE is defined as 0, so its value is tested as well and macOS keeps
// stderr.
#define NIGHTCAR_LOG_THROUGH_SDL 1
#include <SDL_log.h>
#endif

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
    LogLevel level = LogLevel::Info;
    std::function<long long()> frameSource;
};

// Built on first use, so logging from another file's static initializer finds it ready.
LogState& Logging() {
    static LogState state;
    return state;
}

}  // namespace

void WriteConsole(LogLevel level, std::string_view text) {
#ifdef NIGHTCAR_LOG_THROUGH_SDL
    SDL_LogPriority priority = level == LogLevel::Debug     ? SDL_LOG_PRIORITY_DEBUG
                               : level == LogLevel::Info    ? SDL_LOG_PRIORITY_INFO
                               : level == LogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                            : SDL_LOG_PRIORITY_ERROR;
    // The text goes in as an argument, so a % in it stays literal, and "%.*s" takes its length
    // because a string_view need not end in a null.
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%.*s", int(text.size()), text.data());
#else
    std::string_view name = LogLevelName(level);
    std::fprintf(stderr, "%.*s: %.*s\n", int(name.size()), name.data(), int(text.size()),
                 text.data());
#endif
}

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// Compares against LogLevelName, so both directions agree; the match is exact, and "Info" or
// "warn" gives nothing.
std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (LogLevelName(level) == name) return level;
    return std::nullopt;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = Logging();
    // Relies on the enum order: at Warning, Info is dropped and Warning itself passes.
    if (level < s.level) return;
    if (s.stderrEnabled) WriteConsole(level, text);
    // Copy so a sink may add or remove sinks while being called.
    std::vector<SinkEntry> sinks = s.sinks;
    // A sink removed during this loop still gets the current line; one added during it does not.
    for (auto& entry : sinks) entry.sink(level, text);
}

int Log::AddSink(Sink sink) {
    LogState& s = Logging();
    // Ids start at 1, which leaves 0 free as AddFileSink's failure result.
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Logging().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    Logging().stderrEnabled = enabled;
}

void Log::SetLevel(LogLevel level) {
    Logging().level = level;
}

LogLevel Log::level() {
    return Logging().level;
}

void Log::SetFrameSource(std::function<long long()> source) {
    Logging().frameSource = std::move(source);
}

std::string Log::FileLine(LogLevel level, std::string_view text) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const int millis = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    char prefix[96];
    const auto& source = Logging().frameSource;
    std::snprintf(prefix, sizeof prefix, "%s.%03d frame %lld ", stamp, millis,
                  source ? source() : 0LL);
    std::string line = prefix;
    line += LogLevelName(level);
    line += ": ";
    line += text;
    line += '\n';
    return line;
}

int Log::AddFileSink(const std::string& path, std::shared_ptr<int> writeError) {
    // Shared because Write copies the sinks and their copies must use one FILE, closed when the
    // last copy goes. The deleter also runs for the null pointer of a failed fopen, hence its
    // check.
    std::shared_ptr<FILE> file(std::fopen(path.c_str(), "w"), [](FILE* f) {
        if (f) std::fclose(f);
    });
    if (!file) return 0;
    return AddSink([file, writeError](LogLevel level, std::string_view text) {
        // After a failed write (a full disk) the sink stops; its owner reports the errno.
        if (writeError && *writeError) return;
        const std::string line = FileLine(level, text);
        // Cleared so an older errno is not taken for this write's; EIO stands in when the failure
        // sets none.
        errno = 0;
        const bool ok = std::fwrite(line.data(), 1, line.size(), file.get()) == line.size() &&
                        std::fflush(file.get()) == 0 && !std::ferror(file.get());
        if (!ok && writeError) *writeError = errno ? errno : EIO;
    });
}

LogCapture::LogCapture(bool silenceStderr) : restoreStderr_(false) {
    // Silences only when stderr was on, so a nested capture that ends first does not switch it
    // back on under the outer one.
    if (silenceStderr && Logging().stderrEnabled) {
        Logging().stderrEnabled = false;
        restoreStderr_ = true;
    }
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // The sink's lambda holds this, so it must go before lines_ is destroyed.
    Log::RemoveSink(sinkId_);
    if (restoreStderr_) Logging().stderrEnabled = true;
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

// Matches a whole line: "disk" does not find "disk full".
bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

}  // namespace engine
