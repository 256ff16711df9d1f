#pragma once
// The glide the MovetoTarget movers share: from the pose the object had when enabled towards
// `target`, over `timeToLerp` seconds after `initialWait`. The path is recomputed every frame from
// the initial pose to the target's current pose, so a moving target is chased; the last moving
// frame lands exactly on it. Enabling again restarts from wherever the object is then. What a
// mover moves (the whole pose, only x, the scale too) is its Place.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class TargetGlide : public engine::Component {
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

  protected:
    /// Saves the starting pose; a mover that glides more than the pose saves that too.
    virtual void SaveStart();
    /// Puts the object `k` (0..1) of the way from the saved start to `goal`.
    virtual void Place(const engine::SceneObject& goal, float k);
    /// Cancels a pending start of the glide.
    void CancelWait();
};

} // namespace game
