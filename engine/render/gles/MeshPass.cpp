#include "engine/render/gles/MeshPass.h"

#include <algorithm>
#include <array>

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

} // namespace

MeshPass::MeshPass() : program_(BuildProgram("mesh", kMeshVertexShader, ("#version 300 es\n" + PatternDefines() + kColorPipeline + kMeshFragmentBody).c_str())) {
    const GLuint p = program_.Get();
    viewProj_ = glGetUniformLocation(p, "u_viewProj");
    roundFraction_ = glGetUniformLocation(p, "u_roundFraction");
    roundAxes_ = glGetUniformLocation(p, "u_roundAxes");
    pattern_ = glGetUniformLocation(p, "u_pattern");
    sprite_ = glGetUniformLocation(p, "u_sprite");
    sunDirection_ = glGetUniformLocation(p, "u_sunDirection");
    sunColor_ = glGetUniformLocation(p, "u_sunColor");
    skyTop_ = glGetUniformLocation(p, "u_skyTop");
    skyHorizon_ = glGetUniformLocation(p, "u_skyHorizon");
    skyBottom_ = glGetUniformLocation(p, "u_skyBottom");
    cameraPosition_ = glGetUniformLocation(p, "u_cameraPosition");
    fog_ = glGetUniformLocation(p, "u_fog");
    fogColor_ = glGetUniformLocation(p, "u_fogColor");
    time_ = glGetUniformLocation(p, "u_time");
    instances_ = MakeBuffer();
}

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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offset));
    };
    attribute(kAttrPosition, 3, offsetof(MeshVertex, position));
    attribute(kAttrNormal, 3, offsetof(MeshVertex, normal));
    attribute(kAttrUv, 2, offsetof(MeshVertex, uv));
    attribute(kAttrAnchor, 3, offsetof(MeshVertex, anchor));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
    for (GLuint i = kAttrModel; i <= kAttrEmission; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return gpu;
}

std::vector<MeshPass::Entry> MeshPass::Visible(const SceneList& scene, const PassView& view, bool transparent,
                                               TextureCache& textures) const {
    const auto planes = FrustumPlanes(view.viewProj);
    std::vector<Entry> entries;
    for (const MeshItem& item : scene.meshes) {
        if ((item.color.a < 0.999f) != transparent || item.color.a <= 0.0f) continue;
        const glm::vec3 center = item.Center();
        if (OutsideFrustum(planes, center, item.Radius())) continue;
        const float depth = glm::dot(center - view.cameraPosition, view.forward);
        const float pixels = item.Radius() * view.pixelsPerUnit / (view.perspective ? std::max(depth, 1e-3f) : 1.0f);
        const Mesh* mesh = pixels < kCoarseBelowPixels ? FindMesh(item.mesh->name, MeshDetail::Coarse) : item.mesh;
        Key key{mesh ? mesh : item.mesh, static_cast<int>(item.pattern), 0, item.mirrored};
        if (item.pattern == Pattern::Sprite) {
            key.sprite = textures.Sprite(item.sprite, TextureCache::Use::World);
            if (!key.sprite) key.pattern = static_cast<int>(Pattern::None);
        }
        entries.push_back({key, &item, depth});
    }
    return entries;
}

void MeshPass::DrawOpaque(const SceneList& scene, const PassView& view, TextureCache& textures, DrawStats& stats) {
    std::vector<Entry> entries = Visible(scene, view, false, textures);
    // Grouped into batches; near first inside each, so hidden fragments are skipped early.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.depth < b.depth;
    });
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    Draw(entries, view, stats);
}

void MeshPass::DrawTransparent(const SceneList& scene, const PassView& view, TextureCache& textures, DrawStats& stats) {
    std::vector<Entry> entries = Visible(scene, view, true, textures);
    if (entries.empty()) return;
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    Draw(entries, view, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void MeshPass::Draw(std::vector<Entry>& entries, const PassView& view, DrawStats& stats) {
    if (entries.empty()) return;
    staging_.clear();
    for (const Entry& e : entries)
        staging_.push_back({e.item->model, e.item->color, glm::vec4(e.item->emission, 0.0f)});
    glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(Instance)), staging_.data(), GL_STREAM_DRAW);

    glUseProgram(program_.Get());
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3fv(sunDirection_, 1, glm::value_ptr(view.sunDirection));
    glUniform3fv(sunColor_, 1, glm::value_ptr(view.sunColor));
    glUniform3fv(skyTop_, 1, glm::value_ptr(view.skyTop));
    glUniform3fv(skyHorizon_, 1, glm::value_ptr(view.skyHorizon));
    glUniform3fv(skyBottom_, 1, glm::value_ptr(view.skyBottom));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(view.cameraPosition));
    glUniform2fv(fog_, 1, glm::value_ptr(view.fog));
    glUniform3fv(fogColor_, 1, glm::value_ptr(view.fogColor));
    glUniform1f(time_, view.time);
    glUniform1i(sprite_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    for (size_t start = 0; start < entries.size();) {
        size_t end = start + 1;
        while (end < entries.size() && entries[end].key == entries[start].key) ++end;
        const Key& key = entries[start].key;
        GpuMesh& mesh = Upload(*key.mesh);
        glBindVertexArray(mesh.vao.Get());
        glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
        for (int column = 0; column < 4; ++column)
            glVertexAttribPointer(kAttrModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(start * sizeof(Instance) + column * sizeof(glm::vec4)));
        glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(start * sizeof(Instance) + offsetof(Instance, color)));
        glVertexAttribPointer(kAttrEmission, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(start * sizeof(Instance) + offsetof(Instance, emission)));
        glUniform1f(roundFraction_, mesh.roundFraction);
        glUniform3fv(roundAxes_, 1, glm::value_ptr(mesh.roundAxes));
        glUniform1i(pattern_, key.pattern);
        glBindTexture(GL_TEXTURE_2D, key.sprite);
        // The view mirrors z, so outward faces turn clockwise on screen; a mirrored object's
        // turn back.
        glFrontFace(key.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - start));
        ++stats.drawCalls;
        start = end;
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

} // namespace engine::gles
