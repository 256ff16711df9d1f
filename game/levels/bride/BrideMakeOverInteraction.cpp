/*
 * Turns the player's trigger contacts into changes of the bride's outfit and of the progress
 * meter. A choice pickup moves the meter first and then shows, by item id, an entry of a good or a
 * bad array. The remembered ids let a shower or a dirt patch later swap the worn pieces to their
 * counterparts, so the paired arrays must match index by index. The finish line publishes the
 * meter's value and activates the stage object; the later finish-interaction trigger hands over to
 * the stage's controller.
 */
#include "game/levels/bride/BrideMakeOverInteraction.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/HapticFeedback.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/interaction/LevelSteps.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/interaction/SceneDataCheck.h"
#include "game/levels/bridestage/BrideMakeOverFinishController.h"
#include "game/levels/kit/ProgressMeter.h"
#include "game/movement/PlayerController.h"

namespace game {

namespace {

constexpr const char* kOwner = "BrideMakeOverInteraction";


// Ids are signed, so a negative one is ruled out before the index is used: with 3 entries, 0 to 2
// pass while -1 and 3 fail.
bool InRange(const ObjRefs& list, int id) {
    return id >= 0 && id < static_cast<int>(list.size());
}

/// Item `id` of a scene array, or false with one line naming the field (the step is skipped).
bool HasItem(const ObjRefs& list, int id, const char* field) {
    if (InRange(list, id)) return true;
    engine::Log::Errorf("{}.{}: no item {} (it has {}); the pickup changes no item", kOwner, field, id, list.size());
    return false;
}

// The object itself stays active and visible; one without a collider is left as it is.
void DisableCollider(engine::SceneObject& o) {
    if (auto* c = o.GetComponent<engine::Collider>()) c->SetEnabled(false);
}

/// Shows the variant `id` of `list`; nothing when out of range.
void ShowIfAny(const ObjRefs& list, int id) {
    if (InRange(list, id)) SetActive(list[static_cast<size_t>(id)], true);
}

/// The arrays an item kind indexes, for the checker and the log.
struct Slot {
    // A null goodField marks a kind that indexes no array; its array pointers are null too, so
    // test this before using them.
    const char* goodField;
    const char* badField; // nullptr: one array for both kinds
    const ObjRefs* good;
    const ObjRefs* bad;
};

} // namespace

// [SECTION] First frame

void BrideMakeOverInteraction::Start() {
    hasFailed = false;
    hasSucceeded = false;
    // Id 0 is also the value before any pickup, so a shower can dress the bride in entry 0 of
    // dresses and hair. The isWearing flags keep the accessories out of that until one has been
    // put on.
    currentDress_Id = currentHair_Id = currentHeadBand_Id = currentNecklace_Id = currentBouquet_Id = 0;
    isWearing_HeadBand = isWearing_Necklace = isWearing_Bouquet = false;
    const LevelManager* lm = LevelManager::Instance();
    // Without a level manager this counts as not the first variant, and the meter keeps what
    // StartMeter gave it.
    const bool firstVariant = lm && lm->currentVarientId == 0;
    StartMeter("Beauty");
    if (firstVariant)
        if (ProgressSliderController* meter = ProgressSliderController::Instance()) {
            // Cleared before the slider changes, so that UpdateSlider already finds the flag off.
            meter->isSound = false;
            meter->UpdateSlider(kFirstVariantStart);
        }
    EaseFirstPlayThreshold(kEasyOnceKey, kEasyThreshold, kEasyThresholdFlow2);
}

// [SECTION] Contacts

void BrideMakeOverInteraction::OnTriggerEnter(engine::Collider& other) {
    // Each handler checks the state of its own trigger before acting; other tags have no effect
    // here.
    engine::SceneObject& o = other.GetObject();
    if (o.tag == "ChoicePickup") {
        OnChoicePickup(o);
    } else if (o.tag == "DirtOnFloor") {
        OnDirtOnFloor(o);
    } else if (o.tag == "Finish") {
        OnFinish(o);
    } else if (o.tag == "FinishInteraction") {
        OnFinishInteraction(o);
    }
}

// The meter is changed before the item is applied, so a pickup whose item id is out of range still
// counts for the meter while its look is skipped.
void BrideMakeOverInteraction::OnChoicePickup(engine::SceneObject& pickupObject) {
    // Taken by another of the player's colliders within the same step (a perfume or shower keeps
    // its object but not its collider), or after the run was decided.
    const auto* trigger = pickupObject.GetComponent<engine::Collider>();
    if (!pickupObject.ActiveInHierarchy() || (trigger && !trigger->IsEnabled()) || !AcceptsPickups()) return;
    PickUp* pickup = ChoicePickUpOf(pickupObject, kOwner);
    if (!pickup) return;
    HapticFeedback::Generate(HapticKind::HeavyImpact);
    currentPickUp = pickup;
    currentObjectType = pickup->objectType;
    AddChoiceToMeter(pickupObject, *pickup, kOwner);
    RunnerFollowsMeter();
    if (PlayerInteractionController* pic = PlayerInteractionController::Instance()) pic->SwirlAround();
    PlaySfx(pickup->objectType == ObjectType::Negative ? &SoundManager::HurdleHitSfx : &SoundManager::DressChangeSfx);
    ApplyItem(pickupObject, pickup->brideMakeOverPickUpType, pickup->currentItemID, pickup->objectType);
}

// Puts one entry on and tells whether it did. The id is checked first, against the array it will
// be taken from, so a wrong id leaves the present outfit alone instead of undressing the bride.
// Both arrays are then cleared, because the piece worn before may come from either. Positive with
// id 2 and 3 good entries: all good and bad entries go off, then good[2] goes on.
bool BrideMakeOverInteraction::Wear(const ObjRefs& good, const ObjRefs& bad, int id, bool positive,
                                    const char* goodField, const char* badField) {
    if (!HasItem(positive ? good : bad, id, positive ? goodField : badField)) return false;
    SetAllActive(good, false);
    SetAllActive(bad, false);
    SetActive((positive ? good : bad)[static_cast<size_t>(id)], true);
    return true;
}

// Every kind except AngelWings first takes the pickup out of play, through its object or its
// collider, so even one with a wrong item id cannot be taken twice. The remembered id and the
// isWearing flag change only when Wear succeeded, so the showers keep working from the last piece
// really put on.
void BrideMakeOverInteraction::ApplyItem(engine::SceneObject& pickupObject, BrideMakeOverPickUpType kind, int id,
                                         ObjectType type) {
    using K = BrideMakeOverPickUpType;
    const bool positive = type == ObjectType::Positive;
    switch (kind) {
    case K::Dress:
        pickupObject.SetActive(false);
        SetActive(DressTransVFX, true);
        if (Wear(Dresses_Good, Dresses_Bad, id, positive, "Dresses_Good", "Dresses_Bad")) currentDress_Id = id;
        return;
    case K::Hair:
        pickupObject.SetActive(false);
        SetActive(DressTransVFX, true);
        if (Wear(Hair_Good, Hair_Bad, id, positive, "Hair_Good", "Hair_Bad")) currentHair_Id = id;
        return;
    case K::AngelWings: return;
    case K::Bouquet:
        pickupObject.SetActive(false);
        if (Wear(Bouquets_Good, Bouquets_Bad, id, positive, "Bouquets_Good", "Bouquets_Bad")) {
            isWearing_Bouquet = true;
            currentBouquet_Id = id;
        }
        return;
    case K::Perfume:
        // The bottle stays on the track; only its collider goes.
        DisableCollider(pickupObject);
        if (!HasItem(positive ? Perfumes_Good : Perfumes_Bad, id, positive ? "Perfumes_Good" : "Perfumes_Bad")) return;
        // The same clearing and showing as in Wear, but no id is remembered: the showers swap no
        // perfume to its counterpart.
        SetAllActive(Perfumes_Good, false);
        SetAllActive(Perfumes_Bad, false);
        SetActive((positive ? Perfumes_Good : Perfumes_Bad)[static_cast<size_t>(id)], true);
        if (positive)
            if (PlayerInteractionController* pic = PlayerInteractionController::Instance()) pic->SwirlAroundNow();
        return;
    case K::FlowerHeadBand:
        pickupObject.SetActive(false);
        SetActive(DressTransVFX, true);
        if (Wear(FlowerHeadBands_Good, FlowerHeadBands_Bad, id, positive, "FlowerHeadBands_Good",
                 "FlowerHeadBands_Bad")) {
            isWearing_HeadBand = true;
            currentHeadBand_Id = id;
        }
        return;
    case K::Necklace:
        pickupObject.SetActive(false);
        SetActive(DressTransVFX, true);
        if (Wear(Necklaces_Good, Necklaces_Bad, id, positive, "Necklaces_Good", "Necklaces_Bad")) {
            isWearing_Necklace = true;
            currentNecklace_Id = id;
        }
        return;
    case K::Ring:
        pickupObject.SetActive(false);
        // One array serves both kinds, so the pickup's type plays no part. The id is not
        // remembered either: once a bad shower or the finish has hidden the rings, only another
        // ring pickup shows one again.
        if (HasItem(Rings, id, "Rings")) ShowOnly(Rings, id);
        return;
    case K::Shower:
        DisableCollider(pickupObject);
        // A shower carries no item of its own: currentItemID is ignored, and the effect falls on
        // the pieces already worn.
        if (!positive) {
            BadShowerApply();
            return;
        }
        // Shown here and not in GoodShowerApply, because the finish line calls that method as well
        // and does so without this effect.
        SetActive(GoodShowerVFX, true);
        GoodShowerApply();
        return;
    }
}

void BrideMakeOverInteraction::OnDirtOnFloor(engine::SceneObject& patch) {
    auto* c = patch.GetComponent<engine::Collider>();
    if ((c && !c->IsEnabled()) || !AcceptsPickups()) return;
    // Switched off before the meter moves, so another of the player's colliders touching the same
    // patch is turned back by the check above and the patch counts once. The patch itself stays
    // visible.
    if (c) c->SetEnabled(false);
    if (ProgressSliderController* meter = ProgressSliderController::Instance())
        meter->UpdateSlider(DirtOnFloorProgressValue);
    RunnerFollowsMeter();
    BadShowerApply();
}

// Settles the run at the finish line. The trigger goes inactive at once, so a second contact
// returns at the guard, as does a contact after the run was decided.
void BrideMakeOverInteraction::OnFinish(engine::SceneObject& finish) {
    if (!finish.ActiveInHierarchy() || IsDecided()) return;
    finish.SetActive(false);
    HapticFeedback::Generate(HapticKind::Success);
    PlayerController* pc = PlayerController::Instance();
    if (pc) {
        pc->SetWalkSpeed(kStageWalkSpeed);
        pc->SetWalktoIdle();
    }
    // The value the stage judges the ending on.
    PlayerController::playerProgressValue = MeterValue();
    // The player's own threshold wins; 0.6 is only the fallback without a PlayerController. A
    // bride who misses it keeps what she is wearing, since no bad shower is applied here.
    const float threshold = pc ? pc->happyEndThreshold : 0.6f;
    if (ProgressMeter::Reaches(PlayerController::playerProgressValue, threshold)) GoodShowerApply();
    if (!LevelFinishAnim) engine::Log::Errorf("{}: LevelFinishAnim is not set; the run ends at the finish line", kOwner);
    // Comes after the value has been stored and the outfit settled, so that stage code started by
    // the activation finds both ready.
    SetActive(LevelFinishAnim, true);
    // Needed even after a good shower, because GoodShowerApply leaves the rings as they were.
    SetAllActive(Rings, false);
}

// Starts the ending on the stage that OnFinish activated. There is no IsDecided check; the
// trigger's active state alone prevents a second start.
void BrideMakeOverInteraction::OnFinishInteraction(engine::SceneObject& trigger) {
    if (!trigger.ActiveInHierarchy()) return;
    trigger.SetActive(false);
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoIdle();
    SetAllActive(Perfumes_Good, false);
    BrideMakeOverFinishController* stage = nullptr;
    // The controller inside this component's own stage has priority. The singleton is asked only
    // when the reference is empty or the search finds none.
    if (engine::SceneObject* s = LevelFinishAnim.Get()) stage = s->GetComponentInChildren<BrideMakeOverFinishController>();
    if (!stage) stage = BrideMakeOverFinishController::Instance();
    if (!stage) {
        engine::Log::Errorf("{}: no BrideMakeOverFinishController on the stage; no ending plays", kOwner);
        return;
    }
    stage->TriggerFinishInteraction();
}

// [SECTION] Showers

void BrideMakeOverInteraction::GoodShowerApply() {
    // Good perfumes, rings and wings stay as they are: a good shower restores none that a bad one
    // took off.
    WearAll(true);
    SetAllActive(Perfumes_Bad, false);
}

void BrideMakeOverInteraction::BadShowerApply() {
    PlaySfx(&SoundManager::HurdleHitSfx);
    WearAll(false);
    // Wings and rings are not among WearAll's slots, as they have no bad counterpart to swap to,
    // so they are simply hidden. Perfumes are left alone.
    SetAllActive(AngelWings, false);
    SetAllActive(Rings, false);
}

// Moves each worn slot to the good or bad entry with the same index. With currentDress_Id 1 and
// good false, every dress goes off and Dresses_Bad[1] comes on. Dress and hair always count as
// worn; the three accessories take part only once a pickup has put one on.
void BrideMakeOverInteraction::WearAll(bool good) {
    // Built anew on each call so that it holds the current ids and flags; the arrays are
    // referenced, not copied. Add a row here for any new piece that should follow the showers.
    const struct {
        bool worn;
        const ObjRefs& good;
        const ObjRefs& bad;
        int id;
    } slots[] = {{true, Dresses_Good, Dresses_Bad, currentDress_Id},
                 {true, Hair_Good, Hair_Bad, currentHair_Id},
                 {isWearing_Bouquet, Bouquets_Good, Bouquets_Bad, currentBouquet_Id},
                 {isWearing_HeadBand, FlowerHeadBands_Good, FlowerHeadBands_Bad, currentHeadBand_Id},
                 {isWearing_Necklace, Necklaces_Good, Necklaces_Bad, currentNecklace_Id}};
    for (const auto& s : slots) {
        if (!s.worn) continue;
        SetAllActive(s.good, false);
        SetAllActive(s.bad, false);
        // Each slot keeps its own id; one outside its array was never put on.
        ShowIfAny(good ? s.good : s.bad, s.id);
    }
}

// [SECTION] Level hooks

bool BrideMakeOverInteraction::OnCommonHit(CommonHit /*hit*/) {
    // Once the stage has judged the run nothing moves the meter any more.
    return IsDecided();
}

PickupMeaning BrideMakeOverInteraction::MeaningOf(const engine::SceneObject& pickup) const {
    if (pickup.tag == "DirtOnFloor") return PickupMeaning::Bad;
    if (pickup.tag != "ChoicePickup") return PickupMeaning::Unknown;
    const PickUp* p = pickup.GetComponent<PickUp>();
    // The tagged object may be a child of the one that holds the PickUp. When neither search finds
    // one, the answer is Unknown rather than a guess.
    if (!p) p = pickup.GetComponentInParent<PickUp>();
    if (!p) return PickupMeaning::Unknown;
    return p->objectType == ObjectType::Negative ? PickupMeaning::Bad : PickupMeaning::Good;
}

bool BrideMakeOverInteraction::StoreChosenAction(int actionID) {
    // A static call, so it needs no controller instance and works while the stage is still
    // inactive.
    return BrideMakeOverFinishController::StoreChosenAction(actionID);
}

void BrideMakeOverInteraction::PlayChosenAction() {
    BrideMakeOverFinishController::PlayChosenAction();
}

// [SECTION] Scene data

std::vector<std::string> BrideMakeOverInteraction::SceneDataProblems(const std::vector<const PickUp*>& pickups) const {
    std::vector<std::string> problems;
    // Records a failed condition and carries on, so a single pass reports all the problems found.
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(std::string(kOwner) + "." + what);
    };
    need(static_cast<bool>(LevelFinishAnim), "LevelFinishAnim is not set");
    // The leading test keeps a missing stage to the one line above; without it this check would
    // also read through an empty reference.
    need(!LevelFinishAnim || !LevelFinishAnim->ActiveSelf(), "LevelFinishAnim must be saved inactive");
    need(!LevelFinishAnim || LevelFinishAnim->GetComponentInChildren<BrideMakeOverFinishController>(true),
         "LevelFinishAnim has no BrideMakeOverFinishController");
    need(static_cast<bool>(DressTransVFX), "DressTransVFX is not set");
    need(static_cast<bool>(GoodShowerVFX), "GoodShowerVFX is not set");
    using K = BrideMakeOverPickUpType;
    // Maps an item kind to its arrays and their names for the messages. Wings and showers leave
    // the switch and get the all-null Slot, which the pickup loop skips.
    auto slot = [&](K kind) -> Slot {
        switch (kind) {
        case K::Dress: return {"Dresses_Good", "Dresses_Bad", &Dresses_Good, &Dresses_Bad};
        case K::Hair: return {"Hair_Good", "Hair_Bad", &Hair_Good, &Hair_Bad};
        case K::Bouquet: return {"Bouquets_Good", "Bouquets_Bad", &Bouquets_Good, &Bouquets_Bad};
        case K::Perfume: return {"Perfumes_Good", "Perfumes_Bad", &Perfumes_Good, &Perfumes_Bad};
        case K::FlowerHeadBand:
            return {"FlowerHeadBands_Good", "FlowerHeadBands_Bad", &FlowerHeadBands_Good, &FlowerHeadBands_Bad};
        case K::Necklace: return {"Necklaces_Good", "Necklaces_Bad", &Necklaces_Good, &Necklaces_Bad};
        case K::Ring: return {"Rings", nullptr, &Rings, &Rings};
        case K::AngelWings:
        case K::Shower: break;
        }
        return {nullptr, nullptr, nullptr, nullptr};
    };
    // Only kinds with two arrays are listed, so both sizes can be read without a null test. Equal
    // lengths matter to WearAll: with 3 good and 2 bad dresses, a bad shower on dress 2 would hide
    // them all and show none.
    for (K kind : {K::Dress, K::Hair, K::Bouquet, K::Perfume, K::FlowerHeadBand, K::Necklace}) {
        const Slot s = slot(kind);
        need(s.good->size() == s.bad->size(), std::string(s.goodField) + " has " + std::to_string(s.good->size()) +
                                                   " entries and " + s.badField + " " + std::to_string(s.bad->size()));
    }
    for (const PickUp* p : pickups) {
        if (!p || p->levelType != LevelType::BrideMakeOver) continue;
        const Slot s = slot(p->brideMakeOverPickUpType);
        if (!s.goodField) continue;
        const bool positive = p->objectType == ObjectType::Positive;
        // A ring has no badField, so a negative ring is reported under Rings, the array it really
        // uses.
        const char* field = positive || !s.badField ? s.goodField : s.badField;
        const size_t size = (positive ? s.good : s.bad)->size();
        auto check = [&](int id) {
            // The sign is tested before the cast, which would turn -1 into a huge unsigned number.
            need(id >= 0 && static_cast<size_t>(id) < size, std::string(field) + " has " + std::to_string(size) +
                                                                " entries; the pickup '" + p->GetObject().Path() +
                                                                "' carries item " + std::to_string(id));
        };
        check(p->currentItemID);
        // The pickup's variations may carry other item ids, so these are checked as well. A look
        // that shares the pickup's own id is passed over, as the check above has already covered
        // it.
        for (const auto* list : {&p->positiveVariations, &p->negativeVariations})
            for (const GameobjectsData& look : *list)
                if (look.itemID != p->currentItemID) check(look.itemID);
    }
    return problems;
}

namespace {
// The asset checker's view of a bride scene: the arrays match in pairs and hold every item id its
// pickups carry; the stage is saved inactive.
const int kSceneCheck = AddSceneDataCheck<BrideMakeOverInteraction>();
} // namespace

// The members this code only reads are registered as fields, those it writes during a run as
// state. A new pair of arrays belongs here as well as in ApplyItem and the scene check's slot
// mapping.
MS_REGISTER(BrideMakeOverInteraction) {
    r.MS_FIELD(DirtOnFloorProgressValue)
        .MS_FIELD(LevelFinishAnim)
        .MS_FIELD(DressTransVFX)
        .MS_FIELD(GoodShowerVFX)
        .MS_FIELD(Dresses_Good)
        .MS_FIELD(Dresses_Bad)
        .MS_FIELD(Hair_Good)
        .MS_FIELD(Hair_Bad)
        .MS_FIELD(FlowerHeadBands_Good)
        .MS_FIELD(FlowerHeadBands_Bad)
        .MS_FIELD(Necklaces_Good)
        .MS_FIELD(Necklaces_Bad)
        .MS_FIELD(Bouquets_Good)
        .MS_FIELD(Bouquets_Bad)
        .MS_FIELD(Perfumes_Good)
        .MS_FIELD(Perfumes_Bad)
        .MS_FIELD(AngelWings)
        .MS_FIELD(Rings)
        .MS_STATE(currentPickUp)
        .MS_STATE(currentObjectType)
        .MS_STATE(currentDress_Id)
        .MS_STATE(currentHair_Id)
        .MS_STATE(currentHeadBand_Id)
        .MS_STATE(currentNecklace_Id)
        .MS_STATE(currentBouquet_Id)
        .MS_STATE(isWearing_HeadBand)
        .MS_STATE(isWearing_Necklace)
        .MS_STATE(isWearing_Bouquet)
        .MS_STATE(hasFailed)
        .MS_STATE(hasSucceeded)
        .MS_STATIC(_instance)
        .MS_METHOD(GoodShowerApply)
        .MS_METHOD(BadShowerApply);
}

// The instance reference is static and so outlives the component; the reset empties it.
MS_STATIC_RESET(BrideMakeOverInteraction, [] { BrideMakeOverInteraction::_instance = {}; });

} // namespace game
