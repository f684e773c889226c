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

template <class T>
std::vector<std::weak_ptr<T>>& Registry() {
    static std::vector<std::weak_ptr<T>> members;
    return members;
}

// Members of this world that are still alive, in the order they woke; destroyed ones leave.
// Plain pointers will do: no game code runs before the entries are told, and those hold shares.
template <class T>
std::vector<T*> Members(World& world) {
    std::vector<T*> out;
    std::erase_if(Registry<T>(), [&](const std::weak_ptr<T>& w) {
        auto c = w.lock();
        if (!c || c->IsDestroyed()) return true;
        if (&c->world() == &world) out.push_back(c.get());
        return false;
    });
    return out;
}

template <class T>
void Join(const std::shared_ptr<T>& member) {
    auto& members = Registry<T>();
    for (auto& w : members)
        if (w.lock() == member) return;
    members.push_back(member);
}

// A floor's world box, taken once a step and again only when a body that carries it moves.
struct Floor {
    Collider* collider;
    Aabb box;
};

// A floor on the body or below it moved with it.
void FollowCarrier(const PhysicsBody& body, std::vector<Floor>& floors) {
    for (Floor& floor : floors) {
        const GameObject* carrier = floor.collider->gameObject();
        if (carrier == body.gameObject() || carrier->IsDescendantOf(body.gameObject()))
            floor.box = floor.collider->WorldBounds();
    }
}

// Moves a dynamic body one step; true when it lands on (or stays on) a collider's top.
bool Move(PhysicsBody& body, std::vector<Floor>& floors, float dt) {
    if (body.useGravity) body.velocity.y += Physics::kGravity * dt;
    const Aabb before = body.WorldBounds();
    Transform& t = body.transform();
    t.SetPosition(t.Position() + body.velocity * dt);
    FollowCarrier(body, floors);
    if (body.velocity.y > 0.0f) return false;

    const Aabb after = body.WorldBounds();
    float support = -std::numeric_limits<float>::infinity();
    for (const Floor& floor : floors) {
        if (floor.collider->gameObject() == body.gameObject()) continue;
        const Aabb& top = floor.box;
        const bool above = after.min.x < top.max.x && top.min.x < after.max.x && after.min.z < top.max.z &&
                           top.min.z < after.max.z;
        if (above && before.min.y >= top.max.y - kLandingSkin && after.min.y <= top.max.y)
            support = std::max(support, top.max.y);
    }
    if (support == -std::numeric_limits<float>::infinity()) return false;
    t.SetPosition(t.Position() + glm::vec3(0.0f, support - after.min.y, 0.0f));
    FollowCarrier(body, floors);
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

void Physics::Add(const std::shared_ptr<PhysicsBody>& body) { Join(body); }
void Physics::Add(const std::shared_ptr<TriggerVolume>& trigger) { Join(trigger); }
void Physics::Add(const std::shared_ptr<Collider>& collider) { Join(collider); }

void Physics::Step(World& world) {
    const float dt = Time::fixedDeltaTime;
    std::vector<Floor> floors;
    for (Collider* c : Members<Collider>(world))
        if (c->IsActiveAndEnabled()) floors.push_back({c, c->WorldBounds()});
    std::vector<PhysicsBody*> bodies;
    for (PhysicsBody* b : Members<PhysicsBody>(world))
        if (b->IsActiveAndEnabled()) bodies.push_back(b);

    for (PhysicsBody* body : bodies) body->grounded_ = !body->isKinematic && Move(*body, floors, dt);
    // Where the step left each body (one may carry another), taken once for all the triggers.
    std::vector<Aabb> bounds;
    bounds.reserve(bodies.size());
    for (const PhysicsBody* body : bodies) bounds.push_back(body->WorldBounds());

    struct Entry {
        std::shared_ptr<TriggerVolume> trigger;
        std::shared_ptr<PhysicsBody> body;
    };
    std::vector<Entry> entries;
    for (TriggerVolume* trigger : Members<TriggerVolume>(world)) {
        if (!trigger->IsActiveAndEnabled()) {
            trigger->inside_.clear();
            continue;
        }
        const Aabb box = trigger->WorldBounds();
        std::vector<std::weak_ptr<PhysicsBody>> stillInside;
        for (size_t i = 0; i < bodies.size(); ++i) {
            PhysicsBody* body = bodies[i];
            if (body->gameObject() == trigger->gameObject() || !Overlaps(box, *body, bounds[i])) continue;
            if (trigger->Contains(*body))
                stillInside.push_back(body->SharedAs<PhysicsBody>());
            else
                entries.push_back({trigger->SharedAs<TriggerVolume>(), body->SharedAs<PhysicsBody>()});
        }
        trigger->inside_ = std::move(stillInside);
    }

    // An earlier entry's callback may have hidden a later pair; that pair is not inside then.
    for (auto& [trigger, body] : entries) {
        if (!trigger->IsActiveAndEnabled() || !body->IsActiveAndEnabled()) continue;
        trigger->inside_.push_back(body);
        std::shared_ptr<GameObject> triggerObject = trigger->gameObject()->shared_from_this();
        std::shared_ptr<GameObject> bodyObject = body->gameObject()->shared_from_this();
        Notify(*triggerObject, *bodyObject);
        Notify(*bodyObject, *triggerObject);
    }
}

} // namespace engine
