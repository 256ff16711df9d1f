/*
 * Runs the sandwich level from the slice chain to the ending. Trigger contacts are sorted by tag:
 * gates lengthen the chain, and the finish line decides success by whether a slice is left. After
 * a success each platform contact compares the slice count with its multiplier, which leads either
 * to a plain completion or to the baby's reaction at x5. FixedUpdate keeps the slices in line
 * throughout. Delayed endings carry a LevelScope token and stop without effect once it is no
 * longer alive.
 */
#include "game/levels/sandwich/SandwichInteraction.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/Tween.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/EndMultiplierController.h"
#include "game/core/GameController.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/interaction/DistanceMeasure.h"
#include "game/interaction/LevelSteps.h"
#include "game/interaction/PickUp.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/levels/sandwich/PlayerControllerSandwich.h"
#include "game/levels/sandwich/SandwichFinishInteraction.h"
#include "game/levels/sandwich/SandwichStateHandler.h"
#include "game/levels/sandwich/SetFinalHeight.h"
#include "game/movement/CameraManagerRunner.h"
#include "game/services/ABTestController.h"
#include "game/services/AdsManager.h"
#include "game/services/Data_GF.h"
#include "game/services/ReportLevelProgress.h"

#include <algorithm>
#include <cstdint>

namespace game {

namespace {

constexpr const char* kOwner = "SandwichInteraction";
/// The animator bools of the four reactions, by choosenActionId.
constexpr const char* kReactionBools[] = {"2", "1", "3", "4"};

// Speed 0 also stops sideways steering, because the controller derives its side step from the
// forward step.
void SetRunSpeed(int speed) {
    if (PlayerControllerSandwich* pc = PlayerControllerSandwich::Instance()) pc->SetSpeed(speed);
}

} // namespace

// [SECTION] Set-up

void SandwichInteraction::Start() {
    hasFailed = false;
    hasSucceeded = false;
    _once = false;
    // Must be clear at the start of a run, or FinishPoint would return at once and the level would
    // never be judged.
    finishReached = false;
    awaitingChoice = false;
    engine::Time::SetTargetFrameRate(kLevelFrameRate);
    // Remembers that the rate was changed, so that RestoreFrameRate leaves it alone when this
    // level did not raise it.
    raisedFrameRate_ = true;
    StartMeter("Sandwich Maker");
    // The common interaction controller clears the magnet at its start; this level has none.
    PlayerInteractionController::MagnetActive = false;
}

// The base class has its own work to do here, so its version must still be called after the rate
// is restored.
void SandwichInteraction::OnDisable() {
    RestoreFrameRate();
    LevelInteraction::OnDisable();
}

void SandwichInteraction::OnDestroy() {
    RestoreFrameRate();
    LevelInteraction::OnDestroy();
}

void SandwichInteraction::RestoreFrameRate() {
    // The raised rate belongs to this level only.
    if (!raisedFrameRate_) return;
    // Cleared first, so of OnDisable and OnDestroy the one that comes second changes nothing.
    raisedFrameRate_ = false;
    engine::Time::SetTargetFrameRate(kDefaultFrameRate);
}

// [SECTION] The chain

void SandwichInteraction::FixedUpdate() { Move(); }

// Each slice follows the one before it in sandwichStack; slice 0 is not moved here. In z a slice
// closes the fraction f of its distance to the leader's z plus kSliceSpacing: with f at 0.2 and 1
// unit missing it moves 0.2. In x it gets a tween to the leader's x lasting two physics steps, so
// a turn runs through the chain with a delay.
void SandwichInteraction::Move() {
    const float step = engine::Time::FixedDeltaTime();
    // Capped at 1 so that a long step cannot carry a slice past its place.
    const float f = engine::Clamp01(step * kFollowRate);
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // chain.
    for (size_t i = 0; i + 1 < sandwichStack.size(); ++i) {
        SandwichStateHandler* ahead = sandwichStack[i].Get();
        SandwichStateHandler* next = sandwichStack[i + 1].Get();
        // An empty entry can neither lead nor follow, so the slice after it stands still for this
        // step.
        if (!ahead || !next) continue;
        engine::SceneObject& o = next->GetObject();
        const engine::Vec3 target = ahead->GetObject().Position();
        // The tween can outlast the slice, so it holds a Ref and checks it before writing.
        engine::Ref<engine::SceneObject> follower(&o);
        // One tween per slice: a new one replaces the last.
        engine::Tween::Float(
            o.Position().x, target.x, 2 * step,
            [follower](float x) {
                if (engine::SceneObject* s = follower.Get()) {
                    // y and z are read fresh on each call, so the tween does not undo the z steps
                    // made below in the meantime.
                    const engine::Vec3 p = s->Position();
                    s->SetPosition({x, p.y, p.z});
                }
            },
            "SandwichSliceX" + std::to_string(reinterpret_cast<std::uintptr_t>(&o)));
        const engine::Vec3 p = o.Position();
        o.SetPosition({p.x, p.y, p.z + (target.z + kSliceSpacing - p.z) * f});
    }
}

// Adds at the far end: index 0 is the slice nearest the player and the back of the vector is the
// furthest along +z. A copy joins the chain only after its SandwichStateHandler has been found.
void SandwichInteraction::AddBreadSlice() {
    engine::SceneObject* original = bread.Get();
    if (!original) {
        engine::Log::Errorf("{}.bread is not set; no slice added", kOwner);
        return;
    }
    engine::SceneObject* copy = engine::Instantiate(*original, sandwichStackParent.Get());
    // An empty chain, or a last entry that is gone, places the new slice at the parent's start
    // position instead of behind a leader.
    const SandwichStateHandler* last = sandwichStack.empty() ? nullptr : sandwichStack.back().Get();
    if (last)
        copy->SetPosition(last->GetObject().Position() + engine::Vec3{0, 0, kSliceSpacing});
    else
        copy->SetLocalPosition({0, copy->LocalPosition().y, 0.5f});
    // The template waits inactive in the scene.
    copy->SetActive(true);
    auto* slice = copy->GetComponent<SandwichStateHandler>();
    if (!slice) {
        engine::Log::Errorf("{}.bread '{}' has no SandwichStateHandler; the copy is removed", kOwner, original->Path());
        engine::Destroy(copy);
        return;
    }
    sandwichStack.emplace_back(slice);
    engine::Log::Debugf("{}: slice added, {} now", kOwner, sandwichStack.size());
}

// Takes a single slice out of the chain; the ones beyond it close up through Move. From A, B, C,
// losing B leaves A, C, and C is then drawn to A's z plus one spacing.
void SandwichInteraction::RemoveBreadSlice(SandwichStateHandler* slice) {
    auto it = std::find_if(sandwichStack.begin(), sandwichStack.end(),
                           [slice](const engine::Ref<SandwichStateHandler>& s) { return s.Get() == slice; });
    // Already knocked off (it tumbles on through the hurdle).
    if (!slice || it == sandwichStack.end()) return;
    // The first slice cannot be lost while others remain. Once it is alone it can be, which
    // empties the chain and makes the finish a failure.
    if (it == sandwichStack.begin() && sandwichStack.size() >= 2) return;
    // Erased before the fall starts, so that Move no longer pulls the slice along and a second hit
    // finds nothing to remove.
    sandwichStack.erase(it);
    // Detached from the stack's parent, so the falling slice no longer shares its movement.
    slice->GetObject().SetParent(nullptr, true);
    if (auto* anim = slice->GetComponent<engine::ClipPlayer>()) anim->Play("BreadSliceDestroy");
    engine::Log::Debugf("{}: slice knocked off, {} left", kOwner, sandwichStack.size());
}

// [SECTION] Contacts

void SandwichInteraction::OnTriggerEnter(engine::Collider& other) {
    // Objects with other tags, hurdles among them, have no effect in this handler.
    engine::SceneObject& o = other.GetObject();
    if (o.tag == "Cash") {
        TakeBill(o);
    } else if (o.tag == "Magnet") {
        TakeMagnet(o);
    } else if (o.tag == "StageStop") {
        // Switched off before the platform is judged, so the same platform is not handled again by
        // a later contact.
        other.SetEnabled(false);
        StageStop(o.GetComponent<EndMultiplierController>());
    } else if (o.tag == "BreadSliceAdd") {
        TakeSliceGate(o);
    } else if (o.tag == "Finish") {
        ReachFinish(o);
    }
}

void SandwichInteraction::TakeBill(engine::SceneObject& bill) {
    // The player and a slice may both touch it in one step: it pays once.
    if (!bill.ActiveInHierarchy()) return;
    PlayerInteractionController::PickCash(bill, kCashPerBill);
}

// Taking the offer requests the advertisement; the magnet itself is switched on in
// GiveMagnetReward. The offer disappears even when there is no ads manager.
void SandwichInteraction::TakeMagnet(engine::SceneObject& offer) {
    if (!offer.ActiveInHierarchy()) return;
    offer.SetActive(false);
    if (AdsManager::Instance.Get()) Data_GF::RequestRewardedAd(RewardedAdType::Magnet);
}

void SandwichInteraction::TakeSliceGate(engine::SceneObject& gate) {
    // The player and a slice can touch the gate in the same step. The first contact deactivates
    // it, so the second adds no extra slice.
    if (!gate.ActiveInHierarchy()) return;
    gate.SetActive(false);
    AddBreadSlice();
    PlaySfx(&SoundManager::SandwichSfx2);
}

// Hiding the line does not stop a contact already under way in the same step; finishReached in
// FinishPoint covers that case.
void SandwichInteraction::ReachFinish(engine::SceneObject& line) {
    line.SetActive(false);
    FinishPoint();
}

// Lights one platform and leaves those lit earlier as they are.
void SandwichInteraction::ShinePlatform(Multiplier multiplier) {
    switch (multiplier) {
    case Multiplier::x2: SetActive(shinePlatform2, true); break;
    case Multiplier::x3: SetActive(shinePlatform3, true); break;
    case Multiplier::x4: SetActive(shinePlatform4, true); break;
    case Multiplier::x5: SetActive(shinePlatform5, true); break;
    }
}

// [SECTION] Finish and ending

void SandwichInteraction::FinishPoint() {
    // The player and the first slice can cross in the same step: one report, one ending.
    if (finishReached) return;
    finishReached = true;
    // Decided first: a failure stops the level's timed sequences, which must not include the
    // advertisement and the camera move started below.
    CheckLevelCompleteFail();
    ShowDelayedAd();
    // x now goes to the mover while z runs on at the current speed, which is 0 after a failure and
    // otherwise carries the player to the platforms.
    if (PlayerControllerSandwich* pc = PlayerControllerSandwich::Instance()) pc->TakeMeToCenter();
    SetActive(Magnet_VFX, false);
    if (UIController* ui = UIController::Instance()) ui->OnLevelFinish();
    if (!_once) {
        _once = true;
        // The first two numbers are the camera offset's y and z, the next two the look-at offset's
        // y and z, the last the field of view.
        AdjustCamera(-3, 3.18f, -3.24f, -2.82f, 50);
    }
}

// One remaining slice is enough for success. The number of slices matters later, in StageStop.
void SandwichInteraction::CheckLevelCompleteFail() {
    if (sandwichStack.empty()) {
        LevelFail();
        ReportLevelProgress(ProgressStage::Fail);
        return;
    }
    DecideSuccess();
    PlaySfx(&SoundManager::WinSfx);
    ReportLevelProgress(ProgressStage::Complete);
}

// The platform matching the slice count ends the run: 1 slice on x2, 2 on x3, 3 on x4, 4 on x5. A
// run with 3 slices therefore crosses x2 and x3 and completes on x4.
void SandwichInteraction::StageStop(EndMultiplierController* platform) {
    if (!platform) {
        engine::Log::Errorf("{}: a \"StageStop\" trigger without an EndMultiplierController; the player runs on", kOwner);
        return;
    }
    // Only a run that passed the finish with its slices ends on the platforms.
    if (!HasSucceeded()) return;
    const int n = SliceCount();
    const Multiplier m = platform->multiplier;
    engine::Log::Debugf("{}: {} slices on platform x{}", kOwner, n, MultiplierFactor(m));
    if ((m == Multiplier::x2 && n == 1) || (m == Multiplier::x3 && n == 2) || (m == Multiplier::x4 && n == 3) ||
        (m == Multiplier::x5 && n == 4)) {
        LevelComplete();
        return;
    }
    // A count that does not match lets the player run on, except at x5, which also takes the
    // remaining counts: 6 slices pass x2 to x4 and get the baby's reaction here.
    if (m != Multiplier::x5) return;
    AdjustCamera(-3.5f, 5.9f, -3.24f, 10.7f, 50);
    SetRunSpeed(0);
    // Flows 0 and 2 draw the reaction and play it at once. Flows 1 and 3 open the panel and leave
    // the start to PlayChosenAction.
    switch (ABTestController::GameFlowID) {
    case 0:
    case 2:
        choosenActionId = GameController::GetRandomIntExcluding(0, 4, 1);
        TriggerCurrentAction();
        break;
    case 1:
    case 3:
        // Set before the panel is shown, because StoreChosenAction refuses a choice without it.
        awaitingChoice = true;
        if (UIController* ui = UIController::Instance()) SetActive(ui->ChooseActionPanelSandwich, true);
        break;
    default: break;
    }
}

// The token is taken when the wait begins, which ties the completion to the current run.
void SandwichInteraction::LevelComplete() { StartDelaySequence(LevelCompleteSequence(levelScope.Take())); }

engine::DelaySequence SandwichInteraction::LevelCompleteSequence(LevelScope::Token alive) {
    SetRunSpeed(0);
    co_await engine::Delay(kCompleteMs);
    // Without this check a wait left over from an ended run would complete the level for the next
    // one.
    if (!alive) co_return;
    if (GameController* gc = GameController::Instance()) gc->LevelCompleted();
}

void SandwichInteraction::LevelFail() {
    // Stops here when the failure is not accepted, so the sound and the panel are not started for
    // it.
    if (!DecideFailure()) return;
    PlaySfx(&SoundManager::FailSfx);
    SetRunSpeed(0);
    // No revive in this level.
    StartDelaySequence(FailPanelWithoutRevive(kFailPanelMs, levelScope.Take()));
}

void SandwichInteraction::TriggerCurrentAction() {
    // The choice is closed from here on: another press on the panel is refused by
    // StoreChosenAction.
    awaitingChoice = false;
    StartDelaySequence(TriggerCurrentActionSequence(levelScope.Take()));
}

engine::DelaySequence SandwichInteraction::TriggerCurrentActionSequence(LevelScope::Token alive) {
    // The range check keeps the index inside kReactionBools. An id outside 0 to 3 shows no
    // reaction, yet the level still completes after the wait.
    if (choosenActionId >= 0 && choosenActionId <= 3) {
        // The bool names do not follow the ids: id 0 sets "2" and id 1 sets "1", while 2 and 3 set
        // "3" and "4".
        if (engine::Animator* anim = AnimatorOf(finalBaby)) anim->SetBool(kReactionBools[choosenActionId], true);
        if (choosenActionId == 1) SetActive(cryFx, true);
    }
    co_await engine::Delay(kReactionMs);
    if (!alive) co_return;
    if (GameController* gc = GameController::Instance()) gc->LevelCompleted();
}

// Start clears the flag again for a new run; the effect is hidden at the finish.
void SandwichInteraction::GiveMagnetReward() {
    PlayerInteractionController::MagnetActive = true;
    SetActive(Magnet_VFX, true);
}

void SandwichInteraction::ShowDelayedAd() { StartSequence(ShowDelayedAdSequence(), "ShowDelayedAd"); }

engine::TimedSequence SandwichInteraction::ShowDelayedAdSequence() {
    co_await engine::WaitForSeconds(1);
    // Read after the one-second wait. Level 0 needs FirstLevelAd as well, while level 3, for
    // example, needs only CompAdPlaceId to be 1.
    const bool levelAllows = PlayersPrefs::GetCurrentLevel() != 0 || ABTestController::FirstLevelAd;
    if (ABTestController::CompAdPlaceId != 1 || !levelAllows) co_return;
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial();
}

void SandwichInteraction::AdjustCamera(float targetY, float targetZ, float targetY2, float targetZ2, float fov) {
    StartSequence(AdjustCameraSequence(targetY, targetZ, targetY2, targetZ2, fov), "AdjustCamera");
}

// Blends from the values found at the start to the targets over kCameraSeconds, one step per
// frame. The x parts of both offsets are left alone.
engine::TimedSequence SandwichInteraction::AdjustCameraSequence(float targetY, float targetZ, float targetY2,
                                                                float targetZ2, float fov) {
    engine::Ref<CameraManagerRunner> rigRef = CameraManagerRunner::s_Instance;
    CameraManagerRunner* rig = rigRef.Get();
    if (!rig) co_return;
    engine::Ref<engine::Camera> cameraRef = rig->GetObject().GetComponent<engine::Camera>();
    const engine::Vec3 offset = rig->m_Offset;
    const engine::Vec3 lookAt = rig->m_LookAtOffset;
    // Without a camera the start equals the target, and apply then skips the field of view anyway.
    const float fovFrom = cameraRef ? cameraRef->fieldOfView : fov;
    // Looks the rig up again on each call, since it can vanish between frames; false tells the
    // loop to end. At t = 0.5 an offset y going from 3 to -3 stands at 0.
    auto apply = [&](float t) {
        CameraManagerRunner* r = rigRef.Get();
        if (!r) return false;
        r->m_Offset.y = engine::Lerp(offset.y, targetY, t);
        r->m_Offset.z = engine::Lerp(offset.z, targetZ, t);
        r->m_LookAtOffset.y = engine::Lerp(lookAt.y, targetY2, t);
        r->m_LookAtOffset.z = engine::Lerp(lookAt.z, targetZ2, t);
        if (engine::Camera* c = cameraRef.Get()) c->fieldOfView = engine::Lerp(fovFrom, fov, t);
        return true;
    };
    float elapsed = 0;
    while (elapsed < kCameraSeconds) {
        if (!apply(elapsed / kCameraSeconds)) co_return;
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame();
    }
    // The loop ends with its last t below 1, so this call sets the exact targets.
    apply(1);
}

// [SECTION] Level hooks

void SandwichInteraction::OnStartPanelPressed() {
    PlayerControllerSandwich* pc = PlayerControllerSandwich::Instance();
    if (!pc) return;
    // Activating the object switches the input adapter on. Automatic forward motion is needed too,
    // as Update would otherwise keep repeating its old step.
    SetActive(pc->InputManagerSandwich, true);
    pc->m_AutoMoveForward = true;
}

// Returns false and keeps the old id unless the panel is waiting for a choice. The id's range is
// checked when the action plays.
bool SandwichInteraction::StoreChosenAction(int actionID) {
    if (!awaitingChoice) return false;
    choosenActionId = actionID;
    return true;
}

void SandwichInteraction::PlayChosenAction() { TriggerCurrentAction(); }

PickupMeaning SandwichInteraction::MeaningOf(const engine::SceneObject& pickup) const {
    if (pickup.tag == "BreadSliceAdd") return PickupMeaning::Good;
    if (pickup.tag == "Hurdle") return PickupMeaning::Bad;
    if (pickup.tag == "ChoicePickup") {
        // Only a PickUp marked Negative is bad; a choice pickup without that component counts as
        // good.
        const PickUp* p = pickup.GetComponent<PickUp>();
        return p && p->objectType == ObjectType::Negative ? PickupMeaning::Bad : PickupMeaning::Good;
    }
    return PickupMeaning::Unknown;
}

// Hands out the player's object with its half track width, or an empty result while there is no
// controller.
PlayerSteering SandwichInteraction::OwnPlayerSteering() const {
    PlayerControllerSandwich* pc = PlayerControllerSandwich::Instance();
    if (!pc) return {};
    return {&pc->GetObject(), pc->m_MaxXPosition};
}

// [SECTION] Scene data

std::vector<std::string> SandwichInteraction::SceneDataProblems() const {
    std::vector<std::string> problems;
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(std::string(kOwner) + "." + what);
    };
    need(bool(sandwichStackParent), "sandwichStackParent is not set");
    need(bool(bread), "bread is not set");
    need(bool(finalBaby), "finalBaby is not set");
    // Passes when finalBaby is unset, so that one mistake gives one line. The slice check further
    // down does the same for bread.
    need(!finalBaby || AnimatorOf(finalBaby), "finalBaby has no Animator");
    need(bool(cryFx), "cryFx is not set");
    const std::pair<const ObjRef*, const char*> saved[] = {
        {&bread, "bread"},
        {&cryFx, "cryFx"},
        {&shinePlatform2, "shinePlatform2"},
        {&shinePlatform3, "shinePlatform3"},
        {&shinePlatform4, "shinePlatform4"},
        {&shinePlatform5, "shinePlatform5"}};
    for (auto [o, field] : saved) {
        // bread and cryFx were tested for being set above, so for them this loop checks just the
        // inactive state.
        if (o != &bread && o != &cryFx) need(bool(*o), std::string(field) + " is not set");
        if (const engine::SceneObject* obj = o->Get(); obj && obj->ActiveSelf())
            need(false, std::string(field) + " must be saved inactive");
    }
    if (const engine::SceneObject* b = bread.Get()) {
        const auto* slice = b->GetComponent<SandwichStateHandler>();
        need(slice != nullptr, "bread has no SandwichStateHandler");
        if (slice)
            for (std::string& p : slice->SceneDataProblems()) problems.push_back(std::move(p));
    }
    return problems;
}

namespace {
// The asset checker's view of a sandwich scene: the controller's references, the slice
// template's 13 toppings, the counter's templates, each ingredient gate's kind and look, and
// a height marker's meter.
const int kSceneCheck = engine::AddSceneCheck([](const engine::Scene& scene) {
    std::vector<std::string> problems;
    bool sandwichScene = false;
    bool heightMarker = false;
    std::vector<const PickUp*> gates;
    for (const auto& root : scene.Roots()) {
        for (const auto* level : root->GetComponentsInChildren<SandwichInteraction>(true)) {
            sandwichScene = true;
            for (std::string& p : level->SceneDataProblems()) problems.push_back(std::move(p));
        }
        for (const auto* counter : root->GetComponentsInChildren<SandwichFinishInteraction>(true))
            for (std::string& p : counter->SceneDataProblems()) problems.push_back(std::move(p));
        for (const PickUp* p : root->GetComponentsInChildren<PickUp>(true))
            if (p->levelType == LevelType::Sandwich) gates.push_back(p);
        heightMarker = heightMarker || !root->GetComponentsInChildren<SetFinalHeight>(true).empty();
    }
    // Tested after all roots have been searched, since the controller may sit in a later root than
    // the gates.
    if (!sandwichScene) return problems;
    for (const PickUp* p : gates) {
        const int kind = static_cast<int>(p->sandwichPickupType);
        const std::string at = "ingredient gate '" + p->GetObject().Path() + "'";
        // Valid kinds run from 0 to kToppingCount - 1, so a kind equal to the count is already
        // reported.
        if (kind < 0 || kind >= SandwichStateHandler::kToppingCount)
            problems.push_back(at + ": sandwichPickupType " + std::to_string(kind) + " has no topping");
        // Any type other than Positive is checked against the negative looks.
        const auto& looks = p->objectType == ObjectType::Positive ? p->positiveVariations : p->negativeVariations;
        if (looks.empty()) problems.push_back(at + ": no look to show");
        if (p->GetObject().tag != "ChoicePickup") problems.push_back(at + ": not tagged \"ChoicePickup\"");
    }
    if (heightMarker) {
        // Meters are counted over the whole scene; none or two are both reported, and each one
        // found has its own settings checked.
        int meters = 0;
        for (const auto& root : scene.Roots())
            for (const auto* m : root->GetComponentsInChildren<DistanceMeasure>(true)) {
                ++meters;
                if (m->Division == 0) problems.push_back("DistanceMeasure '" + m->GetObject().Path() + "': Division is 0");
                if (!m->FinalObject) problems.push_back("DistanceMeasure '" + m->GetObject().Path() + "': FinalObject is not set");
            }
        if (meters != 1) problems.push_back("a SetFinalHeight marker needs one DistanceMeasure in the scene, found " +
                                            std::to_string(meters));
    }
    return problems;
});
} // namespace

MS_REGISTER(SandwichInteraction) {
    r.MS_FIELD(sandwichStackParent)
        .MS_FIELD(bread)
        .MS_FIELD(finalBaby)
        .MS_FIELD(cryFx)
        .MS_FIELD(Magnet_VFX)
        .MS_FIELD(shinePlatform2)
        .MS_FIELD(shinePlatform3)
        .MS_FIELD(shinePlatform4)
        .MS_FIELD(shinePlatform5)
        .MS_STATE(sandwichStack)
        .MS_STATIC(choosenActionId)
        .MS_STATE(_once)
        .MS_STATE(finishReached)
        .MS_STATE(awaitingChoice)
        .MS_STATE(hasFailed)
        .MS_STATE(hasSucceeded)
        .MS_STATIC(_instance)
        .MS_METHOD(AddBreadSlice)
        .MS_METHOD(FinishPoint)
        .MS_METHOD(CheckLevelCompleteFail)
        .MS_METHOD(LevelComplete)
        .MS_METHOD(LevelFail)
        .MS_METHOD(TriggerCurrentAction)
        .MS_METHOD(GiveMagnetReward)
        .MS_METHOD(ShowDelayedAd)
        .MS_METHOD(SliceCount);
}

// Both values are static and outlive the level object, so the reset empties the reference and sets
// the action id back to 0.
MS_STATIC_RESET(SandwichInteraction, [] {
    SandwichInteraction::_instance = {};
    SandwichInteraction::choosenActionId = 0;
});

} // namespace game
