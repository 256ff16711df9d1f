/*
 * Copies the scene's panel reference into the UIController singleton at start, and does nothing
 * when no controller exists.
 */
#include "game/economy/wheel/SetSpinWheelReference.h"

#include "engine/data/Registry.h"
#include "game/core/UIController.h"

namespace game {

void SetSpinWheelReference::Start() {
    if (UIController* ui = UIController::Instance()) ui->SpinPanel = SpinWheelPanel;
}

MS_REGISTER(SetSpinWheelReference) {
    r.MS_FIELD(SpinWheelPanel);
}

} // namespace game
