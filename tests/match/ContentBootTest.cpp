// The start's content rules, checked in process: the real session boots on a copy of the content
// with one thing broken and must refuse it naming the file, the entry and the rule. BootTest
// starts the binary once to see such a refusal reach the exit code.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "tests/match/GameRun.h"

namespace {

// What stops the boot of a headless session on `content`, or "" when it starts.
std::string BootError(const GameRunner& runner, const std::filesystem::path& content) {
    // Headless and with the runner's own save path, so the boot touches neither a window nor a
    // real save.
    Options options;
    options.headless = true;
    options.content = content.string();
    options.save = runner.SavePath().string();
    try {
        // Built inside the try as well, so an error from the constructor counts just like one from
        // Boot. The session is destroyed before the function returns, whichever way it ends.
        GameSession session(options);
        session.Boot();
    } catch (const std::exception& e) {
        return e.what();
    }
    // An empty text contains none of the expected messages, so a boot that wrongly succeeds fails
    // the caller's search.
    return "";
}

// The text replaces the whole file, or creates it. The expected message is a part of the error,
// not all of it, so a case can pin down just the file, the entry or the rule.
struct BrokenContentCase {
    const char* what;
    const char* file;
    const char* text;
    const char* expectInMessage;
};

class BrokenContent : public testing::TestWithParam<BrokenContentCase> {};

// Each case gets its own runner and its own copy of the content, so exactly one file differs from
// content that boots and the faults of two cases never mix.
TEST_P(BrokenContent, StopsAtStartNamingTheFileTheEntryAndTheRule) {
    const auto& c = GetParam();
    GameRunner runner;
    const auto content = runner.CopyContent();
    runner.WriteFile(content / c.file, c.text);
    const std::string error = BootError(runner, content);
    EXPECT_NE(error.find(c.expectInMessage), std::string::npos) << error;
}

// Indices in the messages count from 0: "Dance" is the second marker and is named markers[1].
// "chat_top_x" is refused because "chat" contains "hat". 1e400 is valid JSON grammar but past the
// largest double, about 1.8e308, so it is reported as invalid JSON. The outfit cell is broken in
// its prefab, yet the error names the scene entry that uses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContent,
    testing::Values(
        BrokenContentCase{
            "entry missing from the catalogue", "data/Level/level03.json",
            R"({"theme":"T","dressUpArray":["ghost_top_x","pixie_hair_magenta","jeans_pants_ripped","guitar_handheld_red"]})",
            "data/Level/level03.json: dressUpArray[0] \"ghost_top_x\": every dress-up entry must be a picture"},
        BrokenContentCase{"kind word inside a free token", "data/Level/level02.json", R"({"theme":"T","dressUpArray":["chat_top_x"]})",
                          "contains the kind word \"hat\""},
        BrokenContentCase{"one-token name", "data/Level/level01.json", R"({"theme":"T","dressUpArray":["sandals"]})",
                          "needs at least two"},
        BrokenContentCase{"malformed level file", "data/Level/level05.json", "{ not json", "is not valid JSON"},
        BrokenContentCase{"number beyond a double", "data/Level/level05.json", R"({"theme":"T","dressUpArray":[],"x":1e400})",
                          "data/Level/level05.json: (file): is not valid JSON"},
        BrokenContentCase{"missing material", "data/Level/level04.json",
                          R"({"theme":"T","dressUpArray":[],"landMaterial":"land_lava"})",
                          "data/Level/level04.json: landMaterial: names \"land_lava\""},
        BrokenContentCase{"missing theme", "data/Level/level06.json", R"({"dressUpArray":[]})", "theme: is required"},
        // Popups are built only when shown, so an empty one used to pass the start.
        BrokenContentCase{"empty popup prefab", "prefabs/ui/SkipPopup.json", "",
                          "prefabs/ui/SkipPopup.json: (file): is not valid JSON"},
        BrokenContentCase{"scene that is not JSON", "scenes/Main.json", "{\"objects\": [", "scenes/Main.json"},
        BrokenContentCase{"timeline signal no operation answers", "data/Timeline/Hug.json",
                          R"({"duration": 2, "markers": [{"time": 1, "signal": "PauseTimeline"}, {"time": 1.5, "signal": "Dance"}]})",
                          "data/Timeline/Hug.json: markers[1] 'Dance': no receiver for the signal"},
        BrokenContentCase{"timeline without its photo moment", "data/Timeline/Kiss.json",
                          R"({"duration": 2, "markers": [{"time": 1, "signal": "ShowNpcMan"}]})",
                          "data/Timeline/Kiss.json: markers: needs a PauseTimeline signal"},
        BrokenContentCase{"timeline track on nothing", "data/Timeline/Proposal.json",
                          R"({"duration": 2, "markers": [{"time": 1, "signal": "PauseTimeline"}],
                              "tracks": [{"camera": "/Stage/Podium", "keys": [{"time": 0, "position": [0, 1, 0]}]}]})",
                          "data/Timeline/Proposal.json: tracks[0] '/Stage/Podium': a camera track's object needs a Camera"},
        BrokenContentCase{"timeline key out of order", "data/Timeline/Spare.json",
                          R"({"duration": 2, "tracks": [{"transform": "a", "keys": [{"time": 1, "position": [0, 0, 0]},
                              {"time": 0.5, "position": [0, 0, 0]}]}]})",
                          "data/Timeline/Spare.json: tracks[0].keys[1].time: keys must be in time order"},
        BrokenContentCase{"outfit cell without its script", "prefabs/ui/ManClothItem.json",
                          R"({"name":"ManClothItem","components":[{"type":"RectTransform"},{"type":"Button"}]})",
                          "scenes/Main.json: ResManager.manClothItem: an outfit cell needs an ItemUI"}),
    [](const auto& testCase) {
        // GoogleTest allows only letters, digits and underscores here, so "one-token name" becomes
        // "one_token_name". Two descriptions that differ only in punctuation would collide, and
        // duplicate test names are not accepted.
        std::string name = testCase.param.what;
        // The cast in the test below is needed because isalnum is undefined for a negative char.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Removes every object of that name from the scene, wherever it sits.
void StripObject(nlohmann::json& objects, const std::string& name) {
    // The objects to keep are collected in a new array, so nothing is erased from the one being
    // walked.
    nlohmann::json kept = nlohmann::json::array();
    for (auto& object : objects) {
        // Skipped before its children are looked at, so a matching object goes together with
        // everything beneath it.
        if (object["name"] == name) continue;
        if (object.contains("children")) StripObject(object["children"], name);
        // Moved only after the children have been stripped, so the kept object carries the reduced
        // list.
        kept.push_back(std::move(object));
    }
    objects = std::move(kept);
}

// The name serves both as the object to remove and as the test's suffix, so it must be a plain
// identifier.
struct MissingObjectCase {
    const char* object;
    const char* message;
};

class StageCheck : public testing::TestWithParam<MissingObjectCase> {};

// The scene is edited as parsed JSON instead of being replaced by a text, so it stays valid and
// complete except for the one object. The refusal must therefore come from the check for that
// object, not from the parser.
TEST_P(StageCheck, ASceneWithoutAManagerOrViewTheGameCallsStopsAtStartNamingIt) {
    const auto& c = GetParam();
    GameRunner runner;
    const auto content = runner.CopyContent();
    std::ifstream in(content / "scenes/Main.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    // Changes the scene in place; the file on disk follows only with the write below.
    StripObject(scene["objects"], c.object);
    runner.WriteFile(content / "scenes/Main.json", scene.dump());
    const std::string error = BootError(runner, content);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// The messages are matched as parts of the error, so the last case can leave out the file name
// that the others include.
INSTANTIATE_TEST_SUITE_P(
    Objects, StageCheck,
    testing::Values(MissingObjectCase{"GameManager", "scenes/Main.json: GameManager: the scene needs one"},
                    MissingObjectCase{"CameraManager", "scenes/Main.json: CameraManager: the scene needs one"},
                    MissingObjectCase{"ScoreManager", "scenes/Main.json: ScoreManager: the scene needs one"},
                    MissingObjectCase{"AudioManager", "scenes/Main.json: AudioManager: the scene needs one"},
                    MissingObjectCase{"MainView", "scenes/Main.json: view \"MainView\": the scene needs a UIView"},
                    MissingObjectCase{"LoadingView", "scenes/Main.json: view \"LoadingView\": the scene needs a UIView"},
                    MissingObjectCase{"PunishmentSelectView", "view \"PunishmentSelectView\": the scene needs a UIView"}),
    [](const auto& testCase) { return std::string(testCase.param.object); });

} // namespace
