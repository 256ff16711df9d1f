#pragma once
// The mover of MovetoTargetGeneric that slides only the world x towards the target; y and z stay
// whatever they are each frame, so an object running forward keeps running while it slides.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class MovetoTargetX : public engine::Component {
    MS_COMPONENT(MovetoTargetX)
  public:
    engine::Ref<engine::SceneObject> target;
    engine::Vec3 initialPos;
    engine::Quat initialRot;
    float t = 0;
    bool AllowLerp = false;
    bool AdoptRotation = false;
    float initialWait = 0;
    float timeToLerp = 1;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace game
