#pragma once
// Input: the classic touch interface, read by game code. One frame's touches, ordered by
// fingerId; phases as in TouchTracker.h. Positions in pixels, origin at the bottom-left.

#include "engine/input/Touch.h"

#include <vector>

namespace engine {

class Input {
  public:
    [[nodiscard]] static int TouchCount();
    /// The touch at `index` in fingerId order; asserts on a bad index, like an array access.
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static const std::vector<Touch>& Touches();
};

} // namespace engine
