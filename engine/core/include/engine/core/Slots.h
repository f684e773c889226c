#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Names one slot of the world's table and the generation it had when its occupant moved in.
// Generation 0 is never given out: a default reference names nothing.
struct SlotRef {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const SlotRef&) const = default;
};

// The world's table of everything it owns: each slot holds one object or one component. Freeing a
// slot forgets its generation, so every reference to the old occupant stops matching at once,
// while the occupant itself moves out to be deleted at a point where nothing can still run on it.
class SlotTable {
public:
    struct Slot {
        std::uint32_t generation = 0; // 0 while free
        std::unique_ptr<GameObject> object;
        std::unique_ptr<Component> component;
    };

    SlotTable();
    ~SlotTable();
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;

    // The table of the world that exists now, or null between worlds.
    static const SlotTable* Current() { return current_; }

    SlotRef Add(std::unique_ptr<GameObject> object);
    SlotRef Add(std::unique_ptr<Component> component);
    // Empties the slot and hands its occupant over (one of the two is set).
    Slot Free(SlotRef ref);
    // Deletes every occupant, components before objects: a component may still look at its object.
    void Clear();

    const Slot* Find(SlotRef ref) const {
        if (ref.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[ref.index];
        return slot.generation == ref.generation && ref.generation != 0 ? &slot : nullptr;
    }

private:
    SlotRef Take();

    static inline const SlotTable* current_ = nullptr;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

// The slot an object or an attached component lives in (a default reference before it is owned).
SlotRef SlotOf(const GameObject& object);
SlotRef SlotOf(const Component& component);

} // namespace engine
