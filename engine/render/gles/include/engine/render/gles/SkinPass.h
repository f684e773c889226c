#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/model/SkinnedModel.h"
#include "engine/render/gles/Gl.h"
#include "engine/render/gles/LogOnce.h"
#include "engine/render/gles/PassView.h"
#include "engine/render/gles/SceneList.h"

namespace engine::gles {

// The characters: each skinned model skinned on the GPU from its bones and drawn in two calls,
// its toon-shaded body (in a program made for its pattern) and an outline hull (where the tier
// has outlines), and as many for each garment it wears, on the same joints; the body leaves out
// the triangles its garments cover. A model is read and sent to the
// GPU once, on its first draw or ahead of it by Preload (behind the loading screen); one that
// cannot be read is logged once and not drawn.
class SkinPass {
public:
    SkinPass(std::filesystem::path contentRoot, LogOnce& log);
    ~SkinPass();

    // Uploads one more model of <content>/models or models/clothes that is not on the GPU yet;
    // false once all are.
    bool PreloadStep();
    // Without outlines only the bodies are drawn: the hull costs as much as they do.
    void Draw(const SceneList& scene, const PassView& view, bool outlines, DrawStats& stats);

private:
    // One of the pass's programs and what it holds: the uniforms a Draw sets, and which pose and
    // lights it was last given (the pass's counters), so each is sent once a program.
    struct Program {
        GlProgram program;
        GLint viewProj, joints, morphWeights, cameraPosition, outline, perspective, sunDirection, sunColor, skyTop, skyHorizon,
            skyBottom, lampPosition, lampColor, lampRange;
        unsigned view = 0, pose = 0, lights = 0;
    };
    static Program Link(const std::string& name, const std::string& fragment);
    // The fill of a mesh of that pattern (-1: of several), built on first use.
    Program& Fill(int pattern);
    // Makes the program current with this Draw's view, the item's pose and lights.
    void Use(Program& program, const PassView& view);
    struct GpuModel;
    GpuModel* Model(const std::string& file);
    // A garment material's pattern number and glow, from the game material it names.
    glm::vec4 Surface(const std::string& file, const ModelMaterial& material);
    // The body's triangles its garments leave showing; null when they cover nothing of it.
    struct Cut;
    const Cut* Uncovered(GpuModel& body, const std::vector<const GpuModel*>& garments);
    void Pose(const SkinItem& item, const GpuModel& model);

    std::filesystem::path root_;
    LogOnce& log_;
    std::map<int, Program> fills_;
    Program outline_;
    Program* current_ = nullptr;
    // Counters of what the programs should hold: this Draw's view, the joints in rows_, the lights.
    unsigned view_ = 0, pose_ = 0, lit_ = 0;
    CharacterLights lights_;
    std::map<std::string, std::unique_ptr<GpuModel>> models_; // null for a file that failed
    std::vector<std::string> toPreload_;
    std::vector<glm::vec4> rows_; // the joints of the item being drawn
};

} // namespace engine::gles
