/*
 * Decorates a stage from the pickups the player takes on the way, then hands over to the ending.
 * OnTriggerEnter sorts contacts by tag. A choice pickup changes the meter first and then reaches
 * ApplyPickup, which either changes the scene at once or starts a FillRow sequence that places
 * copies over several frames. Those rows read their item id from currentPickUp, so it has to be
 * set before ApplyPickup runs. OnFinish stores the meter and sets finishReached, which shuts out
 * further pickups and is the condition for OnStageStop to start the ending.
 */
#include "game/levels/stagedecor/StageDecorInteraction.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/interaction/LevelSteps.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/interaction/SceneDataCheck.h"
#include "game/levels/bridestage/BrideMakeOverFinishController.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"

#include <set>

namespace game {

namespace {

constexpr const char* kOwner = "StageDecorInteraction";
constexpr const char* kSkipped = "that step is skipped";

/// Plays the copy's animation when it has one (a clip player on it or below).
void PlayAnimation(engine::SceneObject& copy) {
    if (auto* clip = copy.GetComponentInChildren<engine::ClipPlayer>(true)) clip->Play();
}

/// A copy of `tmpl` under `parent`, at the parent's place, shown.
engine::SceneObject* PlaceCopy(engine::SceneObject& tmpl, engine::SceneObject& parent) {
    engine::SceneObject* copy = engine::Instantiate(tmpl, &parent);
    copy->SetLocalPosition({0, 0, 0});
    // Shown explicitly, so that a template saved inactive still gives a visible copy.
    copy->SetActive(true);
    return copy;
}

/// The arrays a pickup kind indexes by its item id, with their field names.
struct IndexedField {
    const char* name;
    size_t size;
};

} // namespace

// [SECTION] First frame

void StageDecorInteraction::Start() {
    hasFailed = false;
    hasSucceeded = false;
    finishReached = false;
    StartMeter("Stage", kStartMeter);
    EaseFirstPlayThreshold(kEasyOnceKey, kEasyThreshold, kEasyThresholdFlow2);
    // These three flags let only the first pickup of their kind fill its row; clearing them opens
    // the rows for a new run.
    ChairsOncePick = false;
    TreesOncePick = false;
    FlowersOncePick = false;
}

// [SECTION] Contacts

void StageDecorInteraction::OnTriggerEnter(engine::Collider& other) {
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

void StageDecorInteraction::OnChoicePickup(engine::SceneObject& pickupObject) {
    // Nothing is taken past the finish line: the stage is judged on the meter stored there.
    if (!AcceptsPickups() || finishReached) return;
    // Switched off before the PickUp is looked up, so an object without one disappears too and
    // adds nothing to the meter.
    pickupObject.SetActive(false);
    PickUp* pickup = ChoicePickUpOf(pickupObject, kOwner);
    // FillRow takes its item id from here, so this must stay ahead of ApplyPickup.
    currentPickUp = pickup;
    if (!pickup) return;
    // The meter changes before the runner is told to follow it, and before the scenery is chosen.
    // A pickup whose row is already filled therefore still counts for the meter.
    AddChoiceToMeter(pickupObject, *pickup, kOwner);
    RunnerFollowsMeter();
    ApplyPickup(pickup->stageDecorPickUpType, pickup->currentItemID, pickup->GetObject().Position().z);
}

// The z is added to where the object stands, not put in its place: a row saved at z 5 with a
// pickup at z 40 ends at z 45. The saved z is thus the row's lead over the pickup. A second call
// would add again, which the once flags prevent for chairs, trees and flowers.
void StageDecorInteraction::MoveAndShow(const ObjRef& main, float z) {
    engine::SceneObject* o = main.Get();
    if (!o) return;
    o->SetPosition(o->Position() + engine::Vec3{0, 0, z});
    o->SetActive(true);
}

void StageDecorInteraction::ApplyPickup(StageDecorPickUpType kind, int id, float z) {
    using K = StageDecorPickUpType;
    // A negative id would turn into a huge index here, so i may be used only after HasItemAt has
    // accepted the signed id.
    const size_t i = static_cast<size_t>(id);
    switch (kind) {
    case K::Chairs:
        if (ChairsOncePick) return;
        // Set before the row starts, so another chair pickup is refused even while the first row
        // is still filling.
        ChairsOncePick = true;
        MoveAndShow(chairsMain, z);
        StartSequence(OneByOneAnimationChairs(chairsPos), "OneByOneAnimationChairs");
        return;
    case K::Rugs: {
        // Both arrays are checked before anything moves, so a failed rug leaves the anchor where
        // it was.
        if (!HasItemAt(rugsPos, 0, kOwner, "rugsPos", "the rug is not laid")) return;
        if (!HasItemAt(rugPrefab, id, kOwner, "rugPrefab", "the rug is not laid")) return;
        engine::SceneObject* anchor = rugsPos[0].Get();
        engine::SceneObject* tmpl = rugPrefab[i].Get();
        // An index within range can still hold a reference that is not set or whose object is
        // gone, hence this second test.
        if (!anchor || !tmpl) {
            engine::Log::Errorf("{}: {} is gone; the rug is not laid", kOwner, anchor ? "rugPrefab entry" : "rugsPos[0]");
            return;
        }
        // The pickup's z in the anchor's own frame: a pickup inside a pair or a variant group
        // still lays its rug just ahead of where it stood.
        const engine::SceneObject* frame = anchor->Parent();
        // For an anchor whose parent stands at z 100, unturned and unscaled, a pickup at world z
        // 130 gives a local z of 30, to which kRugAhead is added. Without a parent, local and
        // world z are the same.
        const float localZ = frame ? frame->InverseTransformPoint({0, 0, z}).z : z;
        anchor->SetLocalPosition({0, 0, localZ + kRugAhead});
        anchor->SetActive(true);
        PlayAnimation(*PlaceCopy(*tmpl, *anchor));
        return;
    }
    case K::Trees:
        if (TreesOncePick) return;
        TreesOncePick = true;
        MoveAndShow(tressMain, z);
        StartSequence(OneByOneAnimationTree(treesPos), "OneByOneAnimationTree");
        // The floor is a step of its own: a missing material or renderer is logged, while the
        // trees already started go on.
        if (HasItemAt(platformMats, id, kOwner, "platformMats", "the stage floor keeps its material")) {
            engine::SceneObject* floor = platform.Get();
            auto* r = floor ? floor->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
            if (r)
                r->SetMaterial(platformMats[i]);
            else
                engine::Log::Errorf("{}.platform: no MeshRenderer; the stage floor keeps its material", kOwner);
        }
        return;
    case K::Skybox:
        // Three steps, each on its own: a short array loses only its own change.
        if (engine::RenderSettings* rs = engine::RenderSettings::Current()) {
            if (HasItemAt(skyboxes, id, kOwner, "skyboxes", "the sky stays")) rs->SetSky(skyboxes[i]);
            if (HasItemAt(fogColors, id, kOwner, "fogColors", "the fog keeps its colour")) rs->fogColor = fogColors[i];
        } else {
            engine::Log::Errorf("{}: the scene has no RenderSettings; the sky stays", kOwner);
        }
        if (HasItemAt(dayTimeObjects, id, kOwner, "dayTimeObjects", "the scenery stays")) ShowOnly(dayTimeObjects, id);
        return;
    case K::Flowers:
        if (FlowersOncePick) return;
        FlowersOncePick = true;
        MoveAndShow(flowerMain, z);
        StartSequence(OneByOneAnimationFlowers(flowersPos), "OneByOneAnimationFlowers");
        return;
    case K::Sparks:
        MoveAndShow(sparksMain, z);
        StartSequence(OneByOneAnimationSparks(sparksPos), "OneByOneAnimationSparks");
        return;
    case K::Weather:
        if (HasItemAt(weathers, id, kOwner, "weathers", "the weather stays")) ShowOnly(weathers, id);
        return;
    // Uses no item id, so a fireworks pickup may carry any.
    case K::Fireworks: SetActive(fireworks, true); return;
    }
}

// [SECTION] Rows

engine::TimedSequence StageDecorInteraction::OneByOneAnimationChairs(ObjRefs go) {
    // This and the next three are plain functions that return FillRow's sequence and differ only
    // in the templates and the name used in the log. The anchors are taken by value and moved on,
    // so the sequence owns its list across the waits.
    return FillRow(std::move(go), chairsPrefab, "chairsPrefab");
}
engine::TimedSequence StageDecorInteraction::OneByOneAnimationTree(ObjRefs go) {
    return FillRow(std::move(go), tressPrefab, "tressPrefab");
}
engine::TimedSequence StageDecorInteraction::OneByOneAnimationFlowers(ObjRefs go) {
    return FillRow(std::move(go), flowersPrefab, "flowersPrefab");
}
engine::TimedSequence StageDecorInteraction::OneByOneAnimationSparks(ObjRefs go) {
    return FillRow(std::move(go), sparksPrefab, "sparksPrefab");
}

engine::TimedSequence StageDecorInteraction::FillRow(ObjRefs anchors, const ObjRefs& templates, const char* field) {
    // The template is chosen once, before the first wait: a later pickup does not change the row.
    const int id = currentPickUp ? currentPickUp->currentItemID : 0;
    if (!HasItemAt(templates, id, kOwner, field, "the row stays empty")) co_return;
    // Kept as a reference, not a pointer, because the template may be destroyed during a wait;
    // each turn of the loop looks it up again. The templates array itself is not read after this
    // line.
    const engine::Ref<engine::SceneObject> tmpl = templates[static_cast<size_t>(id)];
    // Six anchors are filled as 0 and 1 a frame apart, then 2 and 3, then 4 and 5, with the longer
    // wait between pairs.
    for (size_t n = 0; n < anchors.size(); ++n) {
        engine::SceneObject* anchor = anchors[n].Get();
        engine::SceneObject* t = tmpl.Get();
        if (!t) {
            engine::Log::Errorf("{}.{}[{}] is gone; the row stops", kOwner, field, id);
            co_return;
        }
        // An anchor that is not set gets no copy but still takes its turn, so the timing of the
        // others stays the same.
        if (anchor) PlayAnimation(*PlaceCopy(*t, *anchor));
        // In pairs: the second copy of a pair comes the next frame, the next pair 0.1 s later.
        if (n % 2 == 0)
            co_await engine::NextFrame();
        else
            co_await engine::WaitForSeconds(kPairWait);
    }
}

// [SECTION] Finish and stage

void StageDecorInteraction::OnFinish(engine::SceneObject& finish) {
    // The meter is stored once: the ending is judged on this value.
    if (finishReached || IsDecided()) return;
    // Set first, since it does three jobs: it blocks a second finish, stops further pickups and
    // lets OnStageStop act.
    finishReached = true;
    finish.SetActive(false);
    // Stored in a static of PlayerController, where code outside this component can read it after
    // the run.
    PlayerController::playerProgressValue = MeterValue();
    engine::Log::Infof("{}: finish with the stage at {:.2f}", kOwner, PlayerController::playerProgressValue);
    GoToStage();
}

// The walk speed and the move to the centre come before the check of LevelFinishAnim, so the
// player gets both even when there is no stage to show.
void StageDecorInteraction::GoToStage() {
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalkSpeed(kStageWalkSpeed);
    if (SteerController* steer = SteerController::Instance()) steer->TakeMeToCenter();
    if (!LevelFinishAnim) {
        engine::Log::Errorf("{}.LevelFinishAnim is not set; no stage to walk to", kOwner);
        return;
    }
    // The ending's controller sits below this object, so the stage has to be shown before
    // OnStageStop looks for it.
    SetActive(LevelFinishAnim, true);
}

void StageDecorInteraction::OnStageStop(engine::SceneObject& stage) {
    // Only the stage of a run that passed the finish line.
    if (!finishReached) return;
    // Both the trigger and its object go off, so one stop starts one ending.
    if (auto* trigger = stage.GetComponent<engine::Collider>()) trigger->SetEnabled(false);
    stage.SetActive(false);
    // The player stands still before the controller is looked up, so the walk ends even if no
    // ending can play.
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoIdle();
    BrideMakeOverFinishController* finish = BrideMakeOverFinishController::Instance();
    if (!finish) {
        engine::Log::Errorf("{}: no BrideMakeOverFinishController on the stage; no ending plays", kOwner);
        return;
    }
    finish->TriggerFinishInteraction();
}

// [SECTION] Level hooks

bool StageDecorInteraction::StoreChosenAction(int actionID) {
    // The choice is not kept in this component: this hook and PlayChosenAction both pass it to
    // static functions of the ending's controller.
    return BrideMakeOverFinishController::StoreChosenAction(actionID);
}

void StageDecorInteraction::PlayChosenAction() { BrideMakeOverFinishController::PlayChosenAction(); }

PickupMeaning StageDecorInteraction::MeaningOf(const engine::SceneObject& pickup) const {
    // Hurdles are judged by their tag alone, before anything is asked about a choice.
    if (pickup.tag == "Hurdle") return PickupMeaning::Bad;
    return ChoiceMeaning(pickup);
}

// Collects every problem instead of stopping at the first, so one check reports the whole scene.
// The pickups are passed in by the caller, and null entries are allowed.
std::vector<std::string> StageDecorInteraction::SceneDataProblems(const std::vector<const PickUp*>& pickups) const {
    std::vector<std::string> problems;
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(std::string(kOwner) + "." + what);
    };
    auto set = [&](const ObjRef& r, const char* name) { need(static_cast<bool>(r), std::string(name) + " is not set"); };
    set(LevelFinishAnim, "LevelFinishAnim");
    // An unset reference counts as passed here, since it has already been reported; this also
    // keeps the lookup from going through an empty reference.
    need(!LevelFinishAnim || LevelFinishAnim->GetComponentInChildren<BrideMakeOverFinishController>(true),
         "LevelFinishAnim has no BrideMakeOverFinishController");
    // GoToStage is what shows the stage; saved active, it would stand there from the start of the
    // run.
    need(!LevelFinishAnim || !LevelFinishAnim->ActiveSelf(), "LevelFinishAnim must be saved inactive");
    set(platform, "platform");
    need(!platform || platform->GetComponentInChildren<engine::MeshRenderer>(true), "platform has no MeshRenderer");
    set(fireworks, "fireworks");
    set(chairsMain, "chairsMain");
    set(tressMain, "tressMain");
    set(flowerMain, "flowerMain");
    set(sparksMain, "sparksMain");
    // Only the first entry is required, as ApplyPickup moves no other rug anchor.
    need(!rugsPos.empty(), "rugsPos is empty (a rug pickup moves rugsPos[0])");
    for (const auto& [list, name] : {std::pair{&chairsPos, "chairsPos"}, {&treesPos, "treesPos"},
                                     {&flowersPos, "flowersPos"}, {&sparksPos, "sparksPos"}})
        need(!list->empty(), std::string(name) + " is empty");

    for (const PickUp* p : pickups) {
        if (!p || p->levelType != LevelType::StageDecor) continue;
        using K = StageDecorPickUpType;
        // Lists the arrays ApplyPickup and FillRow index for this kind, and must be kept in step
        // with them: trees, for example, use the same id for the row's template and for the floor
        // material. An array left out here is not checked against the ids.
        std::vector<IndexedField> fields;
        switch (p->stageDecorPickUpType) {
        case K::Chairs: fields = {{"chairsPrefab", chairsPrefab.size()}}; break;
        case K::Rugs: fields = {{"rugPrefab", rugPrefab.size()}}; break;
        case K::Trees: fields = {{"tressPrefab", tressPrefab.size()}, {"platformMats", platformMats.size()}}; break;
        case K::Skybox:
            fields = {{"skyboxes", skyboxes.size()}, {"fogColors", fogColors.size()},
                      {"dayTimeObjects", dayTimeObjects.size()}};
            break;
        case K::Flowers: fields = {{"flowersPrefab", flowersPrefab.size()}}; break;
        case K::Sparks: fields = {{"sparksPrefab", sparksPrefab.size()}}; break;
        case K::Weather: fields = {{"weathers", weathers.size()}}; break;
        // No list, because the fireworks use no item id.
        case K::Fireworks: break;
        }
        // A set, so an id shared by several looks of one pickup is reported once per array.
        std::set<int> ids;
        for (const auto* looks : {&p->positiveVariations, &p->negativeVariations})
            for (const GameobjectsData& look : *looks) ids.insert(look.itemID);
        // With ids 0, 2 and 3 and a rugPrefab of 3 entries, only 3 is reported. A sky pickup with
        // id 3 and three arrays of 3 entries gives three lines. The sign is tested before the
        // cast, so a negative id is reported as well.
        for (int id : ids)
            for (const IndexedField& f : fields)
                need(id >= 0 && static_cast<size_t>(id) < f.size,
                     std::string(f.name) + " has " + std::to_string(f.size) + " entries; the pickup '" +
                         p->GetObject().Path() + "' carries item " + std::to_string(id));
    }
    return problems;
}

namespace {
// The asset checker's view of a stage-decor scene: every item id its pickups carry indexes what
// its kind uses, and the stage can play the ending.
const int kSceneCheck = AddSceneDataCheck<StageDecorInteraction>();
} // namespace

MS_REGISTER(StageDecorInteraction) {
    r.MS_FIELD(LevelFinishAnim)
        .MS_FIELD(platform)
        .MS_FIELD(fireworks)
        .MS_FIELD(chairsMain)
        .MS_FIELD(tressMain)
        .MS_FIELD(flowerMain)
        .MS_FIELD(sparksMain)
        .MS_FIELD(chairsPrefab)
        .MS_FIELD(tressPrefab)
        .MS_FIELD(flowersPrefab)
        .MS_FIELD(sparksPrefab)
        .MS_FIELD(rugPrefab)
        .MS_FIELD(chairsPos)
        .MS_FIELD(treesPos)
        .MS_FIELD(flowersPos)
        .MS_FIELD(sparksPos)
        .MS_FIELD(rugsPos)
        .MS_FIELD(dayTimeObjects)
        .MS_FIELD(weathers)
        .MS_FIELD(platformMats)
        .MS_FIELD(skyboxes)
        .MS_FIELD(fogColors)
        .MS_STATE(currentPickUp)
        .MS_STATE(ChairsOncePick)
        .MS_STATE(TreesOncePick)
        .MS_STATE(FlowersOncePick)
        .MS_STATE(finishReached)
        .MS_STATE(hasFailed)
        .MS_STATE(hasSucceeded)
        .MS_STATIC(_instance)
        .MS_METHOD(GoToStage);
}

// The instance reference is static and outlives the component, so the reset empties it.
MS_STATIC_RESET(StageDecorInteraction, [] { StageDecorInteraction::_instance = {}; });

} // namespace game
