#pragma once
// One side of a choice pair. When the player touches this side, or it is taken (switched off
// while its pair stays on), the triggers of the other sides are switched off, so a player takes
// one side of a pair even when the player touches both in one step, whether or not the level
// hides a side it took. Receivers of choice pickups skip a trigger that is off (StillThere).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace game {

class ExclusiveChoice : public engine::Component {
    MS_COMPONENT(ExclusiveChoice)
  public:
    std::vector<engine::Ref<engine::SceneObject>> OtherSides;

    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    /// Switches off the colliders of every object of `OtherSides`.
    void LockOtherSides();
};

} // namespace game
