/*
 * Checks the built-in mesh shapes as plain geometry, with no graphics context. One test walks
 * through the shapes at both levels of detail and tests indices, bounds, normals and the direction
 * the triangles face; the other looks for visible creases where a curved surface meets itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Meshes.h"

using namespace engine;

namespace {

// Every shape a MeshRenderer can name: well-formed, inside its stated bounds, smooth where it
// is round, and with every triangle facing outward (culling relies on it).
TEST(RenderMeshes, EveryShapeAtEitherDetailIsClosedAroundItsBoundsAndFacesOutward) {
    // Compared as sets, so the order of the names is free, but a shape added or removed has to be
    // changed here as well.
    const std::set<std::string> expected{"box",         "capsule", "cone",   "cone_frustum", "cylinder", "plane",
                                         "rounded_box", "skirt",   "sphere", "sphere_half",  "star",     "torus"};
    EXPECT_EQ(std::set<std::string>(MeshNames().begin(), MeshNames().end()), expected);
    for (const std::string& name : MeshNames())
        for (const MeshDetail detail : {MeshDetail::Fine, MeshDetail::Coarse}) {
            SCOPED_TRACE(name + (detail == MeshDetail::Fine ? " fine" : " coarse"));
            const Mesh* mesh = FindMesh(name, detail);
            ASSERT_NE(mesh, nullptr);
            // Without a detail this is taken as the fine mesh. The bounds must be equal at both
            // details, so code that relies on them gets the same answer whichever is drawn.
            const Mesh& fine = *FindMesh(name);
            EXPECT_EQ(mesh->boundsMin, fine.boundsMin);
            EXPECT_EQ(mesh->boundsMax, fine.boundsMax);
            EXPECT_LE(mesh->indices.size(), fine.indices.size());
            if (detail == MeshDetail::Coarse && name == "sphere") {
                // The coarse sphere has to save more than three quarters of the indices; the other
                // shapes need only be no larger than their fine form.
                EXPECT_LT(mesh->indices.size() * 4, fine.indices.size());
            }
            ASSERT_FALSE(mesh->indices.empty());
            ASSERT_EQ(mesh->indices.size() % 3, 0u);
            // Checked before the loops below use the indices to read vertices; the ASSERT ends the
            // test at the first bad one.
            for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
            for (const MeshVertex& v : mesh->vertices) {
                ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
                ASSERT_TRUE(glm::all(glm::greaterThanEqual(v.position, mesh->boundsMin - 1e-4f)));
                ASSERT_TRUE(glm::all(glm::lessThanEqual(v.position, mesh->boundsMax + 1e-4f)));
            }
            // Outward: each face points away from the shape's middle (the torus from its tube's).
            int inward = 0;
            for (size_t t = 0; t < mesh->indices.size(); t += 3) {
                const glm::vec3 a = mesh->vertices[mesh->indices[t]].position, b = mesh->vertices[mesh->indices[t + 1]].position,
                                c = mesh->vertices[mesh->indices[t + 2]].position;
                const glm::vec3 middle = (a + b + c) / 3.0f;
                glm::vec3 from = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
                // The middle of a torus is its hole, so the reference is the nearest point on the
                // ring of radius 0.35 inside the tube. A face at (0.5, 0.1, 0) is measured from
                // about (0.35, 0, 0). The tiny offset keeps normalize away from a zero vector.
                if (name == "torus") from = glm::normalize(glm::vec3(middle.x, 0, middle.z) + 1e-6f) * 0.35f;
                // A flat plane encloses nothing, so a point below it stands in for the inside, and
                // outward means up.
                if (name == "plane") from = {0, -1, 0};
                if (name == "star") from = {0, 0, 0};
                const glm::vec3 face = glm::cross(b - a, c - a);
                // Triangles with almost no area are passed over, since they have no clear
                // direction. The limit applies to the squared length of the cross product.
                if (glm::dot(face, face) > 1e-12f && glm::dot(face, middle - from) < 0.0f) ++inward;
            }
            EXPECT_EQ(inward, 0);
        }
    // An unknown name gives null here; drawing a box in its place is left to the renderer.
    EXPECT_EQ(FindMesh("teapot"), nullptr);
}

TEST(RenderMeshes, RoundShapesShareNormalsAcrossTheirSeams) {
    for (const char* name : {"sphere", "cylinder", "torus", "skirt", "rounded_box"}) {
        SCOPED_TRACE(name);
        const Mesh& mesh = *FindMesh(name);
        // Counts pairs of vertices at the same place whose normals are more than about 2.6 degrees
        // apart (a cosine below 0.999), which would show as a line in the shading.
        int creased = 0;
        for (size_t i = 0; i < mesh.vertices.size(); ++i)
            for (size_t j = i + 1; j < mesh.vertices.size(); ++j) {
                const MeshVertex &a = mesh.vertices[i], &b = mesh.vertices[j];
                // Flat caps meet the sides at a real edge; only curved neighbours must agree.
                if (glm::distance(a.position, b.position) < 1e-5f && std::abs(a.normal.y) < 0.99f && std::abs(b.normal.y) < 0.99f)
                    creased += glm::dot(a.normal, b.normal) < 0.999f;
            }
        EXPECT_EQ(creased, 0);
    }
}

} // namespace
