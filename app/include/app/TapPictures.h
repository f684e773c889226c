#pragma once
#include <functional>
#include <string>

// The bot's pictures of what it sees just before it taps: the choices open, the claim buttons
// up, the outfit on. The bot taps once a wait has run out, so the picture is of the last frame
// before that, one for each wait.
class TapPictures {
public:
    using Save = std::function<void(const std::string& label)>;

    explicit TapPictures(Save save) : save_(std::move(save)) {}

    // Call each frame the bot waits `seconds` from `since` (game time) before tapping; `label`
    // names the screen and what it taps.
    void BeforeTap(double since, double seconds, const std::string& label);

private:
    Save save_;
    double pictured_ = -1; // the start of the wait already pictured
    std::string picturedLabel_;
};
