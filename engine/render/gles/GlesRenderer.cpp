#include <algorithm>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Material.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/gles/EffectPasses.h"
#include "engine/render/gles/FontAtlas.h"
#include "engine/render/gles/Gl.h"
#include "engine/render/gles/MeshPass.h"
#include "engine/render/gles/OffscreenTarget.h"
#include "engine/render/gles/SceneList.h"
#include "engine/render/gles/TextureCache.h"
#include "engine/render/gles/UiPass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPanel.h"

namespace engine {
namespace {

using namespace gles;

// Reads the bound framebuffer's pixels, rows top to bottom, opaque.
Picture ReadPixels(int width, int height) {
    Picture picture;
    if (width <= 0 || height <= 0) return picture;
    picture.width = width;
    picture.height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                    picture.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

const SkyMaterial& DefaultSky() {
    static const SkyMaterial sky;
    return sky;
}

class GlesRenderer : public Renderer {
public:
    explicit GlesRenderer(const std::string& contentRoot)
        : textures_(contentRoot, log_), font_(contentRoot, log_), ui_(textures_, font_) {}

    void Render(World& world, int width, int height) override {
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        frameBuffer_ = static_cast<GLuint>(framebuffer);
        frameWidth_ = width;
        frameHeight_ = height;
        DrawStats stats;
        const SceneList scene = SceneList::Gather(world, log_);
        glViewport(0, 0, width, height);
        bool first = true;
        // A screen that covers everything (the loading screen) hides the world: skip drawing it,
        // which also lets the first frame come up before the 3D shaders are ever compiled.
        const bool worldHidden = UiCoversScreen(scene);
        for (Camera* camera : Camera::AllActive()) {
            if (camera->RendersToTexture() || worldHidden) continue;
            DrawCamera(scene, *camera, width, height, first, stats);
            first = false;
        }
        if (first) { // no camera: the UI still shows, over black
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        ui_.Draw(scene.canvases, width, height, stats);
        drawCalls_ = stats.drawCalls;
    }

    int DrawCalls() const override { return drawCalls_; }

    Picture ReadFrame() override {
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
        return ReadPixels(frameWidth_, frameHeight_);
    }

    Picture RenderCamera(World& world, Camera& camera, int width, int height) override {
        if (width <= 0 || height <= 0) return {};
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        target_.Bind(width, height);
        DrawStats stats;
        DrawCamera(SceneList::Gather(world, log_), camera, width, height, true, stats);
        target_.Resolve();
        Picture picture = ReadPixels(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        return picture;
    }

private:
    // True when an opaque Image, drawn at full alpha, fills one of the canvases.
    bool UiCoversScreen(const SceneList& scene) {
        for (Canvas* canvas : scene.canvases) {
            const Rect screen = canvas->CanvasRect();
            for (Image* image : canvas->gameObject()->GetComponentsInChildren<Image>()) {
                if (!image->IsActiveAndEnabled() || image->color.a < 1.0f || image->fillAmount < 1.0f) continue;
                if (image->sprite && (image->sprite->pixels || !textures_.IsOpaque(image->sprite->name))) continue;
                auto* rect = image->gameObject()->GetComponent<RectTransform>();
                if (!rect) continue;
                const Rect r = rect->WorldRect();
                if (r.min.x > screen.min.x || r.min.y > screen.min.y || r.max.x < screen.max.x || r.max.y < screen.max.y)
                    continue;
                bool faded = false;
                for (GameObject* o = image->gameObject(); o && !faded; o = o->Parent())
                    if (auto* panel = o->GetComponent<UIPanel>()) faded = panel->Alpha() < 1.0f || panel->IsHiding();
                if (!faded) return true;
            }
        }
        return false;
    }

    // The first camera of a frame fills the background (its sky, else its clear colour); later
    // ones draw over what is there, sharing only the light.
    void DrawCamera(const SceneList& scene, const Camera& camera, int width, int height, bool background, DrawStats& stats) {
        const SkyMaterial* skybox = RenderSettings::skybox.get();
        const SkyMaterial& light = skybox ? *skybox : DefaultSky();
        // The camera's projection follows its own target's shape; a frame of another shape
        // keeps the vertical view and widens or narrows the horizontal one.
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        glm::mat4 projection = camera.ProjectionMatrix();
        projection[0] *= camera.Aspect() / aspect;
        const Transform& t = camera.transform();
        PassView view;
        view.viewProj = projection * camera.ViewMatrix();
        view.cameraPosition = t.Position();
        view.right = t.Right();
        view.up = t.Up();
        view.forward = t.Forward();
        view.sunDirection = glm::length(light.sunDirection) > 0.0f ? glm::normalize(light.sunDirection) : glm::vec3(0, 1, 0);
        view.sunColor = light.sunColor;
        view.skyTop = light.top;
        view.skyHorizon = light.horizon;
        view.skyBottom = light.bottom;
        view.fogColor = skybox ? skybox->horizon : glm::vec3(camera.clearColor);
        view.fog = {camera.farClipPlane * 0.3f, camera.farClipPlane};
        view.time = static_cast<float>(Time::unscaledTime);

        glDepthMask(GL_TRUE);
        if (background) {
            const glm::vec4 clear = camera.clearColor;
            glClearColor(clear.r, clear.g, clear.b, clear.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (skybox) Passes3D().sky.Draw(*skybox, view.viewProj, stats);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        WorldPasses& passes = Passes3D();
        passes.meshes.DrawOpaque(scene, view, textures_, stats);
        passes.shadows.Draw(scene, view, stats);
        passes.meshes.DrawTransparent(scene, view, textures_, stats);
        passes.particles.Draw(scene, view, stats);
    }

    // The 3D passes, built (their shaders compiled) when the world is first drawn, so a screen
    // that hides the world comes up without waiting for them.
    struct WorldPasses {
        MeshPass meshes;
        SkyPass sky;
        ShadowPass shadows;
        ParticlePass particles;
    };
    WorldPasses& Passes3D() {
        if (!world_) world_ = std::make_unique<WorldPasses>();
        return *world_;
    }

    LogOnce log_;
    TextureCache textures_;
    FontAtlas font_;
    std::unique_ptr<WorldPasses> world_;
    UiPass ui_;
    OffscreenTarget target_;
    GLuint frameBuffer_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    int drawCalls_ = 0;
};

} // namespace

std::unique_ptr<Renderer> CreateGlesRenderer(const std::string& contentRoot) {
    return std::make_unique<GlesRenderer>(contentRoot);
}

} // namespace engine
