#include "engine/ui/Image.h"

#include "engine/core/Fields.h"

namespace engine {

void Image::Reflect(FieldVisitor& v) {
    // Every name gives a sprite (its picture may come later), so the name needs no asset file.
    v.Asset("sprite",
            AssetSlot{Sprite::kAssetKind, [this] { return std::vector<std::string>{SpriteName()}; },
                      [this](const std::vector<std::string>& names) { SetSprite(names.empty() ? std::string() : names.front()); },
                      false});
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    v.Field("fillAmount", fillAmount);
}

const std::string& Image::SpriteName() const {
    static const std::string none;
    return sprite ? sprite->name : none;
}

void Image::SetSprite(const std::string& name) { sprite = name.empty() ? nullptr : Sprite::Get(name); }

} // namespace engine
