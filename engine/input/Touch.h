#pragma once
// Touch: one finger as the classic touch interface reports it in one frame.

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// "Began", "Moved", ... for logs and tests.
const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    /// Small number, the lowest free one when the finger went down; stable while it is down.
    int fingerId = 0;
    /// Pixels, origin at the bottom-left of the screen (y up).
    Vec2 position;
    /// Movement since the previous frame; zero in the Began frame.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    /// Where the finger went down, for swipe measurement.
    Vec2 startPosition;
};

} // namespace engine
