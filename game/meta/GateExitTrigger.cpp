/*
 * Opens a house gate the first time an object tagged "Player" enters the trigger, and shares the
 * clip-playing helper with the exit gate.
 */
#include "game/meta/GateExitTrigger.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

bool PlayGateOpening(engine::SceneObject* gate) {
    if (!gate) return false;
    auto* player = gate->GetComponentInChildren<engine::ClipPlayer>(true);
    return player && player->Play();
}

void GateExitTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsActiveAndEnabled() || other.GetObject().tag != "Player") return;
    if (isOnce) return;
    // Only the trigger path checks this latch; calling OpenGate directly plays the clip again.
    isOnce = true;
    OpenGate();
}

void GateExitTrigger::OpenGate() {
    PlayGateOpening(gateAnim.Get());
}

MS_REGISTER(GateExitTrigger) {
    r.MS_FIELD(gateAnim)
        .MS_STATE(isOnce)
        .MS_METHOD(OpenGate);
}

} // namespace game
