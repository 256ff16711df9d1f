#pragma once
// Follows a target over the ground: every frame takes the target's x and z, keeping its own y.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class BabyChasePos : public engine::Component {
    MS_COMPONENT(BabyChasePos)
  public:
    engine::Ref<engine::SceneObject> target;

    void Update() override;
};

} // namespace game
