#include "engine/assets/Sprite.h"

#include <map>

namespace engine {

std::shared_ptr<Sprite> Sprite::Get(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    auto& slot = cache[name];
    if (!slot) slot = std::make_shared<Sprite>(Sprite{name});
    return slot;
}

} // namespace engine
