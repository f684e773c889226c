/*
 * Builds one small tree per test and asks the hierarchy questions about it: sibling order,
 * activity inherited from ancestors, lookup by name, path and id, component searches, and what
 * becomes of handles when a branch is destroyed. One branch starts inactive, which lets the tests
 * show that lookups still reach inactive objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Marker : Component {
    ENGINE_COMPONENT(Marker)
};
// A second type for the typed searches to pass over.
struct OtherMarker : Component {
    ENGINE_COMPONENT(OtherMarker)
};

// Root
//   A (inactive)
//     A1
//   B
//     B1
class CoreHierarchy : public testing::Test {
protected:
    void SetUp() override { a->SetActive(false); }
    // Members are initialised in the order they are declared, so the world must come before the
    // objects and each parent before its children. Declaring A before B also gives them sibling
    // indices 0 and 1.
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* a = world.CreateObject("A", root);
    GameObject* a1 = world.CreateObject("A1", a);
    GameObject* b = world.CreateObject("B", root);
    GameObject* b1 = world.CreateObject("B1", b);
};

TEST_F(CoreHierarchy, ChildrenKeepSiblingOrderAndActiveInHierarchyFollowsAncestors) {
    ASSERT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->Child(0), a);
    EXPECT_EQ(root->Child(1), b);
    // An index past the last child gives null.
    EXPECT_EQ(root->Child(2), nullptr);
    EXPECT_EQ(b->SiblingIndex(), 1);
    EXPECT_EQ(a1->Parent(), a);

    EXPECT_TRUE(a1->ActiveSelf());
    // A1's own flag is still set; only its parent is off. The two answers differ on purpose, and
    // A1 comes back as soon as every ancestor is active.
    EXPECT_FALSE(a1->ActiveInHierarchy());
    EXPECT_TRUE(b1->ActiveInHierarchy());
    root->SetActive(false);
    EXPECT_FALSE(b1->ActiveInHierarchy());
    root->SetActive(true);
    a->SetActive(true);
    EXPECT_TRUE(a1->ActiveInHierarchy());

    a->SetParent(b);
    EXPECT_EQ(root->ChildCount(), 1);
    // A moved object goes behind the children already there: B1 stays at 0 and A becomes 1. A1
    // moves along with it, as its path shows.
    EXPECT_EQ(b->Child(1), a);
    EXPECT_EQ(a1->Path(), "Root/B/A/A1");
}

TEST_F(CoreHierarchy, FindsByNameAndPath) {
    EXPECT_EQ(root->FindChild("B"), b);
    EXPECT_EQ(root->FindChild("B1"), nullptr); // direct children only
    // This path starts below root, while world.Find takes one that begins with the root object's
    // own name. A is inactive here and is found all the same.
    EXPECT_EQ(root->FindPath("A/A1"), a1);
    EXPECT_EQ(world.Find("Root/B/B1"), b1);
    EXPECT_EQ(world.Find("Root/B/Nope"), nullptr);
    EXPECT_EQ(root->FindInDescendants("B1"), b1);
    EXPECT_EQ(world.FindById(b->Id()), b);
}

TEST_F(CoreHierarchy, ComponentsInDescendantsAreDepthFirstAndIncludeInactiveOnes) {
    // Added in the order B1, A1, B, so the result A1, B, B1 further down can only come from the
    // shape of the tree.
    auto* onB1 = b1->AddComponent<Marker>();
    auto* onA1 = a1->AddComponent<Marker>();
    auto* onB = b->AddComponent<Marker>();
    b->AddComponent<OtherMarker>();

    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onA1);
    EXPECT_EQ(b->GetComponentInChildren<Marker>(), onB); // the object itself comes first
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{onA1, onB, onB1}));
    // Asking for the base type matches every component: three Markers and one OtherMarker.
    EXPECT_EQ(root->GetComponentsInChildren<Component>().size(), 4u);
}

TEST_F(CoreHierarchy, HandlesEmptyWhenTheTargetIsDestroyed) {
    auto* marker = b1->AddComponent<Marker>();
    Handle<GameObject> object(b);
    Handle<GameObject> grandchild(b1);
    Handle<Marker> component(marker);
    EXPECT_EQ(component.Get(), marker);

    // Only B is named, but B1 and its marker go with it, so all three handles must be empty at
    // once, before another frame runs.
    world.DestroyImmediate(b);
    EXPECT_FALSE(object);
    EXPECT_FALSE(grandchild);
    EXPECT_FALSE(component);
    EXPECT_EQ(world.Find("Root/B"), nullptr);
    EXPECT_EQ(root->ChildCount(), 1);
    world.Frame(1 / 60.f); // frees it; the handles stay empty
    EXPECT_FALSE(object.IsAlive());
    // A handle that lost its target compares equal to one that never had any.
    EXPECT_TRUE(object == Handle<GameObject>());
}

} // namespace
