// Sessions in one process, and the frame driver deciding the steps whatever the platform's
// clock does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "app/GameSession.h"
#include "app/simulate/Simulation.h"
#include "engine/anim/ProceduralRig.h"
#include "engine/core/Log.h"
#include "engine/core/Session.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/UtcClock.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScreenDrawBuilder.h"
#include "game/monetization/AdManager.h"

namespace {

// A window on a loaded machine: its frames are presented at uneven wall times.
struct JitteryPlatform final : engine::FramePlatform {
    std::mt19937 random{20261225};
    double now = 0.0;
    int presents = 0;

    double Now() override {
        now += std::uniform_real_distribution<double>(0.001, 0.4)(random);
        return now;
    }
    void Sleep(double seconds) override { now += seconds; }
    bool PollEvents(int) override { return true; }
    void DispatchTaps() override {}
    void Present() override { ++presents; }
};

struct Recorded {
    int exitCode = -1;
    std::vector<std::string> events; // each with its params and its game time
    std::string state;
    std::vector<std::string> poses; // each rig's last, bone by bone
};

std::vector<std::string> RigPoses(engine::World& world) {
    std::vector<std::string> poses;
    for (engine::GameObject* root : world.Roots())
        for (engine::ProceduralRig* rig : root->GetComponentsInChildren<engine::ProceduralRig>()) {
            const engine::RigPose& pose = rig->Pose();
            std::ostringstream line;
            line << std::hexfloat << rig->gameObject()->Path() << ' ' << pose.hips.x << ' ' << pose.hips.y << ' ' << pose.hips.z;
            for (const glm::quat& q : pose.rotation) line << ' ' << q.w << ' ' << q.x << ' ' << q.y << ' ' << q.z;
            poses.push_back(line.str());
        }
    return poses;
}

class Sessions : public testing::Test {
protected:
    void TearDown() override {
        std::error_code ec;
        for (const auto& dir : dirs_) std::filesystem::remove_all(dir, ec);
    }

    // One seeded bot match with ads from a fresh save; `run` turns the booted session to its end.
    Recorded Play(const std::function<int(GameSession&)>& run) {
        const auto dir = std::filesystem::temp_directory_path() / ("runway-session-" + std::to_string(std::random_device{}()));
        dirs_.push_back(dir);
        std::filesystem::create_directories(dir);
        Options options;
        options.headless = true;
        options.content = RUNWAY_CONTENT_DIR;
        options.save = (dir / "save.db").string();
        options.autoplay = "correct";
        options.matches = 1;
        options.ads = "fill";
        options.seed = 11;
        Recorded recorded;
        const engine::Connection listener = engine::Analytics::Sent().Connect(
            [&](const std::string& name, const engine::Analytics::Params& params) {
                std::ostringstream line;
                line << engine::Time::time << ' ' << name;
                for (const auto& [key, value] : params) line << ' ' << key << '=' << value;
                recorded.events.push_back(line.str());
            });
        {
            GameSession session(options);
            session.Boot();
            recorded.exitCode = run(session);
            recorded.state = session.StateJson();
            recorded.poses = RigPoses(session.World());
        }
        return recorded;
    }

    static int Headless(GameSession& session) { return session.RunHeadless(); }

    static void ExpectSameRun(const Recorded& a, const Recorded& b) {
        EXPECT_EQ(a.exitCode, 0);
        EXPECT_EQ(b.exitCode, a.exitCode);
        EXPECT_EQ(b.events, a.events);
        EXPECT_EQ(b.state, a.state);
        EXPECT_EQ(b.poses, a.poses);
    }

private:
    std::vector<std::filesystem::path> dirs_;
};

// A page's driven run, several fixed frames a turn (a driven window's is the one-frame case; the
// windowed binary's test compares that with a headless run).
TEST_F(Sessions, AFixedStepRunOnAJitteryClockGivesTheHeadlessRunsEventsAndState) {
    const Recorded headless = Play(Headless);
    ASSERT_GT(headless.events.size(), 3u) << "a whole match";
    JitteryPlatform jittery;
    const Recorded run = Play([&](GameSession& session) {
        session.Drive(jittery, engine::FramePacing::Page(true, 4));
        for (;;) {
            if (auto code = session.Outcome()) return *code;
            session.Step();
        }
    });
    ExpectSameRun(headless, run);
    EXPECT_GT(jittery.presents, 0);
}

// Headless frames skip the drawing (and with it the skinning) and the sound, and a rig nobody
// reads leaves its pose to be worked out when asked; nothing the game reads may come from there.
// The same run with a window's frame work on the CPU side: the screen's draw list built and
// handed to a renderer every frame, the photo taken through it, every rig posed every frame.
TEST_F(Sessions, AHeadlessRunGivesTheEventsAndStateOfOneThatDrawsEveryFrame) {
    const Recorded headless = Play(Headless);
    ASSERT_GT(headless.events.size(), 3u) << "a whole match";
    const auto renderer = engine::CreateNullRenderer();
    int frames = 0;
    const Recorded drawn = Play([&](GameSession& session) {
        engine::SetCurrentRenderer(renderer.get());
        const auto render = session.Driver().Add(engine::FrameDriver::Phase::Render, [&] {
            const glm::ivec2 size{engine::Screen::width, engine::Screen::height};
            renderer->Render(session.World(), engine::BuildScreenDrawList(session.World(), size), size.x, size.y);
            ++frames;
        });
        const int code = session.RunHeadless();
        engine::SetCurrentRenderer(nullptr);
        return code;
    });
    ExpectSameRun(headless, drawn);
    EXPECT_GT(frames, 1000);
}

TEST_F(Sessions, TheSecondSessionInAProcessStartsExactlyLikeTheFirst) {
    // Simulated players are sessions too: neither kind leaves anything for the other.
    Simulation::Settings simulated;
    simulated.content = RUNWAY_CONTENT_DIR;
    simulated.levels = 12;
    simulated.strategy.kind = Simulation::Strategy::Kind::Random;
    const std::vector<Simulation::Career> players = Simulation::Play(simulated, 0, 3);
    ASSERT_EQ(players.size(), 3u);

    const Recorded first = Play(Headless);
    EXPECT_EQ(Simulation::Play(simulated, 2, 3), std::vector{players[2]}) << "a player simulated after a game";
    // What a run may leave behind besides its level's sky: the app sent away, another screen.
    engine::AppLifecycle::EnterBackground();
    engine::Screen::width = 320;
    engine::Screen::height = 320;
    const Recorded second = Play(Headless);
    ExpectSameRun(first, second);
}

TEST(SessionReset, EveryPieceOfProcessWideStateStartsOver) {
    const auto logPath = std::filesystem::temp_directory_path() / ("runway-session-log-" + std::to_string(std::random_device{}()));
    // Each piece as a finished session leaves it.
    engine::RenderSettings::skybox = std::make_shared<engine::SkyMaterial>();
    engine::Screen::width = 1;
    engine::AppLifecycle::EnterBackground();
    engine::Time::time = 42.0;
    engine::UtcClock::Advance(3600.0);
    Monetize::AdManager::IsRvFunc = [] { return true; };
    Monetize::AdManager::SetIsInitialized(true);
    ASSERT_TRUE(engine::Log::OpenFile(logPath.string()));

    engine::Session::Reset();
    engine::Log::Info("after the reset");

    EXPECT_EQ(engine::RenderSettings::skybox, nullptr) << "the last level's sky";
    EXPECT_EQ(engine::Screen::width, engine::Screen::kDefaultWidth);
    EXPECT_FALSE(engine::AppLifecycle::InBackground());
    EXPECT_EQ(engine::Time::time, 0.0);
    const double utcAhead = std::chrono::duration<double>(engine::UtcClock::Now() - std::chrono::system_clock::now()).count();
    EXPECT_LT(std::abs(utcAhead), 60.0) << "the UTC clock is the system's again";
    EXPECT_FALSE(Monetize::AdManager::IsRvReady());
    EXPECT_FALSE(Monetize::AdManager::IsInitialized());
    std::ifstream log(logPath);
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(logged.find("after the reset"), std::string::npos) << "the log file was closed";
    std::filesystem::remove(logPath);

    const auto names = engine::Session::PieceNames();
    for (const char* piece : {"game clock", "random source", "log file and level", "sprites", "prefab templates", "screen size", "sky",
                              "current UI layer", "current sound player", "app lifecycle", "utc clock", "analytics file",
                              "rig clips and holds", "saved progress", "ad slots", "current ad SDKs", "GameManager", "ResLib"})
        EXPECT_NE(std::find(names.begin(), names.end(), piece), names.end()) << piece << " is not a piece";
}

} // namespace
