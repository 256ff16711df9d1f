/*
 * Places the camera at the target's position plus a fixed offset, at once on the first frame and
 * eased in LateUpdate afterwards. Without a target it stays where it is.
 */
#include "game/movement/FollowCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"

#include <cmath>

namespace game {

void FollowCamera::Start() {
    SnapToTarget();
}

void FollowCamera::SnapToTarget() {
    engine::SceneObject* t = target.Get();
    if (!t) return;
    engine::SceneObject& self = GetObject();
    self.SetPosition(t->Position() + offset);
    self.SetRotation(engine::Quat::LookRotation(lookOffset - offset));
}

void FollowCamera::LateUpdate() {
    engine::SceneObject* t = target.Get();
    if (!t) return;
    engine::SceneObject& self = GetObject();
    const engine::Vec3 want = t->Position() + offset;
    const float dt = engine::Time::DeltaTime();
    // The exponential makes the catch-up independent of frame rate: at sharpness 6, one 1/30 s
    // frame covers 18% of the gap, the same as two 1/60 s frames of 9.5% each.
    const float k = followSharpness > 0 ? 1.0f - std::exp(-followSharpness * dt) : 1.0f;
    self.SetPosition(engine::Lerp(self.Position(), want, k));
    // Built from the two offsets alone, so the angle holds even while the position lags.
    self.SetRotation(engine::Quat::LookRotation(lookOffset - offset));
}

MS_REGISTER(FollowCamera) {
    r.MS_FIELD(target)
        .MS_FIELD(offset)
        .MS_FIELD(lookOffset)
        .MS_FIELD(followSharpness)
        .MS_METHOD(SnapToTarget);
}

} // namespace game
