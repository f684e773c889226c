#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/art/Canvas.h"

namespace art {

// One picture of the interface, at the size the screens show it.
struct UiPicture {
    std::string name;
    int width;
    int height;
    std::function<void(Canvas&)> paint;
};

const std::vector<UiPicture>& UiPictures();

} // namespace art
