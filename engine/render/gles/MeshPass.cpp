/*
 * Draws the meshes of a scene with instancing, in an opaque pass and a transparent one. Each pass
 * culls and keys the items in Visible, sorts the entries in its own way and hands them to Draw,
 * which turns each run of equal keys into one instanced call. Shader programs and GPU meshes are
 * made on first use and kept for later frames. The transparent pass blends over what is already
 * drawn and tests against its depth, so the opaque pass has to run first.
 */
#include "engine/render/gles/MeshPass.h"

#include <algorithm>
#include <array>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Meshes.h"
#include "engine/render/Patterns.h"
#include "engine/render/gles/Frustum.h"
#include "engine/render/gles/Shaders.h"

namespace engine::gles {
namespace {

// A shape whose bounds reach fewer pixels than this from its centre is drawn coarse: at that size
// its facets cannot be told from the fine ones.
constexpr float kCoarseBelowPixels = 20.0f;

// The patterns whose look is a fine noise grain, the costliest fragments of a frame.
bool Grained(Pattern pattern) {
    switch (pattern) {
    case Pattern::Planks:
    case Pattern::Sand:
    case Pattern::Grass:
    case Pattern::Snow:
    case Pattern::Carpet:
    case Pattern::Marble: return true;
    default: return false;
    }
}

} // namespace

// The instance buffer is made here, so a GL context must already be current.
MeshPass::MeshPass() : instances_(MakeBuffer()) {}

// Builds a pattern's program the first time it is asked for and returns the stored one afterwards.
// If BuildProgram throws, the slot stays empty and a later call tries again.
MeshPass::Program& MeshPass::ProgramFor(int pattern) {
    Program& program = programs_[static_cast<size_t>(std::clamp(pattern, 0, kPatterns - 1))];
    if (program.program.Get()) return program;
    // GLSL wants the version directive before anything else, so the defines and helpers are joined
    // on after it.
    const std::string fragment = "#version 300 es\n" + PatternDefines() + "#define SURFACE_PATTERN " + std::to_string(pattern) + "\n" +
                                 kColorPipeline + kSurfaceHelpers + kMeshFragmentBody;
    program.program = BuildProgram("mesh", kMeshVertexShader, fragment.c_str());
    const GLuint p = program.program.Get();
    // A uniform the compiler dropped, such as u_time in a pattern that does not animate, gets
    // location -1, and GL ignores writes to -1. Use can therefore set the full list on any
    // program.
    program.viewProj = glGetUniformLocation(p, "u_viewProj");
    program.roundFraction = glGetUniformLocation(p, "u_roundFraction");
    program.roundAxes = glGetUniformLocation(p, "u_roundAxes");
    program.sprite = glGetUniformLocation(p, "u_sprite");
    program.sunDirection = glGetUniformLocation(p, "u_sunDirection");
    program.sunColor = glGetUniformLocation(p, "u_sunColor");
    program.skyTop = glGetUniformLocation(p, "u_skyTop");
    program.skyHorizon = glGetUniformLocation(p, "u_skyHorizon");
    program.skyBottom = glGetUniformLocation(p, "u_skyBottom");
    program.cameraPosition = glGetUniformLocation(p, "u_cameraPosition");
    program.fog = glGetUniformLocation(p, "u_fog");
    program.fogColor = glGetUniformLocation(p, "u_fogColor");
    program.time = glGetUniformLocation(p, "u_time");
    return program;
}

// Uniform values belong to the program object, so Draw calls this again at each switch.
// glUseProgram must come first, because the glUniform calls act on the program in use.
void MeshPass::Use(Program& program, const PassView& view) {
    glUseProgram(program.program.Get());
    glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3fv(program.sunDirection, 1, glm::value_ptr(view.sunDirection));
    glUniform3fv(program.sunColor, 1, glm::value_ptr(view.sunColor));
    glUniform3fv(program.skyTop, 1, glm::value_ptr(view.skyTop));
    glUniform3fv(program.skyHorizon, 1, glm::value_ptr(view.skyHorizon));
    glUniform3fv(program.skyBottom, 1, glm::value_ptr(view.skyBottom));
    glUniform3fv(program.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
    glUniform2fv(program.fog, 1, glm::value_ptr(view.fog));
    glUniform3fv(program.fogColor, 1, glm::value_ptr(view.fogColor));
    glUniform1f(program.time, view.time);
    // Unit 0 is the one Draw activates and binds the sprite to.
    glUniform1i(program.sprite, 0);
}

// Copies a mesh to the GPU once and finds it again by its address. Later changes to the mesh are
// not picked up, and its address must not come to hold a different mesh while the cache lives.
MeshPass::GpuMesh& MeshPass::Upload(const Mesh& mesh) {
    if (auto it = meshes_.find(&mesh); it != meshes_.end()) return it->second;
    GpuMesh& gpu = meshes_[&mesh];
    gpu.vao = MakeVertexArray();
    gpu.vertices = MakeBuffer();
    gpu.indices = MakeBuffer();
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.roundFraction = mesh.roundFraction;
    gpu.roundAxes = mesh.roundAxes;
    glBindVertexArray(gpu.vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    const auto attribute = [](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offset));
    };
    attribute(kAttrPosition, 3, offsetof(MeshVertex, position));
    attribute(kAttrNormal, 3, offsetof(MeshVertex, normal));
    attribute(kAttrUv, 2, offsetof(MeshVertex, uv));
    attribute(kAttrAnchor, 3, offsetof(MeshVertex, anchor));
    // The index buffer binding is stored in the bound vertex array, so it has to be made before
    // the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // Divisor 1 steps these attributes once per instance instead of once per vertex. Their
    // pointers are left to Draw, since the offset depends on where a batch starts.
    for (GLuint i = kAttrModel; i <= kAttrEmission; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return gpu;
}

// Picks the items one pass should draw and gives each its batch key and depth. The entries point
// into scene.meshes, so the scene must stay unchanged until they are drawn.
std::vector<MeshPass::Entry> MeshPass::Visible(const SceneList& scene, const PassView& view, bool transparent,
                                               TextureCache& textures) const {
    const auto planes = FrustumPlanes(view.viewProj);
    std::vector<Entry> entries;
    for (const MeshItem& item : scene.meshes) {
        // Splits the items between the passes: alpha 1 goes to the opaque one, 0.5 to the
        // transparent one, and 0 to neither.
        if ((item.color.a < 0.999f) != transparent || item.color.a <= 0.0f) continue;
        const glm::vec3 center = item.Center();
        if (OutsideFrustum(planes, center, item.Radius())) continue;
        // Distance along the view direction, not straight to the camera; it is negative for a
        // centre behind the camera.
        const float depth = glm::dot(center - view.cameraPosition, view.forward);
        // With radius 0.5, 800 pixels per unit and depth 25 this gives 16 pixels, so the coarse
        // mesh is used; at depth 10 it gives 40 and the fine one stays. The lower limit on depth
        // keeps a centre at or behind the camera from giving a zero or negative size.
        const float pixels = item.Radius() * view.pixelsPerUnit / (view.perspective ? std::max(depth, 1e-3f) : 1.0f);
        const Mesh* mesh = pixels < kCoarseBelowPixels ? FindMesh(item.mesh->name, MeshDetail::Coarse) : item.mesh;
        const Pattern pattern = !surfaceDetail_ && Grained(item.pattern) ? Pattern::None : item.pattern;
        // Without a coarse version the item keeps its own mesh.
        Key key{mesh ? mesh : item.mesh, static_cast<int>(pattern), 0, item.mirrored};
        if (item.pattern == Pattern::Sprite) {
            key.sprite = textures.Sprite(item.sprite, TextureCache::Use::World);
            // A sprite with no texture is drawn in its plain colour.
            if (!key.sprite) key.pattern = static_cast<int>(Pattern::None);
        }
        entries.push_back({key, &item, depth});
    }
    return entries;
}

void MeshPass::DrawOpaque(const SceneList& scene, const PassView& view, TextureCache& textures, DrawStats& stats) {
    std::vector<Entry> entries = Visible(scene, view, false, textures);
    // Grouped into batches, and the batches and each one's entries near first, so what they
    // hide fails the depth test before it is shaded: a software driver's frame is its fragments.
    std::map<Key, float> nearest;
    // Finds the depth of each batch's nearest entry. With A at depths 2 and 9 and B at 3 and 4,
    // the order becomes A2, A9, B3, B4: A stays whole although B lies between its entries.
    for (const Entry& e : entries) {
        auto [it, added] = nearest.try_emplace(e.key, e.depth);
        if (!added) it->second = std::min(it->second, e.depth);
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.key == b.key) return a.depth < b.depth;
        const float na = nearest[a.key], nb = nearest[b.key];
        // Batches that start at the same depth are told apart by key; otherwise their entries
        // could interleave and split into more draw calls.
        return na != nb ? na < nb : a.key < b.key;
    });
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    Draw(entries, view, stats);
}

void MeshPass::DrawTransparent(const SceneList& scene, const PassView& view, TextureCache& textures, DrawStats& stats) {
    std::vector<Entry> entries = Visible(scene, view, true, textures);
    if (entries.empty()) return;
    // Blending needs the farthest first, so only neighbours that happen to share a key are
    // batched. The stable sort keeps scene order at equal depth, which stops such items from
    // swapping between frames.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up in the target: 0.5 over 0.5 leaves 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but write no depth, so they cannot cut
    // each other out.
    glDepthMask(GL_FALSE);
    Draw(entries, view, stats);
    // The mask also governs glClear, so leaving it off would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws the entries in the order given, which the caller must have sorted already.
void MeshPass::Draw(std::vector<Entry>& entries, const PassView& view, DrawStats& stats) {
    if (entries.empty()) return;
    staging_.clear();
    // Instances are laid out in entry order, so an entry's index is also its place in the buffer.
    for (const Entry& e : entries) staging_.push_back({e.item->model, e.item->color, glm::vec4(e.item->emission, 0.0f)});
    glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(Instance)), staging_.data(), GL_STREAM_DRAW);

    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    Program* current = nullptr;
    // The run from start up to, but not including, end shares one key and becomes one draw call.
    for (size_t start = 0; start < entries.size();) {
        size_t end = start + 1;
        while (end < entries.size() && entries[end].key == entries[start].key) ++end;
        const Key& key = entries[start].key;
        Program& program = ProgramFor(key.pattern);
        if (&program != current) Use(program, view);
        current = &program;
        GpuMesh& mesh = Upload(*key.mesh);
        glBindVertexArray(mesh.vao.Get());
        // Upload binds the mesh's own vertex buffer when the mesh is new, and
        // glVertexAttribPointer records whichever buffer is bound, so the instance buffer is bound
        // again here.
        glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
        // The pointers are moved to the batch's first instance, because the draw call takes no
        // starting instance. A matrix fills four attribute slots, one per column, and this offset
        // relies on the model being the first member of Instance.
        for (int column = 0; column < 4; ++column)
            glVertexAttribPointer(kAttrModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(start * sizeof(Instance) + column * sizeof(glm::vec4)));
        glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(start * sizeof(Instance) + offsetof(Instance, color)));
        glVertexAttribPointer(kAttrEmission, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(start * sizeof(Instance) + offsetof(Instance, emission)));
        // The rounding belongs to the mesh, not the view, so it is set per batch even when the
        // program stays the same.
        glUniform1f(program.roundFraction, mesh.roundFraction);
        glUniform3fv(program.roundAxes, 1, glm::value_ptr(mesh.roundAxes));
        glBindTexture(GL_TEXTURE_2D, key.sprite);
        // The view mirrors z, so outward faces turn clockwise on screen; a mirrored object's
        // turn back.
        glFrontFace(key.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - start));
        ++stats.drawCalls;
        start = end;
    }
    // Unbound so that a later index buffer binding does not end up in this mesh's vertex array.
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

} // namespace engine::gles
