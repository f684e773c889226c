/*
 * Builds the JSON for scene objects. Node writes the object itself; Group and Mesh go through it,
 * Mesh with a single MeshRenderer component. Optional keys are left out when unset, empty or at
 * their default.
 */
#include "tools/stage/Node.h"

#include <cstdarg>
#include <cstdio>

namespace stagegen {

Json Node(const std::string& name, const Place& place, const Nodes& components, const Nodes& children, bool active) {
    Json n = Json::object();
    n["name"] = name;
    // Written only when false, so an active object carries no such key.
    if (!active) n["active"] = false;
    if (place.position) n["position"] = Rounded(*place.position, 4);
    if (place.rotation) n["rotation"] = Rounded(*place.rotation, 4);
    if (place.scale) n["scale"] = Rounded(*place.scale, 4);
    if (!components.empty()) n["components"] = components;
    if (!children.empty()) n["children"] = children;
    return n;
}

Json Group(const std::string& name, const Nodes& children, bool active) { return Node(name, {}, {}, children, active); }

Json MeshRenderer(const std::string& shape, const Json& color, const std::string& material) {
    Json r = {{"type", "MeshRenderer"}, {"mesh", shape}, {"color", color}};
    if (!material.empty()) r["material"] = material;
    return r;
}

Json Mesh(const std::string& name, const std::string& shape, const Vec3& color, const Vec3& position, const Vec3& scale,
          const OptVec3& rotation, const std::string& material) {
    return Node(name, {position, rotation, scale}, {MeshRenderer(shape, WithAlpha(color, 1.0), material)});
}

// The first list is taken by value, so the caller's own list is not changed by the append.
Nodes operator+(Nodes a, const Nodes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Format(const char* pattern, ...) {
    // vsnprintf cuts longer results to 255 characters plus the terminator.
    char text[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

} // namespace stagegen
