#pragma once
// A wall that a baby breaks through in front of the player. The wall's own animation calls
// BreakWall() (the pieces fall) and Fall() (the baby falls) through its events.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace game {

class BreakableWallHurdle : public engine::Component {
    MS_COMPONENT(BreakableWallHurdle)
  public:
    /// The baby that hits the wall (an animator and an animation).
    engine::Ref<engine::SceneObject> wallHitBaby;
    /// The pieces, each with a rigid body held kinematic until the wall breaks.
    std::vector<engine::Ref<engine::SceneObject>> wallPieces;

    void OnTriggerEnter(engine::Collider& other) override;
    void BreakWall();
    void Fall();
};

} // namespace game
