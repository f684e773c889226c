// The win path's popups in a window: the skip, share, victory and new-unlock popups drawn with
// the photo, the comments and the outfit, from a won match's end (shown directly).
#include "engine/render/Renderer.h"
#include "game/flow/GameData.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"
#include "game/ui/popups/SocialSharePopup.h"
#include "tests/platform/BinaryRun.h"
#include "tests/platform/WindowedFixture.h"

namespace {

class WinPathScreens : public WindowedFixture {};

TEST_F(WinPathScreens, EveryPopupOfTheWinPathIsDrawn) {
    Boot("until view MainView 10\nwait 0.3\n"
         "until view SkipPopup 5\nwait 0.3\nscreenshot skip.png\nwait 0.1\ntap ButtonSkip\n"
         "wait 1.2\nscreenshot share.png\nwait 0.1\ntap ButtonNext\n"
         "wait 1.65\nscreenshot victory.png\nwait 0.1\ntap ButtonClaim\n"
         "wait 0.4\nscreenshot unlock.png\nwait 0.1\ntap ButtonLoseit\nuntil view MainView 5\n");
    ASSERT_TRUE(TurnUntil([&] { return Shown("MainView"); }));
    // What the romance scene's end leaves: a match total, level 3 short of the price, the photo.
    auto* res = Manager::ResManager::Instance();
    res->player->totalScore = 40;
    GameData::SetLevel(3);
    GameData::SetGem(1500); // short of the price: the pay button shows it
    SocialSharePopup::Screenshot = res->Capture();
    UiLayerCalls::ShowPopup("SkipPopup");
    while (run_->Turn()) {}
    ASSERT_EQ(run_->ExitCode(), 0);
    for (const char* shot : {"skip.png", "share.png", "victory.png", "unlock.png"}) {
        const PngImage p = ReadPng(Dir() / shot);
        ASSERT_GT(p.width, 0) << shot;
        EXPECT_GT(p.PixelsUnlikeTheFirst(), p.width * p.height / 4) << shot << " is blank or nearly uniform";
    }
}

} // namespace
