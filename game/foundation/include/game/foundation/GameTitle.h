#pragma once

namespace Misc {

// The game's name as players see it: the window's title and the title on its screens.
inline constexpr const char* kGameTitle = "Runway Duel";

} // namespace Misc
