/*
 * Drives the baby-raising run, in which one meter decides the mom's and baby's outfits, the baby's
 * walk and the ending. Pickups and common hits add to the meter, then UpdateMomProgressStatus
 * dresses both for the new state, the runner's walk follows, and an empty meter fails the level.
 * The first man taken starts the curtain scene in which the baby is born; BabyHasBorn and
 * BabyHasCar then tell the outfit methods where to show it. The finish fixes the growth from the
 * meter, leaves an idle mom behind and hands later contacts to the staircase. A revive reopens a
 * failed run.
 */
#include "game/levels/babyraise/BabyRaiseInteraction.h"

#include "engine/anim/Animator.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/HapticFeedback.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/interaction/LevelSteps.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/levels/stairs/FinalBoyInteraction.h"
#include "game/levels/stairs/SceneArrayAt.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/services/Data_GF.h"
#include "game/services/ReportLevelProgress.h"

#include <cmath>

namespace game {

namespace {

constexpr const char* kOwner = "BabyRaiseInteraction";
/// Meter values are sums of steps like 0.05; a value this close to a bound counts as on it, so
/// ten weeds from 0.5 really empty the meter and 0.55 + 0.05 really is Good.
constexpr float kMeterTolerance = 1e-4f;

// Adds to the meter, so callers pass a change and not a new value. Without a slider controller
// nothing happens.
void AddToMeter(float delta) {
    if (ProgressSliderController* meter = ProgressSliderController::Instance()) meter->UpdateSlider(delta);
}

// Reads the shared progress value, so it has to run after AddToMeter to pick the walk for the new
// meter.
void FollowMeterWithWalk() {
    if (PlayerController* pc = PlayerController::Instance())
        pc->ChangeAnimationState(ProgressSliderController::ProgressValue);
}

void TakeMeToCenter() {
    if (SteerController* steer = SteerController::Instance()) steer->TakeMeToCenter();
}

void EnableSteerControl() {
    if (SteerController* steer = SteerController::Instance()) steer->EnableSteerControl();
}

// Runs the step only when a player controller exists, so callers need no null check.
template <class Fn>
void WithPlayer(Fn&& fn) {
    if (PlayerController* pc = PlayerController::Instance()) fn(*pc);
}

} // namespace

// [SECTION] Helpers

bool BabyRaiseInteraction::StateOf(float val, MomState& out) {
    // A negative value has no state; out is left untouched and the caller must not read it.
    if (val < 0) return false;
    // The tolerance is added once, ahead of the bounds, so each bound belongs to the state above
    // it. A value of 0.19995 becomes 0.20005 and is Bad, not Evil.
    const float v = val + kMeterTolerance;
    if (v < 0.2f)
        out = MomState::Evil;
    else if (v < 0.4f)
        out = MomState::Bad;
    else if (v < kGoodFrom)
        out = MomState::Neutral;
    else if (v < kAngelFrom)
        out = MomState::Good;
    else
        out = MomState::Angel;
    return true;
}

// Asks the live meter first and falls back on the shared value when there is no slider controller.
float BabyRaiseInteraction::MeterValue() {
    if (ProgressSliderController* meter = ProgressSliderController::Instance()) return meter->GetProgressValue();
    return ProgressSliderController::ProgressValue;
}

// Adds the staircase's problems to its own: each level variant needs a start value, or Start logs
// an error and skips that step.
std::vector<std::string> BabyRaiseInteraction::SceneDataProblems(int variantCount) const {
    std::vector<std::string> problems;
    AddStairProblems(problems);
    CheckMinLength(LevelViseinitialHealths, variantCount, kOwner, "LevelViseinitialHealths", problems);
    return problems;
}

// [SECTION] First frame

void BabyRaiseInteraction::Start() {
    pickManOnce = false;
    BabyHasBorn = false;
    // The baby stays hidden until the curtain scene brings it, or until the finish shows it.
    SetActive(Baby, false);
    BabyHasCar = false;
    hasFailed = false;
    hasSucceeded = false;
    GrowUpCounter = 0;
    TotalGrowth = 0;

    // The meter's own image and title replace those set on this component; without a meter the
    // component's own stay in use.
    ProgressSliderController* meter = ProgressSliderController::Instance();
    if (meter) {
        FillImage = meter->FillImg;
        FillTitleTxt = meter->FillTitleTxt;
    }
    if (engine::Image* fill = FillImage.Get()) fill->color = engine::Color::White();

    const LevelManager* lm = LevelManager::Instance();
    const int variant = lm ? lm->currentVarientId : 0;
    // The variant comes from the level manager, or is 0 without one. One outside the list is
    // logged and adds nothing, so the meter keeps the value it had.
    if (variant >= 0 && variant < static_cast<int>(LevelViseinitialHealths.size())) {
        initialMomVal = LevelViseinitialHealths[static_cast<size_t>(variant)];
        AddToMeter(initialMomVal);
    } else {
        engine::Log::Errorf("{}.LevelViseinitialHealths: no entry {} (it has {}); step skipped", kOwner, variant,
                            LevelViseinitialHealths.size());
    }
    // Runs even when no start value was found, so the outfits match whatever the meter holds.
    UpdateMomProgressStatus(MeterValue());
    // Comes after the status update, which has just set a walk for the baby; in the other order
    // the baby would begin the level walking.
    SetBabyWalktoIdle();
}

// [SECTION] Meter and states

void BabyRaiseInteraction::UpdateMomProgressStatus(float val) {
    // Everything goes off first, so the outfit method only has to switch on its own items and two
    // states are not worn together. For a negative value this is the only effect.
    SetAllGetups_Off();
    MomState state;
    if (!StateOf(val, state)) return;

    // One row holds all that differs between states, as pointers to members: fill colour, title,
    // outfit method and baby walk.
    struct Look {
        engine::Color BabyRaiseInteraction::*color;
        std::string BabyRaiseInteraction::*title;
        void (BabyRaiseInteraction::*outfit)();
        void (BabyRaiseInteraction::*walk)();
    };
    // The rows are indexed by the MomState value, so they must stay in the order Evil, Bad,
    // Neutral, Good, Angel. A meter of 0.5 gives Neutral, row 2: the neutral outfit and a crawling
    // baby.
    static const Look looks[] = {
        {&BabyRaiseInteraction::Evil_fillColor, &BabyRaiseInteraction::Evil_Title,
         &BabyRaiseInteraction::SetMomBabyDressesTo_EvilMom, &BabyRaiseInteraction::SetBabyWalktoCryWalk},
        {&BabyRaiseInteraction::Bad_fillColor, &BabyRaiseInteraction::Bad_Title,
         &BabyRaiseInteraction::SetMomBabyDressesTo_BadMom, &BabyRaiseInteraction::SetBabyWalktoCryWalk},
        {&BabyRaiseInteraction::Neutral_fillColor, &BabyRaiseInteraction::Neutral_Title,
         &BabyRaiseInteraction::SetMomBabyDressesTo_NeutralMom, &BabyRaiseInteraction::SetBabyWalktoCrawl},
        {&BabyRaiseInteraction::Good_fillColor, &BabyRaiseInteraction::Good_Title,
         &BabyRaiseInteraction::SetMomBabyDressesTo_GoodMom, &BabyRaiseInteraction::SetBabyWalktoNormal},
        {&BabyRaiseInteraction::Angel_fillColor, &BabyRaiseInteraction::Angel_Title,
         &BabyRaiseInteraction::SetMomBabyDressesTo_AngelMom, &BabyRaiseInteraction::SetBabyWalktoHappy},
    };
    const Look& look = looks[static_cast<int>(state)];
    if (engine::Image* fill = FillImage.Get()) fill->CrossFadeColor(this->*look.color, kFillFadeSeconds, true, true);
    if (engine::Text* title = FillTitleTxt.Get()) title->text = this->*look.title;
    (this->*look.outfit)();
    (this->*look.walk)();
}

// Hides the walking baby and the one in the lap as well, so every outfit method has to show the
// baby again in its proper place. BabyInCar is left alone, as the car outlasts a change between
// the better states.
void BabyRaiseInteraction::SetAllGetups_Off() {
    for (const Objs* list : {&Evil_GetupItems, &Bad_GetupItems, &Neutral_GetupItems, &Good_GetupItems,
                             &Angel_GetupItems, &Evil_Baby_GetupItems, &Bad_Baby_GetupItems,
                             &Neutral_Baby_GetupItems, &Good_Baby_GetupItems, &Angel_Baby_GetupItems})
        SetAllActive(*list, false);
    SetActive(Baby, false);
    SetActive(BabyInLap, false);
}

void BabyRaiseInteraction::SetMomBabyDressesTo_EvilMom() {
    SetAllActive(Evil_GetupItems, true);
    SetAllActive(Evil_Baby_GetupItems, true);
    // An evil or a bad mom loses the car for the rest of the run unless it is rewarded again.
    // Clearing the flag first is what lets the baby reappear outside the car below.
    if (BabyHasCar) {
        BabyHasCar = false;
        SetActive(BabyInCar, false);
    }
    // The evil mom carries the baby, so it shows in her lap, with the matching carry pose, and not
    // on the ground.
    if (BabyHasBorn && !BabyHasCar) {
        SetActive(BabyInLap, true);
        if (engine::Animator* mom = Mom_Animator.Get()) mom->SetBool(Carrybaby, true);
    }
}

void BabyRaiseInteraction::SetMomBabyDressesTo_BadMom() {
    SetAllActive(Bad_GetupItems, true);
    SetAllActive(Bad_Baby_GetupItems, true);
    if (BabyHasCar) {
        BabyHasCar = false;
        SetActive(BabyInCar, false);
    }
    // The bad mom puts the baby down: it walks by itself again and the carry pose ends.
    if (BabyHasBorn) {
        if (!BabyHasCar) SetActive(Baby, true);
        if (engine::Animator* mom = Mom_Animator.Get()) mom->SetBool(Carrybaby, false);
    }
}

void BabyRaiseInteraction::SetMomBabyDressesTo_NeutralMom() {
    SetAllActive(Neutral_GetupItems, true);
    SetAllActive(Neutral_Baby_GetupItems, true);
    // A baby with a car is already visible in BabyInCar; showing Baby too would put two babies on
    // screen. The Good and Angel outfits keep the same rule.
    if (BabyHasBorn && !BabyHasCar) SetActive(Baby, true);
}

void BabyRaiseInteraction::SetMomBabyDressesTo_GoodMom() {
    SetAllActive(Good_GetupItems, true);
    SetAllActive(Good_Baby_GetupItems, true);
    // The flag is set by OnChoicePickup only when a pickup crosses the bound from below, so a
    // pickup that leaves a good mom good brings no extra swirl.
    if (hasUpgradedToGoodMom) SwirlMe();
    if (BabyHasBorn && !BabyHasCar) SetActive(Baby, true);
}

void BabyRaiseInteraction::SetMomBabyDressesTo_AngelMom() {
    SetAllActive(Angel_GetupItems, true);
    SetAllActive(Angel_Baby_GetupItems, true);
    if (hasUpgradedToAngelMom) SwirlMe();
    if (BabyHasBorn && !BabyHasCar) SetActive(Baby, true);
}

void BabyRaiseInteraction::SwirlMe() {
    if (PlayerInteractionController* pic = PlayerInteractionController::Instance()) pic->SwirlAroundNow();
}

// Looks ahead, so it must be asked before the change is added; afterwards the change would count
// twice. From 0.55 a gain of 0.05 counts as reaching Good, thanks to the tolerance.
bool BabyRaiseInteraction::WillMotherStateChangeToGood(float val) const {
    return MeterValue() + val + kMeterTolerance >= kGoodFrom;
}

bool BabyRaiseInteraction::WillMotherStateChangeToAngel(float val) const {
    return MeterValue() + val + kMeterTolerance >= kAngelFrom;
}

void BabyRaiseInteraction::CheckForAndFailLevel() {
    // Failure is decided once: contacts at an empty meter while the failure plays (or after it)
    // must not start it again; a revive re-arms it.
    if (IsDecided()) return;
    // The meter counts as empty a little above 0, since repeated subtraction may leave a tiny
    // remainder.
    if (MeterValue() <= kMeterTolerance) LevelFail();
}

void BabyRaiseInteraction::ChangeMomState(float progressVal) {
    // Past the finish the mom has stayed behind and the climb is fixed: a late change (a wings
    // reward arriving after the finish) has nothing left to dress. While the fail panel is open
    // the meter stays empty: only the revive refills it.
    if (!AcceptsPickups()) return;
    // The order matters: the meter first, then the outfits and walk that read it, and the failure
    // check last, so the mom already looks her final state when the level fails.
    AddToMeter(progressVal);
    engine::Log::Debugf("{}: mom {:+.2f}, meter {:.2f}", kOwner, progressVal, MeterValue());
    UpdateMomProgressStatus(MeterValue());
    FollowMeterWithWalk();
    CheckForAndFailLevel();
}

void BabyRaiseInteraction::LevelFail() {
    // Asked before DecideFailure, which stops the sequences; afterwards the answer would be no and
    // the scene's leftovers would stay on screen.
    const bool inCurtainScene = IsSequenceRunning("MakeLove");
    // Stops the level's sequences: the curtain scene does not play on behind the fail panel.
    if (!DecideFailure()) return;
    if (inCurtainScene) AbandonCurtainScene();
    // Ends with this scene: a restart within the wait never sees this failure.
    StartDelaySequence(LevelFailSequence());
}

// Puts back what the broken-off scene would have tidied up itself: the man, the hearts and the
// curtain. Clearing pickManOnce lets another man start the scene after a revive.
void BabyRaiseInteraction::AbandonCurtainScene() {
    SetActive(currentMale, false);
    SetActive(LoveHearts, false);
    if (engine::Animator* curtain = Curtain_Animator.Get()) curtain->Play("CurtainOpen");
    pickManOnce = false;
}

// The sound and the move to the centre come at once. The idle poses, the panel and the progress
// report follow after the delay.
engine::DelaySequence BabyRaiseInteraction::LevelFailSequence() {
    PlaySfx(&SoundManager::FailSfx);
    TakeMeToCenter();
    co_await engine::Delay(kFailDelayMs);
    if (engine::Animator* mom = Mom_Animator.Get()) mom->SetBool(Carrybaby, false);
    WithPlayer([](PlayerController& pc) { pc.SetWalktoIdle(); });
    if (UIController* ui = UIController::Instance()) ui->ShowFailPanel(true);
    PlaySfx(&SoundManager::BadPickUpSfx);
    ReportLevelProgress(ProgressStage::Fail);
}

// [SECTION] Rewards

void BabyRaiseInteraction::RewardBabyCar() {
    // The advertisement may end after the finish, where the car has already been left behind.
    if (HasSucceeded()) return;
    // The baby moves from the ground into the car. The flag keeps the Neutral, Good and Angel
    // outfits from showing it on foot again, until an Evil or Bad state takes the car away.
    SetActive(Baby, false);
    BabyHasCar = true;
    SetActive(BabyInCar, true);
}

void BabyRaiseInteraction::ReviveAwarded() {
    // A reward reported again (or with no failure open) must not hand out a second 0.4.
    if (!HasFailed()) return;
    // Closes the panel and puts the normal buttons back in place of the revive ones, ready for a
    // later failure.
    if (UIController* ui = UIController::Instance()) {
        SetActive(ui->NormalBtns, true);
        SetActive(ui->ReviveBtns, false);
        SetActive(ui->FailPanel, false);
    }
    EnableSteerControl();
    // Reopens the run: until this call pickups are refused and a new failure could not be decided.
    Rearm();
    // Goes to the meter directly, as the failure check in ChangeMomState has no use here. From an
    // empty meter the gain of 0.4 lands exactly on a bound, which counts as Neutral, so the baby
    // crawls on.
    AddToMeter(kReviveGain);
    UpdateMomProgressStatus(MeterValue());
    FollowMeterWithWalk();
    SwirlMe();
}

// [SECTION] The level's hooks

bool BabyRaiseInteraction::OnCommonHit(CommonHit hit) {
    // Wings add one step and every other common hit takes the same step away. Returning true marks
    // the hit as handled, so the common amounts are not applied on top.
    ChangeMomState(hit == CommonHit::Wings ? kCommonHitStep : -kCommonHitStep);
    return true;
}

void BabyRaiseInteraction::OnFinishNeedleStop() {
    TriggerFinalBoyInteraction();
}

// The choice is stored and played by FinalBoyInteraction; this level only passes the calls on.
bool BabyRaiseInteraction::StoreChosenAction(int actionID) {
    return FinalBoyInteraction::StoreChosenAction(actionID);
}

void BabyRaiseInteraction::PlayChosenAction() {
    FinalBoyInteraction::PlayChosenAction();
}

PickupMeaning BabyRaiseInteraction::MeaningOf(const engine::SceneObject& pickup) const {
    return ChoiceMeaning(pickup);
}

// [SECTION] Tags

void BabyRaiseInteraction::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.GetObject();
    if (!StillThere(other)) return;
    if (o.tag == "ChoicePickup") {
        OnChoicePickup(o);
    } else if (o.tag == "Stop") {
        // Switched off so that it acts once. This stop only puts the runner in its idle walk; the
        // run is not decided here.
        o.SetActive(false);
        WithPlayer([](PlayerController& pc) { pc.SetWalktoIdle(); });
    } else if (o.tag == "Finish") {
        OnFinish(o);
    } else {
        // Any tag this level does not know is offered to the staircase, which shares the same
        // player and its triggers.
        OnStairTrigger(o);
    }
}

void BabyRaiseInteraction::OnChoicePickup(engine::SceneObject& pickupObject) {
    // A decided run (the fail panel open, or past the finish) takes no more choices.
    if (!AcceptsPickups()) return;
    // The flags describe the current pickup only; left set, they would make the next outfit change
    // swirl for an old upgrade.
    hasUpgradedToGoodMom = false;
    hasUpgradedToAngelMom = false;
    HapticFeedback::Generate(HapticKind::HeavyImpact);

    PickUp* pickup = ChoicePickUpOf(pickupObject, kOwner);
    currentPickUp = pickup;
    // An object without a usable PickUp stops here: the meter and the object stay as they are.
    if (!pickup) return;
    currentObjectType = pickup->objectType;
    const float d = pickup->currentProgressValue;

    // Read before AddToMeter, since an upgrade means being below the bound before and on or above
    // it after.
    const float before = MeterValue();
    if (before + kMeterTolerance < kGoodFrom && WillMotherStateChangeToGood(d)) hasUpgradedToGoodMom = true;
    // A large gain can cross both bounds and set both flags. The mom still swirls once, because
    // only the outfit method of the state she reaches is run.
    if (before + kMeterTolerance < kAngelFrom && WillMotherStateChangeToAngel(d)) hasUpgradedToAngelMom = true;

    AddToMeter(d);
    engine::Log::Debugf("{}: {} {:+.2f}, meter {:.2f}", kOwner, pickupObject.Path(), d, MeterValue());
    // Has to follow the flags above, which the Good and Angel outfit methods read during this
    // call.
    UpdateMomProgressStatus(MeterValue());
    FollowMeterWithWalk();
    if (PlayerInteractionController* pic = PlayerInteractionController::Instance()) pic->SwirlAround();

    switch (pickup->babyRaisePickUpType) {
    case BabyRaisePickUpType::MaleModel:
        pickupObject.SetActive(false);
        // Only the first man plays the curtain scene. Later ones still move the meter and
        // disappear.
        if (!pickManOnce) {
            pickManOnce = true;
            // A negative pickup brings the bad man. Model and animator are chosen together, as
            // MakeLove moves one through the other.
            if (currentObjectType == ObjectType::Negative) {
                currentMale = MaleBad;
                currentMaleAnimator = MaleBad_Animator;
            } else {
                currentMale = MaleGood;
                currentMaleAnimator = MaleGood_Animator;
            }
            StartMakeLove();
        }
        break;
    case BabyRaisePickUpType::BabyCar:
        pickupObject.SetActive(false);
        // Only asks for the advertisement. The car appears in RewardBabyCar, so a player who gets
        // no reward keeps the baby as it was.
        Data_GF::RequestRewardedAd(RewardedAdType::BabyCar);
        break;
    case BabyRaisePickUpType::SinglePick:
    case BabyRaisePickUpType::Food:
    case BabyRaisePickUpType::Activity:
        pickupObject.SetActive(false);
        break;
    }
    // Last on purpose: if a man empties the meter, his scene has already started, and LevelFail
    // finds it running and clears it away.
    CheckForAndFailLevel();
}

// Turns the run into the staircase climb. DecideSuccess lets this happen once, so a second contact
// makes no second copy of the mom.
void BabyRaiseInteraction::OnFinish(engine::SceneObject& finish) {
    // A failed run does not reach the staircase, even if it runs on over the line meanwhile.
    if (!DecideSuccess()) return;
    finish.SetActive(false);
    HapticFeedback::Generate(HapticKind::Success);
    WithPlayer([](PlayerController& pc) {
        pc.SetWalkSpeed(kFinishWalkSpeed);
        pc.SetWalktoIdle();
    });
    // Stored for the climb: the growth is worked out from this one value, and ChangeMomState
    // refuses changes from now on.
    PlayerController::playerProgressValue = MeterValue();
    TotalGrowth = GrowthForProgress(PlayerController::playerProgressValue);
    GrowUpCounter = 0;

    // The baby climbs on its own feet whatever the state was, so the one in the lap must go before
    // Baby is shown below.
    SetActive(BabyInLap, false);

    if (engine::SceneObject* mom = Mom.Get()) {
        engine::SceneObject* copy = engine::Instantiate(*mom, nullptr, mom->Position(), mom->Rotation());
        // The copy has no parent, so its local scale must be the original's full world scale, or a
        // mom under a scaled parent would change size.
        copy->SetLocalScale(mom->LossyScale());
        copy->name = "FinalIdleMom";
        FinalIdleMom = copy;
        if (engine::Animator* anim = copy->GetComponentInChildren<engine::Animator>(true)) {
            anim->SetEnabled(true);
            // Without an idle controller in the scene data the copy keeps the one it was copied
            // with.
            if (!IdleMom_Animator.empty()) anim->SetController(IdleMom_Animator);
        }
        // Hidden only after the copy stands in the same place, so the mom seems simply to stop.
        mom->SetActive(false);
    }

    // Detached so that the car stays where it is while the runner goes on. It is freed before
    // BabyInCar is hidden, so it cannot vanish along with it if it was placed beneath it.
    if (engine::SceneObject* car = BabyCarModel.Get()) car->SetParent(nullptr, true);
    if (engine::SceneObject* inCar = BabyInCar.Get()) {
        inCar->SetParent(nullptr, true);
        inCar->SetActive(false);
    }
    // A car that was not won, or was lost again, must not be left standing at the line.
    if (!BabyHasCar) SetActive(BabyCarModel, false);

    if (engine::SceneObject* baby = Baby.Get()) {
        // Shown even when no baby was born during the run, since the climb needs one. Its mover
        // starts only now.
        baby->SetActive(true);
        if (auto* mover = baby->GetComponent<MovetoTargetGeneric>()) mover->SetEnabled(true);
    }
    SetBabyWalktoNormal();

    TakeMeToCenter();
    if (UIController* ui = UIController::Instance()) ui->OnLevelFinish();
    // Ends the idle set at the top of this method, once the handover is complete.
    WithPlayer([](PlayerController& pc) { pc.SetWalktoHappy(); });
}

// [SECTION] Sequences

engine::TimedSequence BabyRaiseInteraction::MakeLove() {
    // The waits use real seconds, so a changed game speed does not stretch the scene. They add up
    // to 2 + 0.75 + 3 + 0.75 + 0.75 = 7.25 s before steering returns.
    SetActive(currentMale, true);
    SetMaleWalktoNormal();
    TakeMeToCenter();
    co_await engine::WaitForRealSeconds(2.0);

    SetMaleWalktoIdle();
    if (engine::Animator* curtain = Curtain_Animator.Get()) curtain->Play("CurtainClose");
    co_await engine::WaitForRealSeconds(0.75);

    SetActive(LoveHearts, true);
    co_await engine::WaitForRealSeconds(3.0);

    // The change happens behind the closed curtain: the man and the bed go, the baby comes.
    SetActive(currentMale, false);
    SetActive(Baby, true);
    SetActive(Bed, false);
    // From here on the outfit methods show the baby; before this they dress only the mom and the
    // baby's items.
    BabyHasBorn = true;
    SetActive(LoveHearts, false);
    SetBabyWalktoIdle();
    co_await engine::WaitForRealSeconds(0.75);

    if (engine::Animator* curtain = Curtain_Animator.Get()) curtain->Play("CurtainOpen");
    TakeMeToCenter();
    co_await engine::WaitForRealSeconds(0.75);

    // Control comes back only after the curtain has had its time to open.
    EnableSteerControl();
    WithPlayer([](PlayerController& pc) { pc.SetWalktoNormal(); });
    // The baby starts out crawling whatever the meter says; the next meter change picks the walk
    // for the state.
    SetBabyWalktoCrawl();
}

// LevelFail asks for the sequence by this name, so the two strings must stay equal.
void BabyRaiseInteraction::StartMakeLove() { StartSequence(MakeLove(), "MakeLove"); }

// [SECTION] Animation

void BabyRaiseInteraction::ResetAllBabyBools() { ResetChildWalk(BabyAnimator.Get()); }

namespace {
// Clears the walk bools before playing the state, so a bool left over from a walk does not pull
// the baby out of its pose.
void PlayBabyState(BabyRaiseInteraction& self, const char* state) {
    self.ResetAllBabyBools();
    if (engine::Animator* anim = self.BabyAnimator.Get()) anim->Play(state);
}
} // namespace

// The strings are names in the baby's animator and must match it. Walks go through SetChildWalk,
// while the two idle poses are played as states.
void BabyRaiseInteraction::SetBabyWalktoCryWalk() { SetChildWalk(BabyAnimator.Get(), "CryWalk"); }
void BabyRaiseInteraction::SetBabyWalktoCrawl() { SetChildWalk(BabyAnimator.Get(), "CrawlWalk"); }
void BabyRaiseInteraction::SetBabyWalktoNormal() { SetChildWalk(BabyAnimator.Get(), "NormalWalk"); }
void BabyRaiseInteraction::SetBabyWalktoHappy() { SetChildWalk(BabyAnimator.Get(), "HappyWalk"); }
void BabyRaiseInteraction::SetBabyWalktoIdle() { PlayBabyState(*this, "Idle"); }
void BabyRaiseInteraction::SetBabyWalktoIdleStand() { PlayBabyState(*this, "IdleStand"); }

// Act on the man chosen in OnChoicePickup, so that choice has to come before the scene starts.
void BabyRaiseInteraction::SetMaleWalktoNormal() { SetWalktoNormal(currentMaleAnimator.Get()); }
void BabyRaiseInteraction::SetMaleWalktoIdle() { SetWalktoIdle(currentMaleAnimator.Get()); }

// The numbers must follow the enum's order, the same order the rows in UpdateMomProgressStatus
// rely on.
MS_REGISTER_ENUM(MomState, {{"Evil", 0}, {"Bad", 1}, {"Neutral", 2}, {"Good", 3}, {"Angel", 4}});

MS_REGISTER(BabyRaiseInteraction) {
    using B = BabyRaiseInteraction;
    // The staircase registers its shared members itself; the list below adds this level's own.
    // MakeLove is registered through StartMakeLove, so a call by name runs it as a named sequence
    // that LevelFail can find.
    RegisterStairFinale(r);
    r.MS_FIELD(LevelViseinitialHealths)
        .MS_FIELD(Mom)
        .MS_FIELD(Mom_Animator)
        .MS_FIELD(IdleMom_Animator)
        .MS_FIELD(BabyCarModel)
        .MS_FIELD(MaleGood)
        .MS_FIELD(MaleGood_Animator)
        .MS_FIELD(MaleBad)
        .MS_FIELD(MaleBad_Animator)
        .MS_FIELD(currentMale)
        .MS_FIELD(currentMaleAnimator)
        .MS_FIELD(Curtain_Animator)
        .MS_FIELD(LoveHearts)
        .MS_FIELD(Bed)
        .MS_FIELD(Baby)
        .MS_FIELD(BabyInLap)
        .MS_FIELD(BabyInCar)
        .MS_FIELD(BabyAnimator)
        .MS_FIELD(Evil_GetupItems)
        .MS_FIELD(Bad_GetupItems)
        .MS_FIELD(Neutral_GetupItems)
        .MS_FIELD(Good_GetupItems)
        .MS_FIELD(Angel_GetupItems)
        .MS_FIELD(Evil_Baby_GetupItems)
        .MS_FIELD(Bad_Baby_GetupItems)
        .MS_FIELD(Neutral_Baby_GetupItems)
        .MS_FIELD(Good_Baby_GetupItems)
        .MS_FIELD(Angel_Baby_GetupItems)
        .MS_FIELD(Evil_fillColor)
        .MS_FIELD(Bad_fillColor)
        .MS_FIELD(Neutral_fillColor)
        .MS_FIELD(Good_fillColor)
        .MS_FIELD(Angel_fillColor)
        .MS_FIELD(Evil_Title)
        .MS_FIELD(Bad_Title)
        .MS_FIELD(Neutral_Title)
        .MS_FIELD(Good_Title)
        .MS_FIELD(Angel_Title)
        .MS_FIELD(FillImage)
        .MS_FIELD(FillTitleTxt)
        .MS_FIELD(currentPickUp)
        .MS_FIELD(currentObjectType)
        .MS_FIELD(initialMomVal)
        .MS_STATE(hasUpgradedToGoodMom)
        .MS_STATE(hasUpgradedToAngelMom)
        .MS_STATE(BabyHasBorn)
        .MS_STATE(BabyHasCar)
        .MS_FIELD(FinalIdleMom)
        .MS_STATE(pickManOnce)
        .MS_STATE(hasFailed)
        .MS_STATE(hasSucceeded)
        .Static("InputVerticalBaby", &StairFinale::InputVertical)
        .MS_STATIC(Carrybaby)
        .MS_STATIC(_instance)
        .MS_METHOD(ChangeMomState)
        .MS_METHOD(RewardBabyCar)
        .MS_METHOD(ReviveAwarded)
        .MS_METHOD(UpdateMomProgressStatus)
        .MS_METHOD(CheckForAndFailLevel)
        .MS_METHOD(LevelFail)
        .MS_METHOD(WillMotherStateChangeToGood)
        .MS_METHOD(WillMotherStateChangeToAngel)
        .MS_METHOD(SetAllGetups_Off)
        .MS_METHOD(SetMomBabyDressesTo_EvilMom)
        .MS_METHOD(SetMomBabyDressesTo_BadMom)
        .MS_METHOD(SetMomBabyDressesTo_NeutralMom)
        .MS_METHOD(SetMomBabyDressesTo_GoodMom)
        .MS_METHOD(SetMomBabyDressesTo_AngelMom)
        .MS_METHOD(SwirlMe)
        .Method("MakeLove", &B::StartMakeLove)
        .MS_METHOD(ResetAllBabyBools)
        .MS_METHOD(SetBabyWalktoCryWalk)
        .MS_METHOD(SetBabyWalktoCrawl)
        .MS_METHOD(SetBabyWalktoNormal)
        .MS_METHOD(SetBabyWalktoHappy)
        .MS_METHOD(SetBabyWalktoIdle)
        .MS_METHOD(SetBabyWalktoIdleStand)
        .MS_METHOD(SetMaleWalktoNormal)
        .MS_METHOD(SetMaleWalktoIdle)
        .MS_STATIC_METHOD(MeterValue);
}

// Gives the static members their starting values again, as they outlive the component: the carry
// parameter's name and the instance reference.
MS_STATIC_RESET(BabyRaiseInteraction, [] {
    BabyRaiseInteraction::Carrybaby = "carrybaby";
    BabyRaiseInteraction::_instance = {};
});

} // namespace game
