#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::ofstream file;
    LogLevel stderrLevel = LogLevel::Info;
    std::map<int, Log::Sink> sinks;
    int nextSinkId = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level >= s.stderrLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << LogLevelName(level) << "] " << message << '\n';
        s.file.flush();
    }
    // A sink may add or remove sinks, itself included, while called: walk the ids as they were,
    // skip the ones removed meanwhile, and call a copy so removing itself cannot free it mid-call.
    std::vector<int> ids;
    ids.reserve(s.sinks.size());
    for (auto& entry : s.sinks) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = s.sinks.find(id);
        if (it == s.sinks.end()) continue;
        Log::Sink sink = it->second;
        sink(level, message);
    }
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    s.file.close();
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Log::CloseFile() { State().file.close(); }

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int id = s.nextSinkId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const Line& line : lines_)
        if (line.level == level && line.text.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
