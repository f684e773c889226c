/*
 * Keeps the scene tree: parent links, sibling order, active state and attached components. Objects
 * without a parent are listed in the world's roots, so code that edits siblings picks one list or
 * the other. Changes bump version counters in the world, which tell cached answers and lookups
 * that they are stale. Hooks are left to the world, called once the tree has its new shape.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(world), id_(0) {}

GameObject::~GameObject() = default;

// Asked for every component every frame; walking up the parents each time cost a few percent.
bool GameObject::ActiveInHierarchy() const {
    // One counter serves the whole world: after any bump, each object walks its parents again the
    // next time it is asked.
    if (activeTaken_ == world_.activeVersion_) return activeInHierarchy_;
    bool active = !destroyed_;
    for (const GameObject* o = this; o && active; o = o->parent_) active = o->activeSelf_;
    activeInHierarchy_ = active;
    activeTaken_ = world_.activeVersion_;
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Read before the flag flips: under an inactive parent the answer is false both times, and no
    // hooks run.
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    ++world_.activeVersion_;
    const bool now = ActiveInHierarchy();
    if (was == now) return;
    if (now) world_.Activate(*this);
    else world_.Deactivate(*this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    assert(parent != this && (!parent || !parent->IsDescendantOf(this)) && "no cycles");
    assert((!parent || !parent->IsDestroyed()) && "no children for a destroyed object");
    if (parent == parent_ || destroyed_) return;
    // The pose must be read while the old parent is still linked, since it is worked out through
    // the parents.
    const glm::vec3 worldPos = transform.Position();
    const glm::quat worldRot = transform.Rotation();
    const bool wasActive = ActiveInHierarchy();

    std::erase(parent_ ? parent_->children_ : world_.roots_, this);
    parent_ = parent;
    (parent ? parent->children_ : world_.roots_).push_back(this);
    ++world_.hierarchyVersion_;
    ++world_.activeVersion_;

    // Position and rotation are turned back into local values under the new parent; the local
    // scale stays, so the size in the world may change.
    if (keepWorldPose) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) {
        if (nowActive) world_.Activate(*this);
        else world_.Deactivate(*this);
    }
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

void GameObject::SetAsLastSibling() {
    auto& siblings = parent_ ? parent_->children_ : world_.roots_;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end() || it + 1 == siblings.end()) return;
    // Moves this one to the end and keeps the others in order: for A, B, C, moving A gives B, C,
    // A.
    std::rotate(it, it + 1, siblings.end());
    ++world_.hierarchyVersion_; // lookups kept in tree order are out of date
}

int GameObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : world_.roots_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == this) return static_cast<int>(i);
    return -1;
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (auto& child : children_)
        if (child->name == childName) return child;
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        // For "a/b" the first pass looks up a, the second b. A trailing slash adds nothing, and an
        // empty path gives this object. Only the first child of a given name is followed.
        const size_t slash = path.find('/');
        current = current->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindInDescendants(std::string_view objectName) {
    if (name == objectName) return this;
    for (auto& child : children_)
        if (GameObject* found = child->FindInDescendants(objectName)) return found;
    return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

Component* GameObject::AddComponentMade(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    assert(component && !component->owner_);
    component->owner_ = this;
    Component* raw = component.get();
    raw->slot_ = world_.slots_.Add(std::move(component));
    if (destroyed_) {
        // Born dead, without hooks: it goes with its object at the end of the frame.
        raw->destroyed_ = true;
        // The slot is freed at once, so lookups by it fail, while freed_ keeps the memory, and
        // with it the returned pointer, until release.
        world_.freed_.push_back(world_.slots_.Free(raw->slot_));
        return raw;
    }
    components_.push_back(raw);
    ++world_.hierarchyVersion_;
    // Comes last, because Awake and OnEnable may run inside it and can then find the component
    // listed.
    world_.OnComponentAttached(*raw);
    return raw;
}

bool GameObject::ComponentGone(const Component& component) { return component.destroyed_; }

} // namespace engine
