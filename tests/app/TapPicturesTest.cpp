// The bot's picture before a tap: one per wait, of the last frame before the tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TapPictures.h"
#include "engine/core/Time.h"

namespace {

struct Frame {
    double time;
    std::vector<std::string> saved; // what the bot was still waiting for then
};

// Fixed frames of 1/60 s, as a driven run steps them; the bot waits a second from `since` and
// taps on the first frame at or past it.
std::vector<Frame> Wait(double since, const std::string& label, TapPictures& pictures, std::vector<std::string>& saved) {
    std::vector<Frame> frames;
    engine::Time::Reset();
    engine::Time::deltaTime = 1.0f / 60.0f;
    for (engine::Time::time = since; engine::Time::time - since < 1.0; engine::Time::time += engine::Time::deltaTime) {
        saved.clear();
        pictures.BeforeTap(since, 1.0, label);
        frames.push_back({engine::Time::time, saved});
    }
    return frames;
}

TEST(TapPictures, OnePicturePerWaitOnTheFrameBeforeTheTap) {
    std::vector<std::string> saved;
    TapPictures pictures([&](const std::string& label) { saved.push_back(label); });
    for (const double since : {0.0, 12.345, 12.345 + 1.0 / 60.0}) {
        const std::vector<Frame> frames = Wait(since, "VictoryPopup-ButtonClaim", pictures, saved);
        int pictured = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].saved.empty()) continue;
            ++pictured;
            EXPECT_GE(i + 2, frames.size()) << "pictured " << frames.size() - i << " frames before the tap";
            EXPECT_EQ(frames[i].saved, std::vector<std::string>{"VictoryPopup-ButtonClaim"});
        }
        EXPECT_EQ(pictured, 1) << "wait from " << since;
    }
}

TEST(TapPictures, TheSameWaitIsPicturedOnceAnotherScreenAgainAndNothingWithoutAWindow) {
    std::vector<std::string> saved, all;
    TapPictures pictures([&](const std::string& label) { all.push_back(label); });
    Wait(3.0, "GamingView-Choice", pictures, saved);
    Wait(3.0, "GamingView-Choice", pictures, saved); // a frame looked at twice
    Wait(3.0, "PunishmentSelectView-ButtonHug", pictures, saved);
    EXPECT_EQ(all, (std::vector<std::string>{"GamingView-Choice", "PunishmentSelectView-ButtonHug"}));

    TapPictures headless({});
    Wait(3.0, "GamingView-Choice", headless, saved);
    engine::Time::Reset();
}

} // namespace
