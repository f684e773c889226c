#include "tests/match/MatchFixture.h"

#include <random>

#include "game/foundation/DeZarPosUtils.h"

void MatchFixture::SetUp() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("runway-match-" + std::to_string(rd()));
    Options options;
    options.headless = true;
    options.content = RUNWAY_CONTENT_DIR;
    options.save = (dir_ / "save.db").string();
    std::filesystem::create_directories(dir_);
    PrepareSave(options.save);
    options.ads = adsProfile_;
    options.seed = 20261223;
    listener_ = engine::Analytics::Sent().Connect([this](const std::string& name, const engine::Analytics::Params& p) {
        events_.push_back({name, p.begin()->second, engine::Time::time});
    });
    session_ = std::make_unique<GameSession>(options);
    BeforeBoot();
    session_->Boot();
}

void MatchFixture::TearDown() {
    session_.reset();
    listener_.Disconnect();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void MatchFixture::RunFor(double seconds) {
    const double until = Now() + seconds;
    while (Now() < until - 1e-6) Frame();
}

bool MatchFixture::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
    const double until = Now() + limitSeconds;
    while (!condition()) {
        if (Now() > until) return false;
        Frame();
    }
    return true;
}

void MatchFixture::Tap(const std::string& controlName) {
    engine::GameObject* control = GameProbe::Ui()->FindShownControl(controlName);
    ASSERT_NE(control, nullptr) << controlName << " is not shown";
    ASSERT_TRUE(GameProbe::TapControl(*control)) << controlName << " did not take the tap";
}

void MatchFixture::TapChoice(int index) {
    engine::GameObject* choice = GameProbe::OpenChoice(index);
    ASSERT_NE(choice, nullptr) << "choice " << index << " is not open";
    ASSERT_TRUE(GameProbe::TapControl(*choice));
}

void MatchFixture::StartMatch() {
    ASSERT_TRUE(RunUntil([&] { return Shown("MainView"); }, 10));
    RunFor(0.3); // let the show animation settle, as a person would
    Tap("ButtonStart");
}

std::vector<std::string> MatchFixture::EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : events_) names.push_back(e.name);
    return names;
}

double MatchFixture::PlayEveryBoardCorrectly() {
    for (size_t board = 0; board < Level().dressUpArray.size(); ++board) {
        EXPECT_TRUE(RunUntil([&] { return PanelOpen(); }, 20)) << "board " << board;
        TapChoice(CorrectChoice());
        EXPECT_TRUE(RunUntil([&] { return !PanelOpen(); }, 6));
    }
    const glm::vec3 end = Utils::DeZarPosUtils::CameraEndLocalPos;
    EXPECT_TRUE(RunUntil([&] { return glm::length(Camera().transform.localPosition - end) < 1e-4f; }, 30));
    return Now();
}
