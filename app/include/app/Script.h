#pragma once
#include <optional>
#include <string>
#include <vector>

// One command of an input script: a line of the --script file.
struct ScriptCommand {
    enum class Kind { Wait, UntilView, UntilEvent, Tap, TapChoice, Background, Foreground, Quit, Screenshot, Ad, Clock };
    Kind kind;
    std::string name;   // view, event, control or file name; close, reward or fail-display for ad
    double seconds = 0; // wait time, the limit of an until, or how far clock moves
    int index = 0;      // tap-choice
    int line = 0;       // 1-based line in the file, for messages
    std::string text;   // the line as written
};

// "3h59m", "90s", "1d2h", "0.5m": a sum of numbers each followed by d, h, m or s; nullopt if
// malformed or longer than a century.
std::optional<double> ParseDuration(const std::string& text);

// Parses a script; on a malformed line returns nullopt and fills `error` with the line and why.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);
