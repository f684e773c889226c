#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/ScreenDrawList.h"

namespace engine {

class Camera;
class World;

// Draws a frame: every active camera of the world (by depth) with the meshes, sky, particles and
// shadows it sees outside the list's flat trees, then the screen list it is handed on top.
// Headless runs use the null renderer, which draws nothing.
//
// Cameras that render to a texture are left out of the screen; only RenderCamera draws them.
// The first screen camera fills the background (RenderSettings::skybox when set, else its
// clearColor); later ones clear only depth and draw over it. Lighting comes from the skybox, or
// from a default sky when none is set. Shadows fall under objects that carry a BlobShadow. An
// opaque item of the screen list that covers the whole frame (a loading screen) hides the world,
// which is then not drawn at all.
class Renderer {
public:
    virtual ~Renderer() = default;

    // One frame into the current framebuffer of that size in pixels.
    virtual void Render(World& world, const ScreenDrawList& screen, int width, int height) = 0;
    // Does one more piece of the work that the first frame showing the world will need (while a
    // loading screen hides it); false once nothing is left. Each piece is short.
    virtual bool PrepareStep() = 0;
    // Pictures (<content>/sprites/<name>.png) that a screen soon shows: PrepareStep readies
    // them too, so that screen's first frame does not stop to decode them.
    virtual void PrefetchPictures(const std::vector<std::string>& names) = 0;
    // What the frames from now on spend on looks; the render scale is the platform's own.
    virtual void SetQuality(const RenderQuality& quality) = 0;
    // Draw calls issued by the last Render.
    virtual int DrawCalls() const = 0;
    // The last frame as rendered, opaque, read from the framebuffer Render drew into: call it
    // before that buffer is swapped (empty for the null renderer).
    virtual Picture ReadFrame() = 0;
    // Renders what one camera sees into an offscreen target of that size and reads it back
    // (the photo camera's capture), opaque; no flat trees of the last frame's screen list. A size of another shape than the camera's
    // keeps its vertical view. It leaves the current framebuffer and viewport as they were and
    // does not count toward DrawCalls. The null renderer returns black of the asked size.
    virtual Picture RenderCamera(World& world, Camera& camera, int width, int height) = 0;
    // A RenderCamera of this camera and size comes in a second or two (the photo after its
    // pose): the frames until then ready its passes a piece each, so the capture does not stop
    // to build them. Nothing is readied for a run that never takes the photo.
    virtual void PrepareCapture(Camera& camera, int width, int height) = 0;
};

std::unique_ptr<Renderer> CreateNullRenderer();

// The renderer the app draws with, for what the game renders on its own (the photo camera);
// null while none is set. The app owns it and clears it before it goes.
Renderer* CurrentRenderer();
void SetCurrentRenderer(Renderer* renderer);
// Needs a current OpenGL ES 3.0 context; content is the folder sprites and fonts come from
// (<content>/sprites/<name>.png; the UI font from <content>/fonts). Throws std::runtime_error
// "cannot start the renderer: ..." with the driver's message when a shader does not build.
// `ahead` and `glyphs`, when given, hold pictures and glyphs already being made (ReadPicturesAhead,
// ReadGlyphsAhead).
class PicturesAhead;
class GlyphsAhead;
std::unique_ptr<Renderer> CreateGlesRenderer(const std::string& contentRoot, std::shared_ptr<PicturesAhead> ahead = nullptr,
                                             std::shared_ptr<GlyphsAhead> glyphs = nullptr);
// Starts decoding <content>/sprites/<name>.png for each name on a thread of its own, before any
// renderer exists (the loading screen's pictures, while the window and its context open).
// The names come from `names`, called on that thread.
std::shared_ptr<PicturesAhead> ReadPicturesAhead(const std::string& contentRoot, std::function<std::vector<std::string>()> names);
// Likewise reads the UI font and makes the glyphs of the characters of `text` (the loading
// screen's words), which the first frame would otherwise stop to rasterise.
std::shared_ptr<GlyphsAhead> ReadGlyphsAhead(const std::string& contentRoot, std::function<std::string()> text);

// Writes RGBA pixels as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture);

} // namespace engine
