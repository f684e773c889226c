#pragma once
#include <string>
#include <vector>

#include "tools/art/UiArt.h"

namespace art {

// The commenters' pictures of the share post: round portraits, each a different person.
const std::vector<UiPicture>& AvatarPictures();

} // namespace art
