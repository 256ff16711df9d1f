#pragma once
// FollowCamera: keeps its object above and behind a target at a fixed offset and angle, catching
// up smoothly. The view's heading never turns, so "up the screen" stays one direction on the
// ground for a joystick.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class FollowCamera : public engine::Component {
    MS_COMPONENT(FollowCamera)
  public:
    engine::Ref<engine::SceneObject> target;
    /// From the target to the camera, world space.
    engine::Vec3 offset{0, 7.5f, -7.0f};
    /// The point looked at, from the target.
    engine::Vec3 lookOffset{0, 1.0f, 0};
    /// How fast it catches up (1/s); 0 or less follows rigidly.
    float followSharpness = 6.0f;

    void Start() override;
    void LateUpdate() override;
    /// Puts the camera at its place behind the target at once.
    void SnapToTarget();
};

} // namespace game
