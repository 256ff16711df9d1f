/*
 * Maps index and generation pairs to object pointers through a slot table with a free list. A
 * Handled takes its slot in its constructor, either a fresh one or a reserved one passed through
 * t_adopt, and gives it back in MarkDestroyed or, failing that, in its destructor.
 */
#include "engine/core/Handle.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {
struct Slot {
    Handled* target = nullptr;
    uint32_t generation = 1;
    bool inUse = false;
};

struct Table {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays null
    std::vector<uint32_t> freeList;
    int live = 0;
};

Table& T() {
    static Table t;
    return t;
}

thread_local Handle t_adopt;
} // namespace

Handled* HandleTable::Resolve(Handle h) {
    Table& t = T();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return (s.inUse && s.generation == h.generation) ? s.target : nullptr;
}

Handle HandleTable::Reserve() {
    Table& t = T();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    // A reused slot keeps the generation Release left in it, so the new handle differs from the
    // old ones.
    Slot& s = t.slots[index];
    s.inUse = true;
    s.target = nullptr;
    ++t.live;
    return {index, s.generation};
}

Handle HandleTable::Allocate(Handled* target) {
    Handle h = Reserve();
    T().slots[h.index].target = target;
    return h;
}

void HandleTable::Bind(Handle h, Handled* target) {
    Table& t = T();
    assert(h.index != 0 && h.index < t.slots.size() && t.slots[h.index].generation == h.generation);
    t.slots[h.index].target = target;
}

void HandleTable::Release(Handle h) {
    Table& t = T();
    if (h.index == 0 || h.index >= t.slots.size()) return;
    Slot& s = t.slots[h.index];
    if (!s.inUse || s.generation != h.generation) return;
    s.inUse = false;
    s.target = nullptr;
    // If slot 5 is released at generation 3 it moves to 4, and Resolve then rejects {5, 3}.
    // Wraparound skips 0.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    t.freeList.push_back(h.index);
    --t.live;
}

int HandleTable::LiveCount() {
    return T().live;
}

void detail::SetAdoptHandle(Handle h) {
    t_adopt = h;
}

Handled::Handled() {
    if (!t_adopt.IsNull()) {
        handle_ = t_adopt;
        // Cleared at once so that a second Handled built during the same clone allocates its own
        // slot.
        t_adopt = {};
        HandleTable::Bind(handle_, this);
    } else {
        handle_ = HandleTable::Allocate(this);
    }
}

Handled::Handled(const Handled&) : Handled() {}

Handled::~Handled() {
    // After MarkDestroyed the generation no longer matches, so this call does nothing.
    HandleTable::Release(handle_);
}

void Handled::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    HandleTable::Release(handle_);
}

} // namespace engine
