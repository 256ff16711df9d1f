/*
 * Passes steering to the current sandwich controller, looked up anew on each call, so input
 * arriving while there is none is dropped and HasReceiver answers false.
 */
#include "game/levels/sandwich/SandwichInputAdapter.h"

#include "game/levels/sandwich/PlayerControllerSandwich.h"

namespace game {

bool SandwichInputAdapter::HasReceiver() const { return PlayerControllerSandwich::Instance() != nullptr; }

void SandwichInputAdapter::Steer(float normalizedDeltaPosition) {
    if (PlayerControllerSandwich* pc = PlayerControllerSandwich::Instance()) pc->SetDeltaPosition(normalizedDeltaPosition);
}

void SandwichInputAdapter::CancelSteer() {
    if (PlayerControllerSandwich* pc = PlayerControllerSandwich::Instance()) pc->CancelMovement();
}

} // namespace game
