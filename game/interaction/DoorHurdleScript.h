#pragma once
// A door that swings when the player runs in.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class DoorHurdleScript : public engine::Component {
    MS_COMPONENT(DoorHurdleScript)
  public:
    /// Carries the door's animation.
    engine::Ref<engine::SceneObject> door;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
