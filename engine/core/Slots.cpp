/*
 * Owns the world's objects and components in numbered slots and hands out references made of an
 * index and a generation. A freed index is used again with a new generation, so an old reference
 * stops matching. Freeing hands the contents to the caller, who decides when they are deleted.
 */
#include "engine/core/Slots.h"

#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Counted across worlds, so a handle kept from an earlier world never matches a slot of this one.
std::uint32_t nextGeneration = 1;

} // namespace

SlotTable::SlotTable() {
    assert(!current_ && "one world at a time");
    current_ = this;
}

SlotTable::~SlotTable() {
    // The table stays current while it empties, so destructors can still reach it.
    Clear();
    current_ = nullptr;
}

SlotRef SlotTable::Take() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    if (nextGeneration == 0) nextGeneration = 1; // 0 names nothing
    slots_[index].generation = nextGeneration++;
    return {index, slots_[index].generation};
}

SlotRef SlotTable::Add(std::unique_ptr<GameObject> object) {
    const SlotRef ref = Take();
    slots_[ref.index].object = std::move(object);
    return ref;
}

SlotRef SlotTable::Add(std::unique_ptr<Component> component) {
    const SlotRef ref = Take();
    slots_[ref.index].component = std::move(component);
    return ref;
}

SlotTable::Slot SlotTable::Free(SlotRef ref) {
    assert(Find(ref) && "freeing a slot twice");
    Slot& slot = slots_[ref.index];
    Slot out{ref.generation, std::move(slot.object), std::move(slot.component)};
    // Take never hands out zero, so no reference matches this slot until it is stamped again.
    slot.generation = 0;
    free_.push_back(ref.index);
    return out;
}

void SlotTable::Clear() {
    // Components go first, as one may still look at its object while it is destroyed.
    for (Slot& slot : slots_) slot.component.reset();
    for (Slot& slot : slots_) slot.object.reset();
    slots_.clear();
    free_.clear();
}

SlotRef SlotOf(const GameObject& object) { return object.slot_; }
SlotRef SlotOf(const Component& component) { return component.slot_; }

} // namespace engine
