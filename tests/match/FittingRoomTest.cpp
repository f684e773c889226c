// The fitting room in the real game: opened from the main screen, its cells put outfits on the
// boyfriend and take them off, every tap is saved, and its back button leads home.
#include <set>

#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/DeZarPosUtils.h"
#include "game/flow/GameData.h"
#include "game/ui/FittingRoomView.h"
#include "tests/match/GameRun.h"
#include "tests/match/MatchFixture.h"

namespace {

// Builds a list of all seven outfits in order, so cloth2 stands at index 1. The numbers are
// isUnlock, prgIndex, isCurrentSelect and isNew, and the selected outfit is the one that is not
// new. With cloth2 and cloth3 unlocked and cloth3 selected, cloth2 gets 1, 0, 0, 1 and cloth3 gets
// 1, 0, 1, 0.
std::vector<ManClothToSaveLocal> Outfits(const std::set<std::string>& unlocked, const std::string& selected = "") {
    std::vector<ManClothToSaveLocal> list;
    for (int i = 1; i <= 7; ++i) {
        const std::string name = "cloth" + std::to_string(i);
        const bool worn = name == selected;
        list.push_back({name, unlocked.contains(name) ? 1 : 0, 0, worn ? 1 : 0, worn ? 0 : 1});
    }
    return list;
}

// Runs the real game on a save whose outfit list the derived fixture chooses, and offers the tests
// three views of the same outfits to compare: the cells on screen, the pieces on the boyfriend and
// the list in the store.
class FittingRoom : public MatchFixture {
protected:
    explicit FittingRoom(std::vector<ManClothToSaveLocal> stored = {}) : stored_(std::move(stored)) {}

    // An empty list writes nothing, so the game starts as on a fresh save and seeds the outfits
    // itself. Otherwise the list goes in under the game's own key and in its own format.
    void PrepareSave(const std::filesystem::path& save) override {
        if (stored_.empty()) return;
        engine::KeyValueStore store(save);
        store.SetString(GameData::kManClothListKey, GameData::ToJson(stored_));
    }

    FittingRoomView& Room() const { return *Manager::UIManager::Instance()->fittingRoomView.Get(); }

    // From the main screen, as a player would; returns once the room has been on screen a frame.
    void Open() {
        // Waiting for the main screen alone is not enough when reopening: after the back button it
        // shows at once while the room is still closing. A failed assertion leaves only this
        // method, not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return Shown("MainView") && !Shown("FittingRoomView"); }, 10));
        RunFor(0.3);
        Tap("ButtonFittingRoom");
        ASSERT_TRUE(Shown("FittingRoomView"));
        Frame();
    }

    // Returned in child order, which the tests rely on: with cloth2 and cloth3 unlocked, index 0
    // is cloth2 and index 1 is cloth3. Fetch the cells again after each opening, because the room
    // builds new ones.
    std::vector<engine::GameObject*> VisibleCells() const {
        std::vector<engine::GameObject*> cells;
        for (const auto& cell : Room().content->gameObject()->Children())
            if (cell->ActiveInHierarchy()) cells.push_back(cell);
        return cells;
    }
    // Reads the mark's own switch, so the answer does not depend on whether the cell or the room
    // is showing.
    static bool Marked(engine::GameObject* cell, const char* mark) { return cell->FindChild(mark)->ActiveSelf(); }
    void TapCell(engine::GameObject* cell) { ASSERT_TRUE(GameProbe::TapControl(*cell)); }

    // The outfits whose pieces the boyfriend shows.
    std::set<std::string> Worn() const {
        // A piece's outfit is the part of its name before the first underscore, and the set merges
        // the pieces of one outfit into one entry. Asking for each piece's own switch lets this
        // work while the boyfriend himself is hidden.
        std::set<std::string> worn;
        const auto& res = *Manager::ResManager::Instance();
        for (const auto& piece : res.npcMan->Child(0)->Children())
            if (piece->ActiveSelf()) worn.insert(piece->name.substr(0, piece->name.find('_')));
        return worn;
    }
    // Reads the saved text back and parses it, so it shows what was stored, not what the game
    // holds in memory. A missing or unreadable list makes value() throw, which fails the test.
    static std::vector<ManClothToSaveLocal> Stored() {
        return GameData::ParseList(GameData::Store().GetString(GameData::kManClothListKey).value()).value().list;
    }
    // Gives a list and not a single name, so two outfits selected at once would be noticed.
    static std::vector<std::string> Selected(const std::vector<ManClothToSaveLocal>& list) {
        std::vector<std::string> names;
        for (const auto& c : list)
            if (c.isCurrentSelect == 1) names.push_back(c.name);
        return names;
    }
    int Count(const std::string& eventName) const {
        int n = 0;
        for (const auto& e : events_) n += e.name == eventName;
        return n;
    }

private:
    std::vector<ManClothToSaveLocal> stored_;
};

class FittingRoomFresh : public FittingRoom {};

// Both unlocked outfits are still new and none is selected, so the boyfriend starts in cloth1.
class FittingRoomTwoUnlocked : public FittingRoom {
protected:
    FittingRoomTwoUnlocked() : FittingRoom(Outfits({"cloth2", "cloth3"})) {}
};

// Like the fixture above, but cloth3 is already selected and so no longer new.
class FittingRoomReturning : public FittingRoom {
protected:
    FittingRoomReturning() : FittingRoom(Outfits({"cloth2", "cloth3"}, "cloth3")) {}
};

TEST_F(FittingRoomFresh, NothingUnlockedShowsTheEmptyStateFramesTheBoyfriendAndGoesBackFromTheFirstFrame) {
    ASSERT_TRUE(RunUntil([&] { return Shown("MainView"); }, 10));
    RunFor(0.3);
    // Taken before the room opens; the way back is measured against these two poses.
    const glm::vec3 mainPose = Camera().transform.Position();
    const glm::vec3 mainLocalPose = Camera().transform.localPosition;
    Tap("ButtonFittingRoom");
    // The list is compared whole, so nothing else may have been sent since the game started.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"SubUI Enter", "boy_checkclose_1"}));
    Frame(); // the first frame in which the room is on screen
    EXPECT_TRUE(Room().noCloth->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(VisibleCells().empty());
    EXPECT_EQ(Worn(), std::set<std::string>{"cloth1"});
    EXPECT_TRUE(Manager::ResManager::Instance()->npcMan->ActiveInHierarchy());
    const glm::vec3 spot = Room().cameraSpot->transform.Position();
    // Checked after a single frame, so a camera that glides to its place would fail.
    EXPECT_LT(glm::length(Camera().transform.Position() - spot), 1e-4f) << "the camera cuts to the room's spot";
    // Tapped right after that first frame, so leaving must work before the room has settled.
    Tap("ButtonBack");
    EXPECT_TRUE(Shown("MainView"));
    RunFor(0.5);
    EXPECT_FALSE(Shown("FittingRoomView"));
    EXPECT_LT(glm::length(Camera().transform.Position() - mainPose), 1e-4f) << "the camera is back on the girl";
    // The local pose must match exactly, while the world position above is allowed a small
    // tolerance.
    EXPECT_EQ(Camera().transform.localPosition, mainLocalPose);
    EXPECT_FALSE(Manager::ResManager::Instance()->npcMan->ActiveSelf()) << "he waits out of sight again";

    Open();
    RunFor(0.3); // the room's pop-in settles
    // He stands whole between the title and the wardrobe: feet and head on the screen there.
    const auto& camera = *Manager::CameraManager::Instance()->mainCamera.Get();
    const glm::vec3 feet = Manager::ResManager::Instance()->npcMan->transform.Position();
    // The upper edge of the panel around the cells. Screen y grows upwards, so max.y is its top
    // and the title's min.y its bottom, and the boyfriend has to fit between the two.
    const float floor = Room().content->gameObject()->Parent()->GetComponent<engine::RectTransform>()->WorldRect().max.y;
    const float ceiling =
        engine::World::Current()->Find("UI/FittingRoomView/TitlePill")->GetComponent<engine::RectTransform>()->WorldRect().min.y;
    // Two points stand for the whole figure: his feet and a point 1.75 units above them for the
    // head.
    for (const glm::vec3& point : {feet, feet + glm::vec3(0, 1.75f, 0)}) {
        const glm::vec3 onScreen = camera.WorldToScreen(point);
        EXPECT_GT(onScreen.y, floor) << "above the wardrobe";
        EXPECT_LT(onScreen.y, ceiling) << "below the title";
        EXPECT_GT(onScreen.x, 100.0f);
        EXPECT_LT(onScreen.x, 980.0f);
        EXPECT_GT(onScreen.z, 0.0f) << "in front of the camera";
    }
}

TEST_F(FittingRoomTwoUnlocked, PutOnSwapTakeOffAndReopenKeepTheStoredListInStep) {
    Open();
    auto cells = VisibleCells();
    ASSERT_EQ(cells.size(), 2u);
    for (auto* cell : cells) {
        EXPECT_TRUE(Marked(cell, "New"));
        EXPECT_FALSE(Marked(cell, "Select"));
    }
    EXPECT_FALSE(Room().noCloth->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(Worn(), std::set<std::string>{"cloth1"});

    // From here one story runs on: put on cloth2, swap to cloth3, take it off, put it on again,
    // leave and come back. Each step starts from the state of the one before, so the order
    // matters.
    TapCell(cells[0]);
    EXPECT_TRUE(Marked(cells[0], "Select"));
    EXPECT_TRUE(Marked(cells[0], "New")) << "the New mark stays until the room is rebuilt";
    EXPECT_EQ(Worn(), std::set<std::string>{"cloth2"});
    EXPECT_EQ(Count("boy_usecloth_1"), 1);
    EXPECT_TRUE(Room().putOnVFX->IsPlaying()) << "sparkles over him";
    auto stored = Stored();
    // Cell 0 is entry 1 of the stored list, because the locked cloth1 has no visible cell. The
    // stored isNew is already 0 although the cell still shows its mark.
    EXPECT_EQ(stored[1], (ManClothToSaveLocal{"cloth2", 1, 0, 1, 0}));
    EXPECT_EQ(stored, Manager::ResManager::Instance()->manClothList);

    // One tap both deselects cloth2 and selects cloth3, so there is no moment with two outfits on.
    TapCell(cells[1]);
    EXPECT_FALSE(Marked(cells[0], "Select"));
    EXPECT_TRUE(Marked(cells[1], "Select"));
    EXPECT_EQ(Worn(), std::set<std::string>{"cloth3"});
    EXPECT_EQ(Selected(Stored()), std::vector<std::string>{"cloth3"});

    TapCell(cells[1]); // the one he wears: off again
    EXPECT_FALSE(Marked(cells[1], "Select"));
    EXPECT_EQ(Worn(), std::set<std::string>{"cloth1"});
    EXPECT_EQ(Count("boy_usecloth_1"), 2) << "taking off sends nothing";
    EXPECT_TRUE(Selected(Stored()).empty());

    // Puts cloth3 back on so that there is a selection to carry out of the room and find again on
    // the next visit.
    TapCell(cells[1]);
    Tap("ButtonBack");
    EXPECT_EQ(Worn(), std::set<std::string>{"cloth3"}) << "he keeps what he wore in the room";
    Open();
    // The pointers from the first visit must not be used any more, so the cells are fetched anew.
    cells = VisibleCells();
    ASSERT_EQ(cells.size(), 2u) << "the cells of the last visit are gone";
    EXPECT_FALSE(Marked(cells[0], "New")) << "worn once, it is no longer new";
    EXPECT_TRUE(Marked(cells[1], "Select"));
    EXPECT_FALSE(Marked(cells[1], "New"));
    EXPECT_EQ(Worn(), std::set<std::string>{"cloth3"});
    // The rebuilt room must also remember which cell is the worn one.
    EXPECT_EQ(Room().currentManClothItem.Get(), cells[1]->GetComponent<ItemUI>());
}

TEST_F(FittingRoomReturning, TheChosenOutfitIsWornFromTheStartAndAfterAMatch) {
    // One frame is enough: the stored choice is applied as the game starts, not when the room
    // opens.
    Frame();
    EXPECT_EQ(Worn(), std::set<std::string>{"cloth3"}) << "before the room is ever opened";
    StartMatch();
    // The test makes no choice during the match and waits up to 120 s of game time for the defeat.
    // The outfit is then looked at again back in the room.
    ASSERT_TRUE(RunUntil([&] { return Shown("DefeatPopup"); }, 120));
    RunFor(0.5);
    Tap("ButtonTryAgain");
    Open();
    EXPECT_EQ(Worn(), std::set<std::string>{"cloth3"});
    EXPECT_TRUE(Marked(VisibleCells()[1], "Select"));
}

// The bot's visit before each match, through the binary: the first match puts on cloth2, the
// second cloth3 (cloth2 is worn once, so no longer new), the third finds nothing new and leaves.
TEST(FittingRoomBot, BeforeEachMatchItPutsOnTheFirstOutfitNeverWornAndLeavesByTheBackButton) {
    // The save is written before the binary starts, and everything else is read from the run's
    // report: the final outfit list and the order of events.
    GameRunner runner;
    {
        engine::KeyValueStore store(runner.SavePath());
        store.SetString(GameData::kManClothListKey, GameData::ToJson(Outfits({"cloth2", "cloth3"})));
    }
    const GameRun run = runner.Run({"--autoplay", "wrong", "--matches", "3", "--fitting", "first", "--seed", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The store holds the list as text inside the JSON state, so it is taken out as a string and
    // parsed a second time.
    const auto list = GameData::ParseList(run.state["store"][GameData::kManClothListKey].get<std::string>()).value().list;
    // Worn in the first match and replaced in the second: no longer new and no longer selected.
    // Cloth3 on the next line stays selected, because the third visit changes nothing.
    EXPECT_EQ(list[1], (ManClothToSaveLocal{"cloth2", 1, 0, 0, 0}));
    EXPECT_EQ(list[2], (ManClothToSaveLocal{"cloth3", 1, 0, 1, 0}));
    std::vector<std::string> names;
    for (const auto& e : run.events) names.push_back(e["event"]);
    const std::vector<std::string> lost{"Level Start", "level_play", "Level Lose"};
    std::vector<std::string> expected;
    // Builds the expected events match by match: two for opening the room, one for an outfit put
    // on, three for the lost match. The first two matches give six each and the third, without an
    // outfit, five, so 17 in all. Leaving by the back button adds none.
    for (int match = 0; match < 3; ++match) {
        expected.insert(expected.end(), {"SubUI Enter", "boy_checkclose_1"});
        if (match < 2) expected.push_back("boy_usecloth_1");
        expected.insert(expected.end(), lost.begin(), lost.end());
    }
    EXPECT_EQ(names, expected);
}

} // namespace
