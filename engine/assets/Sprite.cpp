#include "engine/assets/Sprite.h"

#include <map>

#include "engine/core/Session.h"

namespace engine {
namespace {

struct Sprites {
    std::map<std::string, std::shared_ptr<Sprite>> byName;
    unsigned long long made = 0; // run-time pictures, named in the order they were made
};

Sprites& TheSprites() {
    static Sprites sprites;
    return sprites;
}

const Session::Piece piece("sprites", [] { TheSprites() = {}; });

} // namespace

std::shared_ptr<Sprite> Sprite::Get(const std::string& name) {
    auto& slot = TheSprites().byName[name];
    if (!slot) slot = std::make_shared<Sprite>(Sprite{name, nullptr});
    return slot;
}

std::shared_ptr<Sprite> Sprite::FromPicture(Picture picture) {
    if (picture.Empty()) return nullptr;
    // A slash keeps the name out of the sprites folder's file names.
    return std::make_shared<Sprite>(
        Sprite{"run-time/" + std::to_string(++TheSprites().made), std::make_shared<const Picture>(std::move(picture))});
}

} // namespace engine
