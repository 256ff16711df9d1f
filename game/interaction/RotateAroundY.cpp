/*
 * Turns its object once around local y: TriggerSwirl fixes the start and target angles, and Update
 * moves between them over rotationDuration.
 */
#include "game/interaction/RotateAroundY.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace game {

void RotateAroundY::TriggerSwirl() {
    if (isRotating) return;
    isRotating = true;
    elapsedTime = 0;
    rotationAmount = 360;
    startAngle = GetObject().LocalEulerAngles().y;
    targetAngle = startAngle - rotationAmount;
}

void RotateAroundY::Update() {
    if (!isRotating) return;
    if (elapsedTime < rotationDuration) {
        // With a start of 90, a duration of 2 and 0.5 elapsed, the yaw is 90 - 360 * 0.25 = 0. A
        // zero duration never reaches this division.
        ApplyYaw(startAngle + (targetAngle - startAngle) * elapsedTime / rotationDuration);
        elapsedTime += engine::Time::DeltaTime();
    } else {
        // Lands exactly on the target, whatever the last frame's length.
        ApplyYaw(targetAngle);
        isRotating = false;
    }
}

void RotateAroundY::ApplyYaw(float yaw) {
    const engine::Vec3 e = GetObject().LocalEulerAngles();
    GetObject().SetLocalEulerAngles({e.x, yaw, e.z});
}

MS_REGISTER(RotateAroundY) {
    r.MS_FIELD(rotationDuration)
        .MS_FIELD(isRotating)
        .MS_FIELD(elapsedTime)
        .MS_FIELD(startAngle)
        .MS_FIELD(targetAngle)
        .MS_FIELD(rotationAmount)
        .MS_METHOD(TriggerSwirl);
}

} // namespace game
