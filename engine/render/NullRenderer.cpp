/*
 * Provides a renderer that does no drawing, for runs without graphics, and keeps the pointer
 * through which the rest of the engine reaches the renderer in use. The two are independent:
 * creating a renderer here does not make it current.
 */
#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Headless runs: nothing is drawn, but a capture still has the size its caller asked for.
class NullRenderer : public Renderer {
public:
    void Render(World&, const ScreenDrawList&, int, int) override {}
    bool PrepareStep() override { return false; }
    void PrefetchPictures(const std::vector<std::string>&) override {}
    void SetQuality(const RenderQuality&) override {}
    int DrawCalls() const override { return 0; }
    Picture ReadFrame() override { return {}; }
    Picture RenderCamera(World&, Camera&, int width, int height) override {
        Picture picture;
        // A size that is not positive gives an empty picture, and keeps negatives out of the
        // unsigned product below.
        if (width <= 0 || height <= 0) return picture;
        picture.width = width;
        picture.height = height;
        picture.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        // Every fourth byte is alpha, so the picture is opaque black rather than transparent.
        for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
        return picture;
    }
    void PrepareCapture(Camera&, int, int) override {}
};

} // namespace

std::unique_ptr<Renderer> CreateNullRenderer() { return std::make_unique<NullRenderer>(); }

namespace {
// Not owned: clear or replace it before the renderer it points to is destroyed.
Renderer* current = nullptr;
}

Renderer* CurrentRenderer() { return current; }

void SetCurrentRenderer(Renderer* renderer) { current = renderer; }

} // namespace engine
