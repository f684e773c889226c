#include "tools/icons/IconRenderer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/model/GltfReader.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gles/SceneList.h"

extern char** environ;

namespace {

using namespace engine;

// The size the wardrobe, fitting room and result screens show every icon at.
constexpr int kIconPixels = 256;
// Space kept round the figure, as a share of the frame on each side.
constexpr float kMargin = 0.06f;
// A piece turns a little to show its depth and is seen from a little above, shoes and hand-held
// things nearer their side, which is what tells one from another; an outfit is worn in a
// three-quarter view at eye height, the way a catalogue photographs a model.
constexpr float kPieceYaw = 22.0f, kProfileYaw = 62.0f, kPiecePitch = 14.0f;
constexpr float kOutfitYaw = 28.0f, kOutfitPitch = 4.0f;
// An outfit is framed from the crown down to mid-thigh, where the picture's edge cuts it: the
// whole figure in a square card would be a thin strip with a face too small to read.
constexpr float kOutfitThigh = 0.7f; // from the knee up toward the hip
// The ink line a little bolder than on the stage: an icon is read small.
constexpr float kOutlineBoost = 1.3f;

struct Frame {
    glm::mat4 viewProj;
    glm::vec3 eye;
    float pixelsPerUnit;
};

// An orthographic view turned by yaw and pitch round the shot, fitted to every vertex of its
// models in the bind pose at or above `cut` (a height), which then runs off the bottom edge.
// The scene looks along +z and the eye space along -z, as on the stage.
Frame FitFrame(const std::vector<SkinnedModel>& models, float yaw, float pitch, std::optional<float> cut = std::nullopt) {
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(yaw), glm::vec3(0, 1, 0)) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(-pitch), glm::vec3(1, 0, 0));
    // The camera faces the model's front (+z) from in front of it.
    const glm::vec3 forward = glm::vec3(turn * glm::vec4(0, 0, -1, 0));
    const glm::vec3 up = glm::vec3(turn * glm::vec4(0, 1, 0, 0));
    const glm::vec3 right = glm::cross(up, forward);
    glm::mat4 rotation(1.0f);
    rotation[0] = glm::vec4(right, 0);
    rotation[1] = glm::vec4(up, 0);
    rotation[2] = glm::vec4(forward, 0);
    const glm::mat4 look = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::transpose(rotation);
    glm::vec3 low(1e30f), high(-1e30f);
    for (const SkinnedModel& model : models)
        for (const ModelPrimitive& p : model.primitives)
            for (const glm::vec3& position : p.positions) {
                if (cut && position.y < *cut) continue;
                const glm::vec3 v = glm::vec3(look * glm::vec4(position, 1.0f));
                low = glm::min(low, v);
                high = glm::max(high, v);
            }
    if (low.x > high.x) throw std::runtime_error("the shot has no vertices");
    glm::vec2 center = (glm::vec2(low) + glm::vec2(high)) * 0.5f;
    float half = std::max(high.x - low.x, high.y - low.y) * 0.5f / (1.0f - 2.0f * kMargin);
    if (cut) {
        // Only the top keeps its margin; the bottom edge lies on the cut.
        half = std::max((high.x - low.x) / (1.0f - 2.0f * kMargin), (high.y - low.y) / (1.0f - kMargin)) * 0.5f;
        center.y = low.y + half;
    }
    const float depth = high.z - low.z + 2.0f;
    // Eye space looks along -z: the nearest vertex has the largest z.
    const glm::mat4 projection = glm::orthoRH_NO(center.x - half, center.x + half, center.y - half, center.y + half, -high.z - 1.0f,
                                                 -high.z - 1.0f + depth);
    const glm::vec3 eye = glm::vec3(glm::inverse(look) * glm::vec4(center, high.z + 1.0f, 1.0f));
    return {projection * look, eye, static_cast<float>(kIconPixels) * 0.5f / half};
}

// The resolved pixels, rows top to bottom, with the transparent background's black taken back
// out of the edges the multisampling blended into it.
Picture ReadStraightAlpha() {
    Picture picture;
    picture.width = picture.height = kIconPixels;
    const size_t row = static_cast<size_t>(kIconPixels) * 4;
    std::vector<std::uint8_t> bottomUp(row * kIconPixels);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kIconPixels, kIconPixels, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.rgba.resize(bottomUp.size());
    for (int y = 0; y < kIconPixels; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (kIconPixels - 1 - y)), row,
                    picture.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        const int alpha = picture.rgba[i + 3];
        if (alpha == 0) continue;
        for (size_t c = 0; c < 3; ++c)
            picture.rgba[i + c] = static_cast<std::uint8_t>(std::min(255, picture.rgba[i + c] * 255 / alpha));
    }
    return picture;
}

// Quantised as every sprite is before it ships; arguments go straight to the program, no shell.
void Quantise(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::vector<std::string> args = {"pngquant", "--quality=70-95", "--strip", "--force",
                                     "--output", to.string(),       "--",      from.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, "pngquant", nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("pngquant cannot be started (install it: apt-get install pngquant)");
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("pngquant could not quantise " + to.string());
}

// Where an outfit's picture is cut: a share of the way from the body's knee up to its hip.
float ThighHeight(const SkinnedModel& body) {
    const int knee = body.BoneIndex("LowerLegR"), hip = body.BoneIndex("UpperLegR");
    if (knee < 0 || hip < 0) throw std::runtime_error("the body has no right leg to frame the outfit by");
    const float kneeY = body.bones[static_cast<size_t>(knee)].rest[3].y, hipY = body.bones[static_cast<size_t>(hip)].rest[3].y;
    return kneeY + (hipY - kneeY) * kOutfitThigh;
}

} // namespace

IconRenderer::IconRenderer(std::filesystem::path content) : content_(std::move(content)), assets_(content_) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("no video: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window_ = SDL_CreateWindow("make-icons", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string error = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
        throw std::runtime_error("no GL ES 3 context: " + error);
    }
    skins_ = std::make_unique<gles::SkinPass>(content_, log_);
}

IconRenderer::~IconRenderer() {
    skins_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void IconRenderer::Render(const IconShot& shot, const std::filesystem::path& png) {
    std::vector<SkinnedModel> models;
    for (const std::string& file : shot.models) models.push_back(LoadModel(content_ / file, file, ModelRules{}));
    const Frame frame = shot.onBody    ? FitFrame(models, kOutfitYaw, kOutfitPitch, ThighHeight(models.front()))
                        : shot.profile ? FitFrame(models, kProfileYaw, kPiecePitch)
                                       : FitFrame(models, kPieceYaw, kPiecePitch);

    std::vector<SkinnedMeshRenderer> renderers(shot.models.size());
    gles::SceneList scene;
    for (size_t i = 0; i < shot.models.size(); ++i) {
        renderers[i].model = shot.models[i];
        // A flattering face: he smiles for his picture.
        renderers[i].SetExpression("smile", 0.7f);
        scene.skins.push_back({&renderers[i], glm::mat4(1.0f), {}}); // no bones: the bind pose
    }
    gles::PassView view;
    view.viewProj = frame.viewProj;
    view.cameraPosition = frame.eye;
    view.perspective = false;
    view.pixelsPerUnit = frame.pixelsPerUnit / kOutlineBoost;
    view.sunDirection = glm::normalize(glm::vec3(0.5f, 1.0f, 0.7f));
    view.sunColor = glm::vec3(1.0f, 0.98f, 0.95f);
    view.skyTop = glm::vec3(0.86f, 0.9f, 1.0f);
    view.skyHorizon = glm::vec3(1.0f, 0.93f, 0.96f);
    view.skyBottom = glm::vec3(0.9f, 0.84f, 0.92f);

    target_.Bind(kIconPixels, kIconPixels);
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gles::DrawStats stats;
    skins_->Draw(scene, view, /*outlines=*/true, stats);
    if (stats.drawCalls != static_cast<int>(2 * shot.models.size()))
        throw std::runtime_error(png.string() + ": the skin pass drew " + std::to_string(stats.drawCalls / 2) + " of its " +
                                 std::to_string(shot.models.size()) + " models");
    target_.Resolve();
    const Picture picture = ReadStraightAlpha();
    const std::filesystem::path raw = png.string() + ".raw.png";
    const bool written = WritePng(raw.string(), picture);
    try {
        if (!written) throw std::runtime_error("cannot write " + raw.string());
        Quantise(raw, png);
    } catch (...) {
        std::filesystem::remove(raw); // no half-made file is left among the sprites
        throw;
    }
    std::filesystem::remove(raw);
}
