/*
 * Switches the confetti objects on when the meter's value has reached the player's happy-end
 * threshold; a value equal to the threshold is enough.
 */
#include "game/interaction/FinishVFX.h"

#include "engine/data/Registry.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/movement/PlayerController.h"

namespace game {

void FinishVFX::TriggerConfettiBlast() {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    ProgressSliderController* meter = ProgressSliderController::Instance();
    // The meter in the scene is asked first; the static value serves scenes that have none.
    const float value = meter ? meter->GetProgressValue() : ProgressSliderController::ProgressValue;
    if (value < player->happyEndThreshold) return;
    for (auto& confetti : AllConfetti)
        if (engine::SceneObject* c = confetti.Get()) c->SetActive(true);
}

MS_REGISTER(FinishVFX) {
    r.MS_FIELD(AllConfetti).MS_METHOD(TriggerConfettiBlast);
}

} // namespace game
