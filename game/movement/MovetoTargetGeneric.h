#pragma once
// Glides its object from the pose it had when enabled to `target`, over `timeToLerp` seconds
// after `initialWait`. The path is recomputed every frame from the initial pose to the target's
// current pose, so a moving target is chased; the last moving frame lands exactly on it.
// Enabling the component again restarts it from wherever the object is then.
//
// The steering object carries one: enabling it leads the player to the finish's centre.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class MovetoTargetGeneric : public engine::Component {
    MS_COMPONENT(MovetoTargetGeneric)
  public:
    engine::Ref<engine::SceneObject> target;
    bool AllowLerp = false;
    bool AdoptRotation = false;
    float initialWait = 0;
    float timeToLerp = 1;
    float t = 0;
    engine::Vec3 initialPos;
    engine::Quat initialRot;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Restarts from the current pose towards `newTarget`, with no initial wait.
    void TriggerLerp(engine::SceneObject* newTarget, float timetolerp, bool adoptRot, bool allowLerp);
    /// TriggerLerp towards the current target with the current rotation setting; scene events
    /// reach it as "TriggerLerp" with the duration as their one value.
    void TriggerLerpToTarget(float timetolerp);

  private:
    void BeginWait();
};

} // namespace game
