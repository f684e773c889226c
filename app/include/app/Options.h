#pragma once
#include <optional>
#include <string>
#include <vector>

// Command-line flags of the game binary.
struct Options {
    // A scripted or autoplayed run without --max-seconds is cut at this much game time (exit 3).
    static constexpr double kDrivenRunSeconds = 3600.0;

    bool help = false; // print the usage and stop
    bool headless = false;
    std::string content;
    // The baked content the start loads instead of the folder's JSON; empty: the JSON, checked.
    std::string baked;
    std::string save;
    std::optional<unsigned long long> seed;
    std::string eventsFile;
    std::string logFile;
    std::string stateFile;
    std::optional<double> maxSeconds;
    std::string scriptFile;
    std::string autoplay; // correct, wrong, random or none
    int matches = 0;      // with autoplay: stop once this many matches are back on the main screen
    // With autoplay, the win path's choices; each falls back where it cannot be made.
    std::string romance = "proposal"; // proposal, hug, kiss or wait (the countdown chooses)
    std::string claim = "single";     // single or multiple (a rewarded ad)
    std::string unlock = "pay";       // pay, free (a rewarded ad) or lose
    std::string fitting = "none";     // first (a visit to the fitting room before each match) or none
    // Windowed runs only: where `screenshot FILE` saves (default: the current folder); with
    // autoplay, every new screen is saved there too.
    std::string screenshotDir;
    bool exitAfterFirstFrame = false; // windowed: end once the first frame is on the screen
    std::string ads = "none";         // how the simulated ad network behaves: none, fill or a JSON profile
    std::string adsLog;               // one JSON line per ad SDK call and event
    int windowWidth = 540;            // windowed: the window's size in window units, portrait by default
    int windowHeight = 960;
};

// Parses argv; on a bad flag returns nullopt and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
// $XDG_DATA_HOME/runway-duel/save.db, else ~/.local/share/runway-duel/save.db.
std::string DefaultSavePath();
// Made from the flag table, as --help prints it.
std::string UsageText();

// One flag as the usage names it: "--seed" and "N"; the value is "" for a switch.
struct FlagName {
    std::string flag, value;
    bool operator==(const FlagName&) const = default;
};
std::vector<FlagName> FlagNames();
