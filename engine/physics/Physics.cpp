#include "engine/physics/Physics.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/TriggerVolume.h"

namespace engine {
namespace {

// A body this little below a floor's top still lands on it, so a floor rising slowly under a
// resting body carries it up instead of swallowing it.
constexpr float kLandingSkin = 0.05f;

// A floor's world box, taken once a step and again only when a body that carries it moves.
struct Floor {
    Collider* collider;
    Aabb box;
};

// What a step builds, kept by the world from step to step so that a steady step allocates nothing.
struct StepLists final : WorldSystem {
    std::vector<Floor> floors;
    std::vector<PhysicsBody*> bodies;
    std::vector<Aabb> bounds;
    std::vector<Handle<PhysicsBody>> stillInside;
    struct Entry {
        Handle<TriggerVolume> trigger;
        Handle<PhysicsBody> body;
    };
    std::vector<Entry> entries;

    void Step(float, float) override {}
};

// A floor on the body or below it moved with it.
void FollowCarrier(const PhysicsBody& body, std::vector<Floor>& floors) {
    for (Floor& floor : floors) {
        const GameObject* carrier = floor.collider->gameObject();
        if (carrier == body.gameObject() || carrier->IsDescendantOf(body.gameObject())) floor.box = floor.collider->WorldBounds();
    }
}

// Moves a dynamic body one step; true when it lands on (or stays on) a collider's top. A body
// that goes nowhere keeps its pose as it is: the trip to world space and back would creep it.
// `moved` tells whether its pose was written.
bool Move(PhysicsBody& body, std::vector<Floor>& floors, float dt, Aabb& bounds, bool& moved) {
    if (body.useGravity) body.velocity.y += Physics::kGravity * dt;
    const Aabb before = body.WorldBounds();
    bounds = before;
    moved = false;
    Transform& t = body.transform();
    if (const glm::vec3 step = body.velocity * dt; step != glm::vec3(0.0f)) {
        t.SetPosition(t.Position() + step);
        FollowCarrier(body, floors);
        bounds = body.WorldBounds();
        moved = true;
    }
    if (body.velocity.y > 0.0f) return false;

    const Aabb after = bounds;
    float support = -std::numeric_limits<float>::infinity();
    for (const Floor& floor : floors) {
        if (floor.collider->gameObject() == body.gameObject()) continue;
        const Aabb& top = floor.box;
        const bool above = after.min.x < top.max.x && top.min.x < after.max.x && after.min.z < top.max.z && top.min.z < after.max.z;
        if (above && before.min.y >= top.max.y - kLandingSkin && after.min.y <= top.max.y) support = std::max(support, top.max.y);
    }
    if (support == -std::numeric_limits<float>::infinity()) return false;
    if (const float rise = support - after.min.y; rise != 0.0f) {
        t.SetPosition(t.Position() + glm::vec3(0.0f, rise, 0.0f));
        FollowCarrier(body, floors);
        moved = true;
    }
    body.velocity.y = 0.0f;
    return true;
}

bool Overlaps(const Aabb& box, const PhysicsBody& body, const Aabb& bounds) {
    if (body.IsSphere()) return box.OverlapsSphere(bounds.Center(), bounds.Size().x * 0.5f);
    return box.Overlaps(bounds);
}

void Notify(GameObject& self, GameObject& other) {
    auto components = self.Components();
    for (auto& c : components) {
        if (!c->IsActiveAndEnabled()) continue;
        World::Guard(&self, std::string(c->TypeName()) + ".OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
    }
}

} // namespace

void Physics::Step(World& world) {
    const float dt = Time::fixedDeltaTime;
    auto& [floors, bodies, bounds, stillInside, entries] = world.System<StepLists>();
    floors.clear();
    bodies.clear();
    bounds.clear();
    entries.clear();
    for (Collider* c : world.Index<Collider>().Live())
        if (c->IsActiveAndEnabled()) floors.push_back({c, c->WorldBounds()});
    for (PhysicsBody* b : world.Index<PhysicsBody>().Live())
        if (b->IsActiveAndEnabled()) bodies.push_back(b);

    bool anyMoved = false;
    for (PhysicsBody* body : bodies) {
        bool moved = false;
        Aabb box;
        body->grounded_ = !body->isKinematic && Move(*body, floors, dt, box, moved);
        bounds.push_back(body->isKinematic ? body->WorldBounds() : box);
        anyMoved = anyMoved || moved;
    }
    // Where the step left each body, taken once for all the triggers: one may carry another.
    if (anyMoved)
        for (size_t i = 0; i < bodies.size(); ++i) bounds[i] = bodies[i]->WorldBounds();

    // Plain pointers will do until the first callback runs; from there on, handles.
    for (TriggerVolume* trigger : world.Index<TriggerVolume>().Live()) {
        if (!trigger->IsActiveAndEnabled()) {
            trigger->inside_.clear();
            continue;
        }
        const Aabb box = trigger->WorldBounds();
        stillInside.clear();
        for (size_t i = 0; i < bodies.size(); ++i) {
            PhysicsBody* body = bodies[i];
            if (body->gameObject() == trigger->gameObject() || !Overlaps(box, *body, bounds[i])) continue;
            if (trigger->Contains(*body)) stillInside.emplace_back(body);
            else entries.push_back({Handle<TriggerVolume>(trigger), Handle<PhysicsBody>(body)});
        }
        trigger->inside_.assign(stillInside.begin(), stillInside.end());
    }

    // An earlier entry's callback may have hidden a later pair; that pair is not inside then.
    // The objects stay in memory until the frame ends, even if a callback destroys one.
    for (auto& [trigger, body] : entries) {
        if (!trigger || !body || !trigger->IsActiveAndEnabled() || !body->IsActiveAndEnabled()) continue;
        trigger->inside_.push_back(body);
        GameObject& triggerObject = *trigger->gameObject();
        GameObject& bodyObject = *body->gameObject();
        Notify(triggerObject, bodyObject);
        Notify(bodyObject, triggerObject);
    }
}

} // namespace engine
