#pragma once
#include "tools/sounds/Wav.h"

namespace sounds {

Sound Cheers();  // a crowd cheering and clapping
Sound Aww();     // a disappointed crowd
Sound Shutter(); // a camera's click and film whirr
Sound Splash();  // a splash of water with bubbles

} // namespace sounds
