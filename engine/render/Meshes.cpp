#include "engine/render/Meshes.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
// How finely round shapes are built: segments around, rings pole to pole on spheres.
struct Detail {
    int segments;
    int rings;
};
constexpr Detail kFine{24, 16};
constexpr Detail kCoarse{10, 6};
Detail detail = kFine; // what the builders below use; set while the library is built

class Builder {
public:
    explicit Builder(std::string name) { mesh_.name = std::move(name); }
    explicit Builder(Mesh mesh) : mesh_(std::move(mesh)) {}

    std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv = glm::vec2(0.0f), glm::vec3 anchor = glm::vec3(0.0f)) {
        mesh_.vertices.push_back({position, glm::normalize(normal), uv, anchor});
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }

    // Winds the triangle to face the way its vertex normals point, so builders only list corners;
    // a triangle with no area (at a pole) is left out. Rounded meshes are judged stretched along
    // their anchors, where the capsule's middle band opens up.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = mesh_.vertices;
        const auto at = [&](std::uint32_t i) { return v[i].position + v[i].anchor; };
        const glm::vec3 face = glm::cross(at(b) - at(a), at(c) - at(a));
        if (glm::dot(face, face) < 1e-14f) return;
        if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A grid of (rows + 1) x (columns + 1) vertices joined row to row.
    void Grid(int rows, int columns, const std::function<MeshVertex(int row, int column)>& at) {
        const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                const MeshVertex v = at(r, c);
                Vertex(v.position, v.normal, v.uv, v.anchor);
            }
        const auto index = [&](int r, int c) { return first + static_cast<std::uint32_t>(r * (columns + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) Quad(index(r, c), index(r, c + 1), index(r + 1, c + 1), index(r + 1, c));
    }

    // A flat disc (or polygon) closing a ring of points, facing normal.
    void Cap(const std::vector<glm::vec3>& ring, glm::vec3 center, glm::vec3 normal) {
        const std::uint32_t middle = Vertex(center, normal);
        std::vector<std::uint32_t> edge;
        for (const glm::vec3& p : ring) edge.push_back(Vertex(p, normal));
        for (size_t i = 0; i + 1 < edge.size(); ++i) Triangle(middle, edge[i], edge[i + 1]);
    }

    Mesh& Get() { return mesh_; }

private:
    Mesh mesh_;
};

glm::vec3 Around(float angle) { return {std::sin(angle), 0.0f, std::cos(angle)}; }

float AngleOf(int segment) { return 2.0f * kPi * static_cast<float>(segment) / detail.segments; }

// The point of a sphere of radius 0.5 at a latitude (radians, +pi/2 at the top) and a longitude.
glm::vec3 OnSphere(float latitude, float longitude) {
    return 0.5f * glm::vec3(std::cos(latitude) * std::sin(longitude), std::sin(latitude), std::cos(latitude) * std::cos(longitude));
}

// Box faces: the outward normal, the picture's right and up as seen from outside (this world is
// left-handed: right = normal x up).
struct Face {
    glm::vec3 normal, right, up;
};
constexpr std::array<Face, 6> kFaces{{
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
}};

glm::vec2 PictureUv(const Face& face, glm::vec3 p) { return {glm::dot(p, face.right) + 0.5f, glm::dot(p, face.up) + 0.5f}; }

Mesh Box() {
    Builder b("box");
    for (const Face& f : kFaces) {
        std::array<std::uint32_t, 4> corner{};
        const std::array<glm::vec2, 4> signs{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 p = 0.5f * (f.normal + signs[i].x * f.right + signs[i].y * f.up);
            corner[i] = b.Vertex(p, f.normal, PictureUv(f, p));
        }
        b.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
    return std::move(b.Get());
}

// Each face is a grid whose outer rows bend through 45 degrees to meet the next face; anchor
// and normal carry the shape, the shader sets the corner radius from the object's scale.
Mesh RoundedBox() {
    constexpr float kNominal = 0.2f; // corner radius at scale 1
    constexpr int kBend = 3;         // steps through each 45-degree bend
    Builder b("rounded_box");
    // Coordinates across a face, from -1 to 1: tan-spaced through the bends so the steps are
    // even in angle, two points across the flat middle.
    std::vector<float> across;
    for (int i = kBend; i >= 0; --i) across.push_back(-(1.0f + std::tan(kPi / 4 * i / kBend)) * 0.5f);
    for (int i = 0; i <= kBend; ++i) across.push_back((1.0f + std::tan(kPi / 4 * i / kBend)) * 0.5f);
    const int n = static_cast<int>(across.size()) - 1;
    for (const Face& f : kFaces)
        b.Grid(n, n, [&](int row, int column) {
            // On the cube of half-size 1 whose middle half of each face stays flat.
            const glm::vec3 p = f.normal + across[column] * f.right + across[row] * f.up;
            const glm::vec3 inner = glm::clamp(p, -0.5f, 0.5f);
            MeshVertex v;
            v.anchor = inner * 2.0f;
            v.normal = glm::normalize(p - inner);
            v.position = v.anchor * (0.5f - kNominal) + v.normal * kNominal;
            v.uv = PictureUv(f, v.position);
            return v;
        });
    Mesh& mesh = b.Get();
    mesh.roundFraction = kNominal;
    mesh.roundAxes = glm::vec3(1.0f);
    return std::move(mesh);
}

// Latitudes from the top down; each ring may carry an anchor height (the capsule's two halves).
struct Ring {
    float latitude;
    float anchorY;
};

Mesh Spherical(std::string name, const std::vector<Ring>& rings) {
    Builder b(std::move(name));
    b.Grid(static_cast<int>(rings.size()) - 1, detail.segments, [&](int row, int column) {
        const Ring& ring = rings[row];
        const glm::vec3 p = OnSphere(ring.latitude, AngleOf(column));
        MeshVertex v;
        v.position = p;
        v.normal = glm::normalize(p);
        v.uv = {static_cast<float>(column) / detail.segments, 0.5f + ring.latitude / kPi};
        v.anchor = {0.0f, ring.anchorY, 0.0f};
        return v;
    });
    return std::move(b.Get());
}

std::vector<Ring> Latitudes(float from, float to, int steps, float anchorY = 0.0f) {
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) rings.push_back({from + (to - from) * static_cast<float>(i) / steps, anchorY});
    return rings;
}

Mesh Sphere() { return Spherical("sphere", Latitudes(kPi / 2, -kPi / 2, detail.rings)); }

Mesh SphereHalf() {
    Builder b(Spherical("sphere_half", Latitudes(kPi / 2, 0.0f, detail.rings / 2)));
    std::vector<glm::vec3> ring;
    for (int i = 0; i <= detail.segments; ++i) ring.push_back(OnSphere(0.0f, AngleOf(i)));
    b.Cap(ring, glm::vec3(0.0f), {0, -1, 0});
    b.Get().boundsMin.y = 0.0f;
    return std::move(b.Get());
}

Mesh Capsule() {
    std::vector<Ring> rings = Latitudes(kPi / 2, 0.0f, detail.rings / 2, 1.0f);
    const std::vector<Ring> lower = Latitudes(0.0f, -kPi / 2, detail.rings / 2, -1.0f);
    rings.insert(rings.end(), lower.begin(), lower.end());
    Mesh mesh = Spherical("capsule", rings);
    mesh.roundFraction = 0.5f;
    mesh.roundAxes = {1.0f, 0.0f, 1.0f};
    return mesh;
}

// A solid of revolution from a profile of (radius, height) points listed top to bottom, closed by
// flat caps where the radius is not zero; fold(angle, t) scales the radius for a wavy surface.
Mesh Revolved(std::string name, const std::vector<glm::vec2>& profile,
              const std::function<float(float angle, float t)>& fold = nullptr) {
    Builder b(std::move(name));
    const int rows = static_cast<int>(profile.size()) - 1;
    const auto point = [&](float row, float angle) {
        const float t = row / static_cast<float>(rows);
        const int i = std::min(static_cast<int>(row), rows - 1);
        const glm::vec2 p = glm::mix(profile[i], profile[i + 1], row - static_cast<float>(i));
        const float radius = p.x * (fold ? fold(angle, t) : 1.0f);
        return glm::vec3(radius * std::sin(angle), p.y, radius * std::cos(angle));
    };
    // Smooth normals from the surface's own slopes (down the profile x around), so any profile
    // shades smoothly.
    const auto normal = [&](int row, float angle) {
        const float e = 1e-3f, at = static_cast<float>(row);
        const glm::vec3 down = point(std::min(static_cast<float>(rows), at + e), angle) - point(std::max(0.0f, at - e), angle);
        const glm::vec3 around = point(at, angle + e) - point(at, angle - e);
        const glm::vec3 n = glm::cross(down, around);
        return glm::dot(n, n) < 1e-14f ? Around(angle) : n;
    };
    b.Grid(rows, detail.segments, [&](int row, int column) {
        const float angle = AngleOf(column);
        MeshVertex v;
        v.position = point(static_cast<float>(row), angle);
        v.normal = normal(row, angle);
        v.uv = {static_cast<float>(column) / detail.segments, 1.0f - static_cast<float>(row) / rows};
        return v;
    });
    for (const bool top : {true, false}) {
        const int row = top ? 0 : rows;
        if (profile[row].x <= 0.0f) continue;
        std::vector<glm::vec3> ring;
        for (int i = 0; i <= detail.segments; ++i) ring.push_back(point(static_cast<float>(row), AngleOf(i)));
        b.Cap(ring, {0.0f, profile[row].y, 0.0f}, {0.0f, top ? 1.0f : -1.0f, 0.0f});
    }
    return std::move(b.Get());
}

// Cones get one apex vertex per side segment, so the point shades smoothly all around.
Mesh Cone() {
    Builder b("cone");
    for (int i = 0; i < detail.segments; ++i) {
        const float a0 = AngleOf(i), a1 = AngleOf(i + 1), mid = (a0 + a1) * 0.5f;
        const auto slope = [](float a) { return Around(a) + glm::vec3(0.0f, 0.5f, 0.0f); };
        b.Triangle(b.Vertex(0.5f * Around(a0) - glm::vec3(0, 0.5f, 0), slope(a0)),
                   b.Vertex(0.5f * Around(a1) - glm::vec3(0, 0.5f, 0), slope(a1)), b.Vertex({0.0f, 0.5f, 0.0f}, slope(mid)));
    }
    std::vector<glm::vec3> ring;
    for (int i = 0; i <= detail.segments; ++i) ring.push_back(0.5f * Around(AngleOf(i)) - glm::vec3(0, 0.5f, 0));
    b.Cap(ring, {0.0f, -0.5f, 0.0f}, {0, -1, 0});
    return std::move(b.Get());
}

Mesh Skirt() {
    std::vector<glm::vec2> profile;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        profile.push_back({0.2f + 0.27f * (1.0f - std::pow(1.0f - t, 1.6f)), 0.5f - t});
    }
    // Folds deepen toward the hem.
    return Revolved("skirt", profile, [](float angle, float t) { return 1.0f + 0.065f * t * t * std::sin(10.0f * angle); });
}

Mesh Plane() {
    Builder b("plane");
    const Face& up = kFaces[4];
    std::array<std::uint32_t, 4> corner{};
    const std::array<glm::vec2, 4> signs{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 p = 0.5f * (signs[i].x * up.right + signs[i].y * up.up);
        corner[i] = b.Vertex(p, up.normal, PictureUv(up, p));
    }
    b.Quad(corner[0], corner[1], corner[2], corner[3]);
    Mesh& mesh = b.Get();
    mesh.boundsMin.y = mesh.boundsMax.y = 0.0f;
    return std::move(mesh);
}

// Faceted: each point is a ridge rising from the rim to the raised centre on both sides.
Mesh Star() {
    constexpr float kRim = 0.2f, kPeak = 0.5f;
    Builder b("star");
    std::array<glm::vec2, 10> outline{};
    for (int k = 0; k < 10; ++k) {
        const float angle = kPi / 2 + static_cast<float>(k) * kPi / 5;
        const float radius = k % 2 == 0 ? 0.5f : 0.2f;
        outline[k] = radius * glm::vec2(std::cos(angle), std::sin(angle));
    }
    const auto flat = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 outward) {
        glm::vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        if (glm::dot(n, outward) < 0.0f) n = -n;
        b.Triangle(b.Vertex(p0, n), b.Vertex(p1, n), b.Vertex(p2, n));
    };
    for (int k = 0; k < 10; ++k) {
        const glm::vec2 a = outline[k], c = outline[(k + 1) % 10];
        for (const float side : {1.0f, -1.0f})
            flat({0.0f, 0.0f, side * kPeak}, {a, side * kRim}, {c, side * kRim}, {0.0f, 0.0f, side});
        const glm::vec3 out(glm::vec2(a + c) * 0.5f, 0.0f);
        const glm::vec3 p0(a, kRim), p1(c, kRim), p2(c, -kRim), p3(a, -kRim);
        flat(p0, p1, p2, out);
        flat(p0, p2, p3, out);
    }
    Mesh& mesh = b.Get();
    mesh.boundsMin.y = -0.41f;
    return std::move(mesh);
}

Mesh Torus() {
    constexpr float kMajor = 0.35f, kMinor = 0.15f;
    constexpr int kTube = 12;
    Builder b("torus");
    b.Grid(kTube, detail.segments, [&](int row, int column) {
        const float v = 2.0f * kPi * static_cast<float>(row) / kTube, u = AngleOf(column);
        const glm::vec3 n = std::cos(v) * Around(u) + glm::vec3(0.0f, std::sin(v), 0.0f);
        MeshVertex out;
        out.position = kMajor * Around(u) + kMinor * n;
        out.normal = n;
        out.uv = {static_cast<float>(column) / detail.segments, static_cast<float>(row) / kTube};
        return out;
    });
    Mesh& mesh = b.Get();
    mesh.boundsMin.y = -kMinor;
    mesh.boundsMax.y = kMinor;
    return std::move(mesh);
}

using MeshMap = std::map<std::string, Mesh, std::less<>>;

MeshMap Build(Detail at) {
    detail = at;
    MeshMap meshes;
    for (Mesh m : {Box(), RoundedBox(), Sphere(), SphereHalf(), Capsule(), Revolved("cylinder", {{0.5f, 0.5f}, {0.5f, -0.5f}}), Cone(),
                   Revolved("cone_frustum", {{0.25f, 0.5f}, {0.5f, -0.5f}}), Skirt(), Plane(), Star(), Torus()})
        meshes.emplace(m.name, std::move(m));
    detail = kFine;
    return meshes;
}

const MeshMap& Library(MeshDetail level) {
    static const MeshMap fine = Build(kFine);
    static const MeshMap coarse = Build(kCoarse);
    return level == MeshDetail::Fine ? fine : coarse;
}

} // namespace

const std::vector<std::string>& MeshNames() {
    static const auto names = [] {
        std::vector<std::string> list;
        for (const auto& [name, mesh] : Library(MeshDetail::Fine)) list.push_back(name);
        return list;
    }();
    return names;
}

const Mesh* FindMesh(std::string_view name, MeshDetail level) {
    const auto& library = Library(level);
    const auto it = library.find(name);
    return it == library.end() ? nullptr : &it->second;
}

} // namespace engine
