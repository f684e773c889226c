#pragma once
#include "tools/sounds/Wav.h"

namespace sounds {

// The background music: a cheerful pop loop of eight bars (drums, bass, chords and a tune)
// that joins end to start without a seam.
Sound BackgroundLoop();

} // namespace sounds
