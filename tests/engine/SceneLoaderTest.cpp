/*
 * Checks how scene and prefab JSON becomes live objects, and how broken JSON is reported. The
 * fixture writes two prefabs and a main scene into the temporary content folder. Four tests load
 * that same scene and look at it from different sides: hierarchy and poses, field values,
 * references, and the order of Awake. The last test writes one bad scene after another under a
 * single name and expects a ContentError that tells the file, the entry in it and the rule it
 * broke. The content must be on disk before Load is called.
 */
#include "engine/scene/SceneLoader.h"

#include <gmock/gmock.h>

#include "engine/scene/Prefabs.h"
#include "tests/engine/SceneTestSupport.h"

namespace engine::scene_test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Box: a SceneLinker whose references point inside the prefab. Shelf: a prefab holding a Box instance.
constexpr const char* kBox = R"({
  "name": "Box", "position": [0, 0.5, 0],
  "components": [{"type": "SceneLinker", "target": "Lid", "mover": "Lid", "list": [".", {"rel": "Lid"}]}],
  "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "SceneMover", "count": 1}]}]
})";
// Paths in a prefab start below its own root, so "Top/Lid" reaches through the nested Box instance
// called Top to the Lid that Box brings with it.
constexpr const char* kShelf = R"({
  "name": "Shelf",
  "components": [{"type": "SceneLinker", "target": "Top/Lid"}],
  "children": [{"prefab": "props/Box", "name": "Top", "position": [0, 2, 0]}]
})";
// Director comes first and refers forward; Stage refers back.
constexpr const char* kMain = R"({"objects": [
  {"name": "Director", "components": [{"type": "SceneLinker",
      "target": "Stage/Player", "mover": "Stage/Player",
      "list": ["Stage", "Stage/Player", null, {"prefab": "props/Box"}],
      "movers": ["Stage/Player", "Stage/Box1/Lid"],
      "color": "red", "palette": ["blue", "red"]}]},
  {"name": "Stage", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
   "components": [{"type": "SceneLinker", "target": "Director", "enabled": false}],
   "children": [
     {"name": "Player", "components": [{"type": "SceneMover", "flag": true, "count": -7, "speed": 2.5,
        "label": "hero", "size": [1, 2], "offset": [4, 5, 6], "tint": [0.1, 0.2, 0.3, 0.4],
        "tags": ["a", "b"], "steps": [3, 1], "weights": [0.5, -1]}]},
     {"name": "Hidden", "active": false, "components": [{"type": "SceneMover"}],
      "children": [{"name": "Deep", "components": [{"type": "SceneMover"}]}]},
     {"prefab": "props/Box", "name": "Box1", "position": [5, 0, 0],
      "components": [{"type": "SceneMover", "count": 9}],
      "children": [{"name": "Extra"}],
      "overrides": {"Lid": {"active": false, "components": {"SceneMover": {"count": 3}}}}},
     {"prefab": "props/Shelf"}
   ]}
]})";

// Adds the shared content to the base fixture and gives the tests lookups by path that report a
// miss with the path they were asked for.
class SceneLoaderTest : public ContentFixture {
protected:
    // The base SetUp has to run first, because it creates the folder WriteContent writes to. The
    // prefabs and the scene land there after the asset database has been made, so loading must
    // find files that were added later.
    void SetUp() override {
        ContentFixture::SetUp();
        // The path below prefabs/, without the extension, is the name that scenes use: this file
        // is "props/Box". A scene's name works the same way below scenes/, so Load("main") reads
        // scenes/main.json.
        WriteContent("prefabs/props/Box.json", kBox);
        WriteContent("prefabs/props/Shelf.json", kShelf);
        WriteContent("scenes/main.json", kMain);
    }

    // The result holds the roots of the scene file, Director and Stage. The holder of the prefab
    // templates is a root of the world too, but it does not count among these two.
    std::vector<GameObject*> LoadMain() {
        std::vector<GameObject*> roots = SceneLoader::Load("main");
        EXPECT_EQ(roots.size(), 2u);
        return roots;
    }
    // A miss is recorded as a failure without ending the test, and null is handed on. Code that
    // goes on to use the object in a loop should assert on it, as the table test below does.
    GameObject* Find(std::string_view path) {
        GameObject* found = world().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    // Finds the object first and then its component of type T, so one path serves several
    // components: "Stage/Box1" has a SceneLinker from the prefab and a SceneMover added by the
    // instance. If the object is missing, the component lookup is skipped and null comes back.
    template <class T>
    T* Get(std::string_view path) {
        GameObject* object = Find(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return component;
    }
};

// Compares the loaded tree with a table, then checks rotation, scale and enabled flags on single
// objects, and last the state of a prefab template.
TEST_F(SceneLoaderTest, BuildsHierarchyWithNamesActiveFlagsAndPoses) {
    std::vector<GameObject*> roots = LoadMain();
    EXPECT_EQ(roots[0]->name, "Director");
    EXPECT_EQ(roots[1]->name, "Stage");

    // What one object should look like. The two flags differ for "Stage/Hidden/Deep": its own flag
    // is true, but its parent Hidden is inactive, so it is not active in the hierarchy.
    struct Expect {
        const char* path;
        std::vector<std::string> children;
        bool activeSelf;
        bool activeInHierarchy;
        glm::vec3 localPosition;
    };
    // An instance's own values win over the prefab's: Box stands at (0, 0.5, 0) in its file, but
    // Box1 is at (5, 0, 0) and Top at (0, 2, 0). Shelf gives no name in the scene and keeps the
    // one from its prefab. Box1's extra child comes after the prefab's Lid, and its override turns
    // off that Lid while the one under Shelf/Top stays on.
    const std::vector<Expect> table = {
        {"Stage", {"Player", "Hidden", "Box1", "Shelf"}, true, true, {1, 2, 3}},
        {"Stage/Player", {}, true, true, {0, 0, 0}},
        {"Stage/Hidden", {"Deep"}, false, false, {0, 0, 0}},
        {"Stage/Hidden/Deep", {}, true, false, {0, 0, 0}},
        {"Stage/Box1", {"Lid", "Extra"}, true, true, {5, 0, 0}},
        {"Stage/Box1/Lid", {}, false, false, {0, 1, 0}},
        {"Stage/Shelf", {"Top"}, true, true, {0, 0, 0}},
        {"Stage/Shelf/Top", {"Lid"}, true, true, {0, 2, 0}},
        {"Stage/Shelf/Top/Lid", {}, true, true, {0, 1, 0}},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.path);
        GameObject* object = Find(e.path);
        // Asserted rather than expected, since the checks below dereference the object.
        ASSERT_NE(object, nullptr);
        std::vector<std::string> children;
        for (auto& child : object->Children()) children.push_back(child->name);
        // Compares names in order, so children must keep the order of the file, with the prefab's
        // own children ahead of those the instance adds.
        EXPECT_EQ(children, e.children);
        EXPECT_EQ(object->ActiveSelf(), e.activeSelf);
        EXPECT_EQ(object->ActiveInHierarchy(), e.activeInHierarchy);
        EXPECT_EQ(object->transform.localPosition, e.localPosition);
    }

    const Transform& stage = Find("Stage")->transform;
    // Angles are read back through a conversion and may carry rounding, hence the tolerance.
    // Position and scale are plain stored values and are compared exactly.
    const glm::vec3 euler = stage.LocalEulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-4f);
    EXPECT_NEAR(euler.y, 90.0f, 1e-4f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-4f);
    EXPECT_EQ(stage.localScale, glm::vec3(2.0f));
    // Stage says "enabled": false in the file. Director leaves the key out and so must come out
    // enabled.
    EXPECT_FALSE(Get<SceneLinker>("Stage")->IsEnabled());
    EXPECT_TRUE(Get<SceneLinker>("Director")->IsEnabled());

    // Templates are real objects under the inactive holder, themselves active.
    GameObject* box = Prefabs::Get("props/Box");
    EXPECT_EQ(box->Parent(), world().Find(Prefabs::kHolderName));
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_FALSE(box->ActiveInHierarchy());
    // Asking again gives the same template object, not a fresh copy.
    EXPECT_EQ(Prefabs::Get("props/Box"), box);
}

// Player in the main scene names each field that SceneMover reflects, so one object covers
// booleans, integers, floats, strings, vectors of two to four numbers and the three kinds of list.
// The values differ from the defaults, so a field that was skipped would show.
TEST_F(SceneLoaderTest, SetsEveryValueKind) {
    LoadMain();
    const SceneMover& m = *Get<SceneMover>("Stage/Player");
    EXPECT_TRUE(m.flag);
    EXPECT_EQ(m.count, -7);
    EXPECT_EQ(m.speed, 2.5f);
    EXPECT_EQ(m.label, "hero");
    EXPECT_EQ(m.size, glm::vec2(1, 2));
    EXPECT_EQ(m.offset, glm::vec3(4, 5, 6));
    // Exact comparison works as long as a JSON number such as 0.1 becomes the same nearest float
    // that the literal 0.1f gives.
    EXPECT_EQ(m.tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_THAT(m.tags, ElementsAre("a", "b"));
    EXPECT_THAT(m.steps, ElementsAre(3, 1));
    EXPECT_THAT(m.weights, ElementsAre(0.5f, -1.0f));
    // Fields a file does not name keep their defaults.
    const SceneMover& plain = *Get<SceneMover>("Stage/Hidden");
    EXPECT_FALSE(plain.flag);
    EXPECT_EQ(plain.label, "");
}

// Director stands before Stage in the file, so its paths can be resolved only after the later
// objects exist. Stage refers back to Director, which covers the other direction.
TEST_F(SceneLoaderTest, ResolvesReferencesAnywhereInTheFile) {
    LoadMain();
    GameObject* player = Find("Stage/Player");
    const SceneLinker& director = *Get<SceneLinker>("Director");
    EXPECT_EQ(director.target.Get(), player);
    EXPECT_EQ(director.mover.Get(), player->GetComponent<SceneMover>());
    // The null entry keeps its place as an empty handle, so the entries after it do not shift. The
    // {"prefab": ...} entry yields the template itself and makes no new instance.
    EXPECT_THAT(Targets(director.list), ElementsAre(Find("Stage"), player, nullptr, Prefabs::Get("props/Box")));
    // The path names an object, and the field's type decides which of its components is taken. An
    // inactive object such as Box1's Lid can still be a target.
    EXPECT_THAT(Targets(director.movers), ElementsAre(player->GetComponent<SceneMover>(), Get<SceneMover>("Stage/Box1/Lid")));
    EXPECT_EQ(Get<SceneLinker>("Stage")->target.Get(), Find("Director"));

    // Asserted because the next line reads through the reference.
    ASSERT_TRUE(director.color);
    EXPECT_EQ(director.color->rgb, glm::vec3(1, 0, 0));
    ASSERT_EQ(director.palette.size(), 2u);
    EXPECT_EQ(director.palette[0].Name(), "blue");
    EXPECT_EQ(director.palette[0]->rgb, glm::vec3(0, 0, 1));
    // "red" is named in two fields, and both must share one loaded asset rather than hold equal
    // copies.
    EXPECT_EQ(director.palette[1].Get(), director.color.Get());

    // References inside a prefab point into each instance, nested instances included.
    const SceneLinker& box1 = *Get<SceneLinker>("Stage/Box1");
    EXPECT_EQ(box1.target.Get(), Find("Stage/Box1/Lid"));
    EXPECT_EQ(box1.mover.Get(), Get<SceneMover>("Stage/Box1/Lid"));
    // In Box, "." stands for the prefab's root and {"rel": "Lid"} for a path below it. In an
    // instance they become Box1 and Box1's Lid, not the template's objects.
    EXPECT_THAT(Targets(box1.list), ElementsAre(Find("Stage/Box1"), Find("Stage/Box1/Lid")));
    EXPECT_EQ(Get<SceneLinker>("Stage/Shelf")->target.Get(), Find("Stage/Shelf/Top/Lid"));
    // Shelf says "Top/Lid" and the nested Box says "Lid". Both paths start at their own prefab's
    // root and meet at the same object.
    EXPECT_EQ(Get<SceneLinker>("Stage/Shelf/Top")->target.Get(), Find("Stage/Shelf/Top/Lid"));

    // Instance additions and overrides change the instance only.
    EXPECT_EQ(Get<SceneMover>("Stage/Box1")->count, 9);
    EXPECT_EQ(Get<SceneMover>("Stage/Box1/Lid")->count, 3);
    EXPECT_EQ(Get<SceneMover>("Stage/Shelf/Top/Lid")->count, 1);
    // The template is looked at after Box1 was built with its override, so a count of 3 here would
    // mean that the override had leaked out of the instance.
    EXPECT_EQ(Prefabs::Get("props/Box")->FindChild("Lid")->GetComponent<SceneMover>()->count, 1);
    EXPECT_TRUE(Prefabs::Get("props/Box")->FindChild("Lid")->ActiveSelf());
}

// Expects each parent before its children, siblings in file order, and on one object the prefab's
// components before those the instance adds: Box1's SceneLinker, then its SceneMover. Box1's Lid
// is missing from the list because the override made it inactive, and Hidden takes Deep with it.
TEST_F(SceneLoaderTest, AwakeRunsParentFirstOnceEveryFieldIsSet) {
    LoadMain();
    // Inactive objects and the templates stay asleep; a disabled component still wakes.
    EXPECT_THAT(AwakeLog(), ElementsAre("Director:SceneLinker", "Stage:SceneLinker", "Stage/Player:SceneMover",
                                        "Stage/Box1:SceneLinker", "Stage/Box1:SceneMover", "Stage/Shelf:SceneLinker",
                                        "Stage/Shelf/Top:SceneLinker", "Stage/Shelf/Top/Lid:SceneMover"));
    // The component copied its target inside Awake. Director wakes first, two steps ahead of
    // Player, so the forward reference must already be resolved by then.
    EXPECT_EQ(Get<SceneLinker>("Director")->targetAtAwake, Find("Stage/Player"));
    EXPECT_EQ(Get<SceneLinker>("Stage/Box1")->targetAtAwake, Find("Stage/Box1/Lid"));
    EXPECT_EQ(Get<SceneMover>("Stage/Box1")->countAtAwake, 9);
}

// One broken scene and the error it must raise. The file and the entry have to match in full, the
// rule only in part.
struct ErrorCase {
    std::string scene; // empty: no file
    std::string file;
    // Where the fault lies: "(file)" for the file as a whole, an index such as "A/children[0]" for
    // a node that has no usable name, otherwise the object's path. A component adds its type and
    // field, as in "A: SceneMover.count".
    std::string entry;
    std::string rule; // a part of it
};

TEST_F(SceneLoaderTest, BrokenContentNamesFileEntryAndRuleAndLeavesNothingBehind) {
    // Broken fails on its own content. A scene that uses it reports the error at the instance, and
    // the rule carries the prefab's own file, entry and rule in one string.
    WriteContent("prefabs/props/Broken.json", R"({"name": "Broken", "components": [{"type": "SceneMover", "count": "many"}]})");
    // Loop holds an instance of itself, which would nest without end if the loader did not stop it
    // with an error.
    WriteContent("prefabs/props/Loop.json", R"({"name": "Loop", "children": [{"prefab": "props/Loop"}]})");
    auto scene = [](const std::string& node) { return R"({"objects": [)" + node + "]}"; };
    // An unfinished node that stops right after "type":. A row appends the type name, the fields
    // and the closing "}]}", so the text it shows is the part that matters.
    const std::string a = R"({"name": "A", "components": [{"type": )";
    const std::string bad = "scenes/bad.json";
    // The rows go from the outside in: the file, the nodes, component types and fields, references
    // and assets, prefabs, and last the overrides. An instance without a name is reported by its
    // index, objects[0], and one with a name by that name.
    const std::vector<ErrorCase> table = {
        {"", bad, "(file)", "cannot be opened"},
        {R"({"objects": [)", bad, "(file)", "is not valid JSON"},
        {R"({"things": []})", bad, "(file)", R"(expected {"objects")"},
        {R"({"objects": [{"components": []}]})", bad, "objects[0]", R"(needs a "name")"},
        {R"({"objects": [{"name": "A", "children": [{"name": 3}]}]})", bad, "A/children[0]", R"("name" must be)"},
        {R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})", bad, "A: postion", "unknown key"},
        {R"({"objects": [{"name": "A", "scale": [1, 1]}]})", bad, "A: scale", "expected an array of 3 numbers"},
        {scene(a + R"("Nope"}]})"), bad, "A: Nope", "unknown component type"},
        {scene(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "SceneMover", "sped": 1}]}]})"), bad,
         "A/B: SceneMover.sped", "unknown field"},
        {scene(a + R"("SceneMover", "enabled": true, "zzz": 1}]})"), bad, "A: SceneMover.zzz", "unknown field"},
        {scene(a + R"("SceneMover", "speed": "fast"}]})"), bad, "A: SceneMover.speed", "expected a number"},
        {scene(a + R"("SceneMover", "count": 1.5}]})"), bad, "A: SceneMover.count", "expected an integer"},
        {scene(a + R"("SceneMover", "flag": 1}]})"), bad, "A: SceneMover.flag", "expected true or false"},
        {scene(a + R"("SceneMover", "offset": [1, 2]}]})"), bad, "A: SceneMover.offset", "expected an array of 3 numbers"},
        {scene(a + R"("SceneMover", "tags": ["x", 2]}]})"), bad, "A: SceneMover.tags", "expected an array of strings"},
        {scene(a + R"("SceneMover", "enabled": "no"}]})"), bad, "A: SceneMover.enabled", "expected true or false"},
        {scene(a + R"("SceneLinker", "target": "A/Nobody"}]})"), bad, "A: SceneLinker.target", "no object at 'A/Nobody'"},
        {scene(a + R"("SceneLinker", "target": 4}]})"), bad, "A: SceneLinker.target", "expected an object path"},
        {scene(a + R"("SceneLinker", "target": {"rel": "."}}]})"), bad, "A: SceneLinker.target", R"("rel" paths belong)"},
        {scene(a + R"("SceneLinker", "mover": "A"}]})"), bad, "A: SceneLinker.mover", "'A' has no SceneMover"},
        {scene(R"({"name": "A", "components": [{"type": "SceneLinker", "movers": ["A/M", "A"]}],
                   "children": [{"name": "M", "components": [{"type": "SceneMover"}]}]})"),
         bad, "A: SceneLinker.movers[1]", "'A' has no SceneMover"},
        {scene(a + R"("SceneLinker", "color": "green"}]})"), bad, "A: SceneLinker.color", "no TestColor asset of that name"},
        {scene(a + R"("SceneLinker", "palette": ["red", "green"]}]})"), bad, "A: SceneLinker.palette", "no TestColor asset"},
        {scene(a + R"("SceneLinker", "list": [{"prefab": "props/Nope"}]}]})"), bad, "A: SceneLinker.list[0]",
         "prefab 'props/Nope': prefabs/props/Nope.json"},
        {scene(R"({"prefab": "props/Nope", "name": "X"})"), bad, "X", "prefabs/props/Nope.json: (file): cannot be opened"},
        {scene(R"({"prefab": "props/Broken"})"), bad, "objects[0]",
         "prefabs/props/Broken.json: Broken: SceneMover.count: expected an integer"},
        {scene(R"({"prefab": "props/Loop"})"), bad, "objects[0]", "holds an instance of itself"},
        {scene(R"({"prefab": "../scenes/bad"})"), bad, "objects[0]", "is not a prefab name"},
        {scene(R"({"prefab": "props/Box", "name": "B", "overrides": {"Nobody": {"active": false}}})"), bad, "B: overrides.Nobody",
         "no object at that path"},
        {scene(R"({"prefab": "props/Box", "name": "B",)"
               R"( "overrides": {"Lid": {"components": {"SceneLinker": {}}}}})"),
         bad, "B/Lid: SceneLinker", "no component of that type"},
        {scene(R"({"prefab": "props/Box", "name": "B",)"
               R"( "overrides": {"Lid": {"components": {"SceneMover": {"cnt": 2}}}}})"),
         bad, "B/Lid: SceneMover.cnt", "unknown field"},
        // Only a component of a node's list names its type.
        {scene(R"({"prefab": "props/Box", "name": "B",)"
               R"( "overrides": {"Lid": {"components": {"SceneMover": {"type": "SceneMover"}}}}})"),
         bad, "B/Lid: SceneMover.type", "unknown field"},
    };
    for (const ErrorCase& c : table) {
        SCOPED_TRACE(c.scene);
        // The rows share one file name. A row with an empty scene writes nothing, so a file left
        // by an earlier run of the loop would be loaded in its place.
        std::filesystem::remove(dir_ / "scenes/bad.json");
        if (!c.scene.empty()) WriteContent("scenes/bad.json", c.scene);
        // Only ContentError is caught. An exception of another type leaves the loop and fails the
        // test, and the remaining rows do not run.
        try {
            SceneLoader::Load("bad");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.Entry(), c.entry);
            EXPECT_THAT(e.Rule(), HasSubstr(c.rule));
            // The full message joins the parts in order, for example "scenes/bad.json: A: scale: "
            // followed by the rule.
            EXPECT_THAT(e.what(), HasSubstr(c.file + ": " + c.entry + ": "));
        }
        // The holder may stay, as prefabs read on the way are kept under it. Another root would be
        // an object left over from the failed scene.
        for (auto& root : world().Roots()) EXPECT_EQ(root->name, Prefabs::kHolderName);
        // The log is not cleared between rows, so a single stray Awake fails its own row and the
        // ones after it.
        EXPECT_THAT(AwakeLog(), ElementsAre());
    }
}

} // namespace
} // namespace engine::scene_test
