#pragma once
// Scene objects as the scene file spells them.
#include <string>
#include <vector>

#include "tools/stage/StageJson.h"

namespace stagegen {

using Nodes = std::vector<Json>;

struct Place {
    OptVec3 position, rotation, scale;
};

// Poses are kept to four decimals; an empty component or child list is left out.
Json Node(const std::string& name, const Place& place = {}, const Nodes& components = {}, const Nodes& children = {},
          bool active = true);
Json Group(const std::string& name, const Nodes& children, bool active = true);

Json MeshRenderer(const std::string& shape, const Json& color, const std::string& material = "");
// One primitive; its colour is opaque.
Json Mesh(const std::string& name, const std::string& shape, const Vec3& color, const Vec3& position = {0, 0, 0},
          const Vec3& scale = {1, 1, 1}, const OptVec3& rotation = {}, const std::string& material = "");

// a + b, each list taken whole.
Nodes operator+(Nodes a, const Nodes& b);

std::string Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

} // namespace stagegen
