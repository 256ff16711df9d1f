#pragma once
// Glides its object's position (and rotation, with AdoptRotation) to `target` (TargetGlide).
//
// The steering object carries one: enabling it leads the player to the finish's centre.

#include "game/movement/TargetGlide.h"

namespace game {

class MovetoTargetGeneric : public TargetGlide {
    MS_COMPONENT(MovetoTargetGeneric)
  public:
    /// Restarts from the current pose towards `newTarget`, with no initial wait.
    void TriggerLerp(engine::SceneObject* newTarget, float timetolerp, bool adoptRot, bool allowLerp);
    /// TriggerLerp towards the current target with the current rotation setting; scene events
    /// reach it as "TriggerLerp" with the duration as their one value.
    void TriggerLerpToTarget(float timetolerp);
};

} // namespace game
