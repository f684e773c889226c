#include "app/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

constexpr double kDefaultUntilLimit = 120.0;

// Whether strtod reads the whole word, infinities and NaN included.
bool LooksNumeric(const std::string& text) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

// A finite number from 0 up.
bool ToNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out) && out >= 0;
}

} // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string raw;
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
            if (w.size() != 2 || !ToNumber(w[1], c.seconds))
                return fail("expected: wait SECONDS (a finite number from 0)");
            c.kind = ScriptCommand::Kind::Wait;
        } else if (verb == "until") {
            // Event names may hold spaces ("Level Start"); a trailing number is the limit.
            if (w.size() < 3 || (w[1] != "view" && w[1] != "event"))
                return fail("expected: until view|event NAME [SECONDS]");
            c.kind = w[1] == "view" ? ScriptCommand::Kind::UntilView : ScriptCommand::Kind::UntilEvent;
            c.seconds = kDefaultUntilLimit;
            size_t end = w.size();
            double limit = 0;
            if (w.size() > 3 && LooksNumeric(w.back())) {
                if (!ToNumber(w.back(), limit)) return fail("the limit must be a finite number of seconds from 0");
                c.seconds = limit;
                --end;
            }
            for (size_t i = 2; i < end; ++i) c.name += (i > 2 ? " " : "") + w[i];
            if (c.kind == ScriptCommand::Kind::UntilView && end - 2 != 1) return fail("a view name has no spaces");
        } else if (verb == "tap") {
            if (w.size() != 2) return fail("expected: tap NAME");
            c.kind = ScriptCommand::Kind::Tap;
            c.name = w[1];
        } else if (verb == "tap-choice") {
            double index = 0;
            // The range check comes first: casting a number past int's range is undefined.
            if (w.size() != 2 || !ToNumber(w[1], index) || !(index >= 0 && index <= 1000) ||
                index != static_cast<int>(index))
                return fail("expected: tap-choice INDEX (a whole number from 0)");
            c.kind = ScriptCommand::Kind::TapChoice;
            c.index = static_cast<int>(index);
        } else if (verb == "screenshot") {
            if (w.size() != 2) return fail("expected: screenshot FILE");
            c.kind = ScriptCommand::Kind::Screenshot;
            c.name = w[1];
        } else if (verb == "background" || verb == "foreground" || verb == "quit") {
            if (w.size() != 1) return fail(verb + " takes no arguments");
            c.kind = verb == "background" ? ScriptCommand::Kind::Background
                     : verb == "foreground" ? ScriptCommand::Kind::Foreground
                                            : ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command " + verb);
        }
        commands.push_back(std::move(c));
    }
    return commands;
}
