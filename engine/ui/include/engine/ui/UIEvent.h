#pragma once
#include "engine/core/Signal.h"

namespace engine {

// What a control tells its listeners when something happens to it.
template <class... Args>
using UIEvent = Signal<Args...>;

} // namespace engine
