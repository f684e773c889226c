#include "engine/render/gles/SkinPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/model/GltfReader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gles/Frustum.h"
#include "engine/render/gles/Shaders.h"

namespace engine::gles {
namespace {

// The outline's width in pixels of a 540-wide frame's worth of view: thin enough to read as
// ink, thick enough to hold the silhouette against a busy stage.
constexpr float kOutlinePixels = 1.6f;
// Poses reach past the rest pose's bounds (arms raised, a kneel): the cull keeps this margin.
constexpr float kPoseSlack = 0.6f;

struct SkinVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color; // linear, the material's times the vertex's
    glm::vec4 joints;
    glm::vec4 weights;
    glm::vec3 morphs[kSkinMorphs];
};

} // namespace

struct SkinPass::GpuModel {
    GlVertexArray vao;
    GlBuffer vertices, indices;
    GLsizei indexCount = 0;
    std::vector<std::string> bones;
    std::vector<glm::mat4> inverseRest;
    std::vector<std::string> expressions; // the first kSkinMorphs are drawn
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

SkinPass::SkinPass(std::filesystem::path contentRoot, LogOnce& log)
    : root_(std::move(contentRoot)), log_(log),
      program_(BuildProgram("skin", kSkinVertexShader, (std::string("#version 300 es\n") + kColorPipeline + kSkinFragmentBody).c_str())) {
    const GLuint p = program_.Get();
    viewProj_ = glGetUniformLocation(p, "u_viewProj");
    joints_ = glGetUniformLocation(p, "u_joints");
    morphWeights_ = glGetUniformLocation(p, "u_morphWeights");
    cameraPosition_ = glGetUniformLocation(p, "u_cameraPosition");
    outline_ = glGetUniformLocation(p, "u_outline");
    perspective_ = glGetUniformLocation(p, "u_perspective");
    sunDirection_ = glGetUniformLocation(p, "u_sunDirection");
    sunColor_ = glGetUniformLocation(p, "u_sunColor");
    skyTop_ = glGetUniformLocation(p, "u_skyTop");
    skyHorizon_ = glGetUniformLocation(p, "u_skyHorizon");
    skyBottom_ = glGetUniformLocation(p, "u_skyBottom");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "models", error))
        if (entry.path().extension() == ".glb") toPreload_.push_back("models/" + entry.path().filename().string());
    std::sort(toPreload_.begin(), toPreload_.end(), std::greater<>());
}

SkinPass::~SkinPass() = default;

bool SkinPass::PreloadStep() {
    while (!toPreload_.empty()) {
        const std::string file = toPreload_.back();
        toPreload_.pop_back();
        if (models_.count(file)) continue;
        Model(file);
        return true;
    }
    return false;
}

SkinPass::GpuModel* SkinPass::Model(const std::string& file) {
    if (auto it = models_.find(file); it != models_.end()) return it->second.get();
    std::unique_ptr<GpuModel>& slot = models_[file];
    SkinnedModel model;
    try {
        // The start checked the header; the renderer is where the vertices are first read.
        model = LoadModel(root_ / file, file, ModelRules{});
    } catch (const std::exception& e) {
        log_.Error("model:" + file, std::string("a character is not drawn: ") + e.what());
        return nullptr;
    }
    if (model.bones.size() > static_cast<size_t>(kSkinMaxJoints)) {
        log_.Error("model:" + file, file + ": " + std::to_string(model.bones.size()) + " bones are more than the " +
                                        std::to_string(kSkinMaxJoints) + " the GPU skins; it is not drawn");
        return nullptr;
    }
    if (model.expressions.size() > static_cast<size_t>(kSkinMorphs))
        log_.Warning("model:" + file, file + ": only its first " + std::to_string(kSkinMorphs) + " expressions are shown");
    auto gpu = std::make_unique<GpuModel>();
    for (const ModelBone& bone : model.bones) {
        gpu->bones.push_back(bone.name);
        gpu->inverseRest.push_back(glm::inverse(bone.rest));
    }
    gpu->expressions = model.expressions;
    std::vector<SkinVertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 low(1e30f), high(-1e30f);
    for (const ModelPrimitive& p : model.primitives) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const glm::vec4 material = p.material >= 0 && static_cast<size_t>(p.material) < model.materials.size()
                                       ? model.materials[static_cast<size_t>(p.material)].baseColor
                                       : glm::vec4(1.0f);
        for (size_t i = 0; i < p.positions.size(); ++i) {
            SkinVertex v{};
            v.position = p.positions[i];
            v.normal = i < p.normals.size() ? p.normals[i] : glm::vec3(0, 1, 0);
            v.color = material * (i < p.colors.size() ? p.colors[i] : glm::vec4(1.0f));
            v.joints = glm::vec4(p.joints[i][0], p.joints[i][1], p.joints[i][2], p.joints[i][3]);
            v.weights = p.weights[i];
            for (size_t m = 0; m < p.morphs.size() && m < static_cast<size_t>(kSkinMorphs); ++m) v.morphs[m] = p.morphs[m][i];
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            vertices.push_back(v);
        }
        for (std::uint32_t index : p.indices) indices.push_back(base + index);
    }
    gpu->center = (low + high) * 0.5f;
    gpu->radius = glm::length(high - low) * 0.5f + kPoseSlack;
    gpu->indexCount = static_cast<GLsizei>(indices.size());
    gpu->vao = MakeVertexArray();
    gpu->vertices = MakeBuffer();
    gpu->indices = MakeBuffer();
    glBindVertexArray(gpu->vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SkinVertex)), vertices.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), reinterpret_cast<const void*>(offset));
    };
    attribute(kSkinPosition, 3, offsetof(SkinVertex, position));
    attribute(kSkinNormal, 3, offsetof(SkinVertex, normal));
    attribute(kSkinColor, 4, offsetof(SkinVertex, color));
    attribute(kSkinJoints, 4, offsetof(SkinVertex, joints));
    attribute(kSkinWeights, 4, offsetof(SkinVertex, weights));
    for (int m = 0; m < kSkinMorphs; ++m)
        attribute(kSkinMorph + static_cast<GLuint>(m), 3, offsetof(SkinVertex, morphs) + static_cast<size_t>(m) * sizeof(glm::vec3));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    slot = std::move(gpu);
    return slot.get();
}

void SkinPass::Pose(const SkinItem& item, const GpuModel& model) {
    rows_.assign(model.bones.size() * 3, glm::vec4(0.0f));
    for (size_t b = 0; b < model.bones.size(); ++b) {
        const auto found = std::find_if(item.bones.begin(), item.bones.end(), [&](const auto& bone) { return bone.first == model.bones[b]; });
        // A joint with no bone object of its name stays where the rest pose puts it.
        const glm::mat4 joint = found != item.bones.end() ? found->second * model.inverseRest[b] : item.model;
        for (int r = 0; r < 3; ++r) rows_[b * 3 + static_cast<size_t>(r)] = glm::vec4(joint[0][r], joint[1][r], joint[2][r], joint[3][r]);
    }
}

void SkinPass::Draw(const SceneList& scene, const PassView& view, DrawStats& stats) {
    if (scene.skins.empty()) return;
    const auto planes = FrustumPlanes(view.viewProj);
    glUseProgram(program_.Get());
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(view.cameraPosition));
    glUniform1f(perspective_, view.perspective ? 1.0f : 0.0f);
    glUniform3fv(sunDirection_, 1, glm::value_ptr(view.sunDirection));
    glUniform3fv(sunColor_, 1, glm::value_ptr(view.sunColor));
    glUniform3fv(skyTop_, 1, glm::value_ptr(view.skyTop));
    glUniform3fv(skyHorizon_, 1, glm::value_ptr(view.skyHorizon));
    glUniform3fv(skyBottom_, 1, glm::value_ptr(view.skyBottom));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // The view mirrors z, so outward faces turn clockwise on screen.
    glFrontFace(GL_CW);
    const float outline = kOutlinePixels / std::max(view.pixelsPerUnit, 1e-3f);
    for (const SkinItem& item : scene.skins) {
        const GpuModel* model = Model(item.renderer->model);
        if (!model) continue;
        const glm::vec3 center = glm::vec3(item.model * glm::vec4(model->center, 1.0f));
        const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                      glm::length(glm::vec3(item.model[2]))});
        if (OutsideFrustum(planes, center, model->radius * scale)) continue;
        Pose(item, *model);
        glUniform4fv(joints_, static_cast<GLsizei>(rows_.size()), glm::value_ptr(rows_.front()));
        glm::vec4 weights(0.0f);
        for (size_t m = 0; m < model->expressions.size() && m < static_cast<size_t>(kSkinMorphs); ++m)
            weights[static_cast<int>(m)] = item.renderer->Expression(model->expressions[m]);
        glUniform4fv(morphWeights_, 1, glm::value_ptr(weights));
        glBindVertexArray(model->vao.Get());
        glCullFace(GL_BACK);
        glUniform1f(outline_, 0.0f);
        glDrawElements(GL_TRIANGLES, model->indexCount, GL_UNSIGNED_INT, nullptr);
        // The hull's back faces, pushed out, show only around the silhouette.
        glCullFace(GL_FRONT);
        glUniform1f(outline_, outline);
        glDrawElements(GL_TRIANGLES, model->indexCount, GL_UNSIGNED_INT, nullptr);
        stats.drawCalls += 2;
    }
    glBindVertexArray(0);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

} // namespace engine::gles
