#pragma once
// An end-multiplier platform at the end of a track ("StageStop" trigger). The level types read
// `multiplier` when the player reaches it; the platform itself only shows its confetti.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Multiplier.h"

namespace game {

class EndMultiplierController : public engine::Component {
    MS_COMPONENT(EndMultiplierController)
  public:
    /// Shown when the player reaches the platform. Optional.
    engine::Ref<engine::SceneObject> confetti;
    Multiplier multiplier = Multiplier::x2;

    /// A collider tagged "Player" entering: shows the confetti.
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
