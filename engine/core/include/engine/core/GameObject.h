#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;

// A node of the scene: a name, an active flag, a pose, components and children in sibling order.
// The world owns it (see World.h); everyone else holds a Handle.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    Transform transform{*this};

    World& world() const { return world_; }
    int Id() const { return id_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    bool IsDestroyed() const { return destroyed_; }
    bool IsDestroyPending() const { return destroyPending_; }

    // Scene changes do not remove it (the one scene this game has never changes; kept for managers).
    bool dontDestroyOnLoad = false;

    GameObject* Parent() const { return parent_; }
    // Re-parents; by default the world pose stays as it was. Null makes it a root.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    const std::vector<GameObject*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* Child(int index) const;
    int SiblingIndex() const;
    // Moves it after its siblings: drawn over them and tapped before them.
    void SetAsLastSibling();
    // Direct child by exact name.
    GameObject* FindChild(std::string_view childName) const;
    // Path of child names separated by "/", from this object.
    GameObject* FindPath(std::string_view path) const;
    // Depth-first, an object before its children, this object included.
    GameObject* FindInDescendants(std::string_view objectName);
    bool IsDescendantOf(const GameObject* ancestor) const;
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // One made elsewhere (by type name, from a scene file); the world takes it over.
    Component* AddComponentMade(std::unique_ptr<Component> component);

    const std::vector<Component*>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!ComponentGone(*c))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    // Depth-first, an object before its children, inactive objects included.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (auto& child : children_)
            if (T* found = child->GetComponentInChildren<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> found;
        CollectComponents<T>(found);
        return found;
    }

private:
    friend class World;
    friend SlotRef SlotOf(const GameObject& object);

    Component* Attach(std::unique_ptr<Component> component);
    static bool ComponentGone(const Component& component);
    template <class T>
    void CollectComponents(std::vector<T*>& found) const {
        for (auto& c : components_)
            if (!ComponentGone(*c))
                if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        for (auto& child : children_) child->CollectComponents(found);
    }

    World& world_;
    SlotRef slot_;
    int id_;
    bool activeSelf_ = true;
    bool awoken_ = false;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false; // its tree is being destroyed
    GameObject* parent_ = nullptr;
    // The answer of ActiveInHierarchy, good while the world's activeVersion_ is the one taken.
    mutable bool activeInHierarchy_ = false;
    mutable std::uint64_t activeTaken_ = UINT64_MAX;
    std::vector<GameObject*> children_; // in sibling order; the world owns them
    std::vector<Component*> components_;
};

} // namespace engine
