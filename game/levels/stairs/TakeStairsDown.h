#pragma once
// The stairs take-down at an end below the top of the staircase: the pieces above the landing
// go, an optional exit door shows, and the stair pieces glide to their resting places.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace game {

class MovetoTargetGeneric;

class TakeStairsDown : public engine::Component {
    MS_COMPONENT(TakeStairsDown)
  public:
    std::vector<engine::Ref<engine::SceneObject>> ToDeactivate;
    /// Optional.
    engine::Ref<engine::SceneObject> ExitToDoor;
    /// Disabled movers; each carries its stair piece to its own target when enabled.
    std::vector<engine::Ref<MovetoTargetGeneric>> AllStairs;

    void TriggerStairDown();
};

} // namespace game
