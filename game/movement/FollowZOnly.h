#pragma once
// FollowZOnly: eases its object's z towards its target's z (keeping its own x and y) until its z
// reaches Z_FinishThreshold; from then on it stays where it is.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class FollowZOnly : public engine::Component {
    MS_COMPONENT(FollowZOnly)
  public:
    engine::Ref<engine::SceneObject> target;
    float followSpeed = 5;
    float Z_FinishThreshold = 0;
    engine::Vec3 targetPosition;

    void Update() override;
};

} // namespace game
