#include "engine/render/gles/SkinPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/gtc/packing.hpp>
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

// Packed as the shader's inputs need them and no finer, since every model stays on the GPU
// (which a software driver keeps in the process): half floats where a float's precision shows
// nowhere, a byte per joint, 16 bits per weight. A vec3 of halves has a pad to keep it aligned.
using Halves = std::array<std::uint16_t, 4>;

struct SkinVertex {
    glm::vec3 position;
    Halves normal;
    Halves color; // linear, the material's times the vertex's
    std::array<std::uint8_t, 4> joints;
    std::array<std::uint16_t, 4> weights; // of 65535
    Halves morphs[kSkinMorphs];
    Halves surface; // pattern number, glow
};

Halves ToHalves(const glm::vec4& v) {
    return {static_cast<std::uint16_t>(glm::packHalf1x16(v.x)), static_cast<std::uint16_t>(glm::packHalf1x16(v.y)),
            static_cast<std::uint16_t>(glm::packHalf1x16(v.z)), static_cast<std::uint16_t>(glm::packHalf1x16(v.w))};
}
Halves ToHalves(const glm::vec3& v) { return ToHalves(glm::vec4(v, 0.0f)); }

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

// The pattern every primitive of the model is drawn in, or -1 when they differ.
int SharedPattern(const SkinnedModel& model, const std::vector<glm::vec4>& surfaces) {
    int shared = -2;
    for (const ModelPrimitive& p : model.primitives) {
        const bool known = p.material >= 0 && static_cast<size_t>(p.material) < surfaces.size();
        const int pattern = known ? static_cast<int>(surfaces[static_cast<size_t>(p.material)].x + 0.5f) : 0;
        if (shared != -2 && shared != pattern) return -1;
        shared = pattern;
    }
    return std::max(shared, 0);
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
    // A hat's: the height above which the hair under it is left out.
    float hidesHairAbove = std::numeric_limits<float>::infinity();
    std::map<std::string, Cut> cuts; // a body's triangles left showing, by what covers it
    std::vector<std::string> bones;
    std::vector<glm::mat4> inverseRest;
    std::vector<std::string> expressions; // the first kSkinMorphs are drawn
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    int pattern = -1; // the one pattern of all its triangles, else -1
};

SkinPass::SkinPass(std::filesystem::path contentRoot, LogOnce& log)
    : root_(std::move(contentRoot)), log_(log),
      outline_(Link("skin outline", std::string("#version 300 es\n") + kColorPipeline + kSkinOutlineFragmentBody)),
      toPreload_(ModelFiles(root_)) {
    Fill(-1);
}

SkinPass::Program SkinPass::Link(const std::string& name, const std::string& fragment) {
    Program program;
    program.program = BuildProgram(name, kSkinVertexShader, fragment.c_str());
    const GLuint p = program.program.Get();
    program.viewProj = glGetUniformLocation(p, "u_viewProj");
    program.joints = glGetUniformLocation(p, "u_joints");
    program.morphWeights = glGetUniformLocation(p, "u_morphWeights");
    program.cameraPosition = glGetUniformLocation(p, "u_cameraPosition");
    program.outline = glGetUniformLocation(p, "u_outline");
    program.perspective = glGetUniformLocation(p, "u_perspective");
    program.sunDirection = glGetUniformLocation(p, "u_sunDirection");
    program.sunColor = glGetUniformLocation(p, "u_sunColor");
    program.skyTop = glGetUniformLocation(p, "u_skyTop");
    program.skyHorizon = glGetUniformLocation(p, "u_skyHorizon");
    program.skyBottom = glGetUniformLocation(p, "u_skyBottom");
    program.lampPosition = glGetUniformLocation(p, "u_lampPosition");
    program.lampColor = glGetUniformLocation(p, "u_lampColor");
    program.lampRange = glGetUniformLocation(p, "u_lampRange");
    return program;
}

SkinPass::Program& SkinPass::Fill(int pattern) {
    if (auto it = fills_.find(pattern); it != fills_.end()) return it->second;
    const std::string fragment = "#version 300 es\n" + PatternDefines() + "#define SKIN_PATTERN " + std::to_string(pattern) +
                                 "\n#define CHARACTER_LIGHTS " + std::to_string(kCharacterLights) + "\n" + kColorPipeline +
                                 kSurfaceHelpers + kSkinFragmentBody;
    return fills_.emplace(pattern, Link("skin", fragment)).first->second;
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
        gpu->hidesHairAbove = std::min(gpu->hidesHairAbove, material.hidesHairAbove);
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
            v.normal = ToHalves(i < p.normals.size() ? p.normals[i] : glm::vec3(0, 1, 0));
            v.color = ToHalves(material * (i < p.colors.size() ? p.colors[i] : glm::vec4(1.0f)));
            for (int k = 0; k < 4; ++k) {
                v.joints[static_cast<size_t>(k)] = static_cast<std::uint8_t>(
                    p.joints[i][static_cast<size_t>(k)]); // below kSkinMaxJoints
                v.weights[static_cast<size_t>(k)] = static_cast<std::uint16_t>(
                    std::lround(std::clamp(p.weights[i][k], 0.0f, 1.0f) * 65535.0f));
            }
            v.surface = ToHalves(surface);
            for (size_t m = 0; m < p.morphs.size() && m < static_cast<size_t>(kSkinMorphs); ++m)
                v.morphs[m] = ToHalves(p.morphs[m][i]);
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            vertices.push_back(v);
        }
        for (std::uint32_t index : p.indices) indices.push_back(base + index);
    }
    gpu->pattern = SharedPattern(model, surfaces);
    Fill(gpu->pattern); // built here, behind the loading screen, rather than at its first draw
    gpu->center = (low + high) * 0.5f;
    gpu->radius = glm::length(high - low) * 0.5f + kPoseSlack;
    gpu->indexCount = static_cast<GLsizei>(indices.size());
    gpu->vao = MakeVertexArray();
    gpu->vertices = MakeBuffer();
    gpu->indices = MakeBuffer();
    glBindVertexArray(gpu->vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SkinVertex)), vertices.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint location, GLint size, GLenum type, GLboolean normalized, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, type, normalized, sizeof(SkinVertex), reinterpret_cast<const void*>(offset));
    };
    attribute(kSkinPosition, 3, GL_FLOAT, GL_FALSE, offsetof(SkinVertex, position));
    attribute(kSkinNormal, 3, GL_HALF_FLOAT, GL_FALSE, offsetof(SkinVertex, normal));
    attribute(kSkinColor, 4, GL_HALF_FLOAT, GL_FALSE, offsetof(SkinVertex, color));
    attribute(kSkinJoints, 4, GL_UNSIGNED_BYTE, GL_FALSE, offsetof(SkinVertex, joints));
    attribute(kSkinWeights, 4, GL_UNSIGNED_SHORT, GL_TRUE, offsetof(SkinVertex, weights));
    for (int m = 0; m < kSkinMorphs; ++m)
        attribute(kSkinMorph + static_cast<GLuint>(m), 3, GL_HALF_FLOAT, GL_FALSE,
                  offsetof(SkinVertex, morphs) + static_cast<size_t>(m) * sizeof(Halves));
    attribute(kSkinSurface, 4, GL_HALF_FLOAT, GL_FALSE, offsetof(SkinVertex, surface));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    // A body keeps what cutting away its covered triangles reads; the rest lives on the GPU now.
    if (gpu->covers.empty()) {
        for (ModelPrimitive& p : model.primitives) {
            const bool hair = model.IsHair(p);
            ModelPrimitive kept;
            kept.material = p.material;
            kept.indices = std::move(p.indices);
            kept.regions = std::move(p.regions);
            // Where a hat's brim cuts the hair, it reads the hair's heights.
            if (hair) kept.positions = std::move(p.positions);
            p = std::move(kept);
        }
        gpu->source = std::move(model);
    }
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
    float hairAbove = std::numeric_limits<float>::infinity();
    for (const GpuModel* garment : garments) {
        covered.insert(covered.end(), garment->covers.begin(), garment->covers.end());
        hairAbove = std::min(hairAbove, garment->hidesHairAbove);
    }
    const bool hatted = hairAbove < std::numeric_limits<float>::infinity();
    if ((covered.empty() && !hatted) || body.source.primitives.empty()) return nullptr;
    std::sort(covered.begin(), covered.end());
    covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
    std::string key = hatted ? "hair<" + std::to_string(hairAbove) + " " : "";
    for (const std::string& region : covered) key += region + " ";
    auto [it, added] = body.cuts.try_emplace(key);
    if (!added) return &it->second;
    std::vector<std::uint32_t> indices;
    std::uint32_t base = 0;
    for (const ModelPrimitive& p : body.source.primitives) {
        for (std::uint32_t index : UncoveredIndices(body.source, p, covered, hairAbove)) indices.push_back(base + index);
        base += static_cast<std::uint32_t>(p.regions.size());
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

void SkinPass::Use(Program& program, const PassView& view) {
    if (current_ != &program) glUseProgram(program.program.Get());
    current_ = &program;
    if (program.view != view_) {
        program.view = view_;
        glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
        glUniform3fv(program.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
        glUniform1f(program.perspective, view.perspective ? 1.0f : 0.0f);
        glUniform3fv(program.sunDirection, 1, glm::value_ptr(view.sunDirection));
        glUniform3fv(program.sunColor, 1, glm::value_ptr(view.sunColor));
        glUniform3fv(program.skyTop, 1, glm::value_ptr(view.skyTop));
        glUniform3fv(program.skyHorizon, 1, glm::value_ptr(view.skyHorizon));
        glUniform3fv(program.skyBottom, 1, glm::value_ptr(view.skyBottom));
        glUniform1f(program.outline, &program == &outline_ ? kOutlinePixels / std::max(view.pixelsPerUnit, 1e-3f) : 0.0f);
    }
    if (program.pose != pose_ && !rows_.empty()) {
        program.pose = pose_;
        glUniform4fv(program.joints, static_cast<GLsizei>(rows_.size()), glm::value_ptr(rows_.front()));
    }
    if (program.lights != lit_ && program.lampColor >= 0) {
        program.lights = lit_;
        glm::vec3 positions[kCharacterLights], colors[kCharacterLights];
        float ranges[kCharacterLights];
        for (int i = 0; i < kCharacterLights; ++i) {
            positions[i] = lights_.lights[i].position;
            colors[i] = ToLinear(lights_.lights[i].color) * lights_.lights[i].intensity;
            ranges[i] = lights_.lights[i].range;
        }
        glUniform3fv(program.lampPosition, kCharacterLights, glm::value_ptr(positions[0]));
        glUniform3fv(program.lampColor, kCharacterLights, glm::value_ptr(colors[0]));
        glUniform1fv(program.lampRange, kCharacterLights, ranges);
    }
}

void SkinPass::Draw(const SceneList& scene, const PassView& view, bool outlines, DrawStats& stats) {
    if (scene.skins.empty()) return;
    const auto planes = FrustumPlanes(view.viewProj);
    ++view_;
    current_ = nullptr;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // The view mirrors z, so outward faces turn clockwise on screen.
    glFrontFace(GL_CW);
    std::vector<const GpuModel*> garments;
    for (const SkinItem& item : scene.skins) {
        GpuModel* model = Model(item.renderer->model);
        if (!model) continue;
        const glm::vec3 center = glm::vec3(item.model * glm::vec4(model->center, 1.0f));
        const float scale = std::max(
            {glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])), glm::length(glm::vec3(item.model[2]))});
        if (OutsideFrustum(planes, center, model->radius * scale)) continue;
        lights_ = LightsReaching(scene.lights, center, model->radius * scale);
        ++lit_;
        garments.clear();
        for (const SkinnedGarment* garment : item.garments)
            if (const GpuModel* worn = Model(garment->model)) garments.push_back(worn);
        const Cut* cut = Uncovered(*model, garments);
        glm::vec4 weights(0.0f);
        for (size_t m = 0; m < model->expressions.size() && m < static_cast<size_t>(kSkinMorphs); ++m)
            weights[static_cast<int>(m)] = item.renderer->Expression(model->expressions[m]);
        // The hull's back faces, pushed out, show only around the silhouette: the fill first,
        // then the outline, each for the body and every garment on it.
        glEnable(GL_POLYGON_OFFSET_FILL);
        for (const bool hull : {false, true}) {
            if (hull && !outlines) break;
            glCullFace(hull ? GL_FRONT : GL_BACK);
            const std::vector<std::string>* posed = nullptr;
            for (size_t part = 0; part <= garments.size(); ++part) {
                const GpuModel& mesh = part == 0 ? *model : *garments[part - 1];
                // Garments made on the body's skeleton share its joints: one pose serves all.
                if (!posed || *posed != mesh.bones) {
                    Pose(item, mesh);
                    ++pose_;
                    posed = &mesh.bones;
                }
                Program& program = hull ? outline_ : Fill(mesh.pattern);
                Use(program, view);
                glUniform4fv(program.morphWeights, 1, glm::value_ptr(part == 0 ? weights : glm::vec4(0.0f)));
                // Layers worn over each other lie a hair apart: each later one is nudged to the
                // front, so where they meet it wins cleanly instead of the two fighting in patches.
                const float layer = part > 1 ? static_cast<float>(part - 1) : 0.0f;
                glPolygonOffset(-layer, -4.0f * layer);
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
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

} // namespace engine::gles
