/*
 * Turns the text of an input script into ScriptCommand values, one for each line that holds a
 * command; nothing is carried out here. ParseScript splits a line into words and picks the form by
 * the first one, passing ad and clock lines to ParseAdCommand, which reads time spans through
 * ParseDuration. The first malformed line ends the parse with a message and no commands, so a
 * script is taken whole or not at all.
 */
#include "app/Script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/platform/UtcClock.h"

namespace {

constexpr double kDefaultUntilLimit = 120.0;
// The longest span a line may name, a century: the UTC clock holds it, and game time still
// moves on by a frame at its end, so every wait can end.
constexpr double kLongestSeconds = engine::UtcClock::kMostAdvanceSeconds;
// Spells out kLongestSeconds as text for the messages, so the two have to change together.
constexpr const char* kSecondsRule = "a finite number of seconds from 0 up to 3155760000 (a century)";

// Whether strtod reads the whole word, infinities and NaN included.
bool LooksNumeric(const std::string& text) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

// A number from 0 up to kLongestSeconds.
bool ToNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out) && out >= 0 && out <= kLongestSeconds;
}

// `ad close|reward|fail-display` and `clock +D`: what a script does to the ad network. Returns
// why the line is malformed, or nullopt.
std::optional<std::string> ParseAdCommand(const std::vector<std::string>& w, ScriptCommand& c) {
    // The caller passes only ad and clock lines, so whatever is not ad is read as clock below.
    if (w[0] == "ad") {
        if (w.size() != 2 || (w[1] != "close" && w[1] != "reward" && w[1] != "fail-display"))
            return "expected: ad close|reward|fail-display";
        c.kind = ScriptCommand::Kind::Ad;
        c.name = w[1];
        return std::nullopt;
    }
    std::optional<double> seconds;
    // The plus sign is required and cut off before parsing: +3h59m gives 3 * 3600 + 59 * 60 =
    // 14340 seconds.
    if (w.size() == 2 && w[1].size() > 1 && w[1][0] == '+') seconds = ParseDuration(w[1].substr(1));
    if (!seconds) return "expected: clock +DURATION of at most a century, e.g. clock +3h59m";
    c.kind = ScriptCommand::Kind::Clock;
    c.seconds = *seconds;
    return std::nullopt;
}

} // namespace

// Sums pairs of number and unit: 1d2h30m is 86400 + 7200 + 1800 = 95400 seconds. Units may come in
// any order and may repeat. Empty text, an unknown unit or a total above kLongestSeconds gives
// nullopt.
std::optional<double> ParseDuration(const std::string& text) {
    double total = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
        double amount = 0;
        // Refuses a unit with no number before it, a number with no unit after it (90), and one
        // strtod cannot read whole (1.2.3s).
        if (end == i || end == text.size() || !ToNumber(text.substr(i, end - i), amount)) return std::nullopt;
        const char unit = text[end];
        const double scale = unit == 'd' ? 86400 : unit == 'h' ? 3600 : unit == 'm' ? 60 : unit == 's' ? 1 : 0;
        if (scale == 0) return std::nullopt;
        total += amount * scale;
        if (total > kLongestSeconds) return std::nullopt;
        i = end + 1;
    }
    if (text.empty()) return std::nullopt;
    return total;
}

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> commands;
    // The sum over all clock lines: two of +20000d are 1728000000 seconds each and pass alone, but
    // the second brings the sum to 3456000000, past the century.
    double clockMoved = 0;
    std::istringstream in(text);
    std::string raw;
    // Blank and comment lines are counted too, so the number in an error matches the one an editor
    // shows.
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        ScriptCommand c{};
        c.line = lineNo;
        c.text = raw;
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + " \"" + raw + "\": " + why;
            return std::nullopt;
        };
        const std::string& verb = w[0];
        if (verb == "wait") {
            if (w.size() != 2 || !ToNumber(w[1], c.seconds)) return fail(std::string("expected: wait SECONDS (") + kSecondsRule + ")");
            c.kind = ScriptCommand::Kind::Wait;
        } else if (verb == "until") {
            // Event names may hold spaces ("Level Start"); a trailing number is the limit.
            if (w.size() < 3 || (w[1] != "view" && w[1] != "event")) return fail("expected: until view|event NAME [SECONDS]");
            c.kind = w[1] == "view" ? ScriptCommand::Kind::UntilView : ScriptCommand::Kind::UntilEvent;
            c.seconds = kDefaultUntilLimit;
            size_t end = w.size();
            double limit = 0;
            // The line "until event Level Start 30" gives the name "Level Start" and a limit of
            // 30. With three words the last is the name, even when it is a number. LooksNumeric is
            // looser than ToNumber, so -5 or nan is reported as a bad limit instead of joining the
            // name.
            if (w.size() > 3 && LooksNumeric(w.back())) {
                if (!ToNumber(w.back(), limit)) return fail(std::string("the limit must be ") + kSecondsRule);
                c.seconds = limit;
                --end;
            }
            for (size_t i = 2; i < end; ++i) c.name += (i > 2 ? " " : "") + w[i];
            // The limit is already left out of end, so end - 2 is the number of words in the name.
            if (c.kind == ScriptCommand::Kind::UntilView && end - 2 != 1) return fail("a view name has no spaces");
        } else if (verb == "tap") {
            if (w.size() != 2) return fail("expected: tap NAME");
            c.kind = ScriptCommand::Kind::Tap;
            c.name = w[1];
        } else if (verb == "tap-choice") {
            double index = 0;
            // The range check comes first: casting a number past int's range is undefined.
            if (w.size() != 2 || !ToNumber(w[1], index) || !(index >= 0 && index <= 1000) || index != static_cast<int>(index))
                return fail("expected: tap-choice INDEX (a whole number from 0)");
            c.kind = ScriptCommand::Kind::TapChoice;
            c.index = static_cast<int>(index);
        } else if (verb == "screenshot") {
            if (w.size() != 2) return fail("expected: screenshot FILE");
            c.kind = ScriptCommand::Kind::Screenshot;
            c.name = w[1];
        } else if (verb == "ad" || verb == "clock") {
            if (auto why = ParseAdCommand(w, c)) return fail(*why);
            // The && skips the addition for ad lines, so only clock lines add to the sum.
            if (c.kind == ScriptCommand::Kind::Clock && (clockMoved += c.seconds) > kLongestSeconds)
                return fail("the clock lines move the clock on by more than a century in all");
        } else if (verb == "background" || verb == "foreground" || verb == "quit") {
            if (w.size() != 1) return fail(verb + " takes no arguments");
            c.kind = verb == "background"   ? ScriptCommand::Kind::Background
                     : verb == "foreground" ? ScriptCommand::Kind::Foreground
                                            : ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command " + verb);
        }
        commands.push_back(std::move(c));
    }
    return commands;
}
