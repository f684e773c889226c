#pragma once
// The win path's popups: the share post, the victory and the new-unlock popups.
#include "tools/stage/Node.h"

namespace stagegen {

Json SharePopup();
Json VictoryPopup();
Json NewUnlockPopup();

} // namespace stagegen
