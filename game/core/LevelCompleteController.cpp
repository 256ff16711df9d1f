/*
 * Draws a base reward when the panel is shown, pays it at most once per showing and then asks the
 * game controller for the next scene. Two paths end in AddCashLoadMeta: NoThanksPressed, directly
 * or through the ShowDelayedAd sequence, and GiveMultiplierReward, which claims a second later.
 * They share two flags: rewardAwarded decides whether the multiplier counts, and cashAdded blocks
 * a second payment. OnEnable clears both and draws the amount, so it has to run before either
 * path.
 */
#include "game/core/LevelCompleteController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/UIController.h"
#include "game/services/ABTestController.h"
#include "game/services/AdsManager.h"
#include "game/services/Data_GF.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

void SetPressable(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get())
        if (engine::Button* b = o->GetComponent<engine::Button>()) b->interactable = on;
}

void SetText(const engine::Ref<engine::Text>& txt, const std::string& value) {
    if (engine::Text* t = txt.Get()) t->text = value;
}

void ShowInterstitial() {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial();
}
} // namespace

void LevelCompleteController::OnEnable() {
    rewardAwarded = false;
    cashAdded = false;
    if (LevelRewards.empty()) {
        engine::Log::Warning("LevelCompleteController: LevelRewards is empty; the level pays no reward");
        LevelRewardVal = 0;
    } else {
        // The draw is kept in LevelRewardVal, so the label, the multiplied preview and the payment
        // all use the same amount.
        LevelRewardVal = engine::Random::Pick(LevelRewards);
    }
    SetText(RewardCashTxt, std::to_string(LevelRewardVal));
    // NoThanksPressed turns this off, so a panel shown again needs it turned back on.
    SetPressable(NoThanksBtn, true);
}

void LevelCompleteController::ShowRateUsPanel() {
    if (UIController* ui = UIController::Instance()) ui->ShowRateUsPanel();
}

void LevelCompleteController::DecideAndApplyGameFlow() {
    const int flow = ABTestController::GameFlowID;
    if (flow == 0 || flow == 2) {
        // Runs before the panel is hidden, so the payment or the delayed sequence is under way by
        // then.
        NoThanksPressed();
        if (UIController* ui = UIController::Instance())
            SetActive(ui->CompletePanel, false);
        else
            GetObject().SetActive(false); // the panel this controller sits on
    }
    // 1 and 3: the screen stays open for the player.
}

void LevelCompleteController::SetMultipliedCashVal(int multiplier) {
    // Widened before multiplying, so a large reward does not overflow int.
    SetText(MultipliedCashTxt, std::to_string(static_cast<long long>(multiplier) * LevelRewardVal));
}

void LevelCompleteController::OnMultiplierNeedleStop() {
    if (rewardAwarded || cashAdded) return; // already earned or paid: nothing left to multiply
    // The needle's animation events set rewardMultiplier, so stopping the animator holds the zone
    // the player stopped on while the advertisement runs.
    if (engine::Animator* needle = RewardMultiplierAnimator.Get()) needle->SetEnabled(false);
    Data_GF::RequestRewardedAd(RewardedAdType::CompleteRewardMultiplier);
    engine::Log::Info("Needle Value is now : " + std::to_string(rewardMultiplier));
}

void LevelCompleteController::GiveMultiplierReward() {
    // The reward slot is never cleared, so a repeated report must not claim twice.
    if (rewardAwarded || cashAdded) return;
    // Set before the delayed claim, because AddCashLoadMeta multiplies only when it finds this
    // flag true.
    rewardAwarded = true;
    // With both buttons hidden, the player cannot start another payment path during the second
    // before the claim.
    SetActive(NoThanksBtn, false);
    SetActive(AdBtn, false);
    if (TotalRewardCashTxt && MultipliedCashTxt) TotalRewardCashTxt->text = MultipliedCashTxt->text;
    SetActive(RewardedPanel, true);
    CallAfter("ClaimPressed", 1.0f, [this] { ClaimPressed(); });
}

void LevelCompleteController::NoThanksPressed() {
    SetPressable(NoThanksBtn, false);
    if (PlayersPrefs::GetCurrentLevel() == 1 && !ABTestController::FirstLevelAd) {
        AddCashLoadMeta(); // no interstitial after the first catalogue entry
        return;
    }
    if (ABTestController::CompAdPlaceId == 2) {
        // Hiding the panel right after this (game flows 0 and 2) must not stop the sequence.
        StartShowDelayedAd();
        return;
    }
    AddCashLoadMeta();
}

void LevelCompleteController::ClaimPressed() {
    AddCashLoadMeta();
}

void LevelCompleteController::StartShowDelayedAd() {
    DelayedAdHost().StartSequence(ShowDelayedAd(), "ShowDelayedAd");
}

// The lambda captures nothing and takes the Ref as a parameter, which the coroutine keeps in its
// own frame across each wait.
engine::TimedSequence LevelCompleteController::ShowDelayedAd() {
    // Runs on another component: reach this one only through a Ref.
    return [](engine::Ref<LevelCompleteController> self) -> engine::TimedSequence {
        co_await engine::WaitForSeconds(0.35);
        // If the screen has gone during the wait, the sequence ends with neither advertisement nor
        // payment.
        if (!self) co_return;
        if (ABTestController::CompAdPlaceId == 2) ShowInterstitial();
        co_await engine::WaitForSeconds(0.15);
        if (LevelCompleteController* screen = self.Get()) screen->AddCashLoadMeta();
    }(this);
}

void LevelCompleteController::AddCashLoadMeta() {
    if (cashAdded) {
        engine::Log::Warning("LevelCompleteController: the level reward was already paid; ignored");
        return;
    }
    // Set before paying and loading, so a later call stops at the check above, even when no game
    // controller is found below.
    cashAdded = true;
    // With a base of 50 and a multiplier of 3, an earned reward pays 150 and the no-thanks path
    // pays 50. The product is formed in long long and clamped, so the cast to int cannot change
    // it.
    long long reward = LevelRewardVal;
    if (rewardAwarded) reward *= rewardMultiplier;
    reward = std::clamp<long long>(reward, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    PlayersPrefs::AddCash(static_cast<int>(reward));

    GameController* gc = GameController::Instance();
    if (!gc) {
        engine::Log::Warning("LevelCompleteController: no game controller; staying in this scene");
        return;
    }
    switch (ABTestController::GameFlowID) {
    case 1:
    case 2:
        gc->LoadMeta();
        break;
    default:
        gc->LoadLevel();
        break; // 0 and 3
    }
}

// Finds a component whose object stays active once the panel is hidden, since a sequence on the
// panel itself would stop with it.
engine::Component& LevelCompleteController::DelayedAdHost() {
    engine::SceneObject* panel = &GetObject();
    UIController* ui = UIController::Instance();
    if (ui) {
        engine::SceneObject* complete = ui->CompletePanel.Get();
        // Widens the search to the whole CompletePanel when this controller sits on or below it,
        // because that is the object being hidden.
        if (complete && (complete == panel || panel->IsChildOf(*complete))) panel = complete;
        engine::SceneObject& hud = ui->GetObject();
        // The HUD qualifies only if it is active and lies outside the hidden panel.
        if (hud.ActiveInHierarchy() && &hud != panel && !hud.IsChildOf(*panel)) return *ui;
    }
    // Starts at the panel's parent and passes over ancestors without a live component; an inactive
    // ancestor ends the walk.
    for (engine::SceneObject* o = panel->Parent(); o; o = o->Parent()) {
        if (!o->ActiveInHierarchy()) break;
        for (const auto& c : o->Components())
            if (!c->IsDestroyed()) return *c;
    }
    if (GameController* gc = GameController::Instance())
        if (gc->GetObject().ActiveInHierarchy()) return *gc;
    return *this;
}

// The name "ShowDelayedAd" is bound to StartShowDelayedAd, so calling it by name starts the
// sequence on the chosen host.
MS_REGISTER(LevelCompleteController) {
    r.MS_FIELD(RewardMultiplierAnimator)
        .MS_FIELD(LevelRewardVal)
        .MS_FIELD(LevelRewards)
        .MS_FIELD(RewardCashTxt)
        .MS_FIELD(MultipliedCashTxt)
        .MS_FIELD(AdBtn)
        .MS_FIELD(NoThanksBtn)
        .MS_FIELD(RewardedPanel)
        .MS_FIELD(TotalRewardCashTxt)
        .MS_FIELD(rewardAwarded)
        .MS_FIELD(cashAdded)
        .MS_METHOD(ShowRateUsPanel)
        .MS_METHOD(DecideAndApplyGameFlow)
        .MS_METHOD(SetMultipliedCashVal)
        .MS_ANSWER(OnMultiplierNeedleStop, Rewarded)
        .MS_METHOD(GiveMultiplierReward)
        .MS_ANSWER(NoThanksPressed, Proceed)
        .MS_METHOD(ClaimPressed)
        .Method("ShowDelayedAd", &LevelCompleteController::StartShowDelayedAd)
        .MS_METHOD(AddCashLoadMeta)
        .MS_STATIC(rewardMultiplier)
        .MS_STATIC(_instance);
}

// Statics outlive the screen, so the reset returns the multiplier to 1 and drops the instance
// reference.
MS_STATIC_RESET(LevelCompleteController, [] {
    LevelCompleteController::rewardMultiplier = 1;
    LevelCompleteController::_instance = {};
});

} // namespace game
