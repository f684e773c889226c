/*
 * Checks the tracking calls by listening to the engine's analytics signal and recording each event
 * sent. Events come back as name and parameters, and whole lists are compared, so an extra,
 * missing or reordered event fails the test.
 */
#include "game/monetization/TrackingProxy.h"

#include <gtest/gtest.h>

#include "engine/platform/Analytics.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/GameData.h"

namespace {

using Tracking::TrackingProxy;

struct Event {
    std::string name;
    engine::Analytics::Params params;
    bool operator==(const Event&) const = default;
};

class TrackingProxyTest : public testing::Test {
protected:
    void SetUp() override {
        listener = engine::Analytics::Sent().Connect([this](const std::string& name, const engine::Analytics::Params& params) {
            events.push_back({name, params});
        });
    }
    // The handler captures this fixture, so it has to go before the fixture does.
    void TearDown() override { listener.Disconnect(); }

    engine::Connection listener;
    std::vector<Event> events;
};

TEST_F(TrackingProxyTest, TrackSendsOneEventKeyedByItsOwnName) {
    TrackingProxy::Track("Level Start", "level:3,count:3");
    TrackingProxy::Track("Level_Achieved_5", "");
    EXPECT_EQ(events, (std::vector<Event>{{"Level Start", {{"Level Start", "level:3,count:3"}}},
                                          {"Level_Achieved_5", {{"Level_Achieved_5", ""}}}}));
}

TEST_F(TrackingProxyTest, LevelValueCarriesTheCurrentLevelTwice) {
    engine::KeyValueStore store = engine::KeyValueStore::InMemory();
    GameData::UseStore(&store);
    GameData::SetLevel(7);
    EXPECT_EQ(TrackingProxy::LevelValue(GameData::Level()), "level:7,count:7");
    // The extra text is appended as given; the caller brings its leading comma.
    EXPECT_EQ(TrackingProxy::LevelValue(GameData::Level(), ",type:BOOST,name:hug"), "level:7,count:7,type:BOOST,name:hug");
    // GameData was given a pointer to the local store, so it is cleared before the store goes out
    // of scope.
    GameData::UseStore(nullptr);
}

} // namespace
