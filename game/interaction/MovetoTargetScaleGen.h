#pragma once
// The mover of MovetoTargetGeneric that can also grow or shrink its object to the target's local
// scale (AdoptScale).

#include "engine/core/Math.h"
#include "game/movement/TargetGlide.h"

namespace game {

class MovetoTargetScaleGen : public TargetGlide {
    MS_COMPONENT(MovetoTargetScaleGen)
  public:
    engine::Vec3 initialScale{1, 1, 1};
    bool AdoptScale = false;

  protected:
    void SaveStart() override;
    void Place(const engine::SceneObject& goal, float k) override;
};

} // namespace game
