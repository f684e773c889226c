/*
 * Draws small worlds through the GLES renderer into a 180 by 320 picture and checks the pixels and
 * draw counts that come back. The fixture sets up an even sky, a camera and an empty content
 * folder; tests place objects, call Frame() and compare pixels with the sky colour or with an
 * earlier frame. Screen and RenderSettings::skybox are global, so the fixture sets them before
 * each test and puts them back afterwards. DrawCalls() speaks of the latest render, so it has to
 * be read before the next one. The light-picking and capture-piece tests work on plain data and
 * need no fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/anim/ParticleEffect.h"
#include "engine/assets/Material.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedGarment.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StageLight.h"
#include "engine/render/gles/SceneList.h"
#include "engine/render/gles/WarmUp.h"
#include "engine/ui/ScreenDrawBuilder.h"
#include "engine/render/Screen.h"
#include "tests/engine/RenderTestContext.h"
#include "tests/game/TempContent.h"

using namespace engine;
using render_test::At;
using render_test::Near;

namespace {

// Pixel positions below are worked out from these two, so (kWidth / 2, kHeight / 2) is (90, 160),
// where an object straight ahead of the camera lands.
constexpr int kWidth = 180;
constexpr int kHeight = 320;
const glm::vec3 kSky{0.2f, 0.4f, 0.9f};

// A world looking down +z from the origin at an even sky of kSky, the sun behind the camera.
class RenderFrame : public testing::Test {
protected:
    // The renderer is rooted at the test's own content folder, so a model or sprite is found only
    // once the test has put it there.
    RenderFrame() : context(kWidth, kHeight), renderer(CreateGlesRenderer(content.Root().string())) {
        Screen::width = kWidth;
        Screen::height = kHeight;
        auto sky = std::make_shared<SkyMaterial>();
        // One colour for all three stops leaves no gradient, so any uncovered pixel can be
        // compared with kSky wherever it lies.
        sky->top = sky->horizon = sky->bottom = kSky;
        sky->sunDirection = {0.3f, 0.5f, -1.0f};
        RenderSettings::skybox = sky;
        camera = world.CreateObject("Camera")->AddComponent<Camera>();
    }
    // The skybox and the screen size outlive the fixture, so they are put back for whatever test
    // runs next in the same process.
    ~RenderFrame() override {
        RenderSettings::skybox.reset();
        Screen::width = 1080;
        Screen::height = 1920;
    }

    // Places one mesh object and returns its component, which tests go on to change between
    // frames. The material's name is read here for the asset reference, so it has to be set before
    // the call; with no material the component keeps the one it starts with.
    MeshRenderer* Add(const std::string& mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 color,
                      std::shared_ptr<Material> material = nullptr) {
        GameObject* o = world.CreateObject(mesh);
        o->transform.localPosition = position;
        o->transform.localScale = scale;
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->color = color;
        if (material) r->material = AssetRef<Material>(material, material->name);
        return r;
    }
    // Renders the world as it stands and reads the result back. No time passes in here: a test
    // that needs motion or ageing calls world.Frame() itself. The interface list is built for the
    // same size as the frame.
    Picture Frame() {
        renderer->Render(world, engine::BuildScreenDrawList(world, {kWidth, kHeight}), kWidth, kHeight);
        return renderer->ReadFrame();
    }

    // The order of these members matters: they are built top to bottom and destroyed in reverse,
    // so the graphics context exists before the renderer is created and outlives it.
    TempContent content;
    World world;
    render_test::RenderTestContext context;
    std::unique_ptr<Renderer> renderer;
    Camera* camera;
};

TEST_F(RenderFrame, ABoxInFrontShowsItsColourOnTheSky) {
    Add("box", {0, 0, 5}, glm::vec3(1.5f), {1, 0, 0, 1});
    const Picture frame = Frame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    // Four bytes per pixel. This is an ASSERT because the reads below index into the buffer and
    // would run past a short one.
    ASSERT_EQ(frame.rgba.size(), static_cast<size_t>(kWidth * kHeight * 4));
    const glm::ivec3 center = At(frame, kWidth / 2, kHeight / 2);
    // Shading changes the exact red, so the box is checked by wide margins, while the unlit sky in
    // the corners is compared with its own colour.
    EXPECT_GT(center.r, 150);
    EXPECT_LT(center.g, 80);
    EXPECT_LT(center.b, 80);
    EXPECT_TRUE(Near(At(frame, 0, 0), kSky));
    EXPECT_TRUE(Near(At(frame, kWidth - 1, kHeight - 1), kSky));
    EXPECT_GE(renderer->DrawCalls(), 2) << "the sky and the box";
}

// A girl facing the camera, her chest at the middle of the view, in the blue jersey.
GameObject* Dressed(World& world, const std::filesystem::path& root) {
    // The real models are linked into the temporary content folder, where the renderer looks.
    // create_symlink throws when the link already exists, so this can run once per content folder.
    const std::filesystem::path models = std::filesystem::path(RUNWAY_CONTENT_DIR) / "models";
    std::filesystem::create_directories(root / "models/clothes");
    std::filesystem::create_symlink(models / "Player.glb", root / "models/Player.glb");
    std::filesystem::create_symlink(models / "clothes/jersey_top_blue.glb", root / "models/clothes/jersey_top_blue.glb");
    GameObject* girl = world.CreateObject("Girl");
    girl->transform.localPosition = {0, -1.15f, 2.2f};
    girl->transform.SetLocalEulerAngles({0, 180, 0});
    girl->AddComponent<SkinnedMeshRenderer>()->model = "models/Player.glb";
    // The garment sits on a child of the girl, so switching this one object off takes it off her
    // and leaves the body drawing.
    GameObject* top = world.CreateObject("jersey_top_blue", girl);
    top->AddComponent<SkinnedGarment>()->model = "models/clothes/jersey_top_blue.glb";
    return top;
}

// Counts jersey-blue pixels in the 24 by 24 square at the middle, 576 at most. The sky has to be
// ruled out first: at about 51 red, 102 green and 229 blue it would pass both blue margins by
// itself.
int BluePixelsMidFrame(const Picture& frame) {
    int blue = 0;
    for (int y = kHeight / 2 - 12; y < kHeight / 2 + 12; ++y)
        for (int x = kWidth / 2 - 12; x < kWidth / 2 + 12; ++x) {
            const glm::ivec3 p = At(frame, x, y);
            blue += !Near(p, kSky, 40) && p.b > p.r + 40 && p.b > p.g + 20;
        }
    return blue;
}

// A worn garment draws on the body's rest pose in its own colour, two draws more (its fill and
// its outline); taken off, the body shows again.
TEST_F(RenderFrame, AWornGarmentCoversTheBodyUntilItIsTakenOff) {
    GameObject* top = Dressed(world, content.Root());
    const int dressed = BluePixelsMidFrame(Frame());
    // Kept now, because the next Frame() replaces the count.
    const int dressedDraws = renderer->DrawCalls();
    // A third of the square, 192 of 576 pixels, leaves room for shading and for parts of the
    // jersey that are not plainly blue.
    EXPECT_GT(dressed, 24 * 24 / 3) << "the blue jersey over her chest";
    top->SetActive(false);
    EXPECT_EQ(BluePixelsMidFrame(Frame()), 0) << "her own body, taken off";
    EXPECT_EQ(renderer->DrawCalls(), dressedDraws - 2);
}

// A warm lamp in front of her lifts her lit side and warms it; one that does not reach her, or is
// switched off, leaves her as the theme lights her.
TEST_F(RenderFrame, AStageLightWarmsTheCharacterItReaches) {
    const std::filesystem::path models = std::filesystem::path(RUNWAY_CONTENT_DIR) / "models";
    std::filesystem::create_directories(content.Root() / "models");
    std::filesystem::create_symlink(models / "Player.glb", content.Root() / "models/Player.glb");
    GameObject* girl = world.CreateObject("Girl");
    girl->transform.localPosition = {0, -1.15f, 2.2f};
    girl->transform.SetLocalEulerAngles({0, 180, 0});
    girl->AddComponent<SkinnedMeshRenderer>()->model = "models/Player.glb";
    GameObject* lamp = world.CreateObject("Lamp");
    lamp->transform.localPosition = {0, 0.5f, 0.5f};
    auto* light = lamp->AddComponent<StageLight>();
    light->color = {1.0f, 0.6f, 0.3f};
    light->intensity = 0.8f;
    light->range = 4.0f;
    // Averages the 16 by 16 square at her chest, hence the division by 256. A mean over many
    // pixels keeps one odd pixel from deciding the comparison.
    const auto chest = [&] {
        const Picture frame = Frame();
        glm::ivec3 sum(0);
        for (int y = kHeight / 2 - 8; y < kHeight / 2 + 8; ++y)
            for (int x = kWidth / 2 - 8; x < kWidth / 2 + 8; ++x) sum += At(frame, x, y);
        return sum / 256;
    };
    const glm::ivec3 lit = chest();
    lamp->SetActive(false);
    const glm::ivec3 unlit = chest();
    // The sum of the channels stands for brightness, and red minus blue for warmth. Both are
    // needed: a white lamp would raise the first without the second.
    EXPECT_GT(lit.r + lit.g + lit.b, unlit.r + unlit.g + unlit.b + 30) << "brighter under the lamp";
    EXPECT_GT(lit.r - lit.b, unlit.r - unlit.b + 10) << "and warmer";
    lamp->SetActive(true);
    lamp->transform.localPosition = {0, 0.5f, -4.0f}; // her nearest point is past its range
    // Exact equality, with no tolerance: a lamp out of range has to add nothing at all. It stands
    // 6.2 behind her along z with a range of 4.
    EXPECT_EQ(chest(), unlit);
}

// Picks lights for a sphere of radius 1 at the origin. The strongest comes first in the two slots,
// and an unused slot has intensity 0.
TEST(StageLights, EachCharacterTakesTheStrongestThatReachIt) {
    using gles::LightItem;
    // This one, bright and middle all stand 2 from the centre with the same range, so only their
    // intensities can order them.
    const LightItem dim{{0, 0, 2}, {1, 1, 1}, 0.2f, 5.0f};
    const LightItem bright{{0, 0, -2}, {1, 1, 1}, 0.9f, 5.0f};
    const LightItem middle{{2, 0, 0}, {1, 1, 1}, 0.5f, 5.0f};
    const LightItem far{{0, 0, 9}, {1, 1, 1}, 4.0f, 5.0f};       // its range ends short of the sphere
    // The sphere's near side is 4.5 away, just within the range of 5. Its intensity of 1.0 is five
    // times dim's, yet it is expected second: lights rank by what arrives at the sphere, not by
    // what they emit.
    const LightItem fading{{0, 0, 5.5f}, {1, 1, 1}, 1.0f, 5.0f}; // reaches it only faintly
    const struct {
        std::vector<LightItem> lights;
        float first, second; // the intensities picked, 0 for none
    } cases[] = {
        {{}, 0, 0},
        {{far}, 0, 0},
        {{dim}, 0.2f, 0},
        {{dim, bright, middle}, 0.9f, 0.5f},
        {{middle, far, dim}, 0.5f, 0.2f},
        {{fading, dim}, 0.2f, 1.0f},
    };
    for (const auto& c : cases) {
        const gles::CharacterLights picked = gles::LightsReaching(c.lights, {0, 0, 0}, 1.0f);
        EXPECT_EQ(picked.lights[0].intensity, c.first) << c.lights.size() << " lights";
        EXPECT_EQ(picked.lights[1].intensity, c.second) << c.lights.size() << " lights";
    }
}

// The outline is a second pass over every triangle of a character: the low tier draws the body
// and what it wears once each, and the higher tiers keep the line.
TEST_F(RenderFrame, TheLowTierDrawsTheCharactersWithoutTheirOutline) {
    Dressed(world, content.Root());
    // Drawn only for its draw count, the baseline with outlines that both later tiers are compared
    // with.
    Frame();
    const int outlinedDraws = renderer->DrawCalls();
    renderer->SetQuality(RenderQuality::Of(QualityTier::Low));
    EXPECT_GT(BluePixelsMidFrame(Frame()), 24 * 24 / 3) << "the blue jersey over her chest";
    EXPECT_EQ(renderer->DrawCalls(), outlinedDraws - 2) << "no hull for the body nor for the jersey";
    // Going back up on the same renderer has to bring the outlines back, so the low tier must not
    // drop them for good.
    renderer->SetQuality(RenderQuality::Of(QualityTier::Medium));
    Frame();
    EXPECT_EQ(renderer->DrawCalls(), outlinedDraws);
}

TEST_F(RenderFrame, RowsComeTopFirst) {
    // The box is centred 1.2 above the line of sight and is 4 wide, so it crosses most of the row
    // a quarter of the way down and stays clear of the row at three quarters. A picture read back
    // bottom first would swap the two counts.
    Add("box", {0, 1.2f, 5}, {4, 1, 1}, {0, 1, 0, 1});
    const Picture frame = Frame();
    int top = 0, bottom = 0;
    for (int x = 0; x < kWidth; ++x) {
        top += At(frame, x, kHeight / 4).g > 150 && At(frame, x, kHeight / 4).r < 100;
        bottom += At(frame, x, kHeight * 3 / 4).g > 150 && At(frame, x, kHeight * 3 / 4).r < 100;
    }
    EXPECT_GT(top, kWidth / 2) << "a box above the view's middle shows in the upper rows";
    EXPECT_EQ(bottom, 0);
}

// Planes have one side: seen from above they draw, from below they don't; a mirrored one
// (negative scale) still faces up.
TEST_F(RenderFrame, FacesShowFromOutsideOnlyAndMirroringKeepsThem) {
    // A negative scale on one axis reverses the winding of the triangles on screen, so culling by
    // winding alone would drop the mirrored plane; the second case holds the renderer to allowing
    // for that.
    const struct {
        const char* name;
        float cameraY;
        float pitch;
        glm::vec3 scale;
        bool drawn;
    } cases[] = {
        {"from above", 4.0f, 90.0f, {3, 1, 3}, true},
        {"mirrored, from above", 4.0f, 90.0f, {-3, 1, 3}, true},
        {"from below", -4.0f, -90.0f, {3, 1, 3}, false},
    };
    MeshRenderer* plane = Add("plane", {0, 0, 0}, {3, 1, 3}, {1, 1, 0, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plane->transform().localScale = c.scale;
        camera->transform().localPosition = {0, c.cameraY, 0};
        // A positive pitch looks down: 90 from a height of 4 faces the top of the plane, and -90
        // from below faces its underside.
        camera->transform().SetLocalEulerAngles({c.pitch, 0, 0});
        const glm::ivec3 center = At(Frame(), kWidth / 2, kHeight / 2);
        EXPECT_EQ(!Near(center, kSky, 20), c.drawn) << center.r << "," << center.g << "," << center.b;
    }
}

// Caps and corners stay round at any scale: the silhouette spans the object's full size.
TEST_F(RenderFrame, RoundedMeshesKeepTheirSizeUnderAnyScale) {
    // The depth is listed for each mesh because perspective decides how large the outline looks.
    // The capsule is widest at its middle, 5 away, while the rounded box shows its widest outline
    // nearer, between its front face at 4.6 and its middle.
    const struct {
        const char* mesh;
        glm::vec3 scale;
        float silhouetteDepth; // where the widest outline sits
    } cases[] = {{"capsule", {0.6f, 2.4f, 0.6f}, 5.0f}, {"rounded_box", {2.4f, 0.8f, 0.8f}, 4.76f}};
    MeshRenderer* mesh = Add("box", {0, 0, 5}, glm::vec3(1.0f), {1, 0, 0, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesh);
        mesh->mesh = c.mesh;
        mesh->transform().localScale = c.scale;
        const Picture frame = Frame();
        int rows = 0, columns = 0;
        // Counts the covered pixels along the middle column and the middle row, which gives the
        // silhouette's height and width.
        for (int y = 0; y < kHeight; ++y) rows += !Near(At(frame, kWidth / 2, y), kSky, 20);
        for (int x = 0; x < kWidth; ++x) columns += !Near(At(frame, x, kHeight / 2), kSky, 20);
        // Half the object's size in pixels. Doubling the depth before halving the whole vector
        // leaves it unchanged: the capsule gives the point (0.3, 1.2, 5), and subtracting the
        // projected axis leaves the half width and half height, doubled again below.
        const glm::vec3 corner = camera->WorldToScreen(glm::vec3(c.scale.x, c.scale.y, 2.0f * c.silhouetteDepth) * 0.5f) -
                                 camera->WorldToScreen({0, 0, c.silhouetteDepth});
        EXPECT_NEAR(columns, 2.0f * corner.x, 3.0f);
        EXPECT_NEAR(rows, 2.0f * corner.y, 3.0f);
    }
}

TEST_F(RenderFrame, InstancingKeepsDrawCallsFewAndCullsWhatIsOutOfView) {
    for (int i = 0; i < 500; ++i) {
        // A grid of 25 columns by 20 rows: box 26 is column 1, row 1, and lands at x -5.5, y -4.5.
        // The red differs by column, so a change of colour must not break the batch.
        const float x = static_cast<float>(i % 25) - 12.0f, y = static_cast<float>(i / 25) - 10.0f;
        Add("box", {x * 0.5f, y * 0.5f, 20.0f}, glm::vec3(0.3f), {0.2f + 0.03f * (i % 25), 0.5f, 0.3f, 1});
    }
    Frame();
    EXPECT_LE(renderer->DrawCalls(), 3) << "the sky and one batch of 500";

    // The camera still looks along +z, so from z 30 the boxes at 20 are behind it.
    camera->transform().localPosition = {0, 0, 30};
    Frame();
    EXPECT_EQ(renderer->DrawCalls(), 1) << "only the sky: every box is behind the camera";
}

TEST_F(RenderFrame, AnUnknownMeshIsABoxAndIsReportedOnce) {
    LogCapture log;
    Add("teapot", {0, 0, 5}, glm::vec3(1.5f), {1, 0, 0, 1});
    // A frame drawn and thrown away, so that the mesh is looked up in two frames; a warning given
    // per frame would be counted twice.
    Frame();
    const glm::ivec3 center = At(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_GT(center.r, 150);
    EXPECT_EQ(log.Count(LogLevel::Warning, "teapot"), 1);
}

TEST_F(RenderFrame, EveryPatternDrawsAndAnUnknownOneIsReportedOnce) {
    LogCapture log;
    camera->transform().localPosition = {0, 3, -3};
    // From 3 up and 3 back, looking 40 degrees down, the middle of the view meets the floor's top,
    // 0.1 high, at about z 0.46, well inside its edges.
    camera->transform().SetLocalEulerAngles({40, 0, 0});
    MeshRenderer* floor = Add("box", {0, 0, 2}, {8, 0.2f, 8}, {1, 1, 1, 1});
    for (const char* name : {"", "planks", "tiles", "checker", "stripes", "sand", "grass", "snow", "carpet", "marble", "dots",
                             "floral", "sparkle", "check", "velvet"}) {
        SCOPED_TRACE(name);
        // A new material with its own name for each pattern, so that one pass cannot be mistaken
        // for the one before.
        auto material = std::make_shared<Material>();
        material->name = std::string("m_") + name;
        material->color = {0.6f, 0.4f, 0.8f, 1};
        material->texture = name;
        floor->material = AssetRef<Material>(material, material->name);
        const Picture frame = Frame();
        const glm::ivec3 center = At(frame, kWidth / 2, kHeight / 2);
        EXPECT_FALSE(Near(center, kSky, 20)) << "the floor is drawn";
    }
    // The floor check in the loop covers this name too: an unknown pattern gives a warning, and
    // the object is still drawn.
    EXPECT_EQ(log.Count(LogLevel::Warning, "velvet"), 1);
}

TEST_F(RenderFrame, ASpriteMaterialShowsThePictureOnTheFaceTowardTheCamera) {
    // WritePng fails when the folder does not exist, so this placeholder brings sprites into being
    // first.
    content.Write("sprites/.keep", "");
    Picture green{2, 2, std::vector<std::uint8_t>(16, 0)};
    // Sets the green and alpha bytes of each pixel and leaves red and blue at 0; for the last
    // pixel those are bytes 13 and 15.
    for (int i = 0; i < 4; ++i) green.rgba[i * 4 + 1] = green.rgba[i * 4 + 3] = 255;
    ASSERT_TRUE(WritePng((content.Root() / "sprites" / "sign.png").string(), green));
    auto material = std::make_shared<Material>();
    material->name = "sign";
    // The prefix selects a picture by name: this draws sprites/sign.png from the content folder in
    // place of a pattern.
    material->texture = "sprite:sign";
    Add("box", {0, 0, 5}, {3, 3, 0.1f}, {1, 0, 0, 1}, material);
    const glm::ivec3 center = At(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_GT(center.g, 120);
    EXPECT_LT(center.r, 80) << "the picture covers the box's own colour";
}

TEST_F(RenderFrame, BlobShadowDarkensTheGroundBelowItsObject) {
    camera->transform().localPosition = {0, 4, -2};
    camera->transform().SetLocalEulerAngles({60, 0, 0});
    // Half as thick as its depth below zero allows: the centre at -0.25 and a height of 0.5 put
    // the top at y 0, level with the girl's origin.
    Add("box", {0, -0.25f, 3}, {10, 0.5f, 10}, {0.8f, 0.8f, 0.8f, 1});
    GameObject* girl = world.CreateObject("Girl");
    girl->transform.localPosition = {0, 0, 3.5f};
    const glm::vec3 ground = camera->WorldToScreen({0, 0, 3.5f});
    // WorldToScreen counts y upwards from the bottom while the picture's rows run from the top, so
    // the row is turned over: a screen y of 200 is row 119.
    const auto pixel = [&](const Picture& p) { return At(p, static_cast<int>(ground.x), kHeight - 1 - static_cast<int>(ground.y)); };
    // The girl has no mesh, so this pixel shows bare ground, and the shadow added next is the only
    // change between the two readings.
    const glm::ivec3 lit = pixel(Frame());
    girl->AddComponent<BlobShadow>()->radius = 0.8f;
    const glm::ivec3 shaded = pixel(Frame());
    EXPECT_LT(shaded.r + shaded.g + shaded.b, (lit.r + lit.g + lit.b) * 3 / 4);

    girl->transform.localPosition.y = 20.0f;
    const glm::ivec3 high = pixel(Frame());
    // Near takes its colour in the 0 to 1 range, so the bytes of the first reading are divided by
    // 255.
    EXPECT_TRUE(Near(high, glm::vec3(lit) / 255.0f, 3)) << "far above the ground the shadow is gone";
}

TEST_F(RenderFrame, ParticlesDrawAsSoftDotsThatFadeOut) {
    GameObject* o = world.CreateObject("Sparks");
    o->transform.localPosition = {0, 0, 4};
    auto* effect = o->AddComponent<ParticleEffect>();
    effect->playOnEnable = false;
    // One particle with no further emission and no speed stays at the object's place, so it keeps
    // to the middle pixel through its whole life.
    effect->burstCount = 1;
    effect->emissionRate = 0.0f;
    effect->startSpeed = 0.0f;
    effect->startSize = 1.5f;
    effect->startColor = {1, 1, 0, 1};
    effect->lifetime = 1.0f;
    // Called after the fields are set, so that the burst uses them.
    effect->Play();
    // 1.5 wide at 4 ahead: a dot of about 52 pixels' radius.
    const Picture early = Frame();
    const glm::ivec3 center = At(early, kWidth / 2, kHeight / 2);
    EXPECT_GT(center.r, 200);
    EXPECT_GT(center.g, 200);
    // The point is about 64 pixels from the middle along the diagonal, beyond the radius of 52,
    // yet inside the square, whose sides are also 52 away.
    EXPECT_TRUE(Near(At(early, kWidth / 2 + 45, kHeight / 2 + 45), kSky, 4)) << "round, not the square it is drawn on";
    // Distance from the sky colour, summed over the channels: a pixel 20 redder and 10 greener
    // than the sky gives 30. As the dot fades this falls towards 0.
    const auto offSky = [](glm::ivec3 c) {
        const glm::ivec3 d = glm::abs(c - glm::ivec3(glm::round(kSky * 255.0f)));
        return d.x + d.y + d.z;
    };
    // Fifty steps of a sixtieth come to about 0.83 of the one-second life, late enough to have
    // faded but before the particle ends.
    for (int i = 0; i < 50; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_LT(offSky(At(Frame(), kWidth / 2, kHeight / 2)), offSky(center) * 3 / 4) << "fading toward the end of its life";
}

TEST_F(RenderFrame, CapturesHaveTheAskedSizeAndLeaveTheScreenFrameAlone) {
    Add("box", {0, 0, 5}, glm::vec3(1.0f), {1, 0, 0, 1});
    GameObject* photo = world.CreateObject("CaptureCamera");
    photo->transform.localPosition = {0, 0, 3.5f}; // close: on the screen's shape the box would fill the width
    Camera* capture = photo->AddComponent<Camera>();
    capture->targetWidth = 882;
    capture->targetHeight = 496;
    capture->depth = 5; // after the main camera, yet it must not draw on the screen

    // Taken before the screen frame on purpose: a viewport or target left behind by the capture
    // would show in the Frame() that follows.
    const Picture shot = renderer->RenderCamera(world, *capture, 882, 496);
    ASSERT_EQ(shot.width, 882);
    ASSERT_EQ(shot.height, 496);
    ASSERT_EQ(shot.rgba.size(), static_cast<size_t>(882 * 496 * 4));
    EXPECT_GT(At(shot, 441, 248).r, 150);
    EXPECT_TRUE(Near(At(shot, 0, 0), kSky));
    EXPECT_NE(At(shot, 441, 248), At(shot, 0, 0));

    const Picture frame = Frame();
    EXPECT_EQ(frame.width, kWidth);
    // Counts red pixels along the middle row. The box's front face is 4.5 ahead of the main camera
    // but only 1 ahead of the capture camera, so the two views are easily told apart.
    const int boxWidth = [&] {
        int n = 0;
        for (int x = 0; x < kWidth; ++x) n += At(frame, x, kHeight / 2).r > 150;
        return n;
    }();
    EXPECT_LT(boxWidth, kWidth / 2) << "the screen shows the main camera's view, not the capture's close-up";
}

// A large capture is drawn a band of rows at a time: it must show what a small one drawn whole
// shows, at four times the size, with no band shifted, flipped or seamed.
TEST_F(RenderFrame, ALargeCaptureShowsWhatASmallOneShows) {
    // Copies the sky before changing it. With the top and bottom apart the colour varies down the
    // picture, so a shifted or flipped band shows even where there is no box.
    auto sky = std::make_shared<SkyMaterial>(*RenderSettings::skybox);
    sky->top = {0.1f, 0.2f, 0.9f};
    sky->bottom = {0.9f, 0.8f, 0.2f};
    RenderSettings::skybox = sky;
    // Off the middle both ways, so that a picture turned over in either direction no longer
    // matches.
    Add("box", {0.4f, 0.6f, 5}, glm::vec3(1.2f), {1, 0, 0, 1});
    GameObject* photo = world.CreateObject("CaptureCamera");
    Camera* capture = photo->AddComponent<Camera>();
    capture->targetWidth = 880;
    capture->targetHeight = 496;

    const Picture small = renderer->RenderCamera(world, *capture, 220, 124);
    const Picture large = renderer->RenderCamera(world, *capture, 880, 496);
    ASSERT_EQ(large.height, 496);
    const auto red = [](const Picture& shot, int y) {
        int n = 0;
        for (int x = 0; x < shot.width; ++x) n += At(shot, x, y).r > 150 && At(shot, x, y).g < 100 && At(shot, x, y).b < 100;
        return n;
    };
    int boxRows = 0;
    for (int y = 0; y < small.height; ++y) {
        SCOPED_TRACE(testing::Message() << "row " << y);
        // Each small row covers four large ones, and this takes one near their middle: small row
        // 10 covers 40 to 43 and is compared with 42.
        const int large_y = y * 4 + 2;
        // Four times the small count, give or take 8 pixels, as the box's edges fall on finer
        // steps in the large picture.
        EXPECT_NEAR(red(large, large_y), red(small, y) * 4, 8);
        EXPECT_TRUE(Near(At(large, 2, large_y), glm::vec3(At(small, 0, y)) / 255.0f, 8)) << "the sky's gradient";
        boxRows += red(small, y) > 0;
    }
    // Guards the loop above, which would also pass if neither picture held a box.
    EXPECT_GT(boxRows, 20);
    EXPECT_LT(boxRows, small.height / 2);
}

TEST_F(RenderFrame, ACaptureReadiedAheadLeavesTheFramesAloneAndTakesTheSamePhoto) {
    Add("box", {0, 0, 5}, glm::vec3(1.0f), {1, 0, 0, 1});
    Add("box", {0.8f, 0, 5}, glm::vec3(0.5f), {0, 1, 0, 0.5f}); // blended over what is behind
    // The scene mixes a plain box, a see-through one and a patterned sphere, so the warm-up has
    // several kinds of drawing to get ready. The material is made in place because Add reads its
    // name at once.
    Add("sphere", {0, -1, 5}, glm::vec3(1.0f), {1, 1, 1, 1}, [] {
        auto material = std::make_shared<Material>();
        material->name = "m_stripes";
        material->texture = "stripes";
        return material;
    }());
    GameObject* photo = world.CreateObject("CaptureCamera");
    photo->transform.localPosition = {0, 0, 2.5f};
    Camera* capture = photo->AddComponent<Camera>();
    capture->targetWidth = 120;
    capture->targetHeight = 68;
    // Both references are taken before any warm-up begins; everything below has to match them byte
    // for byte.
    const Picture before = Frame();
    const Picture unprepared = renderer->RenderCamera(world, *capture, 120, 68);

    renderer->PrepareCapture(*capture, 120, 68);
    for (int i = 0; i < 8; ++i) { // more frames than its pieces: the warm-up ends on its own
        SCOPED_TRACE(i);
        const Picture frame = Frame();
        ASSERT_EQ(frame.rgba, before.rgba) << "a warm-up step shows on the screen or moves its viewport";
    }
    EXPECT_EQ(renderer->RenderCamera(world, *capture, 120, 68).rgba, unprepared.rgba);

    renderer->PrepareCapture(*capture, 120, 68);
    Frame(); // a capture that comes before its warm-up is over builds the rest itself
    EXPECT_EQ(renderer->RenderCamera(world, *capture, 120, 68).rgba, unprepared.rgba);
    EXPECT_EQ(Frame().rgba, before.rgba);
}

// Splits a scene into warm-up steps: one for each distinct pattern, one for each character without
// outlines, and a last one with all the characters and their outlines. Here three patterns and two
// characters make 3 + 2 + 1 = 6 steps.
TEST(CapturePieces, EachPatternThenEachCharacterThenTheOutlinesOnce) {
    gles::SceneList view;
    // None comes twice, and apart, to show that equal patterns are gathered into one piece, which
    // is why the first expected piece holds two meshes.
    for (Pattern pattern : {Pattern::None, Pattern::Stripes, Pattern::None, Pattern::Sand}) {
        gles::MeshItem item;
        item.pattern = pattern;
        view.meshes.push_back(item);
    }
    view.skins.resize(2);
    view.lights.resize(1);
    struct Expected {
        size_t meshes;
        Pattern pattern;
        size_t skins;
        bool outlines;
    };
    const Expected pieces[] = {{2, Pattern::None, 0, false}, {1, Pattern::Stripes, 0, false}, {1, Pattern::Sand, 0, false},
                               {0, Pattern::None, 1, false}, {0, Pattern::None, 1, false},    {0, Pattern::None, 2, true}};
    for (size_t step = 0; step < std::size(pieces); ++step) {
        SCOPED_TRACE(step);
        const std::optional<gles::CapturePiece> piece = gles::CapturePieceAt(view, step);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->scene.meshes.size(), pieces[step].meshes);
        for (const gles::MeshItem& item : piece->scene.meshes) EXPECT_EQ(item.pattern, pieces[step].pattern);
        EXPECT_EQ(piece->scene.skins.size(), pieces[step].skins);
        // Lights go only with the pieces that hold characters; the mesh pieces carry none.
        EXPECT_EQ(piece->scene.lights.size(), pieces[step].skins ? 1u : 0u) << "a character is lit as in the photo";
        EXPECT_EQ(piece->outlines, pieces[step].outlines);
    }
    // Step 6 is one past the last piece. The empty result is how a caller learns that the warm-up
    // is over.
    EXPECT_FALSE(gles::CapturePieceAt(view, std::size(pieces)));
    EXPECT_FALSE(gles::CapturePieceAt(gles::SceneList{}, 0)) << "an empty view has no pieces, only its whole";
}

} // namespace
