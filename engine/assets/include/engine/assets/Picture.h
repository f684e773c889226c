#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Pixels in memory: RGBA8, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool Empty() const { return width == 0 || height == 0; }
};

} // namespace engine
