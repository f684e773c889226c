/*
 * Plays a list of script commands against the running game. Step runs commands in order until one
 * has to wait, so a row of taps is spent in a single call, while a wait or an until keeps its
 * place and is tried again on the next call. Sent analytics events gather in events_, which the
 * until-event lines search by position. A failure is kept as text, not thrown, and stops the loop.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/UtcClock.h"
#include "engine/platform/ads/SimulatedAdNetwork.h"
#include "engine/ui/UILayer.h"

// The listener keeps only the event names, in the order sent. It captures this, so the player must
// stay at one address while connected.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, DriverHooks hooks)
    : commands_(std::move(commands)), hooks_(std::move(hooks)),
      listener_(engine::Analytics::Sent().Connect([this](const std::string& name, const auto&) { events_.push_back(name); })) {}

ScriptPlayer::~ScriptPlayer() = default;

void ScriptPlayer::Fail(const ScriptCommand& c, const std::string& why) {
    failure_ = "script line " + std::to_string(c.line) + " \"" + c.text + "\": " + why;
}

void ScriptPlayer::Note(const ScriptCommand& c, const std::string& what) {
    engine::Log::Warning("script line " + std::to_string(c.line) + " \"" + c.text + "\": " + what);
}

// Game time stands still in the background; without the paused part, a wait between background and
// foreground would never end.
double ScriptPlayer::Now() const { return engine::Time::time + pausedSeconds_; }

void ScriptPlayer::StepPaused(double realSeconds) {
    pausedSeconds_ += realSeconds;
    Step();
}

void ScriptPlayer::Step() {
    while (!Done() && failure_.empty()) {
        const ScriptCommand& c = commands_[next_];
        // A negative start marks a command not yet begun, so this runs once per command. With 3
        // events sent before a tap and 1 by it, the until that follows gets previousLineEvents_ =
        // 3 and lineEvents_ = 4, and still finds the tap's event.
        if (commandStart_ < 0) {
            commandStart_ = Now();
            previousLineEvents_ = std::exchange(lineEvents_, events_.size());
        }
        if (!Run(c)) return;
        ++next_;
        commandStart_ = -1;
    }
}

void ScriptPlayer::RunAdCommand(const ScriptCommand& c) {
    if (c.kind == ScriptCommand::Kind::Clock) {
        engine::UtcClock::Advance(c.seconds);
        return;
    }
    // A name other than close or reward makes the ad's display fail. With no current network,
    // acted is false and the line fails.
    auto* network = engine::ads::SimulatedAdNetwork::Current();
    const bool acted = network && (c.name == "close"    ? network->CloseShownAd()
                                   : c.name == "reward" ? network->RewardShownAd()
                                                        : network->FailShownAdDisplay());
    if (!acted) Fail(c, "no full-screen ad is on the screen to act on");
}

bool ScriptPlayer::Run(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const double elapsed = Now() - commandStart_;
    const bool away = engine::AppLifecycle::InBackground();
    if (away && (c.kind == Kind::Tap || c.kind == Kind::TapChoice || c.kind == Kind::Screenshot)) {
        Fail(c, "the game is in the background: nothing can be tapped or drawn until \"foreground\"");
        return true;
    }
    switch (c.kind) {
    // Summed frame steps can land a hair under the target; the slack saves one more frame of
    // waiting.
    case Kind::Wait: return elapsed >= c.seconds - 1e-6;
    case Kind::UntilView:
        if (GameProbe::IsShown(c.name)) return true;
        if (elapsed > c.seconds) Fail(c, "\"" + c.name + "\" was not shown within " + std::to_string(c.seconds) + " s");
        return false;
    case Kind::UntilEvent: {
        // Seen: what was sent from the start of the line before on, so a tap's own events count
        // and older ones do not, and none that an earlier until already matched.
        const size_t from = std::max(eventsConsumed_, previousLineEvents_);
        auto it = std::find(events_.begin() + static_cast<long>(from), events_.end(), c.name);
        if (it != events_.end()) {
            // One past the match: after a hit at index 4 the next search starts at 5 or later, so
            // two equal lines need two events.
            eventsConsumed_ = static_cast<size_t>(it - events_.begin()) + 1;
            return true;
        }
        if (elapsed > c.seconds) Fail(c, "no event \"" + c.name + "\" within " + std::to_string(c.seconds) + " s");
        return false;
    }
    // A hidden or idle control only leaves a note and the script goes on; a missing or covered one
    // fails the line.
    case Kind::Tap: {
        engine::UILayer* ui = GameProbe::Ui();
        engine::GameObject* control = ui ? ui->FindShownControl(c.name) : nullptr;
        if (!control) {
            if (ui && ui->HoldsControl(c.name)) Note(c, "\"" + c.name + "\" is hidden: the tap does nothing");
            else Fail(c, "nothing named \"" + c.name + "\" exists to tap");
        } else if (const std::string idle = GameProbe::IdleReason(*control); !idle.empty()) {
            Note(c, "\"" + c.name + "\" " + idle + ": the tap does nothing");
        } else if (!GameProbe::TapControl(*control)) {
            Fail(c, "\"" + c.name + "\" is covered: the tap reached nothing");
        }
        return true;
    }
    case Kind::TapChoice: {
        engine::GameObject* choice = GameProbe::OpenChoice(c.index);
        if (!choice) Fail(c, "no choice " + std::to_string(c.index) + " is open to tap");
        else if (!GameProbe::TapControl(*choice)) Fail(c, "choice " + std::to_string(c.index) + " is covered");
        return true;
    }
    case Kind::Background: engine::AppLifecycle::EnterBackground(); return true;
    case Kind::Foreground: engine::AppLifecycle::EnterForeground(); return true;
    case Kind::Screenshot: {
        const std::string error = hooks_.screenshot ? hooks_.screenshot(c.name)
                                                    : "a headless run draws nothing to save: run with a window (without --headless)";
        if (!error.empty()) Fail(c, error);
        return true;
    }
    case Kind::Quit: quit_ = true; return true;
    case Kind::Ad:
    case Kind::Clock: RunAdCommand(c); return true;
    }
    return true;
}
