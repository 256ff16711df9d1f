#pragma once
// PlayerController: the forward input that drives the character's walk, and the named gaits the
// level types switch between: 0 idle, 1 sad, 1.25 normal, 1.5 happy. The value is static, so it
// outlives scenes; the player's first frame in each level sets it back to 0 (standing until the
// first steering input starts the run). The locomotion (runnerController) reads it every frame.

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace engine {
class Animator;
}

namespace game {

class runnerController;

class PlayerController : public engine::SceneSingleton<PlayerController> {
    MS_COMPONENT(PlayerController)
  public:
    static constexpr float kIdle = 0.0f;
    static constexpr float kSadWalk = 1.0f;
    static constexpr float kNormalWalk = 1.25f;
    static constexpr float kHappyWalk = 1.5f;
    /// Below happyEndThreshold, progress at or above this walks normally, below it sadly.
    static constexpr float kNormalWalkFrom = 0.3f;

    /// The locomotion's forward input.
    static inline float runnerForwardValue = 0;
    /// The locomotion component (scene data).
    engine::Ref<::game::runnerController> runnerController;
    /// The meter value the level type records at the finish (written before it is read).
    static inline float playerProgressValue = 0;
    engine::Ref<engine::Animator> playerAnimator;
    /// Progress at or above this walks happily and ends the level happily (scene data).
    float happyEndThreshold = 0.6f;

    /// Takes the locomotion and animator of its own object or children when they are not set.
    void Awake() override;
    void Start() override;

    void SetWalktoIdle();
    void SetWalktoSad();
    void SetWalktoNormal();
    void SetWalktoHappy();
    void SetRunnerForward(float val);
    /// Happy at or above happyEndThreshold, else normal at or above 0.3, else sad.
    void ChangeAnimationState(float playerProgress);
    /// Sets the walk, run and sprint speeds of the locomotion's free-movement profile to `val`.
    void SetWalkSpeed(float val);
};

} // namespace game
