#pragma once
// Runs its scene event when the player collides with its object.

#include "engine/data/EventList.h"

namespace game {

class OnCollisionEnterInMe : public engine::Component {
    MS_COMPONENT(OnCollisionEnterInMe)
  public:
    engine::EventList OnCollision;

    void OnCollisionEnter(engine::Collision& collision) override;
};

} // namespace game
