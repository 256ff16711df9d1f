#pragma once
// Moves and turns its object by fixed amounts per second of game time while enabled: a balloon
// drifting off, a cloud, a spinning sign. Saved disabled, it waits for whoever enables it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ConstantMover : public engine::Component {
    MS_COMPONENT(ConstantMover)
  public:
    /// World units per second.
    engine::Vec3 velocity;
    /// Local Euler degrees per second.
    engine::Vec3 angularVelocity;

    void Update() override;
};

} // namespace game
