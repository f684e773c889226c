#include "engine/assets/Sprite.h"

#include <map>

namespace engine {

std::shared_ptr<Sprite> Sprite::Get(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    auto& slot = cache[name];
    if (!slot) slot = std::make_shared<Sprite>(Sprite{name, nullptr});
    return slot;
}

std::shared_ptr<Sprite> Sprite::FromPicture(Picture picture) {
    if (picture.Empty()) return nullptr;
    static unsigned long long made = 0;
    // A slash keeps the name out of the sprites folder's file names.
    return std::make_shared<Sprite>(Sprite{"run-time/" + std::to_string(++made),
                                           std::make_shared<const Picture>(std::move(picture))});
}

} // namespace engine
