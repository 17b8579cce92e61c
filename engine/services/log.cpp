#include "engine/services/log.h"

#include <cstdio>
#include <memory>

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
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.stderrEnabled) {
        std::fprintf(stderr, "%.*s: %.*s\n", int(LogLevelName(level).size()),
                     LogLevelName(level).data(), int(text.size()), text.data());
    }
    // Copy so a sink may add or remove sinks while being called.
    std::vector<SinkEntry> sinks = s.sinks;
    for (auto& entry : sinks) entry.sink(level, text);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

bool Log::AddFileSink(const std::string& path) {
    std::shared_ptr<FILE> file(std::fopen(path.c_str(), "w"), [](FILE* f) {
        if (f) std::fclose(f);
    });
    if (!file) return false;
    AddSink([file](LogLevel level, std::string_view text) {
        std::fprintf(file.get(), "%.*s: %.*s\n", int(LogLevelName(level).size()),
                     LogLevelName(level).data(), int(text.size()), text.data());
        std::fflush(file.get());
    });
    return true;
}

LogCapture::LogCapture(bool silenceStderr) : restoreStderr_(false) {
    if (silenceStderr && State().stderrEnabled) {
        State().stderrEnabled = false;
        restoreStderr_ = true;
    }
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
    if (restoreStderr_) State().stderrEnabled = true;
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

bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

}  // namespace engine
