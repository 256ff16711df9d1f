#pragma once
// The player's reactions shared by every level type: loose cash, weeds, trash, the wings and
// magnet offers (rewarded advertisements) and the finish line. The level type's own controller
// on the same object receives the same trigger events and handles its choice pickups and finish.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "game/levels/kit/LevelController.h"

#include <string>
#include <vector>

namespace game {

class RotateAroundY;

class PlayerInteractionController : public engine::SceneSingleton<PlayerInteractionController> {
    MS_COMPONENT(PlayerInteractionController)
  public:
    /// Spins the character once.
    engine::Ref<RotateAroundY> MakeMeSwirl;
    /// Cash added per loose bill.
    int CashPickValue = 20;
    /// Meter change of a weed outside the baby-raise level type.
    float ObstacleHitProgressValue = -0.2f;
    /// Shown when wings are granted.
    engine::Ref<engine::SceneObject> DressTransVFX;
    /// The wings worn by the character, shown when wings are granted.
    std::vector<engine::Ref<engine::SceneObject>> AllWings;
    /// The magnet's effect around the character (optional).
    engine::Ref<engine::SceneObject> Magnet_VFX;
    /// The animator's bool parameters, by name (the engine's animator is addressed by name).
    static inline std::string Hit = "hit";
    static inline std::string Drunk = "drunk";
    /// The magnet is on: cash bundles fly to the player. Stays on for the rest of the level.
    static inline bool MagnetActive = false;
    /// The happy spin has been shown since the meter last crossed the threshold.
    bool SwirlOnce = false;

    /// Meter changes of trash and the mother's-state changes in the baby-raise level.
    static constexpr float kTrashProgressValue = -0.05f;
    static constexpr float kWingsProgressValue = 0.3f;
    static constexpr float kDelayedAdWait = 0.5f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

    /// Takes a loose bill: hides it, plays the cash sound and haptics, adds `value` to the saved
    /// cash and refreshes the HUD's cash. Shared with the level types that take bills themselves.
    static void PickCash(engine::SceneObject& bill, int value);

    void GiveWingsReward();
    void GiveMagnetReward();
    /// Spins once when the meter first reaches the happy threshold; below it, re-arms the spin.
    void SwirlAround();
    void SwirlAroundNow();
    /// Sets the animator bool "hit" and clears it 0.1 s later.
    void TriggerStumbleAnim();
    /// Clears the animator bools "hit" and "drunk".
    void ResetBools();
    /// 0.5 s after the finish line, the interstitial when the flags allow it.
    engine::TimedSequence ShowDelayedAd();
    /// Starts ShowDelayedAd (for scene events and tools).
    void StartShowDelayedAd();

  private:
    void OnCash(engine::SceneObject& bill);
    void OnWeed(engine::SceneObject& weed);
    void OnWings(engine::SceneObject& offer);
    void OnMagnet(engine::SceneObject& offer);
    void OnFinish(engine::SceneObject& finish);
    /// In a baby-raise level the mother's state changes by `momDelta`, elsewhere the meter by
    /// `meterDelta`.
    void ChangeProgress(CommonHit hit, float meterDelta);
    void SetAnimatorBool(const std::string& name, bool value);

    /// The finish line has been handled in this level.
    bool finishReached_ = false;
};

} // namespace game
