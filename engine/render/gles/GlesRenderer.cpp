#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <glm/glm.hpp>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
#include "engine/render/gles/SkinPass.h"
#include "engine/render/gles/TextureCache.h"
#include "engine/render/gles/UiPass.h"
#include "engine/render/gles/WarmUp.h"

namespace engine {
namespace {

using namespace gles;

// A photo is drawn in bands of at most this many pixels: its multisampled buffers are the
// largest the renderer makes, and a software driver keeps them in the process.
constexpr int kPhotoBandPixels = 128 * 1024;

// Reads rows [bottom, bottom + rows) of the bound framebuffer, counted from its foot, into the
// picture's rows (top to bottom) they show, opaque.
void ReadRows(Picture& picture, int bottom, int rows) {
    const size_t row = static_cast<size_t>(picture.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(rows));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, rows, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int y = 0; y < rows; ++y) {
        const auto to = picture.rgba.begin() + static_cast<std::ptrdiff_t>(row * (picture.height - 1 - bottom - y));
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * y), row, to);
        for (size_t a = 3; a < row; a += 4) to[static_cast<std::ptrdiff_t>(a)] = 255;
    }
}

Picture BlankPicture(int width, int height) {
    Picture picture;
    if (width <= 0 || height <= 0) return picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<size_t>(width) * height * 4);
    return picture;
}

// Maps the frame's rows [bottom, bottom + rows) of `height` onto a whole target: what follows
// the projection when a frame is drawn a band at a time.
glm::mat4 BandOf(int bottom, int rows, int height) {
    const float scale = static_cast<float>(height) / static_cast<float>(rows);
    const float center = (2.0f * static_cast<float>(bottom) + static_cast<float>(rows)) / static_cast<float>(height) - 1.0f;
    glm::mat4 band(1.0f);
    band[1][1] = scale;
    band[3][1] = -scale * center;
    return band;
}

// Hands the pages of what was freed back to the system: after loading, or the photo's
// buffers, much of the heap is free, and the allocator keeps it resident otherwise.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

const SkyMaterial& DefaultSky() {
    static const SkyMaterial sky;
    return sky;
}

class GlesRenderer : public Renderer {
public:
    GlesRenderer(const std::string& contentRoot, std::shared_ptr<PicturesAhead> ahead, std::shared_ptr<GlyphsAhead> glyphs)
        : contentRoot_(contentRoot), textures_(contentRoot, log_, std::move(ahead)), font_(contentRoot, log_, std::move(glyphs)),
          ui_(textures_, font_) {}

    void Render(World& world, const ScreenDrawList& screen, int width, int height) override {
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        frameBuffer_ = static_cast<GLuint>(framebuffer);
        frameWidth_ = width;
        frameHeight_ = height;
        flatTrees_.clear();
        for (const GameObject* tree : screen.flatTrees) flatTrees_.emplace_back(tree);
        DrawStats stats;
        glViewport(0, 0, width, height);
        bool first = true;
        // A screen that covers everything (the loading screen) hides the world: skip drawing it,
        // which also lets the first frame come up before the 3D shaders are ever compiled, and
        // warm the 3D passes up behind it.
        if (CoversFrame(screen, width, height)) {
            if (warming_ && world_.skins) WarmUpStep(world, width, height);
        } else {
            warming_ = false; // what is left is built when first drawn
            const SceneList scene = SceneList::Gather(world, screen.flatTrees, log_);
            for (Camera* camera : Camera::AllActive(world)) {
                if (camera->RendersToTexture()) continue;
                DrawCamera(scene, *camera, width, height, first, stats);
                first = false;
            }
            if (captureWarm_) CaptureWarmUpStep(scene, width, height);
        }
        if (first) { // no camera: the flat list still shows, over black
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        ui_.Draw(screen, width, height, stats);
        drawCalls_ = stats.drawCalls;
        if (!first && !loadingFreed_) {
            loadingFreed_ = true; // the world's first frame: what loading held for a while is free
            ReturnFreedMemory();
        }
    }

    // The passes, then the next screen's pictures, the font's letters, the character models. The warm-up is
    // drawn by the frames the loading screen covers meanwhile; once begun, it is waited for.
    bool PrepareStep() override {
        return PreparePass() || textures_.PrepareStep() || font_.PrepareStep() || world_.skins->PreloadStep() ||
               (warming_ && warmStage_ > 0);
    }

    void PrefetchPictures(const std::vector<std::string>& names) override { textures_.Prefetch(names); }

    void SetQuality(const RenderQuality& quality) override { quality_ = quality; }

    int DrawCalls() const override { return drawCalls_; }

    Picture ReadFrame() override {
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
        Picture picture = BlankPicture(frameWidth_, frameHeight_);
        if (!picture.Empty()) ReadRows(picture, 0, frameHeight_);
        return picture;
    }

    Picture RenderCamera(World& world, Camera& camera, int width, int height) override {
        if (width <= 0 || height <= 0) return {};
        captureWarm_.reset(); // what is not ready yet is built now
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // A photo is rare, and its multisampled buffers are the largest the renderer makes: they
        // live for this capture only, a band of rows at a time, and the frame still drawing
        // finishes before they come, so a software driver never holds both.
        glFinish();
        Picture picture = BlankPicture(width, height);
        const int bands = std::max(1, (width * height + kPhotoBandPixels - 1) / kPhotoBandPixels);
        const int rows = (height + bands - 1) / bands;
        {
            OffscreenTarget target;
            DrawStats stats;
            std::vector<const GameObject*> flat;
            for (const auto& tree : flatTrees_)
                if (tree) flat.push_back(tree.Get());
            const SceneList scene = SceneList::Gather(world, flat, log_);
            // The last band ends at the top, over rows the one before drew the same.
            for (int bottom = 0; bottom < height; bottom += rows) {
                const int from = std::min(bottom, height - rows);
                target.Bind(width, rows);
                DrawCamera(scene, camera, width, height, true, stats, BandOf(from, rows, height));
                target.Resolve();
                ReadRows(picture, from, rows);
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        ReturnFreedMemory();
        return picture;
    }

    void PrepareCapture(Camera& camera, int width, int height) override {
        if (width > 0 && height > 0) captureWarm_.emplace(Handle<Camera>(&camera), width, height);
    }

private:
    // True when an opaque item at full alpha fills the frame.
    bool CoversFrame(const ScreenDrawList& screen, int width, int height) {
        constexpr float kSlack = 0.5f; // pixels lost to rounding the canvas mapping
        auto covers = [&](glm::vec2 min, glm::vec2 max, glm::vec4 color) {
            return color.a >= 1.0f && min.x <= kSlack && min.y <= kSlack && max.x >= static_cast<float>(width) - kSlack &&
                   max.y >= static_cast<float>(height) - kSlack;
        };
        for (const ScreenDraw& item : screen.items) {
            if (const auto* rect = std::get_if<RectDraw>(&item); rect && covers(rect->min, rect->max, rect->color)) return true;
            const auto* sprite = std::get_if<SpriteDraw>(&item);
            if (sprite && covers(sprite->min, sprite->max, sprite->color) && sprite->uvMin == glm::vec2(0.0f) &&
                sprite->uvMax == glm::vec2(1.0f) &&
                (!sprite->sprite || (!sprite->sprite->pixels && textures_.IsOpaque(sprite->sprite->name))))
                return true;
        }
        return false;
    }

    // The first camera of a frame fills the background (its sky, else its clear colour); later
    // ones draw over what is there, sharing only the light.
    // A band (BandOf) draws part of the frame into a target of that part's size.
    void DrawCamera(const SceneList& scene, const Camera& camera, int width, int height, bool background, DrawStats& stats,
                    const glm::mat4& band = glm::mat4(1.0f)) {
        glDepthMask(GL_TRUE);
        if (background) {
            const glm::vec4 clear = camera.clearColor;
            glClearColor(clear.r, clear.g, clear.b, clear.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        DrawPasses(scene, ViewOf(camera, width, height, band), background ? RenderSettings::skybox.get() : nullptr, quality_, stats);
    }

    static PassView ViewOf(const Camera& camera, int width, int height, const glm::mat4& band = glm::mat4(1.0f)) {
        const SkyMaterial* skybox = RenderSettings::skybox.get();
        const SkyMaterial& light = skybox ? *skybox : DefaultSky();
        // The camera's projection follows its own target's shape; a frame of another shape
        // keeps the vertical view and widens or narrows the horizontal one.
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        glm::mat4 projection = camera.ProjectionMatrix();
        projection[0] *= camera.Aspect() / aspect;
        const Transform& t = camera.transform();
        PassView view;
        view.viewProj = band * projection * camera.ViewMatrix();
        view.cameraPosition = t.Position();
        view.pixelsPerUnit = projection[1][1] * static_cast<float>(height) * 0.5f;
        view.perspective = projection[3][3] == 0.0f;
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
        return view;
    }

    void DrawPasses(const SceneList& scene, const PassView& view, const SkyMaterial* sky, const RenderQuality& quality,
                    DrawStats& stats) {
        WorldPasses& passes = Passes3D();
        passes.meshes->SetSurfaceDetail(quality.surfaceDetail);
        // The characters first: they stand in front of the set, whose hidden part then fails
        // the depth test instead of being shaded and drawn over.
        passes.skins->Draw(scene, view, quality.outlines, stats);
        passes.meshes->DrawOpaque(scene, view, textures_, stats);
        // Behind the opaque meshes and characters, before anything that blends over it.
        if (sky) passes.sky->Draw(*sky, view.viewProj, stats);
        if (quality.shadows) passes.shadows->Draw(scene, view, stats);
        passes.meshes->DrawTransparent(scene, view, textures_, stats);
        if (quality.particles) passes.particles->Draw(scene, view, stats);
    }

    // One step of the warm-up a frame, into the frame's own target (its format is part of what
    // the driver compiles for) through a one-pixel scissor the loading screen then covers: a
    // surface the world holds at a time, then the sky, shadows and particles, then the world's
    // own cameras (its characters and pictures). The photo's multisampled target is left to the
    // photo, a frame that waits for its capture anyway: warming it would keep a second copy of
    // every program's machine code for a run that may take no photo.
    void WarmUpStep(World& world, int width, int height) {
        if (warmSurfaces_.empty() && warmStage_ == 0) warmSurfaces_ = SurfacesHeld(world);
        const size_t surfaces = warmSurfaces_.size();
        const PassView view = WarmUpView();
        RenderQuality all = quality_;
        all.shadows = all.particles = true; // a tier that turns them on later finds them ready
        DrawStats stats;
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        glClear(GL_DEPTH_BUFFER_BIT);
        if (warmStage_ < surfaces) {
            DrawPasses(WarmUpScene({warmSurfaces_[warmStage_]}), view, nullptr, quality_, stats);
        } else if (warmStage_ == surfaces) {
            DrawPasses(WarmUpScene({}), view, &DefaultSky(), all, stats);
            Passes3D().particles->WarmUp(view, stats);
        } else {
            DrawWorld(world, width, height, stats);
            warming_ = false;
            Log::Info("the 3D passes are warmed up, with the " + std::to_string(surfaces) + " surfaces the world holds");
            warmSurfaces_ = {};
        }
        ++warmStage_;
        glDisable(GL_SCISSOR_TEST);
    }

    // One piece of a coming capture a frame (CapturePieceAt), then its sky and shadows, its
    // particles (the pose's sparkles may not be out yet), and its whole view and the resolve,
    // through a one-pixel scissor into a target of the capture's formats and samples: those are
    // what the driver compiles for, not the size, so the target is a few pixels.
    void CaptureWarmUpStep(const SceneList& scene, int width, int height) {
        Camera* camera = captureWarm_->camera.IsAlive() ? captureWarm_->camera.Get() : nullptr;
        if (!camera) {
            captureWarm_.reset();
            return;
        }
        const int captureWidth = captureWarm_->width, captureHeight = captureWarm_->height;
        try {
            captureWarm_->target.Bind(kWarmTargetSide, kWarmTargetSide);
        } catch (const std::exception& e) {
            log_.Warning("capture warm-up", std::string("the capture is not warmed up: ") + e.what()); // the capture says so too
            captureWarm_.reset();
            glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
            return;
        }
        glViewport(0, 0, captureWidth, captureHeight);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        DrawStats stats;
        const PassView view = ViewOf(*camera, captureWidth, captureHeight);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        RenderQuality plain = quality_;
        plain.shadows = plain.particles = false;
        if (const std::optional<CapturePiece> piece = CapturePieceAt(scene, captureWarm_->step)) {
            plain.outlines = quality_.outlines && piece->outlines;
            DrawPasses(piece->scene, view, nullptr, plain, stats);
        } else if (captureWarm_->tail == 0) {
            SceneList shadows;
            shadows.shadows = scene.shadows;
            plain.shadows = quality_.shadows;
            DrawPasses(shadows, view, RenderSettings::skybox.get(), plain, stats);
            ++captureWarm_->tail;
        } else if (captureWarm_->tail == 1) {
            if (quality_.particles) Passes3D().particles->WarmUp(view, stats);
            ++captureWarm_->tail;
        } else {
            DrawCamera(scene, *camera, captureWidth, captureHeight, true, stats);
            captureWarm_->target.Resolve();
            captureWarm_.reset();
        }
        if (captureWarm_) ++captureWarm_->step;
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
        glViewport(0, 0, width, height);
    }

    void DrawWorld(World& world, int width, int height, DrawStats& stats) {
        const SceneList scene = SceneList::Gather(world, {}, log_);
        for (Camera* camera : Camera::AllActive(world))
            if (!camera->RendersToTexture()) DrawCamera(scene, *camera, width, height, true, stats);
    }

    // The 3D passes, built a step at a time while a screen hides the world, or all at once when it
    // is first drawn, so the first frame never waits for them. Their programs are warmed up and
    // the characters' models sent in later steps.
    struct WorldPasses {
        std::unique_ptr<MeshPass> meshes;
        std::unique_ptr<SkyPass> sky;
        std::unique_ptr<ShadowPass> shadows;
        std::unique_ptr<ParticlePass> particles;
        std::unique_ptr<SkinPass> skins;
    };
    WorldPasses& Passes3D() {
        while (PreparePass()) {}
        return world_;
    }
    bool PreparePass() {
        if (!world_.meshes) world_.meshes = std::make_unique<MeshPass>();
        else if (!world_.sky) world_.sky = std::make_unique<SkyPass>();
        else if (!world_.shadows) world_.shadows = std::make_unique<ShadowPass>();
        else if (!world_.particles) world_.particles = std::make_unique<ParticlePass>();
        else if (!world_.skins) world_.skins = std::make_unique<SkinPass>(contentRoot_, log_);
        else return false;
        return true;
    }

    // A capture asked for ahead (PrepareCapture), and how far its warm-up is.
    struct CaptureWarmUp {
        CaptureWarmUp(Handle<Camera> of, int w, int h) : camera(of), width(w), height(h) {}
        Handle<Camera> camera;
        int width, height;
        size_t step = 0;
        int tail = 0; // the steps after the pieces
        OffscreenTarget target;
    };
    static constexpr int kWarmTargetSide = 8;

    std::string contentRoot_;
    RenderQuality quality_ = RenderQuality::Of(QualityTier::High);
    LogOnce log_;
    TextureCache textures_;
    FontAtlas font_;
    WorldPasses world_;
    std::vector<Handle<const GameObject>> flatTrees_; // the last frame's, left out of captures
    UiPass ui_;
    GLuint frameBuffer_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    int drawCalls_ = 0;
    bool warming_ = true;
    bool loadingFreed_ = false;
    size_t warmStage_ = 0;
    std::vector<HeldSurface> warmSurfaces_;
    std::optional<CaptureWarmUp> captureWarm_;
};

} // namespace

std::unique_ptr<Renderer> CreateGlesRenderer(const std::string& contentRoot, std::shared_ptr<PicturesAhead> ahead,
                                             std::shared_ptr<GlyphsAhead> glyphs) {
    try {
        return std::make_unique<GlesRenderer>(contentRoot, std::move(ahead), std::move(glyphs));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("cannot start the renderer: ") + e.what());
    }
}

} // namespace engine
