#pragma once
// The naughty-baby level's controller, on the player next to the common interaction controller
// and the staircase finale. The meter ("Naughty") measures the baby's naughtiness: toy-snatch
// hurdles hand it a toy and raise it, choice pickups move it. After the fifth snatch a chasing
// baby runs behind; a breakable wall stops the baby with a flip (the "Flip" state's animation
// event calls RunAgain), boxing gloves and the bike shake the chaser off; speed ramps make it run
// faster for 2 s; the bike offer gives a bike for a rewarded advertisement. A solid "Hurdle" fails
// the level; at the finish a meter of at least 0.4 hands over to the staircase, below it fails.
//
// Speed ramps stack as deltas: each adds 2 to the walk speed and, 2 s later, takes its 2 off
// again, unless another speed (the bike, the staircase) has been set meanwhile, which then stays.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "game/interaction/ToySnatchHurdle.h"
#include "game/levels/stairs/StairLevelInteraction.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
struct Collision;
} // namespace engine

namespace game {

class RotateAroundY;

class NaughtyBabyInteraction : public StairLevelInteraction<NaughtyBabyInteraction>, public ToySnatcher {
    MS_COMPONENT(NaughtyBabyInteraction)
  public:
    // [SECTION] Scene data
    /// Where a snatched toy is held.
    engine::Ref<engine::SceneObject> toySpawnPoint;
    /// Runs behind the baby after the fifth snatch; inactive at start.
    engine::Ref<engine::SceneObject> chaseBaby;
    /// The failure scene's camera rig, moved to the player when the level fails.
    engine::Ref<engine::SceneObject> finishCamera;
    engine::Ref<engine::SceneObject> WalkingBaby;
    /// Inactive at start.
    engine::Ref<engine::SceneObject> BabyOnBike;
    engine::Ref<RotateAroundY> BabyBikeSwirl;

    // [SECTION] Run state
    /// 0: the next snatch uses the left hand, 1: the right.
    int _animChanger = 0;
    /// Snatches since the chasing baby was last turned off.
    int _toySnatchCount = 0;

    // [SECTION] Tuning
    static constexpr float kSnatchGain = 0.1f;
    static constexpr int kChaseAfterSnatches = 5;
    static constexpr float kSuccessFrom = 0.4f;
    static constexpr float kRampBoost = 2.0f;
    static constexpr int kRampMs = 2000;
    static constexpr float kRampAnimatorSpeed = 1.5f;
    static constexpr float kBikeBaseSpeed = 6.0f;
    static constexpr float kBikeBoost = 2.5f;
    static constexpr float kSecondSwirlAfter = 4.0f;
    static constexpr int kPickResetMs = 20;
    static constexpr int kFailPanelMs = 5000;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

    // [SECTION] Operations
    void GiveBabyBikeReward();
    void SpawnThisToy(engine::SceneObject& toy) override;
    void TurnOffChaseBaby();
    void RunAgain();
    void SwirlBabyBike();
    void CheckLevelCompleteFail();
    /// Plays the failure scene and opens the fail panel 5 s later, once per run.
    void LevelFail();
    void StartFinishAnim();
    void PlayToySnatchAnimation();
    void MakeAnimFalse();
    void SpeedUpPlayer();
    void SpeedUpBikePlayer();

    // [SECTION] Level hooks
    /// Toys, ramps and the bike are worth taking; a solid hurdle is to be avoided.
    [[nodiscard]] PickupMeaning MeaningOf(const engine::SceneObject& pickup) const override;

    /// The meter's value now (the last shown value without a meter).
    [[nodiscard]] static float MeterValue();
    /// The scene-data problems of this component (a reference not set, the chaser or the bike
    /// saved active), one line each; empty when sound.
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;

  private:
    void OnHurdle(engine::SceneObject& hurdle);
    void OnChoicePickup(engine::SceneObject& pickup);
    void OnBabyBike(engine::SceneObject& offer);
    void OnFinish(engine::SceneObject& finish);
    engine::DelaySequence MakeAnimFalseSequence();
    engine::DelaySequence SpeedUpPlayerSequence();
    void SetPlayerAnimatorSpeed(float speed);

    // The ramps' shared account: the boosts running since the walk speed was last set by
    // someone else, and the speed they left it at.
    int boostChain_ = 0;
    int activeBoosts_ = 0;
    float boostedSpeed_ = 0;
};

} // namespace game
