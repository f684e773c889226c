/*
 * Sends each log line to three places: stderr, an optional file and the connected sinks. The level
 * limit holds for stderr alone; the file and the sinks get everything. All share one state, and a
 * session reset closes the file and restores the level.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Session.h"

namespace engine {
namespace {

struct LogState {
    std::ofstream file;
    LogLevel stderrLevel = LogLevel::Info;
    Log::Sinks sinks;
};

// Made on first use, so static objects in other files can log while they are being set up.
LogState& State() {
    static LogState state;
    return state;
}

// The sinks stay: each belongs to whoever added it.
const Session::Piece piece("log file and level", [] {
    State().file.close();
    State().stderrLevel = LogState{}.stderrLevel;
});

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
        // The length is passed because a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << LogLevelName(level) << "] " << message << '\n';
        // Flushed line by line, so the last lines are not lost in a crash.
        s.file.flush();
    }
    s.sinks.Invoke(level, message);
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    // An ofstream that is already open refuses to open another file.
    s.file.close();
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Log::CloseFile() { State().file.close(); }

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

Log::Sinks& Log::Lines() { return State().sinks; }

LogCapture::LogCapture()
    : sink_(Log::Lines().Connect([this](LogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() = default;

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const Line& line : lines_)
        if (line.level == level && line.text.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
