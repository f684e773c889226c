#pragma once
#include <memory>
#include <string>

#include "engine/assets/Picture.h"

namespace engine {

// A picture, known by its name. A named sprite's pixels live in <content>/sprites/<name>.png and
// are loaded by the renderer when it first draws it; a sprite made at run time (a photo) carries
// its own pixels, and the renderer lets their texture go when the last holder drops the sprite.
struct Sprite {
    static constexpr std::string_view kAssetKind = "Sprite";
    std::string name;
    std::shared_ptr<const Picture> pixels; // set only on sprites made at run time

    // Every name gives a sprite: a picture file may come later than the data that names it.
    static std::shared_ptr<Sprite> Get(const std::string& name);
    // A new sprite over these pixels, with a name of its own that no picture file can take; null
    // for an empty picture.
    static std::shared_ptr<Sprite> FromPicture(Picture picture);
};

} // namespace engine
