/*
 * Builds the script the simulated ad network follows: whether and when it initializes, and for
 * each format how loads, display, reward and closing turn out. Load picks a built-in profile by
 * name or reads a file and passes its text to Parse. Parse starts from Fill and lets ProfileReader
 * overwrite only what the JSON mentions, so a left-out key keeps its default. Unknown keys and bad
 * values throw a ContentError with the file, the path of the key and the rule it broke.
 */
#include "engine/platform/ads/AdProfile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.h"

namespace engine::ads {
namespace {

using nlohmann::json;

class ProfileReader {
public:
    explicit ProfileReader(std::string file) : file_(std::move(file)) {}

    // Does not return, which is why Word can end in a call to it without a return value.
    [[noreturn]] void Fail(const std::string& key, const std::string& rule) const { throw ContentError(file_, key, rule); }

    void ReadInit(const json& init, AdProfile& profile) const {
        Object(init, "init", {"result", "after"});
        if (init.contains("result")) {
            const std::string result = Word(init["result"], "init.result", {"ok", "never"});
            // "never" leaves the profile uninitialized; without the key, the true set by Fill
            // stands.
            profile.initializes = result == "ok";
        }
        if (init.contains("after")) profile.initAfter = Seconds(init["after"], "init.after");
    }

    void ReadFormat(const json& entry, AdFormat format, FormatProfile& out) const {
        const std::string key = AdFormatName(format);
        const bool fullScreen = format != AdFormat::Banner && format != AdFormat::MediumBanner;
        std::vector<std::string> allowed{"loads", "loadSeconds"};
        // Banners have no display or closing of their own, so these keys are refused for them.
        // Object throws on any key not listed, which lets the checks below skip the format.
        if (fullScreen) allowed.insert(allowed.end(), {"display", "closeAfter"});
        if (format == AdFormat::Rewarded) allowed.push_back("reward");
        Object(entry, key, allowed);
        if (entry.contains("loads")) out.loads = Loads(entry["loads"], key + ".loads");
        if (entry.contains("loadSeconds")) out.loadSeconds = Seconds(entry["loadSeconds"], key + ".loadSeconds");
        if (entry.contains("display")) {
            const std::string display = Word(entry["display"], key + ".display", {"ok", "fail", "silent"});
            // Two flags carry three outcomes: "ok" sets both, "fail" clears both, and "silent"
            // displays the ad but does not report it.
            out.displays = display != "fail";
            out.reportsDisplayed = display == "ok";
        }
        if (entry.contains("reward")) {
            const std::string reward = Word(entry["reward"], key + ".reward", {"before-close", "after-close", "none"});
            out.reward = reward == "before-close"  ? RewardTiming::BeforeClose
                         : reward == "after-close" ? RewardTiming::AfterClose
                                                   : RewardTiming::None;
        }
        if (entry.contains("closeAfter")) {
            const json& value = entry["closeAfter"];
            // An empty closeAfter means the ad does not close by itself. A negative number passes
            // the type check here and is refused in Seconds.
            if (value.is_string() && value == "never") out.closeAfter.reset();
            else if (value.is_number()) out.closeAfter = Seconds(value, key + ".closeAfter");
            else Fail(key + ".closeAfter", "seconds (a number from 0 up) or \"never\"");
        }
    }

    // An empty key stands for the top level of the file, where a member is named without a prefix.
    void Object(const json& value, const std::string& key, const std::vector<std::string>& allowed) const {
        if (!value.is_object()) Fail(key.empty() ? "(file)" : key, "must be an object");
        // A typo is an error rather than a silently kept default: a stray "foo" under "rewarded"
        // is reported as "rewarded.foo", with the list of keys allowed there.
        for (const auto& [member, ignored] : value.items())
            if (std::find(allowed.begin(), allowed.end(), member) == allowed.end())
                Fail(key.empty() ? member : key + "." + member,
                     "unknown key; " + (key.empty() ? std::string("a profile") : key) + " takes " + List(allowed));
    }

private:
    static std::string List(const std::vector<std::string>& words) {
        std::string text;
        for (size_t i = 0; i < words.size(); ++i) text += (i ? ", " : "") + ("\"" + words[i] + "\"");
        return text;
    }

    std::string Word(const json& value, const std::string& key, const std::vector<std::string>& allowed) const {
        if (value.is_string())
            for (const std::string& word : allowed)
                if (value == word) return word;
        Fail(key, "must be one of " + List(allowed));
    }

    double Seconds(const json& value, const std::string& key) const {
        // Written as not at least 0, so a NaN would be refused too.
        if (!value.is_number() || !(value.get<double>() >= 0.0)) Fail(key, "seconds must be a number from 0 up");
        return value.get<double>();
    }

    std::vector<bool> Loads(const json& value, const std::string& key) const {
        // An empty list is refused, so a list from a file has at least one outcome for
        // LoadSucceeds to repeat.
        if (!value.is_array() || value.empty()) Fail(key, "must be a list of at least one \"ok\" or \"fail\"");
        std::vector<bool> loads;
        for (size_t i = 0; i < value.size(); ++i)
            loads.push_back(Word(value[i], key + "[" + std::to_string(i) + "]", {"ok", "fail"}) == "ok");
        return loads;
    }

    std::string file_;
};

} // namespace

// These names are also the keys of the JSON profile and the start of the paths in its errors, so
// changing one breaks existing profiles.
const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::ExtraInterstitial: return "extraInterstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
    case AdFormat::MediumBanner: return "mediumBanner";
    case AdFormat::AppOpen: return "appOpen";
    }
    return "?";
}

// Attempts count from 0, and the last entry repeats for good: with "fail", "ok" attempt 0 fails,
// and attempts 1 and 5 both succeed. With no list each load succeeds.
bool FormatProfile::LoadSucceeds(int attempt) const {
    if (loads.empty()) return true;
    return loads[std::min(static_cast<size_t>(attempt), loads.size() - 1)];
}

AdProfile AdProfile::None() {
    AdProfile profile;
    profile.answers = false;
    return profile;
}

AdProfile AdProfile::Fill() {
    AdProfile profile;
    profile.initializes = true;
    return profile;
}

AdProfile AdProfile::Parse(std::string_view text, const std::string& file) {
    // With exceptions off, a syntax error comes back as a discarded value, which becomes a
    // ContentError like the other failures.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) throw ContentError(file, "(file)", "is not valid JSON");
    ProfileReader reader(file);
    std::vector<std::string> keys{"init"};
    for (AdFormat format : kAdFormats) keys.push_back(AdFormatName(format));
    // Checked before anything is read: the top level may hold "init" and the format names, nothing
    // else.
    reader.Object(root, "", keys);
    AdProfile profile = Fill();
    if (root.contains("init")) reader.ReadInit(root["init"], profile);
    for (AdFormat format : kAdFormats)
        if (root.contains(AdFormatName(format))) reader.ReadFormat(root[AdFormatName(format)], format, profile.Of(format));
    return profile;
}

AdProfile AdProfile::Load(const std::string& nameOrPath) {
    // The built-in names win over files: one called "fill" needs a path such as "./fill" to be
    // read.
    if (nameOrPath == "none") return None();
    if (nameOrPath == "fill") return Fill();
    std::ifstream in(nameOrPath);
    if (!in) throw ContentError(nameOrPath, "(file)", "cannot be read; --ads takes none, fill or a JSON profile");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), nameOrPath);
}

} // namespace engine::ads
