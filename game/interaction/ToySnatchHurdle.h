#pragma once
// A toy that the naughty baby snatches when the player runs past it.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class ToySnatchHurdle : public engine::Component {
    MS_COMPONENT(ToySnatchHurdle)
  public:
    engine::Ref<engine::SceneObject> toy;
    /// Optional puff shown when the toy is snatched.
    engine::Ref<engine::SceneObject> smokeFx;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
