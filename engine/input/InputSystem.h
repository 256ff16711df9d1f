#pragma once
// InputSystem: the one queue every pointer source posts to, and the frame step that turns it
// into this frame's touches (read through Input and TrackedTouches).
//
// Install(runtime) adds the "input" system to SystemPhase::Input: events posted at any time
// between two frames (or during a frame's Update) are applied at the next frame's input phase,
// so every reader sees the same touches for a whole frame. State resets with every new Runtime.

#include "engine/input/PointerEvent.h"
#include "engine/input/TouchTracker.h"

#include <functional>

namespace engine {

class Runtime;

class InputSystem {
  public:
    /// Adds the input step to `runtime` once; installing again on the same runtime does nothing.
    static void Install(Runtime& runtime);
    [[nodiscard]] static bool IsInstalled(const Runtime& runtime);

    /// Queues an event for the next frame. Positions in touch pixels (bottom-left origin).
    static void Post(const PointerEvent& event);
    /// The input step: applies the queued events. Hosts without a Runtime may call it directly.
    static void ApplyQueuedEvents();
    /// Drops every touch and queued event (a focus loss: nothing stays stuck down).
    static void Clear();

    [[nodiscard]] static const TouchTracker& Tracker();

    /// Called with every posted event, whatever its source (a session recorder); empty: none.
    /// Reset with every new Runtime.
    static void SetObserver(std::function<void(const PointerEvent&)> observer);
};

} // namespace engine
