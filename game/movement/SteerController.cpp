#include "game/movement/SteerController.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/levels/kit/LevelController.h"
#include "game/movement/CameraManagerRunner.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/PlayerController.h"

#include <cmath>

namespace game {

void SteerController::Awake() {
    Once = false;
    IgnoreInput = false;
    Initialize();
}

void SteerController::Start() {
    // The level manager may place the player between its creation and its first frame; the
    // start position is where it stands now.
    m_StartPosition = GetObject().Position();
}

void SteerController::Initialize() {
    m_Transform = &GetObject();
    m_StartPosition = GetObject().Position();
    IgnoreInput = false;
}

void SteerController::Update() {
    if (IgnoreInput) return;
    engine::SceneObject* self = m_Transform.Get();
    if (!self) return;
    if (m_HasInput) {
        const float a = m_CustomPlayerSpeed * m_HorizontalSpeedFactor;
        // Per frame on purpose: the rate is tuned in units per frame, no frame time enters.
        const float step = engine::Clamp(engine::Lerp(m_XPos, m_TargetPosition, a) - m_XPos, -a, a);
        m_XPos += step;
    }
    const engine::Vec3 p = self->Position();
    self->SetPosition({m_XPos, p.y, p.z});
}

void SteerController::SetDeltaPosition(float normalizedDeltaPosition) {
    if (m_MaxXPosition == 0.0f) engine::Log::Error(kNoWidthError);
    // A half-width typed in as negative still means that half-width.
    const float half = std::fabs(m_MaxXPosition);
    const float move = 2.0f * half * normalizedDeltaPosition;
    m_TargetPosition = engine::Clamp(m_TargetPosition + move, -half, half);
    m_HasInput = true;
    if (PlayerController::runnerForwardValue == 0.0f && !Once) StartRun();
}

void SteerController::StartRun() {
    Once = true;
    if (PlayerController* player = PlayerController::Instance()) {
        player->SetWalktoNormal();
        // Some stories (the make-overs) start unhappy.
        if (const LevelController* level = CurrentLevel(); level && level->StartsRunUnhappy()) player->SetWalktoSad();
    }
    if (CameraManagerRunner* rig = CameraManagerRunner::s_Instance.Get()) rig->OnLevelStart();
    if (OnLevelStart.HasSubscribers()) OnLevelStart.Raise();
}

void SteerController::CancelMovement() {
    m_HasInput = false;
}

void SteerController::SetMaxXPosition(float levelWidth) {
    m_MaxXPosition = levelWidth * k_HalfWidth;
}

void SteerController::ResetPlayer() {
    GetObject().SetPosition(m_StartPosition);
    m_XPos = 0;
    m_TargetPosition = 0;
    m_HasInput = false;
}

void SteerController::TakeMeToCenter() {
    DisableSteerControl();
    // The mover leads the steering object to its target, a marker on the centre line (scene data);
    // the character under it runs on meanwhile.
    if (auto* mover = GetComponent<MovetoTargetGeneric>()) mover->SetEnabled(true);
}

void SteerController::DisableSteerControl() {
    if (engine::SceneObject* input = SteerInputManager.Get()) input->SetActive(false);
    IgnoreInput = true;
}

void SteerController::EnableSteerControl() {
    if (auto* mover = GetComponent<MovetoTargetGeneric>()) mover->SetEnabled(false);
    ResetPlayer();
    IgnoreInput = false;
    if (engine::SceneObject* input = SteerInputManager.Get()) input->SetActive(true);
}

MS_STATIC_RESET(SteerController, [] {
    SteerController::_instance = {};
    SteerController::OnLevelStart.Clear();
});

MS_REGISTER(SteerController) {
    r.MS_FIELD(SteerInputManager)
        .MS_FIELD(m_CustomPlayerSpeed)
        .MS_FIELD(m_HorizontalSpeedFactor)
        .MS_FIELD(m_Transform)
        .MS_FIELD(m_StartPosition)
        .MS_FIELD(m_HasInput)
        .MS_FIELD(m_MaxXPosition)
        .MS_FIELD(m_XPos)
        .MS_FIELD(m_TargetPosition)
        .MS_FIELD(Once)
        .MS_FIELD(IgnoreInput)
        .MS_STATIC(OnLevelStart)
        .StaticMethod(
            "k_HalfWidth", +[] { return SteerController::k_HalfWidth; })
        .MS_METHOD(Initialize)
        .MS_METHOD(SetDeltaPosition)
        .MS_METHOD(CancelMovement)
        .MS_METHOD(SetMaxXPosition)
        .MS_METHOD(ResetPlayer)
        .MS_METHOD(TakeMeToCenter)
        .MS_METHOD(DisableSteerControl)
        .MS_METHOD(EnableSteerControl);
}

} // namespace game
