#pragma once
#include <functional>

#include "tools/sounds/Wav.h"

namespace sounds {

// A buffer that sounds are laid into at times in seconds. A looping mix wraps what runs past its
// end round to its start, so the loop joins without a seam.
class Mix {
public:
    Mix(int rate, float seconds, bool loop);

    int Rate() const { return sound_.rate; }
    // Adds voice(t) for t in [0, length) seconds, starting at `start`.
    void Add(float start, float length, float gain, const std::function<float(float)>& voice);
    // Adds the samples of another mix of the same rate and length.
    void Add(const Mix& other, float gain);
    // A feedback echo; a looping mix echoes round its end too.
    void Echo(float delay, float feedback, int repeats);
    // Gentle saturation, so loud peaks round off instead of clipping.
    void Saturate(float drive);

    Sound& Result() { return sound_; }

private:
    Sound sound_;
    bool loop_;
};

} // namespace sounds
