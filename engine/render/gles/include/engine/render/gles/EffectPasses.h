#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gles/Gl.h"
#include "engine/render/gles/PassView.h"
#include "engine/render/gles/SceneList.h"

namespace engine {
struct SkyMaterial;
}

namespace engine::gles {

// The gradient sky with its sun, behind everything: drawn after the opaque meshes at the far
// plane, so only the pixels they leave uncovered are shaded.
class SkyPass {
public:
    SkyPass();
    void Draw(const SkyMaterial& sky, const glm::mat4& viewProj, DrawStats& stats);

private:
    GlProgram program_;
    GlVertexArray empty_;
    GLint inverseViewProj_, top_, horizon_, bottom_, sunDirection_, sunColor_;
};

// A camera-facing quad per instance from a small corner buffer: what shadows and particles
// share.
class QuadInstances {
public:
    QuadInstances();
    // Binds the quad and the instance data (vec4s per instance, in attribute order from 1).
    void Bind(const std::vector<float>& data, int floatsPerInstance, const std::vector<int>& attributeSizes);
    void Draw(int count, DrawStats& stats);

private:
    GlVertexArray vao_;
    GlBuffer corners_;
    GlBuffer instances_;
};

// Blob shadows as soft dark discs lying on the ground, in one draw.
class ShadowPass {
public:
    ShadowPass();
    void Draw(const SceneList& scene, const PassView& view, DrawStats& stats);

private:
    GlProgram program_;
    GLint viewProj_;
    QuadInstances quads_;
    std::vector<float> data_;
};

// Every live particle as a soft round billboard, far to near, in one draw.
class ParticlePass {
public:
    ParticlePass();
    void Draw(const SceneList& scene, const PassView& view, DrawStats& stats);
    // One particle in front of the view, so the driver finishes its lazy work on this pass.
    void WarmUp(const PassView& view, DrawStats& stats);

private:
    void Submit(const PassView& view, int count, DrawStats& stats);

    GlProgram program_;
    GLint viewProj_, right_, up_;
    QuadInstances quads_;
    std::vector<float> data_;
};

} // namespace engine::gles
