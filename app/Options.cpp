/*
 * Turns the command line into a checked Options value, or into one sentence saying why it was
 * refused. The table kFlags drives it: Parser registers each row with CLI11, which only collects
 * raw text, and ParseOptions then runs the row's apply function on that text. Rows and the
 * parser's arrays share one index, so table order is also the order of checking. Rules that join
 * several flags wait in CrossCheck until the given flags have been applied, and the save path is
 * filled in last.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include <CLI/CLI.hpp>

#include "app/AutoPlayer.h"

namespace {

// The refusal in Window and the --window row of kFlags spell out the 64 as text, so a change here
// must be carried into both.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

// The whole text as a finite number; strtod's own infinity, NaN and overflow are refused.
std::optional<double> FiniteNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: strtod reads nothing and leaves end on the terminator, just
    // as after a full read. Leftover characters stop end earlier, so "12s" is refused while "1e3"
    // is taken as 1000.
    if (text.empty() || !end || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Compared while still a double, so no cast ever sees a value an int cannot hold.
std::optional<int> WholeNumber(const std::string& text, int lowest, int highest) {
    const std::optional<double> value = FiniteNumber(text);
    // The bounds are inclusive, and a fraction differs from its floor: 2.5 is refused, 2.0 passes
    // as 2.
    if (!value || *value < lowest || *value > highest || *value != std::floor(*value)) return std::nullopt;
    return static_cast<int>(*value);
}

// Builds the sentence a value check returns, e.g. --max-seconds takes a finite, positive number of
// seconds, not "0". It is never empty, and that is what marks a refusal.
std::string Refused(const char* flag, const std::string& takes, const std::string& text) {
    return std::string(flag) + " takes " + takes + ", not \"" + text + "\"";
}

using Apply = std::string (*)(Options&, const std::string& text); // "" when taken, else why not

// Splits at the first x: 540x960 gives 540 and 960. Without an x both sides are nullopt, so one
// test covers a missing x, a bad number and a side out of range, and o changes only when both
// sides passed.
std::string Window(Options& o, const std::string& text) {
    const size_t x = text.find('x');
    const auto w = x == std::string::npos ? std::nullopt : WholeNumber(text.substr(0, x), kMinWindowSide, kMaxWindowSide);
    const auto h = x == std::string::npos ? std::nullopt : WholeNumber(text.substr(x + 1), kMinWindowSide, kMaxWindowSide);
    if (!w || !h)
        return Refused("--window",
                       "a size WIDTHxHEIGHT from 64x64 up to " + std::to_string(kMaxWindowSide) + "x" + std::to_string(kMaxWindowSide),
                       text);
    o.windowWidth = *w;
    o.windowHeight = *h;
    return "";
}

std::string Matches(Options& o, const std::string& text) {
    // The lowest accepted count is 1, and CrossCheck relies on it: it takes a count above 0 as the
    // sign that --matches was given.
    const auto n = WholeNumber(text, 1, std::numeric_limits<int>::max());
    if (!n) return Refused("--matches", "a whole number from 1 to " + std::to_string(std::numeric_limits<int>::max()), text);
    o.matches = *n;
    return "";
}

// Reads an integer directly, since a double cannot hold each 64-bit value: 9007199254740993 would
// come back as 9007199254740992. For an unsigned type from_chars takes no sign or leading space,
// and it reports overflow in ec; the end test refuses leftovers, as in 12abc.
std::string Seed(Options& o, const std::string& text) {
    unsigned long long seed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return Refused("--seed", "a whole number from 0 to " + std::to_string(std::numeric_limits<unsigned long long>::max()), text);
    o.seed = seed;
    return "";
}

std::string MaxSeconds(Options& o, const std::string& text) {
    const auto seconds = FiniteNumber(text);
    if (!seconds || !(*seconds > 0)) return Refused("--max-seconds", "a finite, positive number of seconds", text);
    o.maxSeconds = *seconds;
    return "";
}

// Parse serves only as a check: the parsed value is dropped and field keeps the text, or stays
// untouched on a refusal. The allowed list is plain text for the message and must be kept in step
// with what Parse takes.
template <auto Parse, class Value>
std::string Choice(const char* flag, const char* allowed, std::string& field, const std::string& text) {
    Value parsed{};
    if (!Parse(text, parsed)) return Refused(flag, allowed, text);
    field = text;
    return "";
}

struct Flag {
    const char* name;
    // Does double duty: it is the placeholder shown in the help, and it decides whether Parser
    // registers an option with a value or a switch.
    const char* value; // nullptr for a switch
    const char* meaning;
    // Runs only for a flag that was given; a switch is handed empty text and ignores it.
    Apply apply;
};

// Every flag of the game binary; the usage, the parser and the README's table follow this list.
const Flag kFlags[] = {
    {"--headless", nullptr, "no window, no audio device; fixed frames of 1/60 s as fast as the CPU allows",
     [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
     }},
    {"--content", "DIR", "the content folder (default: the checkout's content/)",
     [](Options& o, const std::string& t) {
         o.content = t;
         return std::string();
     }},
    {"--baked", "FILE", "the baked content of the content folder (default: the build's, for the checkout's content/)",
     [](Options& o, const std::string& t) {
         o.baked = t;
         return std::string();
     }},
    {"--save", "FILE", "the save (default $XDG_DATA_HOME/runway-duel/save.db, else ~/.local/share/runway-duel/save.db)",
     [](Options& o, const std::string& t) {
         o.save = t;
         return std::string();
     }},
    {"--seed", "N", "seeds the one random source, for repeatable runs", Seed},
    {"--events", "FILE", "writes every analytics event as one JSON line",
     [](Options& o, const std::string& t) {
         o.eventsFile = t;
         return std::string();
     }},
    {"--log", "FILE", "writes the log to a file as well as to stderr",
     [](Options& o, const std::string& t) {
         o.logFile = t;
         return std::string();
     }},
    {"--state", "FILE", "writes the final state as one JSON object at exit",
     [](Options& o, const std::string& t) {
         o.stateFile = t;
         return std::string();
     }},
    {"--max-seconds", "S", "stops after S seconds of game time; a scripted or autoplayed run stops at 3600 s without it (exit 3)",
     MaxSeconds},
    {"--script", "FILE", "plays an input script, one line after another",
     [](Options& o, const std::string& t) {
         o.scriptFile = t;
         return std::string();
     }},
    {"--autoplay", "MODE", "a bot plays: correct, wrong, random or none (never picks)",
     [](Options& o, const std::string& t) {
         return Choice<AutoPlayer::ParseMode, AutoPlayer::Mode>("--autoplay", "correct, wrong, random or none", o.autoplay, t);
     }},
    {"--matches", "N", "with --autoplay: stops once N matches are back on the main screen", Matches},
    {"--romance", "proposal|hug|kiss|wait", "with --autoplay: the romance the bot picks after a win (default proposal)",
     [](Options& o, const std::string& t) {
         return Choice<AutoPlayer::ParseRomance, AutoPlayer::Romance>("--romance", "proposal, hug, kiss or wait", o.romance, t);
     }},
    {"--claim", "single|multiple", "with --autoplay: how the bot claims the victory diamonds (default single)",
     [](Options& o, const std::string& t) {
         return Choice<AutoPlayer::ParseClaim, AutoPlayer::Claim>("--claim", "single or multiple", o.claim, t);
     }},
    {"--unlock", "pay|free|lose", "with --autoplay: what the bot does with the outfit offered (default pay)",
     [](Options& o, const std::string& t) {
         return Choice<AutoPlayer::ParseUnlock, AutoPlayer::Unlock>("--unlock", "pay, free or lose", o.unlock, t);
     }},
    {"--fitting", "first|none", "with --autoplay: first visits the fitting room before each match (default none)",
     [](Options& o, const std::string& t) {
         return Choice<FittingRoomVisit::ParseMode, FittingRoomVisit::Mode>("--fitting", "first or none", o.fitting, t);
     }},
    {"--screenshot-dir", "DIR", "windowed: where screenshots are saved (default: the current folder)",
     [](Options& o, const std::string& t) {
         o.screenshotDir = t;
         return std::string();
     }},
    {"--exit-after-first-frame", nullptr, "windowed: ends once the booted game has presented its first frame",
     [](Options& o, const std::string&) {
         o.exitAfterFirstFrame = true;
         return std::string();
     }},
    {"--window", "WxH", "windowed: the window's size in window units (default 540x960; each side 64 to 8192)", Window},
    {"--ads", "PROFILE", "how the simulated ad network behaves: none (the default), fill or a JSON profile file",
     [](Options& o, const std::string& t) {
         o.ads = t;
         return std::string();
     }},
    {"--ads-log", "FILE", "writes each ad SDK call and event as one JSON line",
     [](Options& o, const std::string& t) {
         o.adsLog = t;
         return std::string();
     }},
};
constexpr size_t kFlagCount = std::size(kFlags);

// Replaces just the usage lines of the help; the flag list and the footer still come from CLI11's
// own formatter.
class Usage : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string) const override {
        return "usage: runway-duel [flags]\n"
               "       runway-duel check-content [DIR] [--bake FILE]\n"
               "       runway-duel simulate --players N --levels M --out DIR [...]  (see simulate --help)\n";
    }
};

// The parser over the table; each flag's text lands in `texts`, a switch's count in `switches`.
struct Parser {
    CLI::App app{"", "runway-duel"};
    std::string texts[kFlagCount];
    bool switches[kFlagCount] = {};
    // Kept so that ParseOptions can ask count(), which tells a given flag from one left out; a
    // switch's text is empty either way.
    CLI::Option* options[kFlagCount] = {};

    // CLI11 holds references to texts and switches, so the arrays must stay in place until parsing
    // is over.
    Parser() {
        app.formatter(std::make_shared<Usage>());
        app.set_help_flag("-h,--help", "prints this usage and ends with 0");
        app.footer("Exit codes: 0 done, 2 bad content or arguments, 3 the time limit ended a run that had more to do,\n"
                   "4 a script failed, 5 no window or GL ES 3.0 context.");
        // A flag given twice keeps its last value, as a shell script building a command line expects.
        app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        // Unknown arguments are collected instead of thrown, and ParseOptions words the refusal
        // itself from remaining().
        app.allow_extras();
        // An option takes over the defaults at the moment it is added, so the policy above must be
        // set before this loop.
        for (size_t i = 0; i < kFlagCount; ++i) {
            const Flag& f = kFlags[i];
            options[i] = f.value ? app.add_option(f.name, texts[i], f.meaning)->type_name(f.value)
                                 : app.add_flag(f.name, switches[i], f.meaning);
        }
    }
};

// CLI11 names the option first ("--state: 1 required TEXT missing").
std::string Describe(const CLI::ParseError& e) {
    const std::string what = e.what();
    // The example above is cut at its colon and becomes "--state needs a value"; other errors keep
    // the library's wording.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) return what.substr(0, what.find(':')) + " needs a value";
    return what;
}

// Returns the first broken rule between flags, or an empty string. choiceFlag is the bot choice to
// name in the message, empty when none was given.
std::string CrossCheck(const Options& o, const std::string& choiceFlag) {
    if (!o.scriptFile.empty() && !o.autoplay.empty()) return "--script and --autoplay cannot be used together";
    if (o.matches > 0 && o.autoplay.empty()) return "--matches counts the matches the bot plays: it needs --autoplay";
    if (!choiceFlag.empty() && o.autoplay.empty()) return choiceFlag + " is a choice the bot makes: it needs --autoplay";
    const bool sized = o.windowWidth != Options{}.windowWidth || o.windowHeight != Options{}.windowHeight;
    // When several window flags stand beside --headless, only one is named, in the order of the
    // conditional below.
    if (o.headless && (!o.screenshotDir.empty() || o.exitAfterFirstFrame || sized))
        return std::string(!o.screenshotDir.empty() ? "--screenshot-dir"
                           : o.exitAfterFirstFrame  ? "--exit-after-first-frame"
                                                    : "--window") +
               " needs a window: a headless run draws nothing";
    return "";
}

// A new flag that only steers the bot has to be listed here as well, or it is accepted without
// --autoplay.
bool IsBotChoice(const std::string& flag) {
    return flag == "--romance" || flag == "--claim" || flag == "--unlock" || flag == "--fitting";
}

} // namespace

std::string UsageText() { return Parser().app.help(); }

std::vector<FlagName> FlagNames() {
    std::vector<FlagName> names;
    for (const Flag& f : kFlags) names.push_back({f.name, f.value ? f.value : ""});
    // Added by hand because help is registered through set_help_flag and has no row in kFlags.
    names.push_back({"--help", ""});
    return names;
}

// A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
// result is /home/u/.local/share/runway-duel/save.db; with neither, the path is relative to the
// working folder.
std::string DefaultSavePath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".local/share";
    else base = ".";
    return (base / "runway-duel" / "save.db").string();
}

// Returns nullopt with error set on a refusal. A call for help counts as success: it returns with
// help set, no flag applied and the default save path not filled in.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    Parser parser;
    try {
        parser.app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler must stay first, or help would be
        // reported as an error.
        o.help = true;
        return o;
    } catch (const CLI::ParseError& e) {
        error = Describe(e);
        return std::nullopt;
    }
    if (const auto rest = parser.app.remaining(); !rest.empty()) {
        error = "unknown flag " + rest.front();
        return std::nullopt;
    }
    std::string choiceFlag;
    for (size_t i = 0; i < kFlagCount; ++i) {
        if (parser.options[i]->count() == 0) continue;
        if (std::string why = kFlags[i].apply(o, parser.texts[i]); !why.empty()) {
            error = why;
            return std::nullopt;
        }
        // Ends up as the last bot choice in table order, not command-line order: --fitting first
        // --claim single names --fitting.
        if (IsBotChoice(kFlags[i].name)) choiceFlag = kFlags[i].name;
    }
    // Also clears error on success, since CrossCheck then returns an empty string.
    if (error = CrossCheck(o, choiceFlag); !error.empty()) return std::nullopt;
    if (o.save.empty()) o.save = DefaultSavePath();
    return o;
}
