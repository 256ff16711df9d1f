/*
 * Hides both doors on each enable before showing the chosen one, so a door left active in the
 * scene does not linger.
 */
#include "game/meta/RewardedDoorControl.h"

#include "engine/data/Registry.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/services/ABTestController.h"

namespace game {

void RewardedDoorControl::OnEnable() {
    SetActive(Door, false);
    SetActive(DoorB, false);
    if (ABTestController::ShowRewardedDoor == 1) SetActive(Door, true);
    if (ABTestController::ShowRewardedDoor == 2) SetActive(DoorB, true);
}

MS_REGISTER(RewardedDoorControl) {
    r.MS_FIELD(Door).MS_FIELD(DoorB);
}

} // namespace game
