/*
 * Moves the sandwich player by keeping its own x and z and writing them to the object in Update.
 * SetDeltaPosition shifts a lateral target that Update approaches while m_HasInput is set; z
 * advances whether or not a finger is down. The first drag also starts the HUD and the camera.
 * Once DisableSteerControl has set IgnoreXInput, x is read back from the object, so another
 * component can lead it. m_Speed drives the motion; the target speed and the scale values are kept
 * beside it and do not enter Update.
 */
#include "game/levels/sandwich/PlayerControllerSandwich.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "game/core/LevelManager.h"
#include "game/core/UIController.h"
#include "game/interaction/MovetoTargetX.h"
#include "game/movement/CameraManagerRunner.h"

#include <algorithm>
#include <cmath>

namespace game {

// A second controller destroys its own object and returns before touching s_Instance, so the first
// one stays registered.
void PlayerControllerSandwich::Awake() {
    PlayerControllerSandwich* current = s_Instance.Get();
    if (current && current != this) {
        engine::Destroy(&GetObject());
        return;
    }
    s_Instance = this;
    engine::SceneObject& self = GetObject();
    m_Transform = &self;
    m_StartPosition = self.Position();
    m_DefaultScale = m_Scale = m_TargetScale = self.LocalScale();
    // The level manager has chosen the variant before it shows the player.
    m_ZPos = self.Position().z;
    // The variant's start marker overrides the object's own z. Only m_ZPos is set here; the object
    // gets there with the next Update.
    if (const LevelManager* lm = LevelManager::Instance())
        if (const engine::SceneObject* start = lm->currentVarient.playerPosition.Get()) m_ZPos = start->Position().z;
    IgnoreXInput = false;
    m_StartHeight = 1;
    m_TargetSpeed = m_CustomPlayerSpeed;
}

void PlayerControllerSandwich::Update() {
    engine::SceneObject* self = m_Transform.Get();
    if (!self) return;
    // With m_AutoMoveForward off, the last computed step is repeated; it is 0 until the first
    // automatic step.
    float step = _speed;
    if (m_AutoMoveForward) {
        step = engine::Time::DeltaTime() * m_Speed;
        _speed = step;
    }
    // z is accumulated here, not read from the object, so a z written by other code is overwritten
    // in the next Update.
    m_ZPos += step;
    if (m_HasInput) {
        // The sideways move is the gap times s, capped at s. With speed 10, a 0.02 s frame and
        // factor 0.5, step is 0.2 and s is 0.1: a gap of 2 would give 0.2 and is cut to 0.1, a gap
        // of 0.5 gives 0.05. Beyond a gap of 1 the player slides evenly, below it he eases in.
        const float s = step * m_HorizontalSpeedFactor;
        const float l = engine::Lerp(m_XPos, m_TargetPosition, engine::Clamp01(s));
        m_XPos += engine::Clamp(l - m_XPos, -s, s);
    }
    const engine::Vec3 p = self->Position();
    self->SetPosition({IgnoreXInput ? p.x : m_XPos, p.y, m_ZPos});
    m_LastPosition = self->Position();
}

// Deltas add up on the target, not on the player's current x. With a half width of 2, a delta of
// 0.25 moves the target by 1; a further push past 2 stays at 2.
void PlayerControllerSandwich::SetDeltaPosition(float normalizedDeltaPosition) {
    if (m_MaxXPosition == 0.0f) engine::Log::Error(kNoWidthError);
    m_TargetPosition = engine::Clamp(m_TargetPosition + 2.0f * m_MaxXPosition * normalizedDeltaPosition,
                                     -m_MaxXPosition, m_MaxXPosition);
    m_HasInput = true;
    // The start calls go out with the first drag alone; once is set before them.
    if (once) return;
    once = true;
    if (UIController* ui = UIController::Instance()) ui->OnLevelStart();
    if (CameraManagerRunner* rig = CameraManagerRunner::s_Instance.Get()) rig->OnLevelStart();
}

// The target keeps its value: sideways motion stops where it is, and the next drag continues from
// the old target.
void PlayerControllerSandwich::CancelMovement() { m_HasInput = false; }

void PlayerControllerSandwich::SetSpeed(int i) { m_Speed = static_cast<float>(i); }

// Steering has to be off for the mover to work, because Update would otherwise write m_XPos over
// its x in each frame.
void PlayerControllerSandwich::TakeMeToCenter() {
    DisableSteerControl();
    if (auto* mover = GetComponent<MovetoTargetX>()) mover->SetEnabled(true);
}

void PlayerControllerSandwich::DisableSteerControl() {
    if (engine::SceneObject* input = InputManagerSandwich.Get()) input->SetActive(false);
    IgnoreXInput = true;
}

void PlayerControllerSandwich::ResetSpeed() { m_TargetSpeed = m_CustomPlayerSpeed; }

void PlayerControllerSandwich::AdjustSpeed(float speed) { m_TargetSpeed = std::max(0.0f, m_TargetSpeed + speed); }

// Ramps by m_CustomPlayerSpeed per second: at 10, a call with 0.1 s adds 1, and 9.5 towards 10
// ends at 10, not 10.5.
void PlayerControllerSandwich::Accelerate(float deltaTime, float targetSpeed) {
    m_Speed = std::min(m_Speed + m_CustomPlayerSpeed * deltaTime, targetSpeed);
}

void PlayerControllerSandwich::Decelerate(float deltaTime, float targetSpeed) {
    m_Speed = std::max(m_Speed - m_CustomPlayerSpeed * deltaTime, targetSpeed);
}

// The floor is applied per axis and to the target alone: 1 with -2 becomes 0.1, while m_Scale
// stays.
void PlayerControllerSandwich::AdjustScale(float scale) {
    m_TargetScale = m_TargetScale + engine::Vec3{scale, scale, scale};
    m_TargetScale = {std::max(m_TargetScale.x, k_MinimumScale), std::max(m_TargetScale.y, k_MinimumScale),
                     std::max(m_TargetScale.z, k_MinimumScale)};
}

void PlayerControllerSandwich::ResetScale() { m_Scale = m_TargetScale = m_DefaultScale; }

// Gives the object's position at a y scale of 1; a scale of 1.5 raises the point by 0.5.
engine::Vec3 PlayerControllerSandwich::GetPlayerTop() const {
    return GetObject().Position() + engine::Vec3{0, 1, 0} * (m_StartHeight * m_Scale.y - m_StartHeight);
}

void PlayerControllerSandwich::SetMaxXPosition(float levelWidth) { m_MaxXPosition = levelWidth * k_HalfWidth; }

// m_XPos and m_ZPos must be reset with the object, or the next Update would put it back where it
// was. The start is the position seen in Awake.
void PlayerControllerSandwich::ResetPlayer() {
    GetObject().SetPosition(m_StartPosition);
    m_TargetPosition = 0;
    m_XPos = 0;
    m_ZPos = m_StartPosition.z;
    m_LastPosition = GetObject().Position();
    m_HasInput = false;
    m_TargetSpeed = m_CustomPlayerSpeed;
    m_Scale = m_TargetScale = m_DefaultScale;
}

// Per axis the tolerance is 1e-5 for values up to about 10 and grows with larger ones: near 100 it
// is 1e-4.
bool PlayerControllerSandwich::Approximately(engine::Vec3 a, engine::Vec3 b) {
    auto near = [](float x, float y) {
        return std::fabs(x - y) < std::max(1e-6f * std::max(std::fabs(x), std::fabs(y)), 1e-5f);
    };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}

MS_STATIC_RESET(PlayerControllerSandwich, [] { PlayerControllerSandwich::s_Instance = {}; });

MS_REGISTER(PlayerControllerSandwich) {
    r.MS_FIELD(InputManagerSandwich)
        .MS_FIELD(m_CustomPlayerSpeed)
        .MS_FIELD(m_HorizontalSpeedFactor)
        .MS_FIELD(m_AutoMoveForward)
        .MS_FIELD(m_MaxXPosition)
        .MS_FIELD(m_Speed)
        .MS_STATE(m_LastPosition)
        .MS_STATE(m_StartHeight)
        .MS_STATE(m_Transform)
        .MS_STATE(m_StartPosition)
        .MS_STATE(m_HasInput)
        .MS_STATE(m_XPos)
        .MS_STATE(m_ZPos)
        .MS_STATE(m_TargetPosition)
        .MS_STATE(m_TargetSpeed)
        .MS_STATE(m_Scale)
        .MS_STATE(m_TargetScale)
        .MS_STATE(m_DefaultScale)
        .MS_STATE(IgnoreXInput)
        .MS_STATE(once)
        .MS_STATE(_speed)
        .MS_STATIC(s_Instance)
        .StaticMethod(
            "k_MinimumScale", +[] { return PlayerControllerSandwich::k_MinimumScale; })
        .StaticMethod(
            "k_HalfWidth", +[] { return PlayerControllerSandwich::k_HalfWidth; })
        .MS_METHOD(SetDeltaPosition)
        .MS_METHOD(CancelMovement)
        .MS_METHOD(SetSpeed)
        .MS_METHOD(TakeMeToCenter)
        .MS_METHOD(DisableSteerControl)
        .MS_METHOD(GetDefaultSpeed)
        .MS_METHOD(ResetSpeed)
        .MS_METHOD(AdjustSpeed)
        .MS_METHOD(AdjustScale)
        .MS_METHOD(ResetScale)
        .MS_METHOD(SetMaxXPosition)
        .MS_METHOD(ResetPlayer);
}

} // namespace game
