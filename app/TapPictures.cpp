#include "app/TapPictures.h"

#include "engine/core/Time.h"

void TapPictures::BeforeTap(double since, double seconds, const std::string& label) {
    if (!save_ || (since == pictured_ && label == picturedLabel_)) return;
    const double waited = engine::Time::time - since;
    // Half a step of slack: the next frame is the one that taps, whatever its rounding.
    if (waited >= seconds || waited + 1.5 * engine::Time::deltaTime < seconds) return;
    pictured_ = since;
    picturedLabel_ = label;
    save_(label);
}
