/*
 * Takes the staircase apart at a landing below the top by hiding some pieces, showing the exit
 * door and enabling the movers of the others.
 */
#include "game/levels/stairs/TakeStairsDown.h"

#include "engine/data/Registry.h"
#include "game/movement/MovetoTargetGeneric.h"

namespace game {

void TakeStairsDown::TriggerStairDown() {
    // Empty entries are skipped, so one missing piece does not stop the rest.
    for (auto& o : ToDeactivate)
        if (engine::SceneObject* obj = o.Get()) obj->SetActive(false);
    if (engine::SceneObject* door = ExitToDoor.Get()) door->SetActive(true);
    for (auto& stair : AllStairs)
        if (MovetoTargetGeneric* mover = stair.Get()) mover->SetEnabled(true);
}

MS_REGISTER(TakeStairsDown) {
    r.MS_FIELD(ToDeactivate)
        .MS_FIELD(ExitToDoor)
        .MS_FIELD(AllStairs)
        .MS_METHOD(TriggerStairDown);
}

} // namespace game
