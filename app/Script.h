#pragma once
#include <optional>
#include <string>
#include <vector>

// One command of an input script: a line of the --script file.
struct ScriptCommand {
    enum class Kind { Wait, UntilView, UntilEvent, Tap, TapChoice, Background, Foreground, Quit, Screenshot };
    Kind kind;
    std::string name;      // view, event, control or file name
    double seconds = 0;    // wait time, or the limit of an until
    int index = 0;         // tap-choice
    int line = 0;          // 1-based line in the file, for messages
    std::string text;      // the line as written
};

// Parses a script; on a malformed line returns nullopt and fills `error` with the line and why.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);
