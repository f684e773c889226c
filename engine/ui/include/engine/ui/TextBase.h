#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/ScreenDrawList.h"

namespace engine {

// Names as scene files write them: "TopLeft", "Top", ..., "Center", ..., "BottomRight".
std::optional<TextAlignment> ParseTextAlignment(std::string_view name);

// What Text and TextLabel share: a string drawn in its RectTransform. Find either kind with
// GetComponent<TextBase>().
class TextBase : public Component {
public:
    std::string text;
    float fontSize = 40.0f; // canvas units
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    std::string alignment = "Center";

    void Reflect(FieldVisitor& v) override;
    // An unknown alignment is reported and drawn centred.
    void Awake() override;

    TextAlignment Alignment() const;
    // The characters a player reads, without any markup.
    virtual std::string DisplayedText() const { return text; }
};

} // namespace engine
