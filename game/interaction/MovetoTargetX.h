#pragma once
// The mover of MovetoTargetGeneric that slides only the world x towards the target; y and z stay
// whatever they are each frame, so an object running forward keeps running while it slides.

#include "game/movement/TargetGlide.h"

namespace game {

class MovetoTargetX : public TargetGlide {
    MS_COMPONENT(MovetoTargetX)

  protected:
    void Place(const engine::SceneObject& goal, float k) override;
};

} // namespace game
