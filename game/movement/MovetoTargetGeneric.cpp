#include "game/movement/MovetoTargetGeneric.h"

#include "engine/data/Registry.h"

namespace game {

void MovetoTargetGeneric::TriggerLerp(engine::SceneObject* newTarget, float timetolerp, bool adoptRot,
                                      bool allowLerp) {
    CancelWait();
    SaveStart();
    target = newTarget;
    t = 0;
    timeToLerp = timetolerp;
    AdoptRotation = adoptRot;
    AllowLerp = allowLerp;
}

void MovetoTargetGeneric::TriggerLerpToTarget(float timetolerp) {
    TriggerLerp(target.Get(), timetolerp, AdoptRotation, true);
}

MS_REGISTER(MovetoTargetGeneric) {
    r.Base<TargetGlide>()
        // Scene events pass one value: the duration; the glide goes to the current target with
        // the current rotation setting.
        .Method("TriggerLerp", &MovetoTargetGeneric::TriggerLerpToTarget);
}

} // namespace game
