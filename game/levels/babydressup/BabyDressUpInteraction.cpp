/*
 * Runs the dress-up level from the player's trigger contacts. A choice pickup moves the meter,
 * leaves its item id and sign in currentItemId and isItemPositive, and the Change methods read
 * those to swap the baby's clothes before a reaction plays. The finish object brings the giant
 * baby under the walker; the stop object then decides success, replaces mom with an idle copy and
 * starts the stairs. Failure takes its own delayed path through LevelFail. The asset check at the
 * end uses the same clothing tables as the game does, so both judge item ids alike.
 */
#include "game/levels/babydressup/BabyDressUpInteraction.h"

#include "engine/anim/Animator.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/HapticFeedback.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/interaction/MovetoTargetScaleGen.h"
#include "game/interaction/LevelSteps.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/levels/kit/ProgressMeter.h"
#include "game/levels/stairs/StairGrowUpController.h"
#include "game/movement/GenericIks.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/services/ReportLevelProgress.h"

namespace game {

namespace {

constexpr const char* kOwner = "BabyDressUpInteraction";

void TakeMeToCenter() {
    if (SteerController* steer = SteerController::Instance()) steer->TakeMeToCenter();
}

// Negative ids are refused before the size is compared. For a list of three items, ids 0 to 2 fit,
// while -1 and 3 do not.
bool Fits(const ObjRefs& list, int id) { return id >= 0 && id < static_cast<int>(list.size()); }

/// The arrays of one kind: what a change takes off, and the good and bad arrays it puts on from
/// (two each for the shoes, right then left).
struct KindArrays {
    std::vector<const ObjRefs*> off;
    // The text beside each array is its field name, used in the log and in the asset checker's
    // messages.
    std::vector<std::pair<const ObjRefs*, const char*>> good, bad;
};

// The result points at the arrays inside d and copies none of them, so it must not outlive d.
// ChangeItem uses it to dress the baby and SceneDataProblems to check item ids.
KindArrays ArraysOf(const BabyDressUpInteraction& d, BabyDressUpPickUpType kind) {
    using K = BabyDressUpPickUpType;
    switch (kind) {
    case K::Suit: return {{&d.Baby_Suits_Good, &d.Baby_Suits_Bad}, {{&d.Baby_Suits_Good, "Baby_Suits_Good"}},
                          {{&d.Baby_Suits_Bad, "Baby_Suits_Bad"}}};
    case K::Tie: return {{&d.Baby_Ties_Bad, &d.Baby_Ties_Good}, {{&d.Baby_Ties_Good, "Baby_Ties_Good"}},
                         {{&d.Baby_Ties_Bad, "Baby_Ties_Bad"}}};
    case K::Hats: return {{&d.Baby_Hats_Good, &d.Baby_Hats_Bad}, {{&d.Baby_Hats_Good, "Baby_Hats_Good"}},
                          {{&d.Baby_Hats_Bad, "Baby_Hats_Bad"}}};
    case K::Shoes:
        return {{&d.Baby_Shoes_GoodR, &d.Baby_Shoes_GoodL, &d.Baby_Shoes_BadR, &d.Baby_Shoes_BadL},
                {{&d.Baby_Shoes_GoodR, "Baby_Shoes_GoodR"}, {&d.Baby_Shoes_GoodL, "Baby_Shoes_GoodL"}},
                {{&d.Baby_Shoes_BadR, "Baby_Shoes_BadR"}, {&d.Baby_Shoes_BadL, "Baby_Shoes_BadL"}}};
    // Glasses and masks exclude each other: putting on one takes off the other.
    case K::Glasses:
        return {{&d.Baby_Glasses_Good, &d.Baby_Glasses_Bad, &d.Baby_Masks_Good, &d.Baby_Masks_Bad},
                {{&d.Baby_Glasses_Good, "Baby_Glasses_Good"}},
                {{&d.Baby_Glasses_Bad, "Baby_Glasses_Bad"}}};
    case K::Watch: return {{&d.Baby_Watches_Good, &d.Baby_Watches_Bad}, {{&d.Baby_Watches_Good, "Baby_Watches_Good"}},
                           {{&d.Baby_Watches_Bad, "Baby_Watches_Bad"}}};
    case K::Mask:
        return {{&d.Baby_Masks_Good, &d.Baby_Masks_Bad, &d.Baby_Glasses_Good, &d.Baby_Glasses_Bad},
                {{&d.Baby_Masks_Good, "Baby_Masks_Good"}}, {{&d.Baby_Masks_Bad, "Baby_Masks_Bad"}}};
    }
    // A value outside the listed kinds gives empty arrays: ChangeItem then changes nothing, and
    // the scene check has nothing to compare.
    return {};
}

} // namespace

// [SECTION] First frame

void BabyDressUpInteraction::Start() {
    hasFailed = false;
    hasSucceeded = false;
    // Both reaction flags start false, so the first good pickup shows "Happy" and the first bad
    // one "Angry".
    happyAnimPlayed = false;
    angryAnimPlayed = false;
    const LevelManager* lm = LevelManager::Instance();
    const int variant = lm ? lm->currentVarientId : 0;
    // With three start values, variants 0 to 2 are covered; variant 3 or -1 takes the other
    // branch, logs an error and starts the meter at 0. Without a LevelManager the variant is 0.
    if (variant >= 0 && variant < static_cast<int>(LevelViseinitialHealths.size())) {
        initialMomVal = LevelViseinitialHealths[static_cast<size_t>(variant)];
    } else {
        initialMomVal = 0;
        engine::Log::Errorf("{}.LevelViseinitialHealths: no entry for variant {} (it has {}); the meter starts at 0",
                            kOwner, variant, LevelViseinitialHealths.size());
    }
    // Needs initialMomVal, so it comes after both branches above.
    StartMeter("Dress Up", initialMomVal);
    SetBabyAnimator_Idle();
}

// [SECTION] Contacts

void BabyDressUpInteraction::OnTriggerEnter(engine::Collider& other) {
    // Checked before the object is touched, because an earlier handler of the same contact may
    // already have taken it away.
    if (!StillThere(other)) return;
    engine::SceneObject& o = other.GetObject();
    if (o.tag == "ChoicePickup") OnChoicePickup(o);
    if (o.tag == "Finish") OnFinish(o);
    if (o.tag == "Stop") OnStop(o);
}

void BabyDressUpInteraction::OnChoicePickup(engine::SceneObject& pickupObject) {
    // Once the run is decided, a touched pickup has no effect here and stays visible.
    if (!AcceptsPickups()) return;
    hasUpgradedToGoodMom = false;
    hasUpgradedToAngelMom = false;
    HapticFeedback::Generate(HapticKind::HeavyImpact);
    PickUp* pickup = ChoicePickUpOf(pickupObject, kOwner);
    currentPickUp = pickup;
    // Without a usable PickUp nothing below runs: currentPickUp is null, but the item id and sign
    // keep the values of the previous pickup.
    if (!pickup) return;
    // The id and the sign must be stored before the switch below, since the Change methods take no
    // arguments and read these members.
    currentItemId = pickup->currentItemID;
    isItemPositive = pickup->objectType == ObjectType::Positive;
    AddChoiceToMeter(pickupObject, *pickup, kOwner);
    RunnerFollowsMeter();
    if (PlayerInteractionController* pic = PlayerInteractionController::Instance()) pic->SwirlAround();
    // Hidden before the clothes change, so the pickup disappears even when its item id fits no
    // array and the baby keeps its old look.
    pickupObject.SetActive(false);
    switch (pickup->babyDressUpPickUpType) {
    case BabyDressUpPickUpType::Suit: ChangeSuit(); break;
    case BabyDressUpPickUpType::Tie: ChangeTie(); break;
    case BabyDressUpPickUpType::Hats: ChangeHat(); break;
    case BabyDressUpPickUpType::Shoes: ChangeShoes(); break;
    case BabyDressUpPickUpType::Glasses: ChangeGlasses(); break;
    case BabyDressUpPickUpType::Watch: ChangeWatch(); break;
    case BabyDressUpPickUpType::Mask: ChangeMask(); break;
    }
    // The reaction follows the pickup's sign alone, whether or not an item was actually put on.
    if (isItemPositive) SetBabyAnimator_Happy();
    else SetBabyAnimator_Angry();
}

void BabyDressUpInteraction::OnFinish(engine::SceneObject& finish) {
    // Only an earlier failure blocks the finish. Success is not decided here but in OnStop, so the
    // run is still open while the giant baby moves.
    if (HasFailed()) return;
    finish.SetActive(false);
    TakeMeToCenter();
    StartBringGiantBabyToMom();
}

void BabyDressUpInteraction::OnStop(engine::SceneObject& stop) {
    // The climb starts once: a failure played before, or a second stop, starts nothing.
    if (!DecideSuccess()) return;
    stop.SetActive(false);
    TakeMeToCenter();
    HapticFeedback::Generate(HapticKind::Success);
    if (PlayerController* pc = PlayerController::Instance()) {
        pc->SetWalkSpeed(kStopWalkSpeed);
        // The runner stands idle while the stairs sequence prepares; LevelCompleteStairGrowUp sets
        // the normal walk again.
        pc->SetWalktoIdle();
    }
    StartTriggerFinishStairs();
}

// [SECTION] Items

void BabyDressUpInteraction::ChangeItem(BabyDressUpPickUpType kind) {
    // The sign picks the arrays to put on from, while the arrays to take off cover both signs, so
    // a good hat also replaces a bad one.
    const KindArrays arrays = ArraysOf(*this, kind);
    const auto& on = isItemPositive ? arrays.good : arrays.bad;
    // Every target array is checked before anything is taken off. With item 2, three right shoes
    // and two left shoes, the right side fits but the left does not, so the baby keeps the whole
    // old pair instead of losing it or wearing one new shoe.
    for (const auto& [list, field] : on) {
        if (!Fits(*list, currentItemId)) {
            // The baby keeps what it wears.
            engine::Log::Errorf("{}.{}: no item {} (it has {}); the pickup changes nothing on the baby", kOwner,
                                field, currentItemId, list->size());
            return;
        }
    }
    // Taking off comes first because the arrays to put on from are among these; in the other order
    // the new item would be hidden again at once.
    for (const ObjRefs* list : arrays.off) SetAllActive(*list, false);
    // The cast to an unsigned index relies on the check above, which has ruled out negative ids
    // for each of these arrays.
    for (const auto& [list, field] : on) SetActive((*list)[static_cast<size_t>(currentItemId)], true);
}

// Like the other Change methods below, this acts on the stored id and sign of the latest pickup;
// they differ only in the kind they pass on.
void BabyDressUpInteraction::ChangeSuit() { ChangeItem(BabyDressUpPickUpType::Suit); }
void BabyDressUpInteraction::ChangeTie() { ChangeItem(BabyDressUpPickUpType::Tie); }
void BabyDressUpInteraction::ChangeHat() { ChangeItem(BabyDressUpPickUpType::Hats); }
void BabyDressUpInteraction::ChangeShoes() { ChangeItem(BabyDressUpPickUpType::Shoes); }
void BabyDressUpInteraction::ChangeGlasses() { ChangeItem(BabyDressUpPickUpType::Glasses); }
void BabyDressUpInteraction::ChangeWatch() { ChangeItem(BabyDressUpPickUpType::Watch); }
void BabyDressUpInteraction::ChangeMask() { ChangeItem(BabyDressUpPickUpType::Mask); }

// [SECTION] The baby's animator

void BabyDressUpInteraction::SetBabyBool(const char* name, bool value) {
    // Without an animator the call is skipped, so the pickup logic works on for a baby that cannot
    // react.
    if (engine::Animator* anim = BabyAnimator.Get()) anim->SetBool(name, value);
}

void BabyDressUpInteraction::ResetAllBabyBools() {
    // Each new pose clears this list first so that no older pose stays set beside it. A new
    // animator bool set by this class has to be added here, or it would never be cleared.
    for (const char* b : {"Idle", "Happy", "Clap", "Bossy", "Angry", "NormalWalk"}) SetBabyBool(b, false);
}

void BabyDressUpInteraction::SetBabyAnimator_Idle() {
    ResetAllBabyBools();
    // The state is played directly, and the "Idle" bool stays false after the reset.
    if (engine::Animator* anim = BabyAnimator.Get()) anim->Play("Idle");
}

void BabyDressUpInteraction::SetBabyWalktoNormal() {
    ResetAllBabyBools();
    // Unlike the two reactions below, this schedules no reset of its own, as the walk is meant to
    // last.
    SetBabyBool("NormalWalk", true);
}

void BabyDressUpInteraction::SetBabyAnimator_Happy() {
    ResetAllBabyBools();
    // The flag alternates the pose: the first good pickup gives "Happy", the second "Clap", the
    // third "Happy" again. Bad pickups have a flag of their own, so they do not disturb this
    // order.
    SetBabyBool(happyAnimPlayed ? "Clap" : "Happy", true);
    happyAnimPlayed = !happyAnimPlayed;
    // Ends the reaction after kReactionSeconds; otherwise its bool would stay set until another
    // pose cleared it.
    CallAfter("ResetAllBabyBools", kReactionSeconds, [this] { ResetAllBabyBools(); });
}

void BabyDressUpInteraction::SetBabyAnimator_Angry() {
    ResetAllBabyBools();
    // Alternates in the same way, starting with "Angry" and going on to "Bossy".
    SetBabyBool(angryAnimPlayed ? "Bossy" : "Angry", true);
    angryAnimPlayed = !angryAnimPlayed;
    CallAfter("ResetAllBabyBools", kReactionSeconds, [this] { ResetAllBabyBools(); });
}

// Shares the pickup reaction, so a call also advances the alternation between "Happy" and "Clap".
void BabyDressUpInteraction::PlayBabyHappyAnim() { SetBabyAnimator_Happy(); }

void BabyDressUpInteraction::PlayBabyUnHappyAnim() { SetBabyAnimator_Angry(); }

// [SECTION] The ending

void BabyDressUpInteraction::StartBringGiantBabyToMom() { StartSequence(BringGiantBabyToMom(), "BringGiantBabyToMom"); }

void BabyDressUpInteraction::StartTriggerFinishStairs() { StartSequence(TriggerFinishStairs(), "TriggerFinishStairs"); }

engine::TimedSequence BabyDressUpInteraction::BringGiantBabyToMom() {
    engine::SceneObject* giant = Baby_Giant.Get();
    if (!giant) {
        engine::Log::Errorf("{}.Baby_Giant is not set; the baby stays where it is", kOwner);
        co_return;
    }
    // Stays 0 when the giant has no scaling mover; the sequence then goes on without waiting for a
    // movement.
    float wait = 0;
    if (auto* mover = giant->GetComponent<MovetoTargetScaleGen>()) {
        mover->SetEnabled(true);
        // The mover's own duration sets the pause: a timeToLerp of 1.5 means the giant is attached
        // to the walker about 1.5 seconds after its move began.
        wait = mover->timeToLerp;
    }
    if (auto* ik = giant->GetComponent<GenericIks>()) ik->ikActive = false;
    co_await engine::WaitForSeconds(wait);
    // Looked up again because the object may have been destroyed during the wait, which would
    // leave the earlier pointer dangling.
    giant = Baby_Giant.Get();
    if (!giant) co_return;
    // From here on the giant is carried by the walker, whose mover TriggerFinishStairs enables.
    giant->SetParent(Baby_WalkerParent.Get(), true);
    SetBabyWalktoNormal();
}

engine::TimedSequence BabyDressUpInteraction::TriggerFinishStairs() {
    // If mom is not set, the swap is left out and the rest of the ending still runs.
    if (engine::SceneObject* mom = Mom.Get()) {
        // Made while mom is still shown, at her place and with her rotation, so the idle copy
        // takes over exactly where she stood.
        engine::SceneObject* copy = engine::Instantiate(*mom, nullptr, mom->Position(), mom->Rotation());
        copy->name = mom->name + "_Idle";
        FinalIdleMom = copy;
        if (auto* anim = copy->GetComponent<engine::Animator>()) {
            anim->SetEnabled(true);
            // With no controller named, the copy's animator is enabled but given no new
            // controller.
            if (!IdleMom_Animator.empty()) anim->SetController(IdleMom_Animator);
        }
        mom->SetActive(false);
    }
    // Lets the frame with the swap finish before the walker sets off and the completion steps run.
    co_await engine::EndOfFrame();
    if (engine::SceneObject* walker = Baby_WalkerParent.Get())
        if (auto* mover = walker->GetComponent<MovetoTargetGeneric>()) mover->SetEnabled(true);
    // Reached even when the walker or its mover is absent, so the level can still be completed.
    LevelCompleteStairGrowUp();
}

void BabyDressUpInteraction::LevelCompleteStairGrowUp() {
    PlaySfx(&SoundManager::WinSfx);
    // Stored before the stairs and the finish screen are started, so that whatever reads it from
    // them finds the final meter value.
    PlayerController::playerProgressValue = MeterValue();
    if (StairGrowUpController* stairs = StairGrowUpController::Instance()) {
        // The total is set before the growth is triggered; keep this order, since the growth is
        // started on the strength of that total.
        stairs->SetTotalGrowth();
        stairs->TriggerGrowth();
    }
    if (UIController* ui = UIController::Instance()) ui->OnLevelFinish();
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoNormal();
}

void BabyDressUpInteraction::CheckForAndFailLevel() {
    // After a success or a failure an empty meter no longer matters, so a late call cannot turn a
    // won run into a lost one.
    if (IsDecided()) return;
    // The tolerance lets a meter count as empty when rounding in float sums has left it slightly
    // above zero.
    if (MeterValue() <= ProgressMeter::kTolerance) LevelFail();
}

void BabyDressUpInteraction::LevelFail() {
    // Only the call that actually decides the failure goes on, so repeated calls do not start a
    // second fail sequence.
    if (!DecideFailure()) return;
    // Taken after the decision, which cancels the scope's earlier tokens.
    StartDelaySequence(LevelFailSequence(levelScope.Take()));
}

// The sound and the steering to the center happen at once, the panel and the report only after the
// delay. The token is passed by value, so the coroutine holds its own copy across the wait.
engine::DelaySequence BabyDressUpInteraction::LevelFailSequence(LevelScope::Token alive) {
    PlaySfx(&SoundManager::FailSfx);
    TakeMeToCenter();
    co_await engine::Delay(kFailDelayMs);
    // Checked before any member is read, since the level may have gone away during the wait.
    if (!alive) co_return;
    if (engine::Animator* mom = Mom_Animator.Get()) mom->SetBool(Carrybaby, false);
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoIdle();
    // A revive reward would reach no controller of this level: the normal buttons only.
    if (UIController* ui = UIController::Instance()) ui->ShowFailPanel(false);
    PlaySfx(&SoundManager::BadPickUpSfx);
    ReportLevelProgress(ProgressStage::Fail);
}

// [SECTION] Level hooks

PickupMeaning BabyDressUpInteraction::MeaningOf(const engine::SceneObject& pickup) const {
    return ChoiceMeaning(pickup);
}

// [SECTION] Scene data

std::vector<std::string> BabyDressUpInteraction::SceneDataProblems(const std::vector<const PickUp*>& pickups,
                                                                   size_t variants) const {
    // Problems are gathered instead of stopping at the first one, so a single check lists
    // everything the scene lacks.
    std::vector<std::string> problems;
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(std::string(kOwner) + "." + what);
    };
    // Two start values for three variants give "has 2 entries for 3 variants"; more values than
    // variants are accepted.
    need(LevelViseinitialHealths.size() >= variants,
         "LevelViseinitialHealths has " + std::to_string(LevelViseinitialHealths.size()) + " entries for " +
             std::to_string(variants) + " variants");
    need(bool(Mom), "Mom is not set");
    need(bool(Mom_Animator), "Mom_Animator is not set");
    need(!IdleMom_Animator.empty(), "IdleMom_Animator is not set");
    need(bool(BabyAnimator), "BabyAnimator is not set");
    need(bool(Baby_Giant), "Baby_Giant is not set");
    need(bool(Baby_WalkerParent), "Baby_WalkerParent is not set");
    if (const engine::SceneObject* giant = Baby_Giant.Get()) {
        const auto* mover = giant->GetComponent<MovetoTargetScaleGen>();
        // The mover has to start disabled because BringGiantBabyToMom enables it; one enabled from
        // the start would move the giant before the finish is touched.
        need(mover && !mover->IsEnabled() && mover->target,
             "Baby_Giant needs a disabled MovetoTargetScaleGen with a target");
        need(giant->GetComponent<GenericIks>() != nullptr, "Baby_Giant has no GenericIks");
    }
    if (const engine::SceneObject* walker = Baby_WalkerParent.Get()) {
        const auto* mover = walker->GetComponent<MovetoTargetGeneric>();
        // The same rule for the walker: TriggerFinishStairs is what starts its movement.
        need(mover && !mover->IsEnabled() && mover->target,
             "Baby_WalkerParent needs a disabled MovetoTargetGeneric with a target");
    }
    for (const PickUp* p : pickups) {
        // Pickups of other level types are skipped, as their item ids do not refer to this baby's
        // arrays.
        if (!p || p->levelType != LevelType::BabyDressUp) continue;
        const KindArrays arrays = ArraysOf(*this, p->babyDressUpPickUpType);
        // Positive looks are compared with the good arrays and negative looks with the bad ones. A
        // positive hat look with item 3 is reported when Baby_Hats_Good has three entries, since
        // only 0 to 2 fit. Shoes are checked per side, so one bad id can give two messages.
        for (bool positive : {true, false}) {
            const auto& looks = positive ? p->positiveVariations : p->negativeVariations;
            for (const GameobjectsData& look : looks)
                for (const auto& [list, field] : positive ? arrays.good : arrays.bad)
                    need(Fits(*list, look.itemID), std::string(field) + " has " + std::to_string(list->size()) +
                                                       " entries; the pickup '" + p->GetObject().Path() +
                                                       "' carries item " + std::to_string(look.itemID));
        }
    }
    return problems;
}

namespace {
// The asset checker's view of a dress-up scene: every item id its pickups carry has its item,
// every variant its start value, and the giant baby and the walker their movers.
const int kSceneCheck = engine::AddSceneCheck([](const engine::Scene& scene) {
    std::vector<std::string> problems;
    std::vector<const PickUp*> pickups;
    std::vector<const BabyDressUpInteraction*> levels;
    // Stays 0 in a scene without a LevelManager, and the check on the number of start values then
    // passes.
    size_t variants = 0;
    for (const auto& root : scene.Roots()) {
        for (const PickUp* p : root->GetComponentsInChildren<PickUp>(true)) pickups.push_back(p);
        for (const auto* l : root->GetComponentsInChildren<BabyDressUpInteraction>(true)) levels.push_back(l);
        // The largest count wins: managers with 2 and 4 variants require four start values.
        for (const auto* lm : root->GetComponentsInChildren<LevelManager>(true))
            variants = std::max(variants, lm->LevelVarients.size());
    }
    // Runs only after all roots have been searched, because a level's pickups or its manager may
    // sit under a later root than the level itself.
    for (const BabyDressUpInteraction* level : levels)
        for (std::string& p : level->SceneDataProblems(pickups, variants)) problems.push_back(std::move(p));
    return problems;
});
} // namespace

// The two ending sequences are not listed themselves; the methods that start them are, next to the
// item changes, the baby's poses and the completion and failure steps.
MS_REGISTER(BabyDressUpInteraction) {
    r.MS_FIELD(LevelViseinitialHealths)
        .MS_FIELD(Mom)
        .MS_FIELD(Mom_Animator)
        .MS_FIELD(IdleMom_Animator)
        .MS_FIELD(Baby_Giant)
        .MS_FIELD(Baby_WalkerParent)
        .MS_FIELD(BabyAnimator)
        .MS_FIELD(Baby_Suits_Good)
        .MS_FIELD(Baby_Suits_Bad)
        .MS_FIELD(Baby_Ties_Good)
        .MS_FIELD(Baby_Ties_Bad)
        .MS_FIELD(Baby_Hats_Good)
        .MS_FIELD(Baby_Hats_Bad)
        .MS_FIELD(Baby_Shoes_GoodR)
        .MS_FIELD(Baby_Shoes_GoodL)
        .MS_FIELD(Baby_Shoes_BadR)
        .MS_FIELD(Baby_Shoes_BadL)
        .MS_FIELD(Baby_Glasses_Good)
        .MS_FIELD(Baby_Glasses_Bad)
        .MS_FIELD(Baby_Watches_Good)
        .MS_FIELD(Baby_Watches_Bad)
        .MS_FIELD(Baby_Masks_Good)
        .MS_FIELD(Baby_Masks_Bad)
        .MS_STATE(currentPickUp)
        .MS_STATE(isItemPositive)
        .MS_STATE(currentItemId)
        .MS_STATE(initialMomVal)
        .MS_STATE(hasUpgradedToGoodMom)
        .MS_STATE(hasUpgradedToAngelMom)
        .MS_STATE(FinalIdleMom)
        .MS_STATE(happyAnimPlayed)
        .MS_STATE(angryAnimPlayed)
        .MS_STATE(hasFailed)
        .MS_STATE(hasSucceeded)
        .MS_STATIC(Carrybaby)
        .MS_STATIC(_instance)
        .MS_METHOD(ChangeSuit)
        .MS_METHOD(ChangeTie)
        .MS_METHOD(ChangeHat)
        .MS_METHOD(ChangeShoes)
        .MS_METHOD(ChangeGlasses)
        .MS_METHOD(ChangeWatch)
        .MS_METHOD(ChangeMask)
        .MS_METHOD(ResetAllBabyBools)
        .MS_METHOD(SetBabyAnimator_Idle)
        .MS_METHOD(SetBabyWalktoNormal)
        .MS_METHOD(SetBabyAnimator_Happy)
        .MS_METHOD(SetBabyAnimator_Angry)
        .MS_METHOD(PlayBabyHappyAnim)
        .MS_METHOD(PlayBabyUnHappyAnim)
        .MS_METHOD(StartBringGiantBabyToMom)
        .MS_METHOD(StartTriggerFinishStairs)
        .MS_METHOD(LevelCompleteStairGrowUp)
        .MS_METHOD(CheckForAndFailLevel)
        .MS_METHOD(LevelFail);
}

// Statics outlive a single component, so the instance is cleared here and Carrybaby, the animator
// bool that LevelFailSequence switches off, gets its standard name back.
MS_STATIC_RESET(BabyDressUpInteraction, [] {
    BabyDressUpInteraction::_instance = {};
    BabyDressUpInteraction::Carrybaby = "carrybaby";
});

} // namespace game
