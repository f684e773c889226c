#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
} // namespace engine

// The picture files a screen of the world draws (its images, shown or hidden, each once, in scene
// order), so the renderer can ready them before the screen first shows. Pictures made at run
// time have no file and are left out; a screen the world lacks gives none.
std::vector<std::string> ScreenPictures(const engine::World& world, std::string_view screen);
