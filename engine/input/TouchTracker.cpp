#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {

namespace {
bool IsOver(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}
} // namespace

void TouchTracker::Clear() {
    queue_.clear();
    slots_.clear();
    touches_.clear();
}

TouchTracker::Slot* TouchTracker::FindSlot(PointerSource source, int64_t id) {
    for (auto& s : slots_)
        if (s.source == source && s.sourceId == id) return &s;
    return nullptr;
}

bool TouchTracker::FingerIdTaken(int fingerId) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [&](const Slot& s) { return s.touch.fingerId == fingerId; });
}

int TouchTracker::AssignFingerId(const PointerEvent& e) const {
    // A script names its finger so that tests and scenarios can find it again.
    if (e.source == PointerSource::Script && e.id >= 0 && e.id <= 1'000'000) {
        const int wanted = static_cast<int>(e.id);
        if (!FingerIdTaken(wanted)) return wanted;
    }
    int id = 0;
    while (FingerIdTaken(id))
        ++id;
    return id;
}

bool TouchTracker::Apply(const PointerEvent& e) {
    Slot* slot = FindSlot(e.source, e.id);
    if (slot && IsOver(slot->touch.phase)) return false; // the pointer's next touch starts next frame

    switch (e.action) {
    case PointerAction::Down: {
        if (slot) break; // already down: a repeated down is treated as a move below
        Slot s{e.source, e.id, {}, e.position};
        s.touch.fingerId = AssignFingerId(e);
        s.touch.position = e.position;
        s.touch.startPosition = e.position;
        s.touch.phase = TouchPhase::Began;
        slots_.push_back(s);
        return true;
    }
    case PointerAction::Move:
        break;
    case PointerAction::Up:
    case PointerAction::Cancel: {
        if (!slot) return true; // a release with nothing down (mouse up outside a press)
        if (slot->touch.phase == TouchPhase::Began) return false; // keep the Began frame visible
        // A cancel carries no position of its own: the finger stays where it was last seen.
        if (e.action == PointerAction::Up) slot->touch.position = e.position;
        slot->touch.deltaPosition = slot->touch.position - slot->frameStartPosition;
        slot->touch.phase = e.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
    }

    // Move (or a repeated Down)
    if (!slot) return true; // mouse motion with no button held
    if (e.position == slot->touch.position) return true;
    slot->touch.position = e.position;
    if (slot->touch.phase == TouchPhase::Began) {
        slot->touch.startPosition = e.position;
        return true;
    }
    slot->touch.deltaPosition = e.position - slot->frameStartPosition;
    slot->touch.phase = slot->touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    return true;
}

void TouchTracker::ApplyFrame() {
    std::erase_if(slots_, [](const Slot& s) { return IsOver(s.touch.phase); });
    for (auto& s : slots_) {
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = {};
        s.frameStartPosition = s.touch.position;
    }

    std::vector<PointerEvent> waiting;
    auto blocked = [&](const PointerEvent& e) {
        return std::any_of(waiting.begin(), waiting.end(),
                           [&](const PointerEvent& w) { return w.source == e.source && w.id == e.id; });
    };
    std::vector<PointerEvent> events;
    events.swap(queue_);
    for (const auto& e : events) {
        // Once one event of a pointer waits, its later ones wait too, so their order holds.
        if (blocked(e) || !Apply(e)) waiting.push_back(e);
    }
    // Events posted while applying (none today) would follow the waiting ones.
    waiting.insert(waiting.end(), queue_.begin(), queue_.end());
    queue_ = std::move(waiting);

    touches_.clear();
    for (const auto& s : slots_)
        touches_.push_back(s.touch);
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

const Touch* TouchTracker::FindByFingerId(int fingerId) const {
    for (const auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

} // namespace engine
