/*
 * Clones object trees with Instantiate and compares each copy with its source. The fixture builds
 * one tree, Rig, whose linker refers to objects inside and outside it; the tests then check that
 * inner references move to the copy, outer ones stay, and the source is left as it was. Prefab
 * templates go through the same call. The shared AwakeLog shows what woke and in which order, so
 * it has to be emptied after the fixture has built its own objects.
 */
#include "engine/scene/Instantiate.h"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/Prefabs.h"
#include "tests/engine/SceneTestSupport.h"

namespace engine::scene_test {
namespace {

using testing::ElementsAre;

// Turns a component's fields into JSON so that two components can be compared in one step,
// whatever kinds of field they have. A reference to an object is written as its path.
nlohmann::json FieldsOf(Component& component) {
    return JsonFieldWriter::Write(component, [](GameObject& o) { return nlohmann::json(o.Path()); });
}

// Rig: a SceneLinker pointing into its own subtree (at the second of two children that share a name)
// and out of it; Arm#2 carries every value kind; Hidden is inactive with a disabled SceneMover.
class CloneTest : public ContentFixture {
protected:
    void SetUp() override {
        // The base fixture comes first because world() is used from the next line on.
        ContentFixture::SetUp();
        outside = world().CreateObject("Outside");
        outsideMover = outside->AddComponent<SceneMover>();
        rig = world().CreateObject("Rig");
        rig->transform.localPosition = {1, 2, 3};
        rig->transform.SetLocalEulerAngles({0, 45, 0});
        rig->transform.localScale = glm::vec3(0.5f);
        armA = world().CreateObject("Arm", rig);
        // Has the same name as its sibling, so a clone that matched objects by name or path would
        // land on armA; only a match by position in the tree gets this right.
        armB = world().CreateObject("Arm", rig);
        armB->transform.localPosition = {0, 1, 0};
        armMover = armB->AddComponent<SceneMover>();
        armMover->flag = true;
        armMover->count = 42;
        // Infinity has no JSON number, so a clone that passed through plain JSON text could lose
        // it.
        armMover->speed = std::numeric_limits<float>::infinity();
        armMover->label = "arm";
        armMover->size = {1, 2};
        armMover->offset = {3, 4, 5};
        armMover->tint = {0.1f, 0.2f, 0.3f, 0.4f};
        armMover->tags = {"x", "y"};
        armMover->steps = {7, 8};
        armMover->weights = {0.25f, -std::numeric_limits<float>::infinity()};
        GameObject* hidden = world().CreateObject("Hidden", rig);
        // Added while Hidden is still active, and only then are the component disabled and the
        // object deactivated. Both flags have to be carried over separately.
        hidden->AddComponent<SceneMover>()->SetEnabled(false);
        hidden->SetActive(false);
        link = rig->AddComponent<SceneLinker>();
        link->target = armB;
        link->mover = armMover;
        // One entry for each way a reference can go: the cloned root itself, a child, an object
        // outside the tree, and an empty one that must keep its place.
        link->list = {rig, armA, outside, nullptr};
        link->movers = {armMover, outsideMover};
        link->color = AssetRef<TestColor>("red");
        link->palette = {AssetRef<TestColor>("blue")};
        // Adding components to active objects woke them and filled the log; without this the tests
        // would find the fixture's entries ahead of the clone's.
        AwakeLog().clear();
    }

    GameObject* outside = nullptr;
    SceneMover* outsideMover = nullptr;
    GameObject* rig = nullptr;
    GameObject* armA = nullptr;
    GameObject* armB = nullptr;
    SceneMover* armMover = nullptr;
    SceneLinker* link = nullptr;
};

TEST_F(CloneTest, CopiesComponentsAndFieldsAndRemapsInternalReferences) {
    GameObject* parent = world().CreateObject("Parent");
    parent->transform.localPosition = {10, 0, 0};
    GameObject* copy = Instantiate(rig, parent);

    ASSERT_NE(copy, rig);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->name, "Rig");
    // The local pose is kept, not the world pose: under a parent at x = 10 the copy stands at x =
    // 11 while the rig stands at 1.
    EXPECT_EQ(copy->transform.localPosition, rig->transform.localPosition);
    EXPECT_EQ(copy->transform.localRotation, rig->transform.localRotation);
    EXPECT_EQ(copy->transform.localScale, rig->transform.localScale);
    ASSERT_EQ(copy->ChildCount(), 3);
    GameObject* copyArmA = copy->Child(0);
    GameObject* copyArmB = copy->Child(1);
    GameObject* copyHidden = copy->Child(2);
    EXPECT_EQ(copyArmB->transform.localPosition, glm::vec3(0, 1, 0));

    SceneMover* copyMover = copyArmB->GetComponent<SceneMover>();
    ASSERT_NE(copyMover, nullptr);
    ASSERT_NE(copyMover, armMover);
    EXPECT_EQ(FieldsOf(*copyMover), FieldsOf(*armMover));
    EXPECT_EQ(copyMover->speed, std::numeric_limits<float>::infinity());
    EXPECT_EQ(copyMover->tags, armMover->tags);
    // The mover belongs to the second Arm alone; finding one here would mean the two children were
    // mixed up.
    EXPECT_EQ(copyArmA->GetComponent<SceneMover>(), nullptr);
    EXPECT_FALSE(copyHidden->ActiveSelf());
    EXPECT_FALSE(copyHidden->GetComponent<SceneMover>()->IsEnabled());

    const SceneLinker& copyLink = *copy->GetComponent<SceneLinker>();
    EXPECT_EQ(copyLink.target.Get(), copyArmB);
    EXPECT_EQ(copyLink.mover.Get(), copyMover);
    // References into the tree now lead to the copy, the one to outside is shared with the
    // original, and the null stays null in fourth place.
    EXPECT_THAT(Targets(copyLink.list), ElementsAre(copy, copyArmA, outside, nullptr));
    EXPECT_THAT(Targets(copyLink.movers), ElementsAre(copyMover, outsideMover));
    EXPECT_EQ(copyLink.color.Get(), link->color.Get());
    EXPECT_EQ(copyLink.palette[0].Name(), "blue");

    // Woken parent first, with its fields already set; the inactive child sleeps.
    EXPECT_THAT(AwakeLog(), ElementsAre("Parent/Rig:SceneLinker", "Parent/Rig/Arm:SceneMover"));
    // The linker recorded its target during Awake, so this shows that references were already
    // remapped by then, not patched up afterwards.
    EXPECT_EQ(copyLink.targetAtAwake, copyArmB);
    EXPECT_EQ(copyMover->countAtAwake, 42);

    // Destroying the copy must not reach the original through a reference that was left pointing
    // back at it.
    world().DestroyImmediate(copy);
    EXPECT_FALSE(rig->IsDestroyed());
    EXPECT_EQ(link->target.Get(), armB);
    EXPECT_THAT(Targets(link->list), ElementsAre(rig, armA, outside, nullptr));
    EXPECT_EQ(armMover->count, 42);
}

// The new parent is itself part of what is being copied. The copy's own first Arm must have no
// children: had the copy been attached before the walk over the tree was done, it would turn up
// inside itself.
TEST_F(CloneTest, CloneIntoItsOwnSubtreeCopiesTheTreeAsItWas) {
    GameObject* copy = Instantiate(rig, armA);
    EXPECT_EQ(copy->Parent(), armA);
    EXPECT_EQ(rig->ChildCount(), 3);
    EXPECT_EQ(armA->ChildCount(), 1);
    ASSERT_EQ(copy->ChildCount(), 3);
    EXPECT_EQ(copy->Child(0)->ChildCount(), 0);
    EXPECT_EQ(copy->GetComponent<SceneLinker>()->target.Get(), copy->Child(1));
}

TEST_F(CloneTest, CloningAPrefabTemplateTwiceGivesIndependentLiveCopies) {
    WriteContent("prefabs/props/Box.json", R"({
      "name": "Box", "position": [1, 0, 0],
      "components": [{"type": "SceneLinker", "target": "Lid"}],
      "children": [{"name": "Lid", "components": [{"type": "SceneMover", "count": 1}]}]
    })");
    GameObject* box = Prefabs::Get("props/Box");
    GameObject* parent = world().CreateObject("Parent");
    // With the parent at x = 10 and the box at a local x of 1, the first copy ends up at 11.
    // keepWorldPose leaves the second at 1, which means a local x of -9.
    parent->transform.localPosition = {10, 0, 0};

    GameObject* first = Instantiate(box, parent);
    GameObject* second = Instantiate(box, parent, /*keepWorldPose=*/true);

    EXPECT_EQ(first->transform.Position(), glm::vec3(11, 0, 0));
    EXPECT_EQ(second->transform.Position(), glm::vec3(1, 0, 0));
    for (GameObject* copy : {first, second}) {
        EXPECT_TRUE(copy->ActiveInHierarchy());
        EXPECT_EQ(copy->GetComponent<SceneLinker>()->target.Get(), copy->FindChild("Lid"));
    }
    SceneMover* firstLid = first->FindChild("Lid")->GetComponent<SceneMover>();
    firstLid->count = 5;
    EXPECT_EQ(second->FindChild("Lid")->GetComponent<SceneMover>()->count, 1);
    // The template must keep its count of 1 after the first copy was set to 5, or later clones
    // would inherit the change.
    EXPECT_EQ(box->FindChild("Lid")->GetComponent<SceneMover>()->count, 1);
    EXPECT_EQ(box->GetComponent<SceneLinker>()->target.Get(), box->FindChild("Lid"));
    // Two entries per copy and none for the template: loading a prefab wakes nothing, only its
    // clones wake.
    EXPECT_THAT(AwakeLog(), ElementsAre("Parent/Box:SceneLinker", "Parent/Box/Lid:SceneMover", "Parent/Box:SceneLinker",
                                        "Parent/Box/Lid:SceneMover"));

    world().DestroyImmediate(first);
    EXPECT_FALSE(second->IsDestroyed());
    // The same pointer comes back, so the template is kept between calls and is not lost with one
    // of its clones.
    EXPECT_EQ(Prefabs::Get("props/Box"), box);
    EXPECT_EQ(Instantiate(box, nullptr)->FindChild("Lid")->GetComponent<SceneMover>()->count, 1);
}

} // namespace
} // namespace engine::scene_test
