/*
 * Scales both rates by the frame's time step, so the distance covered in a second does not depend
 * on the frame rate.
 */
#include "game/interaction/ConstantMover.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace game {

void ConstantMover::Update() {
    const float dt = engine::Time::DeltaTime();
    engine::SceneObject& self = GetObject();
    self.Translate(velocity * dt);
    // A zero turn rate skips the rotation.
    if (angularVelocity != engine::Vec3{}) self.Rotate(angularVelocity * dt, true);
}

MS_REGISTER(ConstantMover) {
    r.MS_FIELD(velocity).MS_FIELD(angularVelocity);
}

} // namespace game
