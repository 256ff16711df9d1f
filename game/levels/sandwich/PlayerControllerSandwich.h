#pragma once
// The sandwich level's player controller, in place of the steering controller and the runner:
// it moves the player object itself, forward along z by m_Speed x frame time and sideways
// towards the drag's target by that forward step times m_HorizontalSpeedFactor, so the player
// neither advances nor turns while the speed is 0. Its input object (InputManagerSandwich or
// the classic-touch one) is switched on when the start panel is touched; the first drag shows
// the running HUD and starts the camera. At the finish TakeMeToCenter hands x to the player's
// MovetoTargetX while z keeps advancing at whatever speed the level sets.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class PlayerControllerSandwich : public engine::Component {
    MS_COMPONENT(PlayerControllerSandwich)
  public:
    static inline engine::Ref<PlayerControllerSandwich> s_Instance;
    [[nodiscard]] static PlayerControllerSandwich* Instance() { return s_Instance.Get(); }

    // [SECTION] Scene data
    /// Carries the input adapter; saved inactive, switched on at the start panel.
    engine::Ref<engine::SceneObject> InputManagerSandwich;
    /// The reference speed of the speed operations (not of the per-frame motion).
    float m_CustomPlayerSpeed = 10;
    /// The sideways step as a fraction of the forward step.
    float m_HorizontalSpeedFactor = 0.5f;
    /// While true the forward step is recomputed every frame; the start panel sets it.
    bool m_AutoMoveForward = false;
    /// Half the track width: the lateral target stays within +-m_MaxXPosition.
    float m_MaxXPosition = 0;
    /// Forward speed in units per second.
    float m_Speed = 0;

    // [SECTION] State
    engine::Vec3 m_LastPosition;
    float m_StartHeight = 1;
    static constexpr float k_MinimumScale = 0.1f;
    engine::Ref<engine::SceneObject> m_Transform;
    engine::Vec3 m_StartPosition;
    bool m_HasInput = false;
    float m_XPos = 0;
    float m_ZPos = 0;
    float m_TargetPosition = 0;
    float m_TargetSpeed = 0;
    engine::Vec3 m_Scale{1, 1, 1};
    engine::Vec3 m_TargetScale{1, 1, 1};
    engine::Vec3 m_DefaultScale{1, 1, 1};
    /// Set at the finish: x belongs to another behaviour.
    bool IgnoreXInput = false;
    static constexpr float k_HalfWidth = 0.5f;
    /// The first drag has been seen.
    bool once = false;
    /// The forward step of the last frame, in units per frame.
    float _speed = 0;

    static constexpr const char* kNoWidthError =
        "Player cannot move because SetMaxXPosition has never been called or Level Width is 0. If you are in "
        "the LevelEditor scene, ensure a level has been loaded in the LevelEditor Window!";

    void Awake() override;
    void Update() override;

    // [SECTION] Operations
    /// From the input adapters: the finger's movement as a fraction of the screen width; a delta
    /// of 1 moves the target across the whole track.
    void SetDeltaPosition(float normalizedDeltaPosition);
    void CancelMovement();
    void SetSpeed(int i);
    /// Input off; the player's MovetoTargetX leads x to its target while z runs on.
    void TakeMeToCenter();
    /// Deactivates the input object and leaves x alone from now on.
    void DisableSteerControl();

    // [SECTION] Speed and scale bookkeeping
    [[nodiscard]] float GetDefaultSpeed() const { return m_CustomPlayerSpeed; }
    void ResetSpeed();
    void AdjustSpeed(float speed);
    void Accelerate(float deltaTime, float targetSpeed);
    void Decelerate(float deltaTime, float targetSpeed);
    void AdjustScale(float scale);
    void ResetScale();
    [[nodiscard]] engine::Vec3 GetPlayerTop() const;
    void SetMaxXPosition(float levelWidth);
    void ResetPlayer();
    [[nodiscard]] static bool Approximately(engine::Vec3 a, engine::Vec3 b);
};

} // namespace game
