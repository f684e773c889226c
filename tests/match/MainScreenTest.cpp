// What a player sees on the main screen: counters that do not cover their icons or the arch.
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/match/MatchFixture.h"

namespace {

// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x =
// 10 and one starting at x = 10 give 10 < 10, which is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class MainScreen : public MatchFixture {
protected:
    // A missing object marks the test as failed but still returns an empty rectangle, so the
    // remaining checks run and report too.
    engine::Rect RectOf(const std::string& path) const {
        engine::GameObject* object = engine::World::Current()->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<engine::RectTransform>()->WorldRect() : engine::Rect{};
    }
};

TEST_F(MainScreen, TheDiamondCountSitsBesideItsIconAndNothingCoversTheArchStar) {
    ASSERT_TRUE(RunUntil([&] { return Shown("MainView"); }, 10));
    RunFor(0.5);
    const engine::Rect icon = RectOf("UI/MainView/DiamondPill/DiamondIcon");
    const engine::Rect count = RectOf("UI/MainView/DiamondPill/DiamondCountTxt");
    EXPECT_LE(icon.max.x, count.min.x) << "the count starts right of the diamond";

    // The star's box on the screen, from its centre and its reach.
    const engine::GameObject& star = *engine::World::Current()->Find("Stage/Catwalk/Arch/Star");
    const auto& camera = *Manager::CameraManager::Instance()->mainCamera.Get();
    const glm::vec3 centre = star.transform.Position();
    // Half the width on x is used for both axes, so the star is taken to be as tall as it is wide.
    const float reach = star.transform.localScale.x * 0.5f;
    const glm::vec3 low = camera.WorldToScreen(centre - glm::vec3(reach, reach, 0));
    const glm::vec3 high = camera.WorldToScreen(centre + glm::vec3(reach, reach, 0));
    // The projection may turn the vertical axis round, which would give the upper corner the
    // smaller y. Sorting each axis makes min and max hold either way, as Overlap needs.
    const engine::Rect starBox{glm::min(glm::vec2(low), glm::vec2(high)), glm::max(glm::vec2(low), glm::vec2(high))};
    ASSERT_GT(starBox.min.y, 0.0f);
    ASSERT_LT(starBox.max.y, 1920.0f) << "the star is on the screen";
    // A failure names its control and the loop goes on, so one run lists each control that covers
    // the star.
    for (const char* path : {"UI/MainView/LevelPill", "UI/MainView/DiamondPill", "UI/MainView/Title", "UI/MainView/ButtonFittingRoom",
                             "UI/MainView/ButtonStart"})
        EXPECT_FALSE(Overlap(RectOf(path), starBox)) << path << " covers the arch's star";
}

} // namespace
