/*
 * Moves a character once per frame, either down the track by the shared runner value or freely by
 * moveInput. Both modes fill the same state fields and change the horizontal position first;
 * FollowGround then corrects the height at the new spot, and UpdateAnimator publishes the result
 * last. verticalSpeed carries a fall from one frame to the next, so FollowGround has to run on
 * every moving frame.
 */
#include "game/movement/runnerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/movement/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

void runnerController::Start() {
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
}

// The pieces meet at their edges, so speed does not jump as the magnitude grows. With the default
// profile, 0.5 gives 4.5 x 0.5 = 2.25, and 1.1 lies 0.1 / 0.25 = 0.4 of the way from 4.5 to 5.0,
// which is 4.7.
float runnerController::SpeedFor(float magnitude) const {
    if (magnitude <= 0) return 0;
    if (magnitude < 1) return freeSpeed.walkSpeed * magnitude;
    if (magnitude < kRunFrom)
        return engine::Lerp(freeSpeed.walkSpeed, freeSpeed.runSpeed, (magnitude - 1) / (kRunFrom - 1));
    if (magnitude < kSprintFrom)
        return engine::Lerp(freeSpeed.runSpeed, freeSpeed.sprintSpeed,
                            (magnitude - kRunFrom) / (kSprintFrom - kRunFrom));
    return freeSpeed.sprintSpeed;
}

void runnerController::Update() {
    engine::SceneObject& self = GetObject();
    const float dt = engine::Time::DeltaTime();
    if (freeMovement) {
        MoveFree(self, dt);
        // With no frame time the ground state is left as it was, while the animator still receives
        // this frame's input.
        if (followGround && dt > 0) FollowGround(self, dt);
        UpdateAnimator();
        return;
    }
    const float forward = PlayerController::runnerForwardValue;
    input = {0, forward};
    inputMagnitude = input.Length();
    // Only forward: a negative input stands, the kit never walks backwards down the track.
    currentSpeed = forward > 0 ? SpeedFor(inputMagnitude) : 0;
    // The magnitude has lost the input's sign: -1.5 also measures 1.5. Testing currentSpeed as
    // well keeps a character that stands on negative input from being reported as sprinting.
    isSprinting = currentSpeed > 0 && inputMagnitude >= kSprintFrom;

    // Flattening and normalizing keeps a tilted character at full speed along the ground. When it
    // faces almost straight up or down, no usable direction is left and the world's forward is
    // taken instead.
    engine::Vec3 heading = self.Forward();
    heading.y = 0;
    heading = heading.LengthSquared() > 1e-8f ? heading.Normalized() : engine::Vec3::Forward();
    if (currentSpeed > 0 && dt > 0) self.SetPosition(self.Position() + heading * (currentSpeed * dt));
    if (followGround && dt > 0) FollowGround(self, dt);
    UpdateAnimator();
}

void runnerController::MoveFree(engine::SceneObject& self, float dt) {
    const float length = moveInput.Length();
    const float m = std::min(length, 1.0f);
    input = {0, m};
    inputMagnitude = m;
    // m is at most 1 here, so the result never goes beyond walkSpeed and the run and sprint ranges
    // are not reached.
    currentSpeed = m > 0 ? SpeedFor(m) : 0;
    isSprinting = false;
    // Leaves only after the state fields are set, so the animator sees the character stand. It
    // also keeps a zero length out of the division below.
    if (m <= 0 || dt <= 0) return;
    // Divides by the uncut length to get a unit direction: moveInput (3, 4) has length 5 and gives
    // (0.6, 0, 0.8), while m is cut to 1.
    const engine::Vec3 heading{moveInput.x / length, 0, moveInput.y / length};
    // Turn towards the input, at most turnSpeed this frame; the step follows the input at once so
    // that the character never walks sideways into something the player steered away from.
    const float want = std::atan2(heading.x, heading.z) * engine::kRad2Deg;
    const engine::Vec3 facing = self.Forward();
    const float have = std::atan2(facing.x, facing.z) * engine::kRad2Deg;
    // Wraps the difference into -180..180 so the body turns the short way: from 170 to -170
    // degrees, -340 becomes 20.
    const float diff = std::remainder(want - have, 360.0f);
    // At 720 degrees per second and a frame of 1/60 s the limit is 12 degrees, so a 20 degree turn
    // takes two frames.
    const float turn = std::clamp(diff, -turnSpeed * dt, turnSpeed * dt);
    self.SetRotation(engine::Quat::Euler(0, have + turn, 0));
    engine::Vec3 pos = self.Position() + heading * (currentSpeed * dt);
    // Each axis is limited on its own, so a character pushing diagonally against an edge slides
    // along it. The y members of the area hold world z.
    pos.x = std::clamp(pos.x, freeAreaMin.x, freeAreaMax.x);
    pos.z = std::clamp(pos.z, freeAreaMin.y, freeAreaMax.y);
    self.SetPosition(pos);
}

void runnerController::FollowGround(engine::SceneObject& self, float dt) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (!world) return;
    engine::Vec3 pos = self.Position();
    const engine::Vec3 origin = pos + engine::Vec3::Up() * stepHeight;
    // stepHeight is added to the length because the ray starts that far above the feet; with the
    // defaults it is 10.6 long and ends 10 below them.
    const auto hit = world->Raycast(origin, -engine::Vec3::Up(), stepHeight + groundCheckDistance,
                                    static_cast<uint32_t>(groundLayers), false);
    if (!hit) {
        // Nothing to stand on within reach: keep the height rather than fall out of the world.
        isGrounded = false;
        verticalSpeed = 0;
        groundDistance = groundCheckDistance;
        return;
    }
    const float groundY = hit->point.y;
    const float drop = pos.y - groundY; // negative: a step up
    // A step up gives a negative drop and snaps too. With the defaults, a drop of 0.3 is followed
    // at once, while 1.0 starts a fall that ends in this branch once 0.45 or less remains.
    if (drop <= groundSnapDistance && verticalSpeed <= 0) {
        pos.y = groundY;
        verticalSpeed = 0;
        isGrounded = true;
    } else {
        // Speed is updated before position: from rest, with gravity 20 and a 0.02 s frame, it
        // becomes -0.4 and the character sinks 0.008.
        verticalSpeed -= gravity * dt;
        pos.y += verticalSpeed * dt;
        // A fast fall can pass the ground within a single frame, so the height is put back on the
        // surface.
        if (pos.y <= groundY) {
            pos.y = groundY;
            verticalSpeed = 0;
            isGrounded = true;
        } else {
            isGrounded = false;
        }
    }
    groundDistance = std::max(0.0f, pos.y - groundY);
    self.SetPosition(pos);
}

void runnerController::UpdateAnimator() {
    engine::Animator* anim = animator.Get();
    if (!anim || !anim->IsActiveAndEnabled()) return;
    anim->SetFloat("InputVertical", input.y);
    anim->SetFloat("InputHorizontal", input.x);
    anim->SetFloat("InputMagnitude", inputMagnitude);
    anim->SetBool("IsGrounded", isGrounded);
    anim->SetBool("IsStrafing", isStrafing);
    anim->SetBool("IsSprinting", isSprinting);
    anim->SetFloat("GroundDistance", groundDistance);
}

MS_REGISTER_STRUCT(MovementSpeedProfile) {
    r.MS_FIELD(walkSpeed)
        .MS_FIELD(runSpeed)
        .MS_FIELD(sprintSpeed);
}

MS_REGISTER(runnerController) {
    r.MS_FIELD(freeSpeed)
        .MS_FIELD(animator)
        .MS_FIELD(stepHeight)
        .MS_FIELD(groundSnapDistance)
        .MS_FIELD(groundCheckDistance)
        .MS_FIELD(groundLayers)
        .MS_FIELD(gravity)
        .MS_FIELD(followGround)
        .MS_FIELD(freeMovement)
        .MS_FIELD(moveInput)
        .MS_FIELD(turnSpeed)
        .MS_FIELD(freeAreaMin)
        .MS_FIELD(freeAreaMax)
        .MS_FIELD(input)
        .MS_FIELD(inputMagnitude)
        .MS_FIELD(currentSpeed)
        .MS_STATE(isGrounded)
        .MS_FIELD(isSprinting)
        .MS_FIELD(isStrafing)
        .MS_FIELD(groundDistance)
        .MS_FIELD(verticalSpeed);
}

} // namespace game
