#pragma once
#include <memory>
#include <string>

namespace engine {

// A picture, known by its name; its pixels live in <content>/sprites/<name>.png and are loaded by
// the renderer when it first draws it.
struct Sprite {
    static constexpr std::string_view kAssetKind = "Sprite";
    std::string name;

    // Every name gives a sprite: a picture file may come later than the data that names it.
    static std::shared_ptr<Sprite> Get(const std::string& name);
};

} // namespace engine
