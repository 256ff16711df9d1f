#pragma once
// A finish prop that plays its own animation when the player passes it.

#include "engine/core/Component.h"

namespace game {

class FinishCarActivater : public engine::Component {
    MS_COMPONENT(FinishCarActivater)
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
