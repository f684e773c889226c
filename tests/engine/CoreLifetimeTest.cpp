#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

// Starts a tween on another object, a timed call and a routine, each reaching back into this
// component's members, as the game's managers do.
class Worker : public Component {
public:
    explicit Worker(int* ran) : ran_(ran) {}
    void StartWork(GameObject* moved) {
        Tweens::MoveLocal(*this, moved, {10, 0, 0}, 1.0f)->OnUpdate([this] { ++*ran_; }).OnComplete([this] { ++*ran_; });
        Invoke("later", 0.5f, [this] { ++*ran_; });
        StartRoutine("loop", [this]() -> Routine {
            for (;;) {
                co_await WaitFrame{};
                ++*ran_;
            }
        });
    }

private:
    int* ran_;
};

TEST(CoreLifetime, DestroyingTheOwnerEndsItsTweensTimedCallsAndRoutinesWhileTheirTargetLives) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "destroyed at once" : "destroyed at the end of the frame");
        World world;
        GameObject* moved = world.CreateObject("Moved");
        GameObject* owner = world.CreateObject("Owner");
        int ran = 0;
        owner->AddComponent<Worker>(&ran)->StartWork(moved);
        world.Frame(kFrame);
        ASSERT_GT(ran, 0);
        if (immediate) world.DestroyImmediate(owner);
        else world.Destroy(owner);
        const int before = ran;
        for (int i = 0; i < 120; ++i) world.Frame(kFrame);
        EXPECT_LE(ran, before + (immediate ? 0 : 2)); // a pending destroy still runs this frame
        const glm::vec3 stood = moved->transform.localPosition;
        EXPECT_LT(stood.x, 10);
        EXPECT_EQ(Tweens::Runner().ActiveCount(), 0);
    }
}

// Its destructor writes into the owner, the way a routine local pointing into its owner would
// when the routine's frame is freed.
struct TouchOnExit {
    int* ownerField;
    int* exits;
    ~TouchOnExit() {
        ++*ownerField;
        ++*exits;
    }
};

// Keeps a routine, a timed call and a tween pending, each writing into this component and each
// holding a share of `token`, so a test can see their captures let go.
class Holder : public Component {
public:
    int touched = 0;
    void Begin(GameObject* moved, int* exits, std::shared_ptr<int> token, bool selfDestroy) {
        StartRoutine("hold", [this, exits, token, selfDestroy]() -> Routine {
            TouchOnExit local{&touched, exits};
            co_await WaitFrame{};
            co_await WaitFrame{}; // the second frame: the test destroys the others then
            if (selfDestroy) world().DestroyImmediate(gameObject());
            co_await WaitSeconds{10};
            ++touched;
        });
        Invoke("later", 0.5f, [this, token] { ++touched; });
        kept = Tweens::MoveLocal(*this, moved, {1, 0, 0}, 1.0f);
        kept->OnUpdate([this, token] { ++touched; });
    }
    TweenPtr kept;
};

// Run under the asan preset too: a frame freed after its owner, or a capture run on a freed
// owner, is a use after free there.
TEST(CoreLifetime, AnOwnersRoutineFramesTimedCallsAndTweensGoWithItBeforeItsMemory) {
    enum class How { AtOnce, AtTheFramesEnd, ByItsOwnRoutine };
    for (How how : {How::AtOnce, How::AtTheFramesEnd, How::ByItsOwnRoutine}) {
        SCOPED_TRACE(static_cast<int>(how));
        World world;
        GameObject* moved = world.CreateObject("Moved");
        GameObject* owner = world.CreateObject("Owner");
        auto token = std::make_shared<int>(0);
        int exits = 0;
        Holder* holder = owner->AddComponent<Holder>();
        holder->Begin(moved, &exits, token, how == How::ByItsOwnRoutine);
        TweenPtr kept = holder->kept; // a holder outside the owner keeps the tween object only
        world.Frame(kFrame);
        ASSERT_EQ(exits, 0);
        if (how == How::AtOnce) world.DestroyImmediate(owner);
        if (how == How::AtTheFramesEnd) world.Destroy(owner);
        world.Frame(kFrame);
        EXPECT_EQ(exits, 1) << "the routine's frame is freed in the frame its owner goes";
        EXPECT_EQ(token.use_count(), 1) << "the timed call's and the tween's captures are gone";
        EXPECT_FALSE(kept->IsActive());
        const float stood = moved->transform.localPosition.x;
        for (int i = 0; i < 90; ++i) world.Frame(kFrame);
        EXPECT_EQ(moved->transform.localPosition.x, stood);
        EXPECT_EQ(exits, 1);
    }
}

// Destroys again, from its own OnDestroy, what is being destroyed.
class DestroysAgain : public Component {
public:
    explicit DestroysAgain(bool object) : object_(object) {}
    void OnDestroy() override {
        if (object_) world().DestroyImmediate(gameObject());
        else world().DestroyImmediate(this);
    }

private:
    bool object_;
};

TEST(CoreLifetime, DestroyingAgainFromOnDestroyFreesOnce) {
    for (bool object : {false, true}) {
        SCOPED_TRACE(object ? "its object" : "itself");
        World world;
        GameObject* parent = world.CreateObject("Parent");
        GameObject* child = world.CreateObject("Child", parent);
        child->AddComponent<DestroysAgain>(object);
        world.DestroyImmediate(parent);
        world.Frame(kFrame);
        EXPECT_EQ(world.ObjectCount(), 0);
        EXPECT_TRUE(world.Roots().empty());
    }
}

TEST(CoreLifetime, AHandleNeverReachesALaterOccupantOfItsPlace) {
    Handle<GameObject> fromEarlierWorld;
    {
        World world;
        fromEarlierWorld = world.CreateObject("Earlier");
    }
    World world;
    GameObject* first = world.CreateObject("First");
    Handle<GameObject> old(first);
    world.DestroyImmediate(first);
    world.Frame(kFrame); // its memory and its place are free now
    GameObject* next = world.CreateObject("Next");
    Handle<GameObject> now(next);
    EXPECT_FALSE(old.IsAlive());
    EXPECT_FALSE(fromEarlierWorld.IsAlive());
    EXPECT_EQ(now.Get(), next);
    EXPECT_FALSE(old == now);
}

TEST(CoreLifetime, AHandleTellsALiveTargetFromAGoneOneWithoutReachingIt) {
    World world;
    GameObject* object = world.CreateObject("Object");
    Handle<GameObject> handle(object);
    Handle<GameObject> unset;
    EXPECT_TRUE(handle.IsAlive());
    EXPECT_EQ(unset.Get(), nullptr); // nothing was ever set: a legal null
    world.DestroyImmediate(object);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == nullptr);
#ifndef NDEBUG
    EXPECT_DEATH((void)handle.Get(), "handle to a destroyed object");
#endif
}

} // namespace
