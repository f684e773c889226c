#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Sprite.h"
#include "engine/text/TextLayout.h"

namespace engine {

class GameObject;

// What is drawn over the 3D frame, in framebuffer pixels (origin top-left, y down), colours as
// straight RGBA with every fade already multiplied in. Whoever has something flat to show (the
// UI layer, an ad card) adds items; a renderer draws them in order, later ones on top.

// A picture stretched over its rectangle; uvMin/uvMax pick the part shown (v = 0 is the top
// row). A picture that cannot be loaded is drawn as a rectangle of its colour.
struct SpriteDraw {
    std::shared_ptr<const Sprite> sprite;
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};
};

struct RectDraw {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec4 color{1.0f};
};

// A string laid out inside its rectangle: words wrap at its width, "\n" breaks lines, and the
// block is aligned inside it. pixelSize is the em size.
struct TextRun {
    std::string text;
    float pixelSize = 0.0f;
    glm::vec2 min{0.0f}, max{0.0f};
    TextAlignment alignment = TextAlignment::Center;
    glm::vec4 color{1.0f};
};

// A soft round dot fading to its rim (a flat particle).
struct DotDraw {
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    glm::vec4 color{1.0f};
};

using ScreenDraw = std::variant<SpriteDraw, RectDraw, TextRun, DotDraw>;

struct ScreenDrawList {
    std::vector<ScreenDraw> items;
    // The object trees the items were made from: flat things that the 3D view leaves out.
    std::vector<const GameObject*> flatTrees;
};

} // namespace engine
