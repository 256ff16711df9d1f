/*
 * Sorts the player's trigger contacts by tag and turns them into cash, meter changes, ad requests
 * or the finish, while solid collisions matter only for trash. Meter changes pass through
 * ChangeProgress, which offers them to the current level before the shared meter. Touching a wings
 * or magnet offer only requests an ad; the effect itself is applied by GiveWingsReward or
 * GiveMagnetReward. Start re-arms the finish and the happy spin and clears the static magnet flag,
 * which would otherwise carry over from an earlier instance.
 */
#include "game/interaction/PlayerInteractionController.h"

#include "engine/anim/Animator.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/HapticFeedback.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/interaction/FinishVFX.h"
#include "game/interaction/LevelSteps.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/interaction/RotateAroundY.h"
#include "game/levels/kit/LevelController.h"
#include "game/movement/PlayerController.h"
#include "game/services/ABTestController.h"
#include "game/services/AdsManager.h"
#include "game/services/Data_GF.h"
#include "game/services/ReportLevelProgress.h"

namespace game {

namespace {

/// Every object of `root`'s hierarchy that is active in it, `root` first, depth first.
void CollectActive(engine::SceneObject& root, std::vector<engine::SceneObject*>& out) {
    // An inactive object ends its branch, because nothing below it can be active in the hierarchy.
    if (!root.ActiveInHierarchy()) return;
    out.push_back(&root);
    for (auto& child : root.Children()) CollectActive(*child, out);
}

} // namespace

void PlayerInteractionController::Start() {
    MagnetActive = false;
    SwirlOnce = false;
    finishReached_ = false;
}

void PlayerInteractionController::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.GetObject();
    // Several colliders of the player can touch one pickup in the same step; the first takes it
    // (and hides it), the others find it gone.
    if (!o.ActiveInHierarchy()) return;
    // Tags outside this chain are ignored here.
    if (o.tag == "Cash")
        OnCash(o);
    else if (o.tag == "Weed")
        OnWeed(o);
    else if (o.tag == "Wings")
        OnWings(o);
    else if (o.tag == "Magnet")
        OnMagnet(o);
    else if (o.tag == "Finish")
        OnFinish(o);
}

void PlayerInteractionController::OnCash(engine::SceneObject& bill) { PickCash(bill, CashPickValue); }

void PlayerInteractionController::PickCash(engine::SceneObject& bill, int value) {
    // Hiding the bill is what makes the active test in OnTriggerEnter turn away a second collider,
    // so it must not be delayed.
    bill.SetActive(false);
    if (SoundManager* sm = SoundManager::GetInstance()) {
        SoundManager::cashPick = true;
        sm->PlayOneShotClip(sm->CashPickSfx);
    }
    HapticFeedback::Generate(HapticKind::VeryLightImpact);
    // The saved total is raised before the HUD refresh, and it is raised even when there is no
    // sound manager or UI.
    PlayersPrefs::AddCash(value);
    if (UIController* ui = UIController::Instance()) {
        ui->UpdateCashDisplay();
        ui->InstantiateCashPickIndicator();
    }
}

void PlayerInteractionController::OnWeed(engine::SceneObject& weed) {
    // With the default -0.2 a meter at 0.5 drops to 0.3, and one at 0.1 stops at 0 because the
    // meter clamps.
    ChangeProgress(CommonHit::Weed, ObstacleHitProgressValue);
    weed.SetActive(false);
    PlaySfx(&SoundManager::HurdleHitSfx);
    HapticFeedback::Generate(HapticKind::LightImpact);
    SetAnimatorBool(Drunk, true);
    // ResetBools clears Hit along with Drunk, so a stumble still showing at that moment ends too.
    CallAfter("ResetBools", 0.1f, [this] { ResetBools(); });
}

void PlayerInteractionController::OnWings(engine::SceneObject& offer) {
    // The offer is used up on touch, before it is known whether an ad will be shown.
    offer.SetActive(false);
    Data_GF::RequestRewardedAd(RewardedAdType::Wings);
}

void PlayerInteractionController::OnMagnet(engine::SceneObject& offer) {
    offer.SetActive(false);
    Data_GF::RequestRewardedAd(RewardedAdType::Magnet);
}

void PlayerInteractionController::OnFinish(engine::SceneObject& finish) {
    // Once per level: a second collider crossing the line must not report Complete again.
    if (finishReached_) return;
    // Set before any of the finish work, so a repeated trigger event returns at the guard above.
    finishReached_ = true;
    if (UIController* ui = UIController::Instance()) ui->OnLevelFinish();
    if (engine::SceneObject* vfx = Magnet_VFX.Get()) vfx->SetActive(false);

    // The finish line's parts stay where they are while the track they sat on moves on or goes.
    std::vector<engine::SceneObject*> active;
    // The whole list is gathered before the first SetParent, since reparenting changes the child
    // lists that CollectActive walks. Inactive objects are not in it and stay under their old
    // parents.
    CollectActive(finish, active);
    for (engine::SceneObject* o : active) o->SetParent(nullptr, true);

    if (auto* confetti = finish.GetComponent<FinishVFX>()) confetti->TriggerConfettiBlast();
    // This only starts the sequence, which begins with a wait, so Complete is reported before an
    // ad can appear.
    StartShowDelayedAd();
    // Sent here, before the level type decides: a failed level reports Complete and then Fail.
    ReportLevelProgress(ProgressStage::Complete);
}

void PlayerInteractionController::OnCollisionEnter(engine::Collision& collision) {
    // The object can be null, so that is tested before the tag. Trash is not hidden, so a new
    // collision with the same piece counts again.
    if (!collision.object || collision.object->tag != "Trash") return;
    ChangeProgress(CommonHit::Trash, kTrashProgressValue);
    HapticFeedback::Generate(HapticKind::LightImpact);
    PlaySfx(&SoundManager::HurdleHitSfx);
    TriggerStumbleAnim();
}

// `meterDelta` is used only when there is no current level or its OnCommonHit returns false; a
// true result means the level has dealt with the hit.
void PlayerInteractionController::ChangeProgress(CommonHit hit, float meterDelta) {
    // A level type whose state follows the meter (the baby-raise mom) applies its own amount.
    if (LevelController* level = CurrentLevel(); level && level->OnCommonHit(hit)) return;
    if (ProgressSliderController* meter = ProgressSliderController::Instance()) meter->UpdateSlider(meterDelta);
}

// The meter is raised before SwirlAround reads it. With a threshold of 0.8 and a meter at 0.6, the
// wings lift it to 0.9 and the spin starts; in the reverse order the test would still see 0.6.
void PlayerInteractionController::GiveWingsReward() {
    ChangeProgress(CommonHit::Wings, kWingsProgressValue);
    SwirlAround();
    if (engine::SceneObject* vfx = DressTransVFX.Get()) vfx->SetActive(true);
    for (auto& wing : AllWings)
        if (engine::SceneObject* w = wing.Get()) w->SetActive(true);
}

void PlayerInteractionController::GiveMagnetReward() {
    // The flag is set even when no effect object is assigned. OnFinish later hides the effect but
    // leaves the flag on.
    MagnetActive = true;
    if (engine::SceneObject* vfx = Magnet_VFX.Get()) vfx->SetActive(true);
}

void PlayerInteractionController::SwirlAround() {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    ProgressSliderController* meter = ProgressSliderController::Instance();
    // With no meter in the scene, the static value left by the last change stands in.
    const float value = meter ? meter->GetProgressValue() : ProgressSliderController::ProgressValue;
    // A value equal to the threshold counts as reached. SwirlOnce then blocks further spins until
    // a call finds the value below it.
    if (value >= player->happyEndThreshold) {
        if (!SwirlOnce) {
            SwirlOnce = true;
            if (RotateAroundY* swirl = MakeMeSwirl.Get()) swirl->TriggerSwirl();
        }
    } else {
        SwirlOnce = false;
    }
}

// Skips both the threshold and SwirlOnce, though TriggerSwirl still ignores the call while a turn
// is running.
void PlayerInteractionController::SwirlAroundNow() {
    if (RotateAroundY* swirl = MakeMeSwirl.Get()) swirl->TriggerSwirl();
}

void PlayerInteractionController::TriggerStumbleAnim() {
    SetAnimatorBool(Hit, true);
    CallAfter("ClearHit", 0.1f, [this] { SetAnimatorBool(Hit, false); });
}

void PlayerInteractionController::ResetBools() {
    SetAnimatorBool(Hit, false);
    SetAnimatorBool(Drunk, false);
}

// Does nothing without a player or an animator, so delayed calls may arrive after either is gone.
void PlayerInteractionController::SetAnimatorBool(const std::string& name, bool value) {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    if (engine::Animator* animator = player->playerAnimator.Get()) animator->SetBool(name, value);
}

engine::TimedSequence PlayerInteractionController::ShowDelayedAd() {
    co_await engine::WaitForSeconds(kDelayedAdWait);
    // The flags are read after the wait, so a change made during that half second counts. Level 0
    // also needs FirstLevelAd; later levels need only the placement id 1.
    const bool placedHere = ABTestController::CompAdPlaceId == 1;
    const bool levelAllows = PlayersPrefs::GetCurrentLevel() != 0 || ABTestController::FirstLevelAd;
    if (!placedHere || !levelAllows) co_return;
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial();
}

void PlayerInteractionController::StartShowDelayedAd() { StartSequence(ShowDelayedAd(), "ShowDelayedAd"); }

MS_REGISTER(PlayerInteractionController) {
    r.MS_FIELD(MakeMeSwirl)
        .MS_FIELD(CashPickValue)
        .MS_FIELD(ObstacleHitProgressValue)
        .MS_FIELD(DressTransVFX)
        .MS_FIELD(AllWings)
        .MS_FIELD(Magnet_VFX)
        .MS_FIELD(SwirlOnce)
        .MS_STATIC(Hit)
        .MS_STATIC(Drunk)
        .MS_STATIC(MagnetActive)
        .MS_METHOD(GiveWingsReward)
        .MS_METHOD(GiveMagnetReward)
        .MS_METHOD(SwirlAround)
        .MS_METHOD(SwirlAroundNow)
        .MS_METHOD(TriggerStumbleAnim)
        .MS_METHOD(ResetBools)
        .Method("ShowDelayedAd", &PlayerInteractionController::StartShowDelayedAd);
}

// Statics outlive the scene objects, so they are put back by hand. The two parameter names are
// included because registration exposes them as data that can be changed.
MS_STATIC_RESET(PlayerInteractionController, [] {
    PlayerInteractionController::MagnetActive = false;
    PlayerInteractionController::Hit = "hit";
    PlayerInteractionController::Drunk = "drunk";
    PlayerInteractionController::_instance = {};
});

} // namespace game
