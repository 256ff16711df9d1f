/*
 * Turns the player's contacts into the course of the level: touched objects are sorted by tag, and
 * their handlers change the meter, the chaser, the walk speed or the baby's animation. The finish
 * compares the meter with a threshold and either hands over to the staircase or takes the same
 * failure path as a solid hurdle. The handlers share the run's decision: once it is taken, later
 * pickups, bike rewards and finish contacts have no effect. Timed effects run as delay sequences
 * that look the player up again after waiting. RunAgain has to follow a wall's flip, since it
 * gives back the walking and steering the wall took away.
 */
#include "game/levels/naughtybaby/NaughtyBabyInteraction.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/SoundManager.h"
#include "game/interaction/BreakableWallHurdle.h"
#include "game/interaction/PickUp.h"
#include "game/interaction/LevelSteps.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/interaction/RotateAroundY.h"
#include "game/levels/kit/ProgressMeter.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/levels/naughtybaby/SpeedUpRamp.h"
#include "game/levels/stairs/StairGrowUpController.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/movement/runnerController.h"
#include "game/services/Data_GF.h"
#include "game/services/ReportLevelProgress.h"

#include <cmath>

namespace game {

namespace {

constexpr const char* kOwner = "NaughtyBabyInteraction";

// Reads the speed back from the runner rather than from a copy kept here, so changes made by
// others are seen; 0 without a runner.
float WalkSpeed(PlayerController& pc) {
    runnerController* runner = pc.runnerController.Get();
    return runner ? runner->freeSpeed.walkSpeed : 0.0f;
}

// Adding and removing boosts leaves float rounding behind, so speeds are compared with a
// tolerance: 7.00005 still counts as 7, 7.1 does not.
bool SameSpeed(float a, float b) { return std::fabs(a - b) < 1e-4f; }

void SetSteerInputActive(bool on) {
    if (SteerController* steer = SteerController::Instance()) SetActive(steer->SteerInputManager, on);
}

} // namespace

// The game:: qualifier matters: without it the name would find this static member again and
// recurse without end.
float NaughtyBabyInteraction::MeterValue() {
    return game::MeterValue();
}

// Collects all problems instead of stopping at the first. The loop over the two objects that must
// start inactive skips unset ones, which are already reported as not set.
std::vector<std::string> NaughtyBabyInteraction::SceneDataProblems() const {
    std::vector<std::string> problems;
    auto need = [&](bool set, const char* field) {
        if (!set) problems.push_back(std::string(kOwner) + "." + field + " is not set");
    };
    need(bool(toySpawnPoint), "toySpawnPoint");
    need(bool(chaseBaby), "chaseBaby");
    need(bool(finishCamera), "finishCamera");
    need(bool(WalkingBaby), "WalkingBaby");
    need(bool(BabyOnBike), "BabyOnBike");
    need(bool(BabyBikeSwirl), "BabyBikeSwirl");
    for (auto [o, field] : {std::pair{&chaseBaby, "chaseBaby"}, std::pair{&BabyOnBike, "BabyOnBike"}})
        if (engine::SceneObject* obj = o->Get(); obj && obj->ActiveSelf())
            problems.push_back(std::string(kOwner) + "." + field + " must be saved inactive");
    return problems;
}

// [SECTION] First frame

void NaughtyBabyInteraction::Start() {
    // Clears the counters and the ramps' account before the first contact, so the first snatch
    // uses the left hand and the first ramp opens a new chain.
    _animChanger = 0;
    _toySnatchCount = 0;
    boostChain_ = 0;
    activeBoosts_ = 0;
    boostedSpeed_ = 0;
    StartMeter("Naughty");
}

// [SECTION] Contacts

void NaughtyBabyInteraction::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.GetObject();
    // The contact may concern an object that is already gone; such a contact is dropped before its
    // tag is read.
    if (!StillThere(other)) return;
    if (o.tag == "Hurdle") {
        OnHurdle(o);
    } else if (o.tag == "ChoicePickup") {
        OnChoicePickup(o);
    } else if (o.tag == "BabyBike") {
        OnBabyBike(o);
    } else if (o.tag == "Finish") {
        OnFinish(o);
    }
}

// Solid hurdles arrive here and trigger hurdles in OnTriggerEnter, so the same tag means failure
// on one path and an effect on the other. The collision may carry no object, hence the null test.
void NaughtyBabyInteraction::OnCollisionEnter(engine::Collision& collision) {
    if (!collision.object || collision.object->tag != "Hurdle") return;
    // No report on this path: the failure scene alone.
    LevelFail();
}

void NaughtyBabyInteraction::OnHurdle(engine::SceneObject& hurdle) {
    // Once the run is decided (failed, or the finish judged a win) a hurdle changes nothing.
    if (!AcceptsPickups()) return;
    // The component decides what a hurdle does, and the first match wins. A hurdle with none of
    // the three has no effect.
    if (hurdle.GetComponent<ToySnatchHurdle>()) {
        if (ProgressSliderController* meter = ProgressSliderController::Instance()) meter->UpdateSlider(kSnatchGain);
        PlayToySnatchAnimation();
        // The test is for equality, so the chaser is switched on by the fifth snatch alone and not
        // again by the sixth. After TurnOffChaseBaby has set the count to 0, five new snatches are
        // needed.
        if (++_toySnatchCount == kChaseAfterSnatches) SetActive(chaseBaby, true);
    } else if (hurdle.GetComponent<BreakableWallHurdle>()) {
        // Walking and steering stay off from here until RunAgain runs at the end of the flip.
        // Without that call the baby would remain standing at the wall.
        TurnOffChaseBaby();
        if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoIdle();
        SetSteerInputActive(false);
        SetPlayerBool("Flip", true);
    } else if (hurdle.GetComponent<SpeedUpRamp>()) {
        PlaySfx(&SoundManager::GoodPickUpSfx);
        SpeedUpPlayer();
    }
}

void NaughtyBabyInteraction::OnChoicePickup(engine::SceneObject& pickupObject) {
    if (!AcceptsPickups()) return;
    PickUp* pickup = pickupObject.GetComponent<PickUp>();
    if (!pickup) return;
    AddChoiceToMeter(pickupObject, *pickup, kOwner);
}

void NaughtyBabyInteraction::OnBabyBike(engine::SceneObject& offer) {
    if (!AcceptsPickups()) return;
    // The count stays: a later snatch that brings it to 5 brings the chaser back.
    SetActive(chaseBaby, false);
    // The offer goes away before the advertisement is requested, so touching it again cannot ask
    // twice. The bike itself is handed over later, in GiveBabyBikeReward.
    offer.SetActive(false);
    Data_GF::RequestRewardedAd(RewardedAdType::BabyBike);
}

void NaughtyBabyInteraction::OnFinish(engine::SceneObject& finish) {
    if (IsDecided()) return;
    // The baby gets off the bike before the result is judged, so both the staircase and the
    // failure scene begin with the walking figure.
    SetActive(chaseBaby, false);
    SetActive(BabyOnBike, false);
    SetActive(WalkingBaby, true);
    finish.SetActive(false);
    if (SteerController* steer = SteerController::Instance()) steer->TakeMeToCenter();
    CheckLevelCompleteFail();
}

// [SECTION] Finish and failure

void NaughtyBabyInteraction::CheckLevelCompleteFail() {
    // The meter is read once, and the value judged is the one passed to the staircase: 0.5 goes on
    // to the stairs, 0.3 fails.
    const float value = MeterValue();
    if (ProgressMeter::Reaches(value, kSuccessFrom)) {
        SucceedOntoTheStairs(value);
        return;
    }
    // Has to be tested before LevelFail, which itself decides the run. This way the failure is
    // reported only when it was decided here, not when a hurdle had already ended the run.
    if (IsDecided()) return;
    LevelFail();
    ReportLevelProgress(ProgressStage::Fail);
}

void NaughtyBabyInteraction::LevelFail() {
    // Decided once: a second contact, or a contact after the finish was judged a win, starts
    // nothing.
    if (!DecideFailure()) return;
    StartFinishAnim();
    PlayRunnerFailure("BabyFail");
    // No revive in this level. Taken after the decision, which cancels the scope's earlier tokens.
    StartDelaySequence(FailPanelWithoutRevive(kFailPanelMs, levelScope.Take()));
}

void NaughtyBabyInteraction::StartFinishAnim() {
    StartFinishCamera(finishCamera, GetObject().Position());
}

// [SECTION] Toys and the chaser

void NaughtyBabyInteraction::PlayToySnatchAnimation() {
    // The hands alternate: 0 plays the left and stores 1, 1 plays the right and stores 0.
    if (_animChanger == 1) {
        _animChanger = 0;
        SetPlayerBool("PickRight", true);
    } else {
        _animChanger = 1;
        SetPlayerBool("PickLeft", true);
    }
    MakeAnimFalse();
}

void NaughtyBabyInteraction::MakeAnimFalse() { StartDelaySequence(MakeAnimFalseSequence()); }

// Makes the pick animation a short pulse: the parameter is set, held for 20 ms and cleared. Both
// hands are cleared whichever was used, so the sequence needs no argument.
engine::DelaySequence NaughtyBabyInteraction::MakeAnimFalseSequence() {
    co_await engine::Delay(kPickResetMs);
    SetPlayerBool("PickLeft", false);
    SetPlayerBool("PickRight", false);
}

void NaughtyBabyInteraction::SpawnThisToy(engine::SceneObject& toy) {
    engine::SceneObject* spawn = toySpawnPoint.Get();
    if (!spawn) {
        engine::Log::Errorf("{}.toySpawnPoint is not set; the toy '{}' stays where it is", kOwner, toy.Path());
        return;
    }
    // Parent first, then reset the local pose: the zero position and the identity rotation are
    // relative to the spawn point, so the toy lands exactly on it wherever it came from.
    toy.SetParent(spawn, true);
    toy.SetLocalPosition({});
    toy.SetLocalRotation(engine::Quat{});
    // The side of the toy's clip is drawn at random and does not follow _animChanger.
    const bool right = engine::Random::Range(0, 2) == 1;
    if (auto* clips = toy.GetComponent<engine::ClipPlayer>()) clips->Play(right ? "ToyRight" : "ToyLeft");
}

void NaughtyBabyInteraction::TurnOffChaseBaby() {
    SetActive(chaseBaby, false);
    _toySnatchCount = 0;
}

// The flip parameter is cleared before the decision is tested, so it does not stay set on a run
// that has ended.
void NaughtyBabyInteraction::RunAgain() {
    SetPlayerBool("Flip", false);
    // A flip that ends after the run was decided does not start the walk again.
    if (IsDecided()) return;
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoNormal();
    SetSteerInputActive(true);
}

// [SECTION] Speed

void NaughtyBabyInteraction::SpeedUpPlayer() { StartDelaySequence(SpeedUpPlayerSequence()); }

// Overlapping boosts share one account. From speed 5 a first ramp gives 7 and a second, one second
// later, gives 9; the first ends at 7, the second at 5, and only then does the animator return to
// 1. If the bike sets 8.5 in between, the first boost to end finds a speed that differs from
// boostedSpeed_ and closes the account without subtracting.
engine::DelaySequence NaughtyBabyInteraction::SpeedUpPlayerSequence() {
    PlayerController* pc = PlayerController::Instance();
    if (!pc || !pc->runnerController) co_return;
    const float s = WalkSpeed(*pc);
    // A speed set by someone else since the last boost starts a new account on top of it.
    if (activeBoosts_ == 0 || !SameSpeed(s, boostedSpeed_)) {
        ++boostChain_;
        activeBoosts_ = 0;
    }
    // The chain number is kept in the coroutine, so after the wait this boost can tell whether its
    // account is still the current one.
    const int chain = boostChain_;
    boostedSpeed_ = s + kRampBoost;
    ++activeBoosts_;
    pc->SetWalkSpeed(boostedSpeed_);
    SetPlayerAnimatorSpeed(kRampAnimatorSpeed);

    co_await engine::Delay(kRampMs);

    if (chain != boostChain_) co_return; // a later speed owns the runner now
    // The pointer from before the wait may be stale after two seconds, so the player is looked up
    // again.
    pc = PlayerController::Instance();
    if (!pc) co_return;
    const float now = WalkSpeed(*pc);
    if (!SameSpeed(now, boostedSpeed_)) {
        // The bike or the staircase set a speed meanwhile: it stays, and so do none of the boosts.
        ++boostChain_;
        // Raising the chain makes the other waiting boosts of this account return at their own
        // chain test.
        activeBoosts_ = 0;
        SetPlayerAnimatorSpeed(1);
        co_return;
    }
    boostedSpeed_ = now - kRampBoost;
    pc->SetWalkSpeed(boostedSpeed_);
    if (--activeBoosts_ == 0) SetPlayerAnimatorSpeed(1);
}

// Adds to whatever speed is current, so repeated calls add up.
void NaughtyBabyInteraction::SpeedUpBikePlayer() {
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalkSpeed(WalkSpeed(*pc) + kBikeBoost);
}

// [SECTION] The bike

void NaughtyBabyInteraction::GiveBabyBikeReward() {
    // An advertisement that ends after the finish finds the bike left behind.
    if (IsDecided()) return;
    // Sets the base before adding the boost, so running ramps are not carried into the bike's
    // speed: 6 + 2.5 = 8.5, whatever the baby ran before.
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalkSpeed(kBikeBaseSpeed);
    SpeedUpBikePlayer();
    if (PlayerInteractionController* pic = PlayerInteractionController::Instance())
        SetActive(pic->Magnet_VFX, false);
    SetActive(WalkingBaby, false);
    SetActive(BabyOnBike, true);
    if (RotateAroundY* swirl = BabyBikeSwirl.Get()) swirl->TriggerSwirl();
    CallAfter("SwirlBabyBike", kSecondSwirlAfter, [this] { SwirlBabyBike(); });
}

void NaughtyBabyInteraction::SwirlBabyBike() {
    if (RotateAroundY* swirl = BabyBikeSwirl.Get()) swirl->TriggerSwirl();
}

// [SECTION] Level hooks

PickupMeaning NaughtyBabyInteraction::MeaningOf(const engine::SceneObject& pickup) const {
    if (pickup.tag == "Hurdle") {
        // The components are looked at before the collider, so a toy or ramp hurdle is good
        // whether or not its collider is a trigger.
        if (pickup.GetComponent<ToySnatchHurdle>() || pickup.GetComponent<SpeedUpRamp>()) return PickupMeaning::Good;
        // A solid one fails the level; walls and gloves span the track and are not to be avoided.
        const engine::Collider* collider = pickup.GetComponent<engine::Collider>();
        return collider && !collider->isTrigger ? PickupMeaning::Bad : PickupMeaning::Unknown;
    }
    if (pickup.tag == "BabyBike") return PickupMeaning::Good;
    if (pickup.tag == "ChoicePickup") return ChoiceMeaning(pickup);
    return PickupMeaning::Unknown;
}

// [SECTION] Helpers

void NaughtyBabyInteraction::SetPlayerAnimatorSpeed(float speed) {
    if (PlayerController* pc = PlayerController::Instance())
        if (engine::Animator* anim = pc->playerAnimator.Get()) anim->speed = speed;
}

// Fields are the references set in the scene, state is what changes during a run. The listed
// methods can be reached by name, which the flip's animation event needs for RunAgain.
MS_REGISTER(NaughtyBabyInteraction) {
    r.MS_FIELD(toySpawnPoint)
        .MS_FIELD(chaseBaby)
        .MS_FIELD(finishCamera)
        .MS_FIELD(WalkingBaby)
        .MS_FIELD(BabyOnBike)
        .MS_FIELD(BabyBikeSwirl)
        .MS_STATE(_animChanger)
        .MS_STATE(_toySnatchCount)
        .MS_STATE(hasFailed)
        .MS_STATE(hasSucceeded)
        .MS_STATIC(_instance)
        .MS_METHOD(GiveBabyBikeReward)
        .MS_METHOD(TurnOffChaseBaby)
        .MS_METHOD(RunAgain)
        .MS_METHOD(SwirlBabyBike)
        .MS_METHOD(CheckLevelCompleteFail)
        .MS_METHOD(LevelFail)
        .MS_METHOD(StartFinishAnim)
        .MS_METHOD(PlayToySnatchAnimation)
        .MS_METHOD(MakeAnimFalse)
        .MS_METHOD(SpeedUpPlayer)
        .MS_METHOD(SpeedUpBikePlayer)
        .MS_STATIC_METHOD(MeterValue);
}

// The static instance would otherwise outlive the component it refers to.
MS_STATIC_RESET(NaughtyBabyInteraction, [] { NaughtyBabyInteraction::_instance = {}; });

} // namespace game
