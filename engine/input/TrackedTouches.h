#pragma once
// TrackedTouches: the tracked-touch interface. Off until some user enables it; Enable/Disable
// are counted, so two users enabling and one disabling leave it on. While off, ActiveTouches()
// is empty. While on, it lists the same touches as Input for the frame (ended ones included in
// the frame they end), in fingerId order.

#include "engine/input/Touch.h"

#include <vector>

namespace engine {

struct TrackedTouch {
    int touchId = 0;     ///< The classic interface's fingerId.
    Vec2 screenPosition; ///< Pixels, origin at the bottom-left.
    Vec2 delta;
    Vec2 startScreenPosition;
    TouchPhase phase = TouchPhase::Began;
};

class TrackedTouches {
  public:
    static void Enable();
    /// One Disable per Enable; an extra Disable is ignored so the count never goes below zero.
    static void Disable();
    [[nodiscard]] static bool IsEnabled();
    [[nodiscard]] static std::vector<TrackedTouch> ActiveTouches();
    /// The same into `out` (cleared first), for a caller that reuses its buffer every frame.
    static void ActiveTouches(std::vector<TrackedTouch>& out);
};

} // namespace engine
