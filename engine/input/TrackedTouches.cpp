/*
 * Copies the frame's touches from InputSystem's tracker into TrackedTouch records, but only while
 * a shared enable count is above zero. It stores no touches of its own and filters none by phase,
 * so a call returns whatever the tracker holds at that moment.
 */
#include "engine/input/TrackedTouches.h"

#include "engine/core/StaticState.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
int g_enableCount = 0;
} // namespace

MS_STATIC_RESET(TrackedTouches, [] { g_enableCount = 0; });

void TrackedTouches::Enable() {
    ++g_enableCount;
}

void TrackedTouches::Disable() {
    if (g_enableCount > 0) --g_enableCount;
}

bool TrackedTouches::IsEnabled() {
    return g_enableCount > 0;
}

std::vector<TrackedTouch> TrackedTouches::ActiveTouches() {
    std::vector<TrackedTouch> out;
    ActiveTouches(out);
    return out;
}

void TrackedTouches::ActiveTouches(std::vector<TrackedTouch>& out) {
    out.clear();
    if (!IsEnabled()) return;
    for (const Touch& t : InputSystem::Tracker().Touches())
        out.push_back({t.fingerId, t.position, t.deltaPosition, t.startPosition, t.phase});
}

} // namespace engine
