#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"

namespace engine {

// A picture filling its RectTransform. Scene files name the sprite by its asset name (null or ""
// for a plain coloured rectangle). A raycast target takes the taps that land on it: a tap on it
// goes to the nearest Button on it or above it, or nowhere, but never to what lies beneath.
class Image : public Component {
public:
    ENGINE_COMPONENT(Image)

    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    float fillAmount = 1.0f; // the shown fraction, from the left edge; clamped to [0, 1] when drawn

    void Reflect(FieldVisitor& v) override;

    const std::string& SpriteName() const;
    void SetSprite(const std::string& name); // "" clears it
};

} // namespace engine
