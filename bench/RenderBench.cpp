// Frame time and draw calls of the GL ES renderer on a synthetic stage under SDL's offscreen
// driver (Mesa's llvmpipe on a machine without a GPU): a runway with hundreds of primitives, two
// characters of 60 primitives each with shadows, particles and a HUD. One iteration is one frame
// (glFinish included, so the GPU's share counts).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/assets/Material.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScreenDrawBuilder.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/RenderTestContext.h"

using namespace engine;

namespace {

// The name serves as the texture name too. Callers share one returned material among many meshes.
std::shared_ptr<Material> Pattern(const std::string& name, glm::vec4 color) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->texture = name;
    m->color = color;
    return m;
}

// A null parent makes a root object. Without a material the renderer component keeps its default
// one and only the colour is set.
void Mesh(World& world, GameObject* parent, const std::string& mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 color,
          const std::shared_ptr<Material>& material = nullptr) {
    GameObject* o = world.CreateObject(mesh, parent);
    o->transform.localPosition = position;
    o->transform.localScale = scale;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    if (material) r->material = AssetRef<Material>(material, material->name);
}

// Returns the object so that the caller can add an image or label to it, or nest children under
// it.
GameObject* Ui(World& world, GameObject* parent, glm::vec2 anchor, glm::vec2 size) {
    GameObject* o = world.CreateObject("ui", parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchor(anchor, size);
    return o;
}

// The stage the game shows mid-match: the numbers follow the real scene's (about 40 visible
// environment primitives there; here ten times as many, to load the batching).
void BuildStage(World& world) {
    auto sky = std::make_shared<SkyMaterial>();
    sky->top = {0.35f, 0.6f, 0.95f};
    // A global setting, not part of the World, so each benchmark that builds the stage resets it
    // at its end.
    RenderSettings::skybox = sky;
    Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->transform().localPosition = {-1.4f, 1.9f, -4.0f};
    camera->transform().SetLocalEulerAngles({12, 0, 0});
    camera->fieldOfView = 50;
    // The farthest primitive sits at z = 2 + 199 * 0.45 = 91.55 and the camera at -4, so the whole
    // stage is well within range.
    camera->farClipPlane = 300;

    const auto sand = Pattern("sand", {0.93f, 0.84f, 0.62f, 1});
    // Centres run from z = -2 to 77.1 in steps of 11.3, and all eight slabs share the sand
    // material.
    for (int i = 0; i < 8; ++i) Mesh(world, nullptr, "box", {-1.43f, 0.29f, -2.0f + i * 11.3f}, {6, 0.5f, 11}, {1, 1, 1, 1}, sand);
    const char* shapes[] = {"box", "sphere", "cylinder", "cone", "capsule", "star", "torus", "rounded_box"};
    // Even and odd i go to opposite sides, and i / 2 is a whole-number division, so a pair shares
    // its z. For i = 7 the mesh is rounded_box at x = -1.43 + 5 + 2.4 = 5.97, y = 1.3 and z =
    // 3.35.
    for (int i = 0; i < 400; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        // Shape repeats every 8 and colour every 63, which together repeat only after 504, so no
        // two of the 400 have both the same shape and the same colour.
        Mesh(world, nullptr, shapes[i % 8], {-1.43f + side * (5.0f + (i % 5) * 1.2f), 0.5f + (i % 3) * 0.8f, 2.0f + (i / 2) * 0.45f},
             glm::vec3(0.6f + 0.1f * (i % 4)), {0.3f + 0.1f * (i % 7), 0.6f, 0.4f + 0.05f * (i % 9), 1});
    }
    const auto dots = Pattern("dots", {1, 0.5f, 0.7f, 1});
    const auto floral = Pattern("floral", {0.5f, 0.7f, 1, 1});
    const char* body[] = {"sphere", "capsule", "skirt", "sphere_half", "cone_frustum", "rounded_box"};
    for (float x : {-2.94f, 0.07f}) {
        GameObject* girl = world.CreateObject("Girl");
        girl->transform.localPosition = {x, 0.543f, 2.0f};
        girl->AddComponent<BlobShadow>();
        // Parts stack from y = 0.1 to about 1.69. Mesh goes by i % 6 and material by i % 3, so
        // each mesh keeps one look: both spheres get dots, capsule and cone_frustum floral, the
        // other two no pattern. Both characters share the two materials.
        for (int i = 0; i < 60; ++i)
            Mesh(world, girl, body[i % 6], {0.01f * (i % 7) - 0.03f, 0.1f + i * 0.027f, 0.0f}, glm::vec3(0.12f + 0.004f * (i % 10)),
                 {1, 0.8f, 0.7f, 1},
                 i % 3 == 0   ? dots
                 : i % 3 == 1 ? floral
                              : nullptr);
        GameObject* sparks = world.CreateObject("Sparks", girl);
        sparks->transform.localPosition = {0, 1, 0};
        auto* effect = sparks->AddComponent<ParticleEffect>();
        // Looping keeps particles coming however many frames are stepped before drawing.
        effect->looping = true;
        effect->emissionRate = 60;
        effect->shapeRadius = 0.5f;
        effect->startSize = 0.1f;
    }

    GameObject* canvasRoot = world.CreateObject("UI");
    canvasRoot->AddComponent<RectTransform>()->Stretch();
    // Reads the global Screen size, which is why RenderStage sets it before building the stage.
    canvasRoot->AddComponent<Canvas>()->SetScreenSize({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
    GameObject* header = Ui(world, canvasRoot, {0.5f, 1}, {1080, 260});
    header->AddComponent<Image>()->color = {1, 1, 1, 0.45f};
    for (int i = 0; i < 4; ++i) {
        GameObject* chip = Ui(world, canvasRoot, {0.2f + 0.2f * i, 0.1f}, {220, 220});
        chip->AddComponent<Image>()->color = {1, 1, 1, 1};
        auto* label = Ui(world, chip, {0.5f, 0.5f}, {200, 80})->AddComponent<TextLabel>();
        label->text = "Choice " + std::to_string(i);
    }
    for (const char* text : {"Beach Party", "Level 1", "10", "4"}) {
        auto* label = Ui(world, header, {0.5f, 0.5f}, {500, 90})->AddComponent<TextLabel>();
        label->text = text;
        label->fontSize = 60;
    }
    Ui(world, canvasRoot, {0.5f, 0.2f}, {900, 30})->AddComponent<Image>()->fillAmount = 0.6f;
}

// The two arguments are the width and height in pixels. The world is stepped only before timing,
// so each timed iteration draws the same unmoving scene.
void RenderStage(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Log::SetStderrLevel(LogLevel::Error);
    // Made before the renderer, which needs a current GL context, and as the earlier local it is
    // also destroyed after it.
    render_test::RenderTestContext context(width, height);
    Screen::width = width;
    Screen::height = height;
    World world;
    BuildStage(world);
    // Thirty frames are half a second, so at 60 a second each emitter has had time for about 30
    // particles.
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f); // particles under way
    auto renderer = CreateGlesRenderer(RUNWAY_CONTENT_DIR);
    renderer->Render(world, engine::BuildScreenDrawList(world, {width, height}), width,
                     height); // shaders and glyphs made before timing
    // Waits out the warm-up frame, so its queued GPU work does not run into the first timed
    // iteration.
    glFinish();
    // The draw list is rebuilt inside the loop, so the time covers the UI's share on the CPU as
    // well as the rendering.
    for (auto _ : state) {
        renderer->Render(world, engine::BuildScreenDrawList(world, {width, height}), width, height);
        glFinish();
    }
    state.counters["draw_calls"] = renderer->DrawCalls();
    RenderSettings::skybox.reset();
}

// Times one camera's view rendered at 882 by 496 without a screen draw list. The size goes to
// RenderCamera directly, so the context can stay at 64 by 64.
void CapturePhoto(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    render_test::RenderTestContext context(64, 64);
    World world;
    BuildStage(world);
    auto renderer = CreateGlesRenderer(RUNWAY_CONTENT_DIR);
    // front() needs at least one active camera; BuildStage creates exactly one.
    Camera& camera = *Camera::AllActive(world).front();
    // One capture before timing, so first-use work stays out of the result.
    benchmark::DoNotOptimize(renderer->RenderCamera(world, camera, 882, 496));
    for (auto _ : state) benchmark::DoNotOptimize(renderer->RenderCamera(world, camera, 882, 496));
    RenderSettings::skybox.reset();
}

// The second size has four times the pixels of the first for the same scene, so comparing the two
// shows how much of a frame's cost grows with resolution.
BENCHMARK(RenderStage)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(CapturePhoto)->Unit(benchmark::kMillisecond);

} // namespace
