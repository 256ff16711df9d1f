#include "game/levels/stairs/TakeStairsDown.h"

#include "engine/data/Registry.h"
#include "game/interaction/MovetoTargetGeneric.h"

namespace game {

void TakeStairsDown::TriggerStairDown() {
    for (auto& o : ToDeactivate)
        if (engine::SceneObject* obj = o.Get()) obj->SetActive(false);
    if (engine::SceneObject* door = ExitToDoor.Get()) door->SetActive(true);
    for (auto& stair : AllStairs)
        if (MovetoTargetGeneric* mover = stair.Get()) mover->SetEnabled(true);
}

MS_REGISTER(TakeStairsDown) {
    r.Field("ToDeactivate", &TakeStairsDown::ToDeactivate)
        .Field("ExitToDoor", &TakeStairsDown::ExitToDoor)
        .Field("AllStairs", &TakeStairsDown::AllStairs)
        .Method("TriggerStairDown", &TakeStairsDown::TriggerStairDown);
}

} // namespace game
