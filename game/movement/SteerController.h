#pragma once
// SteerController: turns the steering finger's horizontal movement into a lateral target on the
// track and moves its object towards it every frame. The track's centre line is world x = 0 and
// it reaches from -m_MaxXPosition to +m_MaxXPosition; the controller never touches y or z.
//
// The first steering input of a scene starts the run (walk, HUD, camera glide, OnLevelStart).
// Level-type controllers take steering away (DisableSteerControl, TakeMeToCenter) and give it
// back (EnableSteerControl).
//
// The follow rate a = m_CustomPlayerSpeed x m_HorizontalSpeedFactor is per frame, not per
// second: each frame the position moves by lerp(x, target, a) - x, clamped to +-a.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "game/movement/LevelStartEvent.h"

namespace game {

class SteerController : public engine::SceneSingleton<SteerController> {
    MS_COMPONENT(SteerController)
  public:
    /// Carries the input adapter; active to accept input, inactive to refuse it.
    engine::Ref<engine::SceneObject> SteerInputManager;
    float m_CustomPlayerSpeed = 10;
    float m_HorizontalSpeedFactor = 0.5f;
    /// This object, taken on creation.
    engine::Ref<engine::SceneObject> m_Transform;
    /// This object's world position on creation; ResetPlayer returns here.
    engine::Vec3 m_StartPosition;
    /// A finger is steering this frame.
    bool m_HasInput = false;
    /// Half the track width (scene data). 0 keeps the player on the centre line and logs; a
    /// negative value counts as its size.
    float m_MaxXPosition = 0;
    float m_XPos = 0;
    float m_TargetPosition = 0;
    static constexpr float k_HalfWidth = 0.5f;
    /// The run has been started by steering input in this scene (never cleared in a scene).
    bool Once = false;
    /// Steering is suspended: the controller leaves the object alone.
    bool IgnoreInput = false;
    /// Raised when the first steering input starts the run. Outlives scenes like any static, so
    /// subscribers must unsubscribe when disabled.
    static inline LevelStartEvent OnLevelStart;

    static constexpr const char* kNoWidthError =
        "Player cannot move because SetMaxXPosition has never been called or Level Width is 0. If you are in "
        "the LevelEditor scene, ensure a level has been loaded in the LevelEditor Window!";

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Captures m_Transform and m_StartPosition and clears IgnoreInput.
    void Initialize();
    /// From the input adapter, every frame a finger steers, with the finger's movement as a
    /// fraction of the screen width (positive: to the right): moves the target by 2 x
    /// m_MaxXPosition x that fraction towards the same side of the screen, and starts the run once.
    void SetDeltaPosition(float normalizedDeltaPosition);
    /// From the input adapter, every frame without a steering finger.
    void CancelMovement();
    void SetMaxXPosition(float levelWidth);
    /// Back to m_StartPosition, centred, with no input.
    void ResetPlayer();
    /// Steering off; this object's MovetoTargetGeneric leads it to its target.
    void TakeMeToCenter();
    /// Deactivates the input object and suspends steering.
    void DisableSteerControl();
    /// Stops the mover, resets the player and gives steering back.
    void EnableSteerControl();

  private:
    void StartRun();
};

} // namespace game
