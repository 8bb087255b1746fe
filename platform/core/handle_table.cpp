// Handle encoding: bits 0-7 the kind, 8-31 the slot + 1, 32-47 the slot's generation; where a
// pointer has 32 bits (the device's own size, and a page's), 8-23 the slot and 24-31 the generation's
// low 8 bits.
#include "handle_table.h"

#include <cassert>
#include <cstdio>
#include <iterator>

namespace ppc {

namespace {

constexpr std::uintptr_t kKindBits = 8;
constexpr std::uintptr_t kSlotBits = sizeof(std::uintptr_t) >= 8 ? 24 : 16;

std::uintptr_t encode(std::uint32_t slot, std::uint16_t generation, ObjectKind kind) {
    return (static_cast<std::uintptr_t>(generation) << (kKindBits + kSlotBits)) |
           (static_cast<std::uintptr_t>(slot + 1) << kKindBits) | static_cast<std::uintptr_t>(kind);
}

// Said of a handle the trace channel explains, in the order of ObjectKind.
constexpr const char* kKindNames[] = {
    "file", "registry key", "window", "device context", "brush",    "pen",    "bitmap",
    "font", "menu",         "icon",   "cursor",         "resource", "module", "accelerator table",
};

const char* kindName(ObjectKind kind) {
    const auto index = static_cast<std::size_t>(kind) - 1;
    return index < std::size(kKindNames) ? kKindNames[index] : "object";
}

std::uint16_t nextGeneration(std::uint16_t generation) {
    return static_cast<std::uint16_t>(generation == 0xFFFF ? 1 : generation + 1);
}

}  // namespace

const HandleTable::Slot* HandleTable::slotOf(const void* handle) const {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    const auto slotPlusOne = (value >> kKindBits) & ((std::uintptr_t{1} << kSlotBits) - 1);
    if (slotPlusOne == 0 || slotPlusOne > slots_.size()) return nullptr;
    const Slot& slot = slots_[slotPlusOne - 1];
    if (!slot.object) return nullptr;
    if (value != encode(static_cast<std::uint32_t>(slotPlusOne - 1), slot.generation, slot.kind)) return nullptr;
    return &slot;
}

void* HandleTable::insert(ObjectKind kind, std::unique_ptr<Object> object) {
    // A slot without an object counts as free, and kind 0 as no handle at all.
    assert(object && kind != ObjectKind{});
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        if (slots_.size() >= (std::size_t{1} << kSlotBits) - 1) return nullptr;
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    assert(!slot.object && "a free slot holds no object");
    slot.object = std::move(object);
    slot.kind = kind;
    return reinterpret_cast<void*>(encode(index, slot.generation, kind));
}

Object* HandleTable::find(const void* handle, ObjectKind kind) const {
    const Slot* slot = slotOf(handle);
    return slot && slot->kind == kind ? slot->object.get() : nullptr;
}

ObjectKind HandleTable::kindOf(const void* handle) const {
    const Slot* slot = slotOf(handle);
    return slot ? slot->kind : ObjectKind{};
}

std::unique_ptr<Object> HandleTable::remove(const void* handle, ObjectKind kind) {
    const Slot* found = slotOf(handle);
    if (!found || found->kind != kind) return nullptr;
    Slot& slot = slots_[static_cast<std::size_t>(found - slots_.data())];
    std::unique_ptr<Object> object = std::move(slot.object);
    // A new generation makes every copy of the old handle stale.
    slot.generation = nextGeneration(slot.generation);
    freeSlots_.push_back(static_cast<std::uint32_t>(found - slots_.data()));
    return object;
}

std::string HandleTable::whyRefused(const void* handle, ObjectKind kind) const {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    const auto slotPlusOne = (value >> kKindBits) & ((std::uintptr_t{1} << kSlotBits) - 1);
    const auto named = static_cast<ObjectKind>(value & ((std::uintptr_t{1} << kKindBits) - 1));
    char why[96];
    if (!handle) {
        std::snprintf(why, sizeof why, "no %s handle (null)", kindName(kind));
    } else if (slotPlusOne == 0 || slotPlusOne > slots_.size() || named == ObjectKind{} ||
               static_cast<std::size_t>(named) > std::size(kKindNames)) {
        return "not a handle the layer gave out";
    } else if (const Slot* live = slotOf(handle)) {
        std::snprintf(why, sizeof why, "the handle of a %s, not of a %s", kindName(live->kind), kindName(kind));
    } else {
        std::snprintf(why, sizeof why, "the handle of a %s that is gone", kindName(named));
    }
    return why;
}

std::size_t HandleTable::liveCount() const {
    return slots_.size() - freeSlots_.size();
}

void HandleTable::clear() {
    // Objects may release other handles while they are destroyed: take them out first.
    std::vector<std::unique_ptr<Object>> doomed;
    for (Slot& slot : slots_) {
        if (!slot.object) continue;
        doomed.push_back(std::move(slot.object));
        slot.generation = nextGeneration(slot.generation);
    }
    // The slots stay with their generations, so that no handle of a later run equals one of
    // before; the lowest are taken first again.
    freeSlots_.clear();
    for (std::size_t index = slots_.size(); index > 0; --index)
        freeSlots_.push_back(static_cast<std::uint32_t>(index - 1));
    doomed.clear();
}

// The process's: a run's tear-down destroys its objects, and the slots' generations count on, so
// that no handle of a run equals one of a run before.
HandleTable& handles() {
    static HandleTable table;
    return table;
}

}  // namespace ppc
