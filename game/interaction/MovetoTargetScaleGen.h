#pragma once
// The mover of MovetoTargetGeneric that can also grow or shrink its object to the target's local
// scale (AdoptScale).

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class MovetoTargetScaleGen : public engine::Component {
    MS_COMPONENT(MovetoTargetScaleGen)
  public:
    engine::Ref<engine::SceneObject> target;
    engine::Vec3 initialPos;
    engine::Quat initialRot;
    engine::Vec3 initialScale{1, 1, 1};
    float t = 0;
    bool AllowLerp = false;
    bool AdoptRotation = false;
    bool AdoptScale = false;
    float initialWait = 0;
    float timeToLerp = 1;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace game
