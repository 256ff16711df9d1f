#pragma once
// RoomButtonScript: a build pad of the meta house. The character standing on it pays for the next
// stage of its room: a cash pad takes the price from the saved cash a step at a time (one step
// per frame), a rewarded pad fills while occupied and then asks MetaUI for a rewarded ad. A built
// stage switches the room's objects (placeholder -> stage 1 -> stage 2). What was paid and the
// stage reached are saved under the room's `prefName`, so leaving keeps the progress.
//
// Paying, one frame (DeductCash):
//   paid >= price (a stored amount above the price, a price of 0)  -> stage built
//   no cash, or nobody on the pad                                   -> stop, keep what was paid
//   step = min(multiplaxer, what is left to pay, cash)              -> pay it, wait for the frame's end
// The step falls to 1 for good once it would cover the rest, so the last part of a price is paid
// one unit at a time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <string>

namespace engine {
class Label3D;
}

namespace game {

class PadFillRing;

/// How a pad is paid for.
enum class RewardType {
    Currency = 0,      // with saved cash
    RewardedVideo = 1, // with a rewarded ad
};

class RoomButtonScript : public engine::Component {
    MS_COMPONENT(RoomButtonScript)
  public:
    static constexpr float kCashSpriteSize = 1.28f;
    static constexpr float kCashSpriteGrowth = 0.25f;

    // [SECTION] Scene data
    std::string prefName;
    engine::Ref<engine::SceneObject> ObjectToActivate1;
    engine::Ref<engine::SceneObject> ObjectToHide;
    engine::Ref<engine::SceneObject> ObjectToActivate2;
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<PadFillRing> fillImage;
    int rewardCount = 1;
    RewardType rewardType = RewardType::Currency;
    int multiplaxer = 1;
    bool isAtm = false;
    int currencyAmount = 0;
    engine::Ref<engine::Label3D> currencyText;
    engine::Ref<engine::SceneObject> cashSprite;
    engine::Ref<engine::SceneObject> cashSpriteParent;

    // [SECTION] State
    engine::Vec3 _orgPos;
    bool _startFilling = false;
    bool _rewardOnce = false;

    // [SECTION] Saved progress ("CurrentRewardValue" / "CurrentAmountDeducted" + prefName)
    [[nodiscard]] int CurrentRewardValue() const;
    void SetCurrentRewardValue(int value);
    [[nodiscard]] int CurrentAmountDeducted() const;
    void SetCurrentAmountDeducted(int value);
    /// Every stage of the room is built.
    [[nodiscard]] bool IsComplete() const { return CurrentRewardValue() >= rewardCount; }
    /// Cash still to pay for the current stage (0 for a rewarded pad).
    [[nodiscard]] int RemainingPrice() const;

    // [SECTION] Hooks
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // [SECTION] Operations
    /// Pays one step a frame while occupied (see the header comment); started by the trigger.
    engine::TimedSequence DeductCash();
    /// The cash stack back to its resting size.
    void StopSprite();
    /// The stage is paid for: builds it (or, for an ATM pad, pays the ATM's cash out).
    void GiveReward();

  private:
    /// Lowered under the walker (and _orgPos holds where it rests).
    bool pressed_ = false;

    void ShowPaid();
    void GrowSprite();
};

} // namespace game
