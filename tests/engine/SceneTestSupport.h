/*
 * Gives tests two components that between them reflect plain values, references to objects and
 * components, and assets. Each notes in Awake what it held at that moment and adds a line to one
 * shared log, which SetUp empties before a test starts. The fixture builds folder, component
 * types, database and world in that order, and takes the world down first and the folder last.
 */
#pragma once
// Test-only component and asset types, and a fixture with a temporary content folder, shared by
// the scene and clone tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetDB.h"
#include "engine/assets/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine::scene_test {

// The kind string is also the name of the folder below data/ in which the fixture puts the colour
// files.
struct TestColor {
    static constexpr std::string_view kAssetKind = "TestColor";
    glm::vec3 rgb{0.0f};

    static std::shared_ptr<TestColor> FromJson(const nlohmann::json& json, const AssetSource& source) {
        auto color = std::make_shared<TestColor>();
        color->rgb = json_read::Vec3(json, source, "rgb", color->rgb);
        return color;
    }
};

// Awake calls as "path:Type", in the order they ran.
inline std::vector<std::string>& AwakeLog() {
    // A static inside an inline function is one object for the whole program, so test files that
    // include this header share the log.
    static std::vector<std::string> log;
    return log;
}

class SceneMover : public Component {
public:
    ENGINE_COMPONENT(SceneMover)

    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{0.0f};
    std::vector<std::string> tags;
    std::vector<int> steps;
    std::vector<float> weights;
    // Starts at -1 and not at count's default of 0, so a component that never woke can be told
    // from one that woke with the default.
    int countAtAwake = -1;

    // The strings are the keys used in scene files. countAtAwake is left out, because it is a
    // record of the run and not content.
    void Reflect(FieldVisitor& v) override {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("size", size);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("tags", tags);
        v.Field("steps", steps);
        v.Field("weights", weights);
    }
    void Awake() override {
        countAtAwake = count;
        AwakeLog().push_back(gameObject()->Path() + ":SceneMover");
    }
};

// The reference side of the pair: single handles and lists of them, to objects and to components,
// and the same for assets.
class SceneLinker : public Component {
public:
    ENGINE_COMPONENT(SceneLinker)

    Handle<GameObject> target;
    Handle<SceneMover> mover;
    std::vector<Handle<GameObject>> list;
    std::vector<Handle<SceneMover>> movers;
    AssetRef<TestColor> color;
    std::vector<AssetRef<TestColor>> palette;
    // Null before Awake, and also after it if the target was empty.
    GameObject* targetAtAwake = nullptr;

    void Reflect(FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("mover", mover);
        v.Field("list", list);
        v.Field("movers", movers);
        v.Field("color", color);
        v.Field("palette", palette);
    }
    void Awake() override {
        targetAtAwake = target.Get();
        AwakeLog().push_back(gameObject()->Path() + ":SceneLinker");
    }
};

// An empty handle becomes nullptr and keeps its position, so the result can be compared entry by
// entry with the list in the file.
template <class T>
std::vector<T*> Targets(const std::vector<Handle<T>>& handles) {
    std::vector<T*> out;
    for (const auto& h : handles) out.push_back(h.Get());
    return out;
}

// A temporary content folder (with the colours "red" and "blue"), its asset database and a world.
class ContentFixture : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/runway-scene-XXXXXX";
        // mkdtemp writes the final name over the X's, so the pattern must be a writable array and
        // not a string literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        WriteContent("data/TestColor/red.json", R"({"rgb": [1, 0, 0]})");
        WriteContent("data/TestColor/blue.json", R"({"rgb": [0, 0, 1]})");
        // Types are registered before anything is loaded, since a scene names its components by
        // type.
        ComponentRegistry::Register<SceneMover>();
        ComponentRegistry::Register<SceneLinker>();
        AwakeLog().clear();
        db_ = std::make_unique<AssetDB>(dir_);
        world_ = std::make_unique<World>();
    }

    void TearDown() override {
        // The world goes before the database because its components hold asset references.
        world_.reset();
        db_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Creates missing folders and replaces a file that is already there. The temporary stream
    // closes at the end of its statement, so the text is on disk before the caller's next line.
    void WriteContent(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    World& world() { return *world_; }

    std::filesystem::path dir_;
    std::unique_ptr<AssetDB> db_;
    std::unique_ptr<World> world_;
};

} // namespace engine::scene_test
