/*
 * Opens the exit gate on the player's first entry and leaves the house through MetaUI after a
 * fixed wait.
 */
#include "game/meta/MetaExitTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/meta/GateExitTrigger.h"
#include "game/meta/MetaUI.h"

namespace game {

void MetaExitTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsActiveAndEnabled() || other.GetObject().tag != "Player") return;
    if (isOnce) return;
    isOnce = true;
    OpenGate();
}

void MetaExitTrigger::OpenGate() {
    PlayGateOpening(gateAnim.Get());
    // The wait starts whether or not the gate had a clip to play, so a missing animation does not
    // block the exit.
    StartDelaySequence(ExitAfterTheGate());
}

engine::DelaySequence MetaExitTrigger::ExitAfterTheGate() {
    co_await engine::Delay(kExitDelayMs);
    if (MetaUI* ui = MetaUI::Instance()) ui->ExitFn();
}

MS_REGISTER(MetaExitTrigger) {
    r.MS_FIELD(gateAnim)
        .MS_STATE(isOnce)
        .MS_METHOD(OpenGate);
}

} // namespace game
