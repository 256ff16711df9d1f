/*
 * Moves the object along z by a share of the remaining gap each frame, until its own z reaches the
 * threshold.
 */
#include "game/movement/FollowZOnly.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace game {

void FollowZOnly::Update() {
    const engine::SceneObject* followed = target.Get();
    if (!followed) return;
    engine::SceneObject& self = GetObject();
    const engine::Vec3 own = self.Position();
    if (own.z >= Z_FinishThreshold) return;
    targetPosition = {own.x, own.y, followed->Position().z};
    // The clamp prevents overshoot: at speed 5 a 0.25 s frame gives 1.25, cut to 1, which lands on
    // the target.
    self.SetPosition(
        engine::Lerp(own, targetPosition, engine::Clamp(followSpeed * engine::Time::DeltaTime(), 0, 1)));
}

MS_REGISTER(FollowZOnly) {
    r.MS_FIELD(target)
        .MS_FIELD(followSpeed)
        .MS_FIELD(Z_FinishThreshold)
        .MS_FIELD(targetPosition);
}

} // namespace game
