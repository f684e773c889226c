// Hand-held items, and the holding pose each kind of item is carried in.
#include <cmath>
#include <map>

#include "engine/anim/RigLibrary.h"
#include "tools/stage/Girl.h"
#include "tools/stage/Stage.h"

namespace stagegen {
namespace {

Json Held(const std::string& name, const std::string& shape, const Vec3& color, const Vec3& at, const Vec3& size,
          const OptVec3& rot = {}, const std::string& mat = {}) {
    return Node(name, {at, rot, size}, {MeshRenderer(shape, PartColor(color), mat)});
}

Num Degrees(double radians) { return Num(radians * (180.0 / M_PI)); }

} // namespace

std::string HoldFor(const std::string& layer) {
    static const std::map<std::string, std::string> holds = {
        {"mug", "carry"},     {"teacup", "carry"},  {"guitar", "guitar"},   {"clutch", "clutch"},   {"lasso", "twirl"},
        {"discoball", "raise"}, {"scepter", "raise"}, {"racket", "shoulder"}, {"briefcase", "hang"}};
    const auto found = holds.find(layer);
    if (found == holds.end()) throw StageError("no holding pose for the hand-held layer " + layer);
    if (!engine::FindHold(found->second)) throw StageError("the rig has no holding pose " + found->second);
    return found->second;
}

// Every holding pose lines the gripping hand up with the chest, so items are built upright in the
// hand's frame around the wrist (x out to her right, y up, z forward). For the guitar, the rig
// holds the right wrist at (0.08, -0.27, 0.19) and the left at (-0.3, -0.1, 0.22) on the chest.
Nodes HeldParts(const std::string& style, const Vec3& c, const Vec3& a, const std::string& mat) {
    const Vec3 grip{0, -0.06, 0.0};
    if (style == "mug")
        return {Held("Cup", "cylinder", c, {-0.06, -0.05, 0.05}, {0.1, 0.12, 0.1}, {}, mat),
                Held("Cocoa", "cylinder", a, {-0.06, 0.012, 0.05}, {0.085, 0.005, 0.085}),
                Held("Handle", "torus", c, {-0.005, -0.05, 0.03}, {0.07, 0.25, 0.08}, Vec3{0, 30, 90})};
    if (style == "teacup")
        return {Held("Saucer", "cylinder", c, {-0.02, -0.06, 0.07}, {0.15, 0.012, 0.15}, {}, mat),
                Held("Cup", "sphere_half", c, {-0.02, 0.0, 0.07}, {0.1, 0.12, 0.1}, Vec3{180, 0, 0}, mat),
                Held("Tea", "cylinder", {0.75, 0.45, 0.25}, {-0.02, -0.018, 0.07}, {0.085, 0.004, 0.085})};
    if (style == "guitar") {
        // The body rests against her right hip under the strumming hand, the neck runs up across
        // her to the left hand.
        const Num dx = -0.38, dy = 0.17;
        const Num angle = Degrees(std::atan2(dy.v, dx.v));
        const auto along = [&](Num t) { return Vec3{-0.02 + dx * t, -0.03 + dy * t, -0.07}; };
        return {Held("Body", "sphere", c, along(-0.05), {0.36, 0.3, 0.08}, Vec3{0, 0, angle}, mat),
                Held("Bout", "sphere", c, along(0.2), {0.26, 0.24, 0.08}, Vec3{0, 0, angle}, mat),
                Held("Guard", "sphere", kWhite, along(0.02), {0.1, 0.16, 0.012}, Vec3{0, 0, angle + 30}),
                Held("Bridge", "rounded_box", a, along(-0.12), {0.03, 0.12, 0.1}, Vec3{0, 0, angle}),
                Held("Neck", "box", a, along(0.6), {0.5, 0.045, 0.035}, Vec3{0, 0, angle}),
                Held("Head", "rounded_box", c, along(0.92), {0.1, 0.06, 0.035}, Vec3{0, 0, angle}, mat)};
    }
    if (style == "clutch")
        return {Held("Bag", "rounded_box", c, {-0.03, -0.07, 0.04}, {0.2, 0.11, 0.05}, {}, mat),
                Held("Clasp", "sphere", a, {-0.03, -0.03, 0.065}, {0.03, 0.03, 0.02}, {}, "gold")};
    if (style == "lasso")
        return {Held("Loop", "torus", c, {0, 0.02, 0.2}, {0.45, 0.15, 0.45}, {}, mat),
                Held("Rope", "cylinder", a, {0, 0.0, 0.1}, {0.02, 0.2, 0.02}, Vec3{90, 0, 0})};
    if (style == "discoball")
        return {Held("Ball", "sphere", c, {0, 0.07, 0.02}, {0.2, 0.2, 0.2}, {}, "mirror"),
                Held("Glow", "torus", a, {0, 0.07, 0.02}, {0.24, 0.2, 0.24}, {}, "glow_purple")};
    if (style == "scepter")
        return {Held("Rod", "cylinder", c, grip, {0.03, 0.6, 0.03}, {}, "gold"),
                Held("Orb", "sphere", a, {0, 0.28, 0}, {0.09, 0.09, 0.09}, {}, "glow_purple"),
                Held("Tip", "star", c, {0, 0.37, 0}, {0.08, 0.08, 0.025}, {}, "gold"),
                Held("Knob", "sphere", c, {0, -0.36, 0}, {0.05, 0.05, 0.05}, {}, "gold")};
    if (style == "racket")
        // Up and back over the shoulder.
        return {Held("Grip", "cylinder", {0.95, 0.95, 0.95}, {0, -0.02, -0.02}, {0.035, 0.2, 0.035}, Vec3{-40, 0, 0}),
                Held("Frame", "torus", c, {0, 0.18, -0.2}, {0.26, 0.15, 0.32}, Vec3{50, 0, 0}, mat),
                Held("Strings", "box", a, {0, 0.18, -0.2}, {0.2, 0.004, 0.26}, Vec3{50, 0, 0}, "cloth_check")};
    if (style == "briefcase")
        return {Held("Case", "rounded_box", c, {0.0, -0.22, 0.0}, {0.09, 0.26, 0.36}, {}, mat),
                Held("Handle", "torus", c, {0.0, -0.075, 0.0}, {0.03, 0.3, 0.09}, Vec3{0, 0, 90}),
                Held("Latch", "rounded_box", a, {0.047, -0.13, 0.0}, {0.01, 0.03, 0.2}, {}, "gold")};
    throw StageError("looks.json: handheld style " + style + " has no shape");
}

} // namespace stagegen
