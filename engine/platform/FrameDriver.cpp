#include "engine/platform/FrameDriver.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/platform/UtcClock.h"

namespace engine {

struct FrameDriver::Registration::Steps {
    struct Entry {
        int id;
        Phase phase;
        std::function<void()> step;
        std::function<void(double)> paused;
    };
    std::vector<Entry> entries;
    int nextId = 1;

    void Remove(int id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
};

FrameDriver::Registration::Registration(Registration&& other) noexcept
    : steps_(std::move(other.steps_)), id_(std::exchange(other.id_, 0)) {}

FrameDriver::Registration& FrameDriver::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        if (auto steps = steps_.lock()) steps->Remove(id_);
        steps_ = std::move(other.steps_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

FrameDriver::Registration::~Registration() {
    if (auto steps = steps_.lock()) steps->Remove(id_);
}

FrameDriver::FrameDriver(World& world, FramePlatform& platform, FramePacing pacing)
    : world_(world), platform_(platform), pacing_(pacing), steps_(std::make_shared<Registration::Steps>()), lastNow_(platform.Now()) {
    world_.SetPacing(pacing_);
    physics_ = Add(Phase::FixedStep, [this] { Physics::Step(world_); });
    world_.onInput = [this] {
        platform_.DispatchTaps();
        RunPhase(Phase::Input);
        RunPhase(Phase::Ads);
    };
    world_.onFixedStep = [this] { RunPhase(Phase::FixedStep); };
    world_.onRender = [this] {
        if (lastFrameOfTurn_) RunPhase(Phase::Render);
    };
    lifecycle_ = AppLifecycle::Changed().Connect([this](bool background) {
        if (!background) OnForeground();
    });
}

FrameDriver::~FrameDriver() {
    world_.onInput = nullptr;
    world_.onFixedStep = nullptr;
    world_.onRender = nullptr;
}

FrameDriver::Registration FrameDriver::Add(Phase phase, std::function<void()> step) {
    const int id = steps_->nextId++;
    steps_->entries.push_back({id, phase, std::move(step), nullptr});
    return Registration(steps_, id);
}

FrameDriver::Registration FrameDriver::AddPaused(std::function<void(double)> step) {
    const int id = steps_->nextId++;
    steps_->entries.push_back({id, Phase::Input, nullptr, std::move(step)});
    return Registration(steps_, id);
}

void FrameDriver::RunPhase(Phase phase) {
    // A step may add or remove steps. The entries stay in the order of their ids, so the steps
    // there were at the start are those below its next id: walk them by id, skip the removed.
    const int end = steps_->nextId;
    for (int last = 0;;) {
        auto& entries = steps_->entries;
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const auto& e) { return e.id > last && e.id < end && e.step && e.phase == phase; });
        if (it == entries.end()) return;
        last = it->id;
        const std::function<void()> step = it->step; // the entry may go while it runs
        step();
    }
}

bool FrameDriver::Turn() {
    presented_ = false;
    const bool away = AppLifecycle::InBackground();
    if (!platform_.PollEvents(away && !pacing_.fixedStep ? pacing_.backgroundWaitMs : 0)) return false;
    if (!AppLifecycle::InBackground()) {
        RunFrames();
        return true;
    }
    // Platforms stop showing frames in the background; a fixed-step run's clock still runs.
    if (pacing_.fixedStep) {
        const double seconds = FramePacing::kFixedFrame;
        UtcClock::Advance(seconds);
        backgroundSeconds_ += seconds;
        const auto entries = steps_->entries;
        for (const auto& e : entries)
            if (e.paused) e.paused(seconds);
    }
    return true;
}

void FrameDriver::RunFrames() {
    const int frames = pacing_.fixedStep ? pacing_.framesPerTurn : 1;
    for (int i = 0; i < frames; ++i) {
        lastFrameOfTurn_ = i == frames - 1;
        world_.Frame(pacing_.fixedStep ? FramePacing::kFixedFrame : RealStep());
        if (over_ && over_()) break;
    }
    lastFrameOfTurn_ = true;
    platform_.Present();
    presented_ = true;
}

float FrameDriver::RealStep() {
    double now = platform_.Now();
    if (now - lastNow_ < pacing_.shortestTurn) {
        platform_.Sleep(pacing_.shortestTurn - (now - lastNow_));
        now = platform_.Now();
    }
    const double seconds = now - lastNow_;
    lastNow_ = now;
    return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(pacing_.longestStep)));
}

void FrameDriver::OnForeground() {
    // The time away is no frame step: the game goes on from where it stopped, while the world's
    // clock went on (a fixed-step run counted its time away turn by turn).
    const double now = platform_.Now();
    if (!pacing_.fixedStep) UtcClock::Advance(now - lastNow_);
    lastNow_ = now;
}

} // namespace engine
