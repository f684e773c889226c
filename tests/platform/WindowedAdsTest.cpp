// The ad network's cards and banner drawn over the game in a window: the pictures a person sees.
#include <cstdlib>

#include "engine/platform/ads/AdOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayer.h"
#include "game/monetization/AdManager.h"
#include "tests/platform/BinaryRun.h"
#include "tests/platform/WindowedFixture.h"

namespace {

using Monetize::AdManager;

// Pixels within a small distance of the colour (0..255 channels).
long long PixelsNear(const PngImage& image, glm::vec3 color, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = image.width;
    if (y1 < 0) y1 = image.height;
    long long count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = &image.rgba[static_cast<size_t>((y * image.width + x) * 4)];
            if (glm::length(glm::vec3(p[0], p[1], p[2]) - color) < 30.0f) ++count;
        }
    return count;
}

class WindowedAds : public WindowedFixture {
protected:
    PngImage Shot(const char* name) {
        const std::filesystem::path file = Dir() / name;
        // RUNWAY_SHOTS_DIR keeps the pictures for a person to look at.
        if (const char* keep = std::getenv("RUNWAY_SHOTS_DIR"); keep && *keep) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing);
        }
        return ReadPng(file);
    }
    bool Saved(const char* name) const { return std::filesystem::exists(Dir() / name); }
};

TEST_F(WindowedAds, TheBannerAndTheFullScreenCardsAreDrawnOverTheGame) {
    adsProfile_ = "fill";
    Boot("until view MainView 10\nwait 0.5\nscreenshot banner.png\nwait 0.2\nscreenshot rewarded.png\n"
         "wait 0.3\nscreenshot interstitial.png\nwait 60\n");
    ASSERT_TRUE(TurnUntil([&] { return Saved("banner.png"); }));
    int rewards = 0;
    AdManager::ShowRv([&] { ++rewards; }, nullptr);
    ASSERT_TRUE(TurnUntil([&] { return Saved("rewarded.png"); }));
    ASSERT_TRUE(session_->Ads().CloseShownAd());
    EXPECT_EQ(rewards, 1) << "fill rewards before the close";
    AdManager::ShowInterstitial([] {});
    ASSERT_TRUE(TurnUntil([&] { return Saved("interstitial.png"); }, 400));

    const PngImage banner = Shot("banner.png"), rewarded = Shot("rewarded.png"), interstitial = Shot("interstitial.png");
    ASSERT_GT(banner.width, 0);
    // The banner's white strip spans the bottom 150 canvas units (a 13th of the height).
    const int band = banner.height * 150 / 1920;
    EXPECT_GT(PixelsNear(banner, {255, 255, 255}, 0, banner.height - band + 2, banner.width, banner.height), banner.width * band / 2);
    // The cards' own colours fill most of the middle of the screen.
    const long long panel = static_cast<long long>(rewarded.width) * rewarded.height / 4;
    EXPECT_GT(PixelsNear(rewarded, {242, 158, 25}), panel) << "the rewarded card's orange";
    EXPECT_GT(PixelsNear(interstitial, {41, 115, 217}), panel) << "the interstitial card's blue";
    EXPECT_LT(PixelsNear(rewarded, {41, 115, 217}), panel / 10);
}

} // namespace
