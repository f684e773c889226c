#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One vertex of a procedural mesh. anchor is only read by rounded meshes (see Mesh).
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec3 anchor{0.0f};
};

// A procedural mesh in its unit frame: every shape fits the cube from -0.5 to 0.5 and is scaled
// by its object to size (x right, y up, z forward; triangles wind counter-clockwise seen from
// outside in a right-handed frame).
//
// Rounded meshes (capsule, rounded_box) keep round caps and corners round under any scale: the
// vertex shader places each vertex at anchor * (0.5 - r) + normal * r, where r is
// roundFraction times the smallest object scale along the axes in roundAxes, taken back into
// the unit frame per axis. position holds the shape under a uniform scale.
struct Mesh {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    float roundFraction = 0.0f;
    glm::vec3 roundAxes{0.0f};
    glm::vec3 boundsMin{-0.5f};
    glm::vec3 boundsMax{0.5f};
};

// The shapes MeshRenderer.mesh names:
//   box, rounded_box        the unit cube; picture faces: +z, -z (and +y) map a sprite upright
//   sphere, sphere_half     diameter 1; the half is the upper dome with its flat base at y = 0
//   capsule                 height 1, diameter 1, hemispherical ends at any scale
//   cylinder                height 1, diameter 1
//   cone                    base of diameter 1 at y = -0.5, apex at y = 0.5
//   cone_frustum            a cone cut at half height: top diameter 0.5
//   skirt                   a flared cone cut (top diameter 0.4) with soft folds at the hem
//   plane                   the square at y = 0 facing +y, seen from above only
//   star                    a thick five-point star facing +z (and -z), points up
//   torus                   a ring in the xz plane: outer diameter 1, tube diameter 0.3
const std::vector<std::string>& MeshNames();

// Round shapes come at two details: coarse for what covers only a few pixels on the screen
// (most of a frame's triangles would otherwise go to distant bulbs and props); flat shapes are
// the same at both.
enum class MeshDetail { Fine, Coarse };

// The mesh of that name, or null when none has it.
const Mesh* FindMesh(std::string_view name, MeshDetail level = MeshDetail::Fine);

} // namespace engine
