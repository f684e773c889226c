#pragma once
#include <string>
#include <vector>

#include "app/InputDriver.h"
#include "app/Script.h"
#include "engine/core/Signal.h"

// Plays a --script file, one command after another, each frame running commands until one has
// to wait. background and foreground go to engine::AppLifecycle as the OS's would. Waits count
// game time, and real time while the app is in the background (where game time stands still),
// so a script can stay away for a while and come back.
class ScriptPlayer : public InputDriver {
public:
    ScriptPlayer(std::vector<ScriptCommand> commands, DriverHooks hooks);
    ~ScriptPlayer() override;

    void Step() override;
    void StepPaused(double realSeconds) override;
    bool Done() const override { return next_ >= commands_.size() || quit_; }
    const std::string& Failure() const override { return failure_; }

private:
    // Runs the current command; true when it is finished and the next may run.
    bool Run(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& why);
    // ad close|reward|fail-display on the simulated network, clock +D on the UTC clock.
    void RunAdCommand(const ScriptCommand& c);
    // Logs what a line did that a tester may not expect; the script goes on.
    static void Note(const ScriptCommand& c, const std::string& what);
    // The script's clock: game time plus the time spent in the background.
    double Now() const;

    std::vector<ScriptCommand> commands_;
    DriverHooks hooks_;
    size_t next_ = 0;
    double commandStart_ = -1;
    double pausedSeconds_ = 0;
    bool quit_ = false;
    std::string failure_;
    std::vector<std::string> events_; // every analytics event sent, in order
    size_t eventsConsumed_ = 0;       // events before this one were matched by an earlier until
    size_t lineEvents_ = 0;           // events sent before the current line began
    size_t previousLineEvents_ = 0;   // the same for the line before it
    engine::Connection listener_;
};
