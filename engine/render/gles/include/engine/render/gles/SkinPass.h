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
// its toon-shaded body and an outline hull (where the tier has outlines), and as many for each garment it wears, on the same
// joints; the body leaves out the triangles its garments cover. A model is read and sent to the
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
    GlProgram program_;
    GLint viewProj_, joints_, morphWeights_, cameraPosition_, outline_, perspective_, sunDirection_, sunColor_, skyTop_, skyHorizon_,
        skyBottom_;
    std::map<std::string, std::unique_ptr<GpuModel>> models_; // null for a file that failed
    std::vector<std::string> toPreload_;
    std::vector<glm::vec4> rows_; // the joints of the item being drawn
};

} // namespace engine::gles
