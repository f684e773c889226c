#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Lays its active children out in rows of `columns` cells from the top of its rectangle, each
// row centred, so a short last row sits in the middle. Children without a RectTransform and
// inactive ones take no place. Arrange runs when asked: whoever adds or hides children calls it.
class GridLayout : public Component {
public:
    ENGINE_COMPONENT(GridLayout)

    glm::vec2 cellSize{200.0f};
    glm::vec2 spacing{20.0f};
    int columns = 3;

    void Reflect(FieldVisitor& v) override;

    void Arrange();
};

} // namespace engine
