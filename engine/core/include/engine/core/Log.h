#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// Process-wide log: stderr (at or above the minimum level), an optional file, and any
// number of sinks (tests capture through LogCapture).
class Log {
public:
    using Sinks = Signal<LogLevel, std::string_view>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Returns false when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void SetStderrLevel(LogLevel level);

    // Every line written, after stderr and the file.
    static Sinks& Lines();
};

// Records every line written while it lives.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // How many lines of that level contain the text.
    int Count(LogLevel level, std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

private:
    std::vector<Line> lines_;
    Connection sink_;
};

} // namespace engine
