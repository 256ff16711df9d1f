/*
 * Runs a level in which the first choice taken decides what later pickups are worth. Contacts
 * arrive in OnTriggerEnter and are sorted by tag: the first choice pickup stores propID and
 * careerChoosed and emits OnCareerPicked, on which the listening CareerChoicePickUp components
 * rewrite their values; later ones go through AddChoiceToMeter and then ChangeAnimationState. The
 * finish leads through OnFinish to CheckLevelCompleteFail, which picks the stairs or LevelFail.
 * Start has to reset _once before the first contact, since that flag alone tells the choice from
 * an ordinary pickup.
 */
#include "game/levels/career/CareerInteraction.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/interaction/PickUp.h"
#include "game/interaction/LevelSteps.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/interaction/SceneDataCheck.h"
#include "game/levels/career/CareerChoicePickUp.h"
#include "game/levels/kit/ProgressMeter.h"
#include "game/levels/stairs/StairGrowUpController.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/services/ReportLevelProgress.h"

namespace game {

namespace {

constexpr const char* kOwner = "CareerInteraction";

bool IsCareerChoice(CareerPickUps type) { return type == CareerPickUps::Option1 || type == CareerPickUps::Option2; }

/// Entry `id` of a prop array, or nullptr with one line naming the field.
engine::SceneObject* PropAt(const ObjRefs& props, int id, const char* field) {
    // The range is tested before the cast because a negative id would turn into a huge unsigned
    // index. With 3 props the ids 0 to 2 pass.
    if (id >= 0 && id < static_cast<int>(props.size())) return props[static_cast<size_t>(id)].Get();
    engine::Log::Errorf("{}.{}: no prop {} (it has {}); no prop shown", kOwner, field, id, props.size());
    return nullptr;
}

} // namespace

float CareerInteraction::MeterValue() {
    return game::MeterValue();
}

float CareerInteraction::Threshold() {
    const PlayerController* pc = PlayerController::Instance();
    // Without a player the threshold comes from a default-constructed PlayerController, so the
    // default stays in that class and is not repeated here.
    return pc ? pc->happyEndThreshold : PlayerController{}.happyEndThreshold;
}

// [SECTION] Creation and first frame

void CareerInteraction::Awake() { instance = this; }

void CareerInteraction::Start() {
    // Prop 0 and Option1 only fill the gap until the first choice; _once, not these two, tells
    // whether that choice is spent.
    _once = false;
    propID = 0;
    careerChoosed = career::Option1;
    StartMeter("Career");
    EaseFirstPlayThreshold(kEasyOnceKey, kEasyThreshold, kEasyThresholdFlow2);
}

// [SECTION] Contacts

void CareerInteraction::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.GetObject();
    // Another collider of the player may have taken it within the same step.
    if (!o.ActiveInHierarchy()) return;
    if (o.tag == "ChoicePickup") {
        OnChoicePickup(o);
    } else if (o.tag == "Finish") {
        OnFinish(o);
    }
}

void CareerInteraction::OnChoicePickup(engine::SceneObject& pickupObject) {
    if (!AcceptsPickups()) return;
    PickUp* pickup = pickupObject.GetComponent<PickUp>();
    if (!pickup) return;
    // The object is hidden before anything is counted: OnTriggerEnter skips inactive objects, so a
    // second collider of the player cannot count the same pickup again.
    pickupObject.SetActive(false);
    if (!_once) {
        // The choice itself: it fixes the career and its prop and leaves the meter alone.
        _once = true;
        // The prop and _once are set before the type is tested, so a first pickup of another type
        // still uses up the choice: careerChoosed keeps its value from Start, no signal goes out,
        // and the next pickup already counts on the meter.
        propID = pickup->currentItemID;
        const CareerPickUps type = pickup->careerPickUpType;
        if (!IsCareerChoice(type)) {
            engine::Log::Infof("{}: the first choice '{}' chooses no career", kOwner, pickupObject.Path());
            return;
        }
        // This must be stored before Emit below: SetCareerPick receives no argument and reads
        // careerChoosed through the static instance, so the other order would set the track for
        // the previous value.
        careerChoosed = type == CareerPickUps::Option1 ? career::Option1 : career::Option2;
        engine::Log::Infof("{}: career {} chosen by '{}', prop {}", kOwner,
                           careerChoosed == career::Option1 ? "Option1" : "Option2", pickupObject.Path(), propID);
        OnCareerPicked.Emit();
        return;
    }
    AddChoiceToMeter(pickupObject, *pickup, kOwner);
    // The meter is read after AddChoiceToMeter, so walk and props follow the value with this
    // pickup counted in.
    ChangeAnimationState(MeterValue());
}

void CareerInteraction::OnFinish(engine::SceneObject& finish) {
    if (IsDecided()) return;
    finish.SetActive(false);
    if (SteerController* steer = SteerController::Instance()) steer->TakeMeToCenter();
    CheckLevelCompleteFail();
}

// [SECTION] The child's walk and props

void CareerInteraction::ChangeAnimationState(float playerProgress) {
    PlayerController* pc = PlayerController::Instance();
    if (ProgressMeter::Reaches(playerProgress, Threshold())) {
        if (pc) pc->SetWalktoHappy();
        if (PlayerInteractionController* pic = PlayerInteractionController::Instance()) pic->SwirlAround();
        ShowProps(true);
    } else {
        if (pc) pc->SetWalktoNormal();
        ShowProps(false);
    }
}

void CareerInteraction::ShowProps(bool on) {
    // Hiding goes through both whole lists instead of entry propID, so it works without a valid
    // index.
    if (!on) {
        SetActive(football, false);
        SetActive(footballGrowUpKid, false);
        SetAllActive(playerProps, false);
        SetAllActive(playerPropsGrowUpKid, false);
        return;
    }
    // Each list is looked up on its own, so an index out of range in one still shows the prop of
    // the other.
    if (engine::SceneObject* prop = PropAt(playerProps, propID, "playerProps")) prop->SetActive(true);
    if (engine::SceneObject* prop = PropAt(playerPropsGrowUpKid, propID, "playerPropsGrowUpKid")) prop->SetActive(true);
    if (propID == 0) {
        SetActive(football, true);
        SetActive(footballGrowUpKid, true);
    }
}

// [SECTION] Finish and failure

void CareerInteraction::CheckLevelCompleteFail() {
    const float value = MeterValue();
    if (ProgressMeter::Reaches(value, Threshold())) {
        SucceedOntoTheStairs(value);
        return;
    }
    // LevelFail has its own guard but returns nothing, so without this test another call on a
    // decided run would still send the Fail report.
    if (IsDecided()) return;
    LevelFail();
    ReportLevelProgress(ProgressStage::Fail);
}

void CareerInteraction::LevelFail() {
    if (!DecideFailure()) return;
    PlayRunnerFailure("BabyFail");
    // No revive in this level: a revive's reward would reach nobody.
    StartDelaySequence(FailPanelWithoutRevive(kFailPanelMs, levelScope.Take()));
}

// [SECTION] Level hooks

PickupMeaning CareerInteraction::MeaningOf(const engine::SceneObject& pickup) const {
    if (pickup.tag != "ChoicePickup") return PickupMeaning::Unknown;
    const PickUp* p = pickup.GetComponent<PickUp>();
    if (!p) return PickupMeaning::Unknown;
    // Either career will do: the first one taken chooses.
    if (!_once) return IsCareerChoice(p->careerPickUpType) ? PickupMeaning::Good : PickupMeaning::Unknown;
    // After the choice the sign decides: +0.1 from SetCareerPick is Good, -0.1 is Bad, and 0 stays
    // Unknown.
    if (p->currentProgressValue > 0) return PickupMeaning::Good;
    if (p->currentProgressValue < 0) return PickupMeaning::Bad;
    return PickupMeaning::Unknown;
}

// [SECTION] Scene data

std::vector<std::string> CareerInteraction::SceneDataProblems(const std::vector<const PickUp*>& pickups) const {
    std::vector<std::string> problems;
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(std::string(kOwner) + "." + what);
    };
    need(!playerProps.empty(), "playerProps is empty");
    need(playerProps.size() == playerPropsGrowUpKid.size(),
         "playerPropsGrowUpKid has " + std::to_string(playerPropsGrowUpKid.size()) + " entries, playerProps " +
             std::to_string(playerProps.size()));
    for (auto [list, field] : {std::pair{&playerProps, "playerProps"}, std::pair{&playerPropsGrowUpKid, "playerPropsGrowUpKid"}})
        for (size_t i = 0; i < list->size(); ++i) {
            const engine::SceneObject* prop = (*list)[i].Get();
            need(prop != nullptr, std::string(field) + "[" + std::to_string(i) + "] is not set");
            // An unset entry passes this test, so it gets one line and not two.
            need(!prop || !prop->ActiveSelf(), std::string(field) + "[" + std::to_string(i) + "] must be saved inactive");
        }
    for (auto [o, field] : {std::pair{&football, "football"}, std::pair{&footballGrowUpKid, "footballGrowUpKid"}}) {
        need(static_cast<bool>(*o), std::string(field) + " is not set");
        need(!*o || !(*o)->ActiveSelf(), std::string(field) + " must be saved inactive");
    }
    // The shorter list sets the limit because one propID indexes both: with 4 props on the child
    // and 3 on the grown-up, a choice carrying item 3 is reported.
    const size_t props = std::min(playerProps.size(), playerPropsGrowUpKid.size());
    for (const PickUp* p : pickups) {
        if (!p || p->levelType != LevelType::Career || !IsCareerChoice(p->careerPickUpType)) continue;
        // Any of its looks may be the one it spawns with, so every look's item id must fit.
        for (const auto* looks : {&p->positiveVariations, &p->negativeVariations})
            for (const GameobjectsData& look : *looks)
                need(look.itemID >= 0 && static_cast<size_t>(look.itemID) < props,
                     "playerProps has " + std::to_string(props) + " props; the career choice '" +
                         p->GetObject().Path() + "' carries item " + std::to_string(look.itemID));
    }
    return problems;
}

namespace {
// The asset checker's view of a career scene: props set and hidden, every career choice's prop.
const int kSceneCheck = AddSceneDataCheck<CareerInteraction>();
const int kChoiceCheck = AddSceneDataCheck<CareerChoicePickUp>();
} // namespace

// These pairs repeat the header's enumerators and numbers, so a career added there needs its entry
// here and in careerPicks below.
MS_REGISTER_ENUM(career, {{"Option1", 0}, {"Option2", 1}});
MS_REGISTER_ENUM(careerPicks, {{"Option1", 0}, {"Option2", 1}});

MS_REGISTER(CareerInteraction) {
    r.MS_FIELD(playerProps)
        .MS_FIELD(playerPropsGrowUpKid)
        .MS_FIELD(football)
        .MS_FIELD(footballGrowUpKid)
        .MS_STATE(propID)
        .MS_STATE(careerChoosed)
        .MS_STATE(_once)
        .MS_STATE(hasFailed)
        .MS_STATE(hasSucceeded)
        .MS_STATIC(instance)
        .MS_STATIC(_instance)
        .MS_METHOD(ChangeAnimationState)
        .MS_METHOD(CheckLevelCompleteFail)
        .MS_METHOD(LevelFail)
        .MS_STATIC_METHOD(MeterValue)
        .MS_STATIC_METHOD(Threshold);
}

// Both references are static and would otherwise outlast the controller they point to.
MS_STATIC_RESET(CareerInteraction, [] {
    CareerInteraction::_instance = {};
    CareerInteraction::instance = {};
});

} // namespace game
