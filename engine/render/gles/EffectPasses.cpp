/*
 * Draws the sky, the ground shadows and the particles, each with its own program. The passes test
 * depth without writing it, then turn depth writing back on and leave blending off for whatever
 * draws next. Shadows and particles are flattened into a float array, one run of floats per
 * instance, which QuadInstances uploads and draws as copies of one quad in a single call. The
 * array's layout has to agree with the sizes passed to Bind and with the shader's attribute
 * locations.
 */
#include "engine/render/gles/EffectPasses.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/assets/Material.h"
#include "engine/render/gles/Shaders.h"

namespace engine::gles {

SkyPass::SkyPass() : program_(BuildProgram("sky", kSkyVertexShader, kSkyFragmentShader)), empty_(MakeVertexArray()) {
    const GLuint p = program_.Get();
    inverseViewProj_ = glGetUniformLocation(p, "u_inverseViewProj");
    top_ = glGetUniformLocation(p, "u_top");
    horizon_ = glGetUniformLocation(p, "u_horizon");
    bottom_ = glGetUniformLocation(p, "u_bottom");
    sunDirection_ = glGetUniformLocation(p, "u_sunDirection");
    sunColor_ = glGetUniformLocation(p, "u_sunColor");
}

void SkyPass::Draw(const SkyMaterial& sky, const glm::mat4& viewProj, DrawStats& stats) {
    glUseProgram(program_.Get());
    // Lets the shader go from a point on the screen back to a direction in the world.
    const glm::mat4 inverse = glm::inverse(viewProj);
    glUniformMatrix4fv(inverseViewProj_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(top_, 1, glm::value_ptr(sky.top));
    glUniform3fv(horizon_, 1, glm::value_ptr(sky.horizon));
    glUniform3fv(bottom_, 1, glm::value_ptr(sky.bottom));
    glUniform3fv(sunDirection_, 1, glm::value_ptr(sky.sunDirection));
    glUniform3fv(sunColor_, 1, glm::value_ptr(sky.sunColor));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL); // the far plane passes only where the depth is still clear
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // No attributes are supplied, so the shader has to work out the triangle's three corners from
    // the vertex index.
    glBindVertexArray(empty_.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glBindVertexArray(0);
    // Clearing depth obeys this mask too: left off, the next depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

QuadInstances::QuadInstances() : vao_(MakeVertexArray()), corners_(MakeBuffer()), instances_(MakeBuffer()) {
    // In triangle strip order: bottom left, bottom right, top left, top right.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, corners_.Get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

// Replaces the whole instance buffer and leaves the vertex array bound for Draw, which must
// follow. The attribute sizes should add up to floatsPerInstance.
void QuadInstances::Bind(const std::vector<float>& data, int floatsPerInstance, const std::vector<int>& attributeSizes) {
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    size_t offset = 0;
    for (size_t i = 0; i < attributeSizes.size(); ++i) {
        // Location 0 holds the quad's corners, so instance attributes start at 1. With sizes {4,
        // 4} and 8 floats, the stride is 32 bytes, location 1 starts at byte 0 and location 2 at
        // byte 16.
        const auto location = static_cast<GLuint>(i + 1);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attributeSizes[i], GL_FLOAT, GL_FALSE, floatsPerInstance * static_cast<GLsizei>(sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        // Advances once per quad instead of once per corner, so all four corners read the same
        // instance.
        glVertexAttribDivisor(location, 1);
        offset += static_cast<size_t>(attributeSizes[i]);
    }
}

void QuadInstances::Draw(int count, DrawStats& stats) {
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    ++stats.drawCalls;
    glBindVertexArray(0);
}

ShadowPass::ShadowPass() : program_(BuildProgram("shadow", kShadowVertexShader, kShadowFragmentShader)) {
    viewProj_ = glGetUniformLocation(program_.Get(), "u_viewProj");
}

void ShadowPass::Draw(const SceneList& scene, const PassView& view, DrawStats& stats) {
    if (scene.shadows.empty()) return;
    // Emptied but not freed, so the array's memory is used again from frame to frame.
    data_.clear();
    for (const ShadowItem& s : scene.shadows) {
        // A hair above the surface it lies on, so it never fights that surface for depth.
        data_.insert(data_.end(), {s.ground.x, s.ground.y + 0.01f, s.ground.z, s.radius, s.opacity});
    }
    glUseProgram(program_.Get());
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour blends by the source's alpha, while the target keeps the alpha it had, so shadows do
    // not make the image see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Position and radius travel together as one vec4, with opacity as a float after it.
    quads_.Bind(data_, 5, {4, 1});
    quads_.Draw(static_cast<int>(scene.shadows.size()), stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

ParticlePass::ParticlePass() : program_(BuildProgram("particle", kParticleVertexShader, kParticleFragmentShader)) {
    viewProj_ = glGetUniformLocation(program_.Get(), "u_viewProj");
    right_ = glGetUniformLocation(program_.Get(), "u_right");
    up_ = glGetUniformLocation(program_.Get(), "u_up");
}

void ParticlePass::Draw(const SceneList& scene, const PassView& view, DrawStats& stats) {
    struct Sorted {
        // Points into the effect's own list, so it is good only within this call.
        const Particle* particle;
        float depth;
    };
    std::vector<Sorted> sorted;
    for (const ParticleEffect* effect : scene.particles)
        for (const Particle& p : effect->Particles()) {
            // Distance along the view direction; particles level with the camera or behind it are
            // dropped.
            const float depth = glm::dot(p.position - view.cameraPosition, view.forward);
            if (depth > 0.0f) sorted.push_back({&p, depth});
        }
    if (sorted.empty()) return;
    // Farthest first across all effects together, because blending depends on order and no depth
    // is written to settle it.
    std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    data_.clear();
    for (const Sorted& s : sorted) {
        const Particle& p = *s.particle;
        // Fades over the last part of its life instead of popping out.
        const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        // The cube holds the fade back: at half its life a particle keeps 0.875 of its alpha, at
        // nine tenths about 0.27. One with no lifetime counts as finished and gets 0.
        const float fade = 1.0f - life * life * life;
        data_.insert(data_.end(),
                     {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a * fade});
    }
    Submit(view, static_cast<int>(sorted.size()), stats);
}

// Draws one small, half-transparent particle in front of the camera through the same Submit as
// real ones, so the program and its state are used once before an effect needs them. It does reach
// the bound target and counts as a draw call.
void ParticlePass::WarmUp(const PassView& view, DrawStats& stats) {
    const glm::vec3 at = view.cameraPosition + view.forward;
    data_ = {at.x, at.y, at.z, 0.1f, 1.0f, 1.0f, 1.0f, 0.5f};
    Submit(view, 1, stats);
}

// Expects data_ to hold count runs of eight floats: position and size, then colour with alpha.
void ParticlePass::Submit(const PassView& view, int count, DrawStats& stats) {
    glUseProgram(program_.Get());
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3fv(right_, 1, glm::value_ptr(view.right));
    // The camera's right and up let the shader turn each quad to face the view.
    glUniform3fv(up_, 1, glm::value_ptr(view.up));
    glEnable(GL_DEPTH_TEST);
    // Particles are still hidden by nearer solid surfaces but do not cut into one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    quads_.Bind(data_, 8, {4, 4});
    quads_.Draw(count, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace engine::gles
