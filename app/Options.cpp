#include "app/Options.h"

#include "app/AutoPlayer.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

} // namespace

const char* UsageText() {
    return "usage: runway-duel [--headless] [--content DIR] [--save FILE] [--seed N] [--events FILE]\n"
           "                   [--log FILE] [--state FILE] [--max-seconds S] [--script FILE]\n"
           "                   [--autoplay correct|wrong|random|none] [--matches N] [--fitting first|none]\n"
           "                   [--screenshot-dir DIR] [--exit-after-first-frame] [--help]\n";
}

std::string DefaultSavePath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".local/share";
    else base = ".";
    return (base / "runway-duel" / "save.db").string();
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    std::string choiceFlag; // the last of --romance, --claim, --unlock, --fitting given
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            return o;
        }
        if (flag == "--headless") o.headless = true;
        else if (flag == "--content") { if (!value(o.content)) return std::nullopt; }
        else if (flag == "--save") { if (!value(o.save)) return std::nullopt; }
        else if (flag == "--events") { if (!value(o.eventsFile)) return std::nullopt; }
        else if (flag == "--log") { if (!value(o.logFile)) return std::nullopt; }
        else if (flag == "--state") { if (!value(o.stateFile)) return std::nullopt; }
        else if (flag == "--script") { if (!value(o.scriptFile)) return std::nullopt; }
        else if (flag == "--screenshot-dir") { if (!value(o.screenshotDir)) return std::nullopt; }
        else if (flag == "--exit-after-first-frame") o.exitAfterFirstFrame = true;
        else if (flag == "--autoplay") {
            if (!value(o.autoplay)) return std::nullopt;
            if (o.autoplay != "correct" && o.autoplay != "wrong" && o.autoplay != "random" && o.autoplay != "none") {
                error = "--autoplay takes correct, wrong, random or none, not \"" + o.autoplay + "\"";
                return std::nullopt;
            }
        } else if (flag == "--romance" || flag == "--claim" || flag == "--unlock" || flag == "--fitting") {
            std::string& choice = flag == "--romance" ? o.romance : flag == "--claim" ? o.claim
                                  : flag == "--unlock"  ? o.unlock : o.fitting;
            if (!value(choice)) return std::nullopt;
            AutoPlayer::Choices parsed;
            const bool known = flag == "--romance" ? AutoPlayer::ParseRomance(choice, parsed.romance)
                               : flag == "--claim"   ? AutoPlayer::ParseClaim(choice, parsed.claim)
                               : flag == "--unlock"  ? AutoPlayer::ParseUnlock(choice, parsed.unlock)
                                                     : FittingRoomVisit::ParseMode(choice, parsed.fitting);
            choiceFlag = std::string(flag);
            if (!known) {
                const char* allowed = flag == "--romance" ? "proposal, hug, kiss or wait"
                                      : flag == "--claim"   ? "single or multiple"
                                      : flag == "--unlock"  ? "pay, free or lose" : "first or none";
                error = std::string(flag) + " takes " + allowed + ", not \"" + choice + "\"";
                return std::nullopt;
            }
        } else if (flag == "--matches") {
            double n = 0;
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, n) || n < 1 || n != static_cast<int>(n)) {
                error = "--matches takes a whole number from 1 up, not \"" + text + "\"";
                return std::nullopt;
            }
            o.matches = static_cast<int>(n);
        }
        else if (flag == "--seed") {
            if (!value(text)) return std::nullopt;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || text[0] == '-') {
                error = "--seed takes a whole number, not \"" + text + "\"";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (flag == "--max-seconds") {
            double seconds = 0;
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, seconds) || !(seconds > 0)) {
                error = "--max-seconds takes a positive number of seconds, not \"" + text + "\"";
                return std::nullopt;
            }
            o.maxSeconds = seconds;
        } else {
            error = "unknown flag " + std::string(flag);
            return std::nullopt;
        }
    }
    if (!o.scriptFile.empty() && !o.autoplay.empty()) {
        error = "--script and --autoplay cannot be used together";
        return std::nullopt;
    }
    if (o.matches > 0 && o.autoplay.empty()) {
        error = "--matches counts the matches the bot plays: it needs --autoplay";
        return std::nullopt;
    }
    if (!choiceFlag.empty() && o.autoplay.empty()) {
        error = choiceFlag + " is a choice the bot makes: it needs --autoplay";
        return std::nullopt;
    }
    if (o.headless && (!o.screenshotDir.empty() || o.exitAfterFirstFrame)) {
        error = std::string(!o.screenshotDir.empty() ? "--screenshot-dir" : "--exit-after-first-frame") +
                " needs a window: a headless run draws nothing";
        return std::nullopt;
    }
    if (o.save.empty()) o.save = DefaultSavePath();
    return o;
}
