#pragma once
// runnerController: the character's locomotion. Every frame it reads
// PlayerController::runnerForwardValue as its forward input (sideways input is always 0: the
// lateral position belongs to the SteerController), moves its object forward along its own
// horizontal facing (+z on the track) at the free-movement profile's speed, follows the ground
// with a downward ray cast (climbing steps up to stepHeight, sticking to steps down to
// groundSnapDistance, falling under gravity otherwise), and keeps the animator parameters
// "InputVertical", "InputHorizontal", "InputMagnitude", "IsGrounded", "IsStrafing",
// "IsSprinting" and "GroundDistance" up to date.
//
// How the input picks the speed (m = the input's magnitude):
//   m <= 0          stands
//   0 < m < 1       walkSpeed x m
//   1 <= m < 1.25   walkSpeed to runSpeed (sad walk 1 = walkSpeed)
//   1.25 <= m < 1.5 runSpeed to sprintSpeed (normal walk 1.25 = runSpeed)
//   m >= 1.5        sprintSpeed (happy walk 1.5; "IsSprinting")
// So by default a happier character walks a little faster; PlayerController::SetWalkSpeed makes
// all three the same for a stretch while the gait still follows the input.
//
// Free movement (the meta house, where a joystick steers): with `freeMovement` on, the input is
// `moveInput` instead, a direction on the ground (x, z in world space) whose length 0..1 is the
// share of walkSpeed; the body turns towards it at `turnSpeed` and stays inside the free area.
// "InputVertical" and "InputMagnitude" then carry that length.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

/// The speeds of free movement, in units per second.
struct MovementSpeedProfile {
    float walkSpeed = 4.5f;
    float runSpeed = 5.0f;
    float sprintSpeed = 5.5f;
};

class runnerController : public engine::Component {
    MS_COMPONENT(runnerController)
  public:
    static constexpr float kRunFrom = 1.25f;
    static constexpr float kSprintFrom = 1.5f;

    MovementSpeedProfile freeSpeed;
    /// The animator whose parameters are kept; its own object's (or a child's) when not set.
    engine::Ref<engine::Animator> animator;
    /// Highest step climbed without a jump; the ground ray starts this far above the feet.
    float stepHeight = 0.6f;
    /// A drop of at most this much is followed at once (walking down stairs); more is a fall.
    float groundSnapDistance = 0.45f;
    /// How far below the feet the ground is still looked for (reported as "GroundDistance").
    float groundCheckDistance = 10.0f;
    /// Layers the ground ray hits (bit mask; -1 = every layer).
    int groundLayers = -1;
    float gravity = 20.0f;
    bool followGround = true;

    bool freeMovement = false;
    /// Free movement's input: world x and z, length 0..1 (longer is cut to 1). Set every frame by
    /// whatever steers (DragJoystick); it stays as last set.
    engine::Vec2 moveInput;
    /// Degrees per second the body turns towards the input in free movement.
    float turnSpeed = 720.0f;
    /// The ground rectangle (world x, z) free movement keeps to.
    engine::Vec2 freeAreaMin{-1000, -1000};
    engine::Vec2 freeAreaMax{1000, 1000};

    // State, kept for the animator and for inspection.
    /// This frame's input: x sideways (always 0), y forward.
    engine::Vec2 input;
    float inputMagnitude = 0;
    float currentSpeed = 0;
    bool isGrounded = true;
    bool isSprinting = false;
    bool isStrafing = false;
    float groundDistance = 0;
    float verticalSpeed = 0;

    void Start() override;
    void Update() override;

    /// The speed the profile gives for an input magnitude (see the table above).
    [[nodiscard]] float SpeedFor(float magnitude) const;

  private:
    void MoveFree(engine::SceneObject& self, float dt);
    void FollowGround(engine::SceneObject& self, float dt);
    void UpdateAnimator();
};

} // namespace game
