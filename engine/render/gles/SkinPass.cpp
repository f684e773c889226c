#include "engine/render/gles/SkinPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/assets/Material.h"
#include "engine/model/GltfReader.h"
#include "engine/render/Patterns.h"
#include "engine/render/SkinnedGarment.h"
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
    glm::vec4 surface; // pattern number, glow
};

glm::vec3 ToLinear(const glm::vec3& c) { return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f)); }

// Every character and garment file, so none is first read in the middle of a match.
std::vector<std::string> ModelFiles(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (const char* folder : {"models", "models/clothes"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, error))
            if (entry.path().extension() == ".glb") files.push_back(std::string(folder) + "/" + entry.path().filename().string());
    }
    std::sort(files.begin(), files.end(), std::greater<>());
    return files;
}

} // namespace

struct SkinPass::Cut {
    GlBuffer indices;
    GLsizei count = 0;
};

struct SkinPass::GpuModel {
    GlVertexArray vao;
    GlBuffer vertices, indices;
    GLsizei indexCount = 0;
    SkinnedModel source;             // a body's, kept to cut what garments cover; empty for a garment
    std::vector<std::string> covers; // a garment's: the body regions it hides
    std::map<std::string, Cut> cuts; // a body's triangles left showing, by what covers it
    std::vector<std::string> bones;
    std::vector<glm::mat4> inverseRest;
    std::vector<std::string> expressions; // the first kSkinMorphs are drawn
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

SkinPass::SkinPass(std::filesystem::path contentRoot, LogOnce& log)
    : root_(std::move(contentRoot)), log_(log),
      program_(BuildProgram("skin", kSkinVertexShader,
                            ("#version 300 es\n" + PatternDefines() + kColorPipeline + kSurfaceHelpers + kSkinFragmentBody).c_str())),
      toPreload_(ModelFiles(root_)) {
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
    std::vector<glm::vec4> surfaces;
    for (const ModelMaterial& material : model.materials) {
        surfaces.push_back(Surface(file, material));
        for (const std::string& region : material.covers)
            if (std::find(gpu->covers.begin(), gpu->covers.end(), region) == gpu->covers.end()) gpu->covers.push_back(region);
    }
    std::vector<SkinVertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 low(1e30f), high(-1e30f);
    for (const ModelPrimitive& p : model.primitives) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const bool known = p.material >= 0 && static_cast<size_t>(p.material) < model.materials.size();
        const glm::vec4 material = known ? model.materials[static_cast<size_t>(p.material)].baseColor : glm::vec4(1.0f);
        const glm::vec4 surface = known ? surfaces[static_cast<size_t>(p.material)] : glm::vec4(0.0f);
        for (size_t i = 0; i < p.positions.size(); ++i) {
            SkinVertex v{};
            v.position = p.positions[i];
            v.normal = i < p.normals.size() ? p.normals[i] : glm::vec3(0, 1, 0);
            v.color = material * (i < p.colors.size() ? p.colors[i] : glm::vec4(1.0f));
            v.joints = glm::vec4(p.joints[i][0], p.joints[i][1], p.joints[i][2], p.joints[i][3]);
            v.weights = p.weights[i];
            v.surface = surface;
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
    attribute(kSkinSurface, 4, offsetof(SkinVertex, surface));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    if (gpu->covers.empty()) gpu->source = std::move(model);
    slot = std::move(gpu);
    return slot.get();
}

glm::vec4 SkinPass::Surface(const std::string& file, const ModelMaterial& material) {
    // "cloth" is plain cloth; a character's own materials name no pattern.
    if (material.pattern.empty() || material.pattern == "cloth" || !AssetDB::HasCurrent()) return glm::vec4(0.0f);
    try {
        const std::shared_ptr<Material> look = AssetDB::Current().Load<Material>(material.pattern);
        const Pattern pattern = ParsePattern(look->texture).value_or(Pattern::None);
        return glm::vec4(static_cast<float>(pattern), ToLinear(look->emission));
    } catch (const std::exception& e) {
        log_.Warning("model:" + file, file + ": material " + material.name + " is drawn plain: " + e.what());
        return glm::vec4(0.0f);
    }
}

const SkinPass::Cut* SkinPass::Uncovered(GpuModel& body, const std::vector<const GpuModel*>& garments) {
    std::vector<std::string> covered;
    for (const GpuModel* garment : garments) covered.insert(covered.end(), garment->covers.begin(), garment->covers.end());
    if (covered.empty() || body.source.primitives.empty()) return nullptr;
    std::sort(covered.begin(), covered.end());
    covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
    std::string key;
    for (const std::string& region : covered) key += region + " ";
    auto [it, added] = body.cuts.try_emplace(key);
    if (!added) return &it->second;
    std::vector<std::uint32_t> indices;
    std::uint32_t base = 0;
    for (const ModelPrimitive& p : body.source.primitives) {
        for (std::uint32_t index : UncoveredIndices(body.source, p, covered)) indices.push_back(base + index);
        base += static_cast<std::uint32_t>(p.positions.size());
    }
    it->second.indices = MakeBuffer();
    it->second.count = static_cast<GLsizei>(indices.size());
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, it->second.indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    return &it->second;
}

void SkinPass::Pose(const SkinItem& item, const GpuModel& model) {
    rows_.assign(model.bones.size() * 3, glm::vec4(0.0f));
    for (size_t b = 0; b < model.bones.size(); ++b) {
        const auto found = std::find_if(item.bones.begin(), item.bones.end(),
                                        [&](const auto& bone) { return bone.first == model.bones[b]; });
        // A joint with no bone object of its name stays where the rest pose puts it.
        const glm::mat4 joint = found != item.bones.end() ? found->second * model.inverseRest[b] : item.model;
        for (int r = 0; r < 3; ++r)
            rows_[b * 3 + static_cast<size_t>(r)] = glm::vec4(joint[0][r], joint[1][r], joint[2][r], joint[3][r]);
    }
}

void SkinPass::Draw(const SceneList& scene, const PassView& view, bool outlines, DrawStats& stats) {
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
    std::vector<const GpuModel*> garments;
    for (const SkinItem& item : scene.skins) {
        GpuModel* model = Model(item.renderer->model);
        if (!model) continue;
        const glm::vec3 center = glm::vec3(item.model * glm::vec4(model->center, 1.0f));
        const float scale = std::max(
            {glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])), glm::length(glm::vec3(item.model[2]))});
        if (OutsideFrustum(planes, center, model->radius * scale)) continue;
        garments.clear();
        for (const SkinnedGarment* garment : item.garments)
            if (const GpuModel* worn = Model(garment->model)) garments.push_back(worn);
        const Cut* cut = Uncovered(*model, garments);
        glm::vec4 weights(0.0f);
        for (size_t m = 0; m < model->expressions.size() && m < static_cast<size_t>(kSkinMorphs); ++m)
            weights[static_cast<int>(m)] = item.renderer->Expression(model->expressions[m]);
        // The hull's back faces, pushed out, show only around the silhouette: the fill first,
        // then the outline, each for the body and every garment on it.
        for (const bool hull : {false, true}) {
            if (hull && !outlines) break;
            glCullFace(hull ? GL_FRONT : GL_BACK);
            glUniform1f(outline_, hull ? outline : 0.0f);
            const std::vector<std::string>* posed = nullptr;
            for (size_t part = 0; part <= garments.size(); ++part) {
                const GpuModel& mesh = part == 0 ? *model : *garments[part - 1];
                // Garments made on the body's skeleton share its joints: one upload serves all.
                if (!posed || *posed != mesh.bones) {
                    Pose(item, mesh);
                    glUniform4fv(joints_, static_cast<GLsizei>(rows_.size()), glm::value_ptr(rows_.front()));
                    posed = &mesh.bones;
                }
                glUniform4fv(morphWeights_, 1, glm::value_ptr(part == 0 ? weights : glm::vec4(0.0f)));
                glBindVertexArray(mesh.vao.Get());
                GLsizei count = mesh.indexCount;
                if (part == 0 && cut) {
                    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cut->indices.Get());
                    count = cut->count;
                }
                glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
                // The body's vertex array keeps its own full list for the next frame's cut.
                if (part == 0 && cut) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.Get());
                ++stats.drawCalls;
            }
        }
    }
    glBindVertexArray(0);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

} // namespace engine::gles
