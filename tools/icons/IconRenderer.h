#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDB.h"
#include "engine/render/gles/LogOnce.h"
#include "engine/render/gles/OffscreenTarget.h"
#include "engine/render/gles/SkinPass.h"

// What one icon shows: models in their bind pose (files under the content folder), and whether
// it is a piece on its own (seen nearer its side for a `profile`) or an outfit on the body that
// wears it.
struct IconShot {
    std::vector<std::string> models;
    bool onBody = false;
    bool profile = false;

    static IconShot Alone(const std::string& garment, bool profile) { return {{garment}, false, profile}; }
    static IconShot OnBody(const std::string& garment, const std::string& body) { return {{body, garment}, true, false}; }
};

// A hidden GL ES 3 window whose context draws icons through the game's skin pass into an
// offscreen target, on a transparent background, framed to what each shot holds.
class IconRenderer {
public:
    explicit IconRenderer(std::filesystem::path content);
    ~IconRenderer();
    IconRenderer(const IconRenderer&) = delete;
    IconRenderer& operator=(const IconRenderer&) = delete;

    // Writes the shot as a quantised PNG; throws on a model that cannot be read or a file that
    // cannot be written.
    void Render(const IconShot& shot, const std::filesystem::path& png);

private:
    std::filesystem::path content_;
    // The skin pass reads each garment's pattern from the game material it names.
    engine::AssetDB assets_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    engine::gles::LogOnce log_;
    std::unique_ptr<engine::gles::SkinPass> skins_;
    engine::gles::OffscreenTarget target_;
};
