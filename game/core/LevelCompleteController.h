#pragma once
// The level-complete screen, on the HUD's CompletePanel. When the panel is shown it draws the
// level's cash reward; the player either takes it (no thanks) or stops the swinging needle and
// watches a rewarded advertisement for the reward times the zone under the needle. Paying moves
// on to the next level or the meta scene, as ABTestController::GameFlowID says:
//   0: closed at once, base reward, next level      1: player chooses, then the meta scene
//   2: closed at once, base reward, meta scene      3: player chooses, then the next level
// The interstitial of CompAdPlaceId 2 is shown in the no-thanks path.

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"

#include <vector>

namespace game {

class LevelCompleteController : public engine::SceneSingleton<LevelCompleteController> {
    MS_COMPONENT(LevelCompleteController)
  public:
    using Obj = engine::Ref<engine::SceneObject>;

    /// The zone under the reward needle, kept current by the needle's animation events. Only
    /// counts once the multiplied reward has been earned on this screen (rewardAwarded).
    static inline int rewardMultiplier = 1;

    // [SECTION] Scene data
    engine::Ref<engine::Animator> RewardMultiplierAnimator;
    /// The base reward drawn for this level.
    int LevelRewardVal = 0;
    /// The possible base rewards.
    std::vector<int> LevelRewards;
    engine::Ref<engine::Text> RewardCashTxt;
    engine::Ref<engine::Text> MultipliedCashTxt;
    Obj AdBtn;
    Obj NoThanksBtn;
    Obj RewardedPanel;
    engine::Ref<engine::Text> TotalRewardCashTxt;

    // [SECTION] State
    /// The multiplied reward has been earned on this screen.
    bool rewardAwarded = false;
    /// The reward has been paid and the next scene requested (pays once per screen).
    bool cashAdded = false;

    /// Draws the reward each time the panel is shown: a flow that closes the screen at once pays
    /// inside the same call, before any first-frame hook could run.
    void OnEnable() override;

    // [SECTION] Called by the game controller and the HUD
    /// Opens the HUD's rating prompt; the game flow runs when it closes.
    void ShowRateUsPanel();
    /// GameFlowID 0 or 2: takes the base reward and hides the panel; 1 or 3: waits for the player.
    void DecideAndApplyGameFlow();

    // [SECTION] Controls and the reward operation
    void SetMultipliedCashVal(int multiplier);
    /// AdBtn: stops the needle and asks for a rewarded advertisement.
    void OnMultiplierNeedleStop();
    /// Reward of a CompleteRewardMultiplier advertisement: shows the rewarded panel and claims
    /// one second later.
    void GiveMultiplierReward();
    void NoThanksPressed();
    void ClaimPressed();
    /// The no-thanks path with the interstitial of CompAdPlaceId 2: 0.35 s, the ad, 0.15 s, pay.
    /// Started on an owner that stays active while the panel is hidden (see NoThanksPressed).
    engine::TimedSequence ShowDelayedAd();
    /// Starts ShowDelayedAd on DelayedAdHost() (the registered "ShowDelayedAd").
    void StartShowDelayedAd();
    /// Pays the reward (multiplied when earned) and loads the next scene by GameFlowID.
    void AddCashLoadMeta();

    /// The component that runs ShowDelayedAd, outside the panel that DecideAndApplyGameFlow hides:
    /// the HUD's UIController, else the first component of the nearest active ancestor of the
    /// panel, else the game controller, else this controller.
    engine::Component& DelayedAdHost();
};

} // namespace game
