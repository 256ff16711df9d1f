#pragma once
// GateExitTrigger: a gate of the house that opens when the player first walks in, and only opens.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GateExitTrigger : public engine::Component {
    MS_COMPONENT(GateExitTrigger)
  public:
    engine::Ref<engine::SceneObject> gateAnim;
    bool isOnce = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OpenGate();
};

/// Plays the gate's opening (the first clip of the ClipPlayer on `gate`); false without one.
bool PlayGateOpening(engine::SceneObject* gate);

} // namespace game
