/*
 * Runs a make-over level from contacts to ending. Choice pickups move the meter and change the
 * baby's look through ApplyItem, until the finish line or a hurdle decides the run once. Success
 * only lets the run go on: each stage trigger then compares the unchanged meter with its
 * multiplier, and the first match starts the completion. Failure starts the ending camera and the
 * fail panel's wait at once. The decided state is shared by these paths, so a late contact cannot
 * start a second ending. SceneDataProblems checks beforehand the same item arrays that ApplyItem
 * indexes.
 */
#include "game/levels/babymakeover/BabyMakeOverInteration.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Slider.h"
#include "game/core/EndMultiplierController.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/interaction/LevelSteps.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/interaction/SceneDataCheck.h"
#include "game/levels/kit/ProgressMeter.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/services/ReportLevelProgress.h"

namespace game {

namespace {

constexpr const char* kOwner = "BabyMakeOverInteration";

/// Item `id` of a scene array, or false with one line naming the field (the step is skipped).
template <class T>
bool HasItem(const std::vector<T>& list, int id, const char* field) {
    return HasItemAt(list, id, kOwner, field, "the pickup changes no item");
}

// The names match the scene fields, so a logged problem points at the array to correct. Null means
// the kind has no array; SceneDataProblems relies on that to skip AngelWings.
const char* ItemField(BabyMakeOverPickUpType kind) {
    switch (kind) {
    case BabyMakeOverPickUpType::Diaper: return "diapersMats";
    case BabyMakeOverPickUpType::Dress: return "dresses";
    case BabyMakeOverPickUpType::Hair: return "hairs";
    case BabyMakeOverPickUpType::Hat: return "hats";
    case BabyMakeOverPickUpType::Toy: return "toys";
    case BabyMakeOverPickUpType::HairSpray: return "hairColors";
    case BabyMakeOverPickUpType::AngelWings: return nullptr;
    }
    return nullptr;
}

} // namespace

// [SECTION] First frame

void BabyMakeOverInteration::Start() {
    // The outcome flags gate pickups, hits and stages, so they are cleared before the meter
    // starts.
    hasFailed = false;
    hasSucceeded = false;
    stoppedAtStage = false;
    StartMeter("Beauty");
    EaseFirstPlayThreshold(kEasyOnceKey, kEasyThreshold, kEasyThresholdFlow2);
}

// [SECTION] Contacts

void BabyMakeOverInteration::OnTriggerEnter(engine::Collider& other) {
    if (!StillThere(other)) return;
    engine::SceneObject& o = other.GetObject();
    if (o.tag == "ChoicePickup") {
        OnChoicePickup(o);
    } else if (o.tag == "Finish") {
        OnFinish(o);
    } else if (o.tag == "StageStop") {
        OnStageStop(o);
    }
}

// Solid hurdles arrive here, while pickups, finish and stages come in as triggers. Repeated
// contacts need no check of their own, because LevelFail goes on only when DecideFailure accepts.
void BabyMakeOverInteration::OnCollisionEnter(engine::Collision& collision) {
    if (!collision.object || collision.object->tag != "Hurdle") return;
    // Reported by nobody: a hurdle failure sends no level-progress event.
    LevelFail();
}

void BabyMakeOverInteration::OnChoicePickup(engine::SceneObject& pickupObject) {
    // Taken by another of the player's colliders within the same step, or after the run ended.
    if (!pickupObject.ActiveInHierarchy() || !AcceptsPickups()) return;
    // Switched off before the PickUp lookup, so a second collider in the same step finds it
    // inactive, and an object without a PickUp disappears too.
    pickupObject.SetActive(false);
    PickUp* pickup = ChoicePickUpOf(pickupObject, kOwner);
    currentPickUp = pickup;
    if (!pickup) return;
    // The meter moves before the runner follows it, so the runner's mood reflects this pickup. The
    // item comes last: a bad item id costs the look but not the meter change.
    AddChoiceToMeter(pickupObject, *pickup, kOwner);
    RunnerFollowsMeter();
    if (PlayerInteractionController* pic = PlayerInteractionController::Instance()) pic->SwirlAround();
    ApplyItem(pickup->babyMakeOverPickUpType, pickup->currentItemID);
}

// Each case checks the id before it touches anything, so an id outside the array leaves the effect
// and the current outfit as they were.
void BabyMakeOverInteration::ApplyItem(BabyMakeOverPickUpType kind, int i) {
    using K = BabyMakeOverPickUpType;
    switch (kind) {
    case K::Diaper:
        if (!HasItem(diapersMats, i, ItemField(kind))) return;
        SetActive(transitionFx, true);
        SetActive(diapers, true);
        if (engine::SceneObject* d = diapers.Get())
            if (auto* r = d->GetComponentInChildren<engine::MeshRenderer>(true))
                r->SetMaterial(diapersMats[static_cast<size_t>(i)]);
        return;
    case K::Dress:
        if (!HasItem(dresses, i, ItemField(kind))) return;
        SetActive(transitionFx, true);
        // The dress replaces the diaper model. The id has been checked by now, so the baby does
        // not lose the diaper without getting a dress.
        SetActive(diapers, false);
        ShowOnly(dresses, i);
        return;
    case K::Hair:
        if (!HasItem(hairs, i, ItemField(kind))) return;
        SetActive(transitionFx, true);
        ShowOnly(hairs, i);
        return;
    case K::Hat:
        if (!HasItem(hats, i, ItemField(kind))) return;
        SetActive(transitionFx, true);
        ShowOnly(hats, i);
        return;
    // Toys change without transitionFx, unlike the clothes and hair.
    case K::Toy:
        if (!HasItem(toys, i, ItemField(kind))) return;
        ShowOnly(toys, i);
        return;
    // The colour goes to the renderers of the hair worn now and is not remembered: a style put on
    // later keeps its own colour until another spray is taken.
    case K::HairSpray: {
        if (!HasItem(hairColors, i, ItemField(kind))) return;
        const engine::Color c = hairColors[static_cast<size_t>(i)];
        for (const ObjRef& h : hairs) {
            engine::SceneObject* hair = h.Get();
            // Only a hair that is itself switched on; the others keep their colour.
            if (!hair || !hair->ActiveSelf()) continue;
            for (auto* r : hair->GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetColor(c);
        }
        return;
    }
    // Wings have no item here; their whole effect is the meter change made in OnChoicePickup.
    case K::AngelWings: return;
    }
}

// A run that already failed on a hurdle may still roll over the line; it must neither be judged
// again nor lose its bar here.
void BabyMakeOverInteration::OnFinish(engine::SceneObject& finish) {
    if (IsDecided()) return;
    finish.SetActive(false);
    if (SteerController* steer = SteerController::Instance()) steer->TakeMeToCenter();
    // Only the display goes away. The meter's value is still needed, since OnStageStop compares it
    // with each stage.
    if (UIController* ui = UIController::Instance())
        if (engine::Slider* bar = ui->levelProgressSlider.Get()) bar->GetObject().SetActive(false);
    CheckLevelCompleteFail();
}

void BabyMakeOverInteration::OnStageStop(engine::SceneObject& stage) {
    // The stages count only for a run that passed the finish, and only until the baby stopped.
    if (!HasSucceeded() || stoppedAtStage) return;
    // Disabled before the multiplier is read, so one stage is judged once even if several of the
    // player's colliders cross it.
    if (auto* trigger = stage.GetComponent<engine::Collider>()) trigger->SetEnabled(false);
    auto* platform = stage.GetComponent<EndMultiplierController>();
    if (!platform) {
        engine::Log::Errorf("{}: the stage '{}' has no EndMultiplierController; the baby runs on", kOwner,
                            stage.Path());
        return;
    }
    // With a meter of 0.7 the x2 stage lets the baby pass (0.7 is above 0.6) and x3 stops it (0.7
    // is within 0.8). With 0.9 it also passes x3 and x4 and stops at x5.
    if (StopsAt(platform->multiplier, MeterValue())) LevelComplete();
}

// The limits are inclusive, with the meter's tolerance added so that a sum landing a hair above
// 0.6 still stops at x2. The rules assume the stages are met in rising order: a low meter would
// satisfy x3 as well.
bool BabyMakeOverInteration::StopsAt(Multiplier stage, float v) {
    switch (stage) {
    case Multiplier::x2: return v <= kStopAtX2UpTo + ProgressMeter::kTolerance;
    case Multiplier::x3: return v <= kStopAtX3UpTo + ProgressMeter::kTolerance;
    // No meter value stops at x4; whatever passes x3 runs on to x5, which takes everyone.
    case Multiplier::x4: return false;
    case Multiplier::x5: return true;
    }
    return false;
}

// [SECTION] Endings

void BabyMakeOverInteration::CheckLevelCompleteFail() {
    // The method is also registered by name, so it guards itself and does not lean on the check in
    // OnFinish.
    if (IsDecided()) return;
    const PlayerController* pc = PlayerController::Instance();
    // The threshold belongs to the player controller; 0.6 stands in when there is none.
    const float threshold = pc ? pc->happyEndThreshold : 0.6f;
    if (ProgressMeter::Reaches(MeterValue(), threshold)) {
        // Deciding first closes the run to further meter changes and opens the stages, which
        // ignore contacts until HasSucceeded is true.
        DecideSuccess();
        StartDelaySequence(WinSequence());
        return;
    }
    // The report sits here and not in LevelFail, so that a failure at the finish sends it and a
    // hurdle failure does not.
    LevelFail();
    ReportLevelProgress(ProgressStage::Fail);
}

engine::DelaySequence BabyMakeOverInteration::WinSequence() {
    PlaySfx(&SoundManager::WinSfx);
    // The stages end the level; this only holds the cheer of the finish line.
    co_await engine::Delay(kWinWaitMs);
}

void BabyMakeOverInteration::LevelComplete() {
    // Needs a won run. The flag is set before the sequence starts, so a second stage contact or
    // call cannot complete the level twice.
    if (!HasSucceeded() || stoppedAtStage) return;
    stoppedAtStage = true;
    StartDelaySequence(LevelCompleteSequence(levelScope.Take()));
}

// The token is taken at the start and tested after the wait: if the level's scope ended during
// those 5 s, the game controller is not told of a completion that belongs to a level already left.
engine::DelaySequence BabyMakeOverInteration::LevelCompleteSequence(LevelScope::Token alive) {
    StopRunner();
    SetPlayerBool("BabyWin", true);
    StartFinishAnim();
    co_await engine::Delay(kCompleteWaitMs);
    if (!alive) co_return;
    if (GameController* gc = GameController::Instance()) gc->LevelCompleted();
}

// DecideFailure is the single gate for both causes, hurdle and low meter. Everything after it
// happens at once except the panel, whose sequence carries a scope token for its wait.
void BabyMakeOverInteration::LevelFail() {
    if (!DecideFailure()) return;
    StartFinishAnim();
    PlayRunnerFailure("BabyFail");
    SetAllActive(CryParticles, true);
    StartDelaySequence(FailPanelWithoutRevive(kFailWaitMs, levelScope.Take()));
}


// The camera goes to the player's position, or to this object's own when there is no player
// controller.
void BabyMakeOverInteration::StartFinishAnim() {
    const PlayerController* pc = PlayerController::Instance();
    StartFinishCamera(finishCamera, pc ? pc->GetObject().Position() : GetObject().Position());
}

// [SECTION] Level hooks

bool BabyMakeOverInteration::OnCommonHit(CommonHit /*hit*/) {
    // Once the run is decided nothing moves the meter any more; before, the common amounts hold.
    return IsDecided();
}

PickupMeaning BabyMakeOverInteration::MeaningOf(const engine::SceneObject& pickup) const {
    if (pickup.tag == "Hurdle") return PickupMeaning::Bad;
    return ChoiceMeaning(pickup);
}

// Collects every problem instead of stopping at the first, so one check shows all that a scene
// lacks.
std::vector<std::string> BabyMakeOverInteration::SceneDataProblems(const std::vector<const PickUp*>& pickups) const {
    std::vector<std::string> problems;
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(std::string(kOwner) + "." + what);
    };
    need(static_cast<bool>(finishCamera), "finishCamera is not set");
    need(static_cast<bool>(diapers), "diapers is not set");
    // An unset diapers has already been reported above; the first half of the test avoids a second
    // line and a call through an empty reference.
    need(!diapers || diapers->GetComponentInChildren<engine::MeshRenderer>(true), "diapers has no MeshRenderer");
    need(static_cast<bool>(transitionFx), "transitionFx is not set");
    need(!CryParticles.empty(), "CryParticles is empty");
    for (const PickUp* p : pickups) {
        // Pickups made for other level types carry ids that mean nothing to these arrays.
        if (!p || p->levelType != LevelType::BabyMakeOver) continue;
        const char* field = ItemField(p->babyMakeOverPickUpType);
        if (!field) continue;
        size_t size = 0;
        switch (p->babyMakeOverPickUpType) {
        case BabyMakeOverPickUpType::Diaper: size = diapersMats.size(); break;
        case BabyMakeOverPickUpType::Dress: size = dresses.size(); break;
        case BabyMakeOverPickUpType::Hair: size = hairs.size(); break;
        case BabyMakeOverPickUpType::Hat: size = hats.size(); break;
        case BabyMakeOverPickUpType::Toy: size = toys.size(); break;
        case BabyMakeOverPickUpType::HairSpray: size = hairColors.size(); break;
        case BabyMakeOverPickUpType::AngelWings: break;
        }
        // Either list can supply the look a pickup ends up with, so both are checked. With 3
        // dresses, ids 0 to 2 pass, while 3 and -1 are each reported with the pickup's path.
        for (const auto* list : {&p->positiveVariations, &p->negativeVariations})
            for (const GameobjectsData& look : *list)
                need(look.itemID >= 0 && static_cast<size_t>(look.itemID) < size,
                     std::string(field) + " has " + std::to_string(size) + " entries; the pickup '" +
                         p->GetObject().Path() + "' carries item " + std::to_string(look.itemID));
    }
    return problems;
}

namespace {
// The asset checker's view of a make-over scene: every item id its pickups carry has its item.
const int kSceneCheck = AddSceneDataCheck<BabyMakeOverInteration>();
} // namespace

// Scene data is registered with MS_FIELD and values that change during the run with MS_STATE. The
// methods listed can be reached by name, which is why the endings check the decided state
// themselves.
MS_REGISTER(BabyMakeOverInteration) {
    r.MS_FIELD(finishCamera)
        .MS_FIELD(diapers)
        .MS_FIELD(transitionFx)
        .MS_FIELD(CryParticles)
        .MS_FIELD(diapersMats)
        .MS_FIELD(dresses)
        .MS_FIELD(hairs)
        .MS_FIELD(hats)
        .MS_FIELD(toys)
        .MS_FIELD(hairColors)
        .MS_STATE(currentPickUp)
        .MS_STATE(stoppedAtStage)
        .MS_STATE(hasFailed)
        .MS_STATE(hasSucceeded)
        .MS_STATIC(_instance)
        .MS_METHOD(CheckLevelCompleteFail)
        .MS_METHOD(LevelComplete)
        .MS_METHOD(LevelFail)
        .MS_METHOD(StartFinishAnim);
}

// The instance reference is static and would otherwise outlive the component it points to.
MS_STATIC_RESET(BabyMakeOverInteration, [] { BabyMakeOverInteration::_instance = {}; });

} // namespace game
