/*
 * Shows the optional confetti when a collider tagged Player enters; the multiplier is registered
 * here but not read.
 */
#include "game/core/EndMultiplierController.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

void EndMultiplierController::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().tag != "Player") return;
    if (confetti) confetti->SetActive(true);
}

MS_REGISTER(EndMultiplierController) {
    r.MS_FIELD(confetti)
        .MS_FIELD(multiplier);
}

} // namespace game
