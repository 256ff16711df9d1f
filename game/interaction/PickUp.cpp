/*
 * Gives a pickup its random look at the start and lets controllers find and judge the pickup
 * later. ChooseLook copies the chosen variation into the current fields and then creates a copy of
 * its template; a cash stack has its text set after that. ChoiceMeaning reads the pickup's side,
 * while ChoicePickUpOf finds the component and removes an object that has none. The tables between
 * them tie enum names to the numbers declared in the header.
 */
#include "game/interaction/PickUp.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Registry.h"
#include "game/interaction/CashPickUpSetter.h"

namespace game {

void PickUp::Start() {
    // Has to come first, so that the current fields are filled by the time SetText runs.
    ChooseLook();
    if (levelType == LevelType::CashStack)
        if (auto* setter = GetComponent<CashPickUpSetter>()) setter->SetText();
}

void PickUp::ChooseLook() {
    const bool positive = objectType == ObjectType::Positive;
    const std::vector<GameobjectsData>& looks = positive ? positiveVariations : negativeVariations;
    // With nothing to choose from, the current fields keep what they held, by default an id and a
    // meter change of 0.
    if (looks.empty()) {
        engine::Log::Errorf("PickUp on {}: no {} variations, so it has no look", GetObject().Path(),
                            positive ? "positive" : "negative");
        return;
    }
    // The size is the excluded upper bound: three looks give index 0, 1 or 2. The list is known
    // not to be empty here.
    const GameobjectsData& look = looks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(looks.size())))];
    // Recorded before the template is checked, so a variation without an object still carries its
    // id and meter change.
    currentProgressValue = look.progressValue;
    currentItemID = look.itemID;
    currentPickupObject = look.gameObject;
    engine::SceneObject* tmpl = currentPickupObject.Get();
    if (!tmpl) {
        engine::Log::Errorf("PickUp on {}: variation {} has no object to show", GetObject().Path(), look.itemID);
        return;
    }
    // Without a spawn point the look sits on the pickup itself, so it moves and goes with it.
    engine::SceneObject* parent = spawnParent.Get();
    // This refers to the new copy, whereas currentPickupObject keeps pointing at the template;
    // code that changes the visible look should use spawnedLook.
    spawnedLook = engine::Instantiate(*tmpl, parent ? parent : &GetObject());
}

// Each number must equal the enumerator's value in the header. If Hair were listed as 2 here, the
// name would yield AngelWings.
MS_REGISTER_ENUM(BrideMakeOverPickUpType, {{"Dress", 0},
                                           {"Hair", 1},
                                           {"AngelWings", 2},
                                           {"Bouquet", 3},
                                           {"Perfume", 4},
                                           {"FlowerHeadBand", 5},
                                           {"Necklace", 6},
                                           {"Ring", 7},
                                           {"Shower", 8}});
MS_REGISTER_ENUM(StageDecorPickUpType, {{"Chairs", 0},
                                        {"Rugs", 1},
                                        {"Trees", 2},
                                        {"Skybox", 3},
                                        {"Flowers", 4},
                                        {"Sparks", 5},
                                        {"Weather", 6},
                                        {"Fireworks", 7}});
// Numbers belong to their own enum: AngelWings is 6 here but 2 for the bride, so a value cannot be
// carried from one kind field to another.
MS_REGISTER_ENUM(BabyMakeOverPickUpType, {{"Diaper", 0},
                                          {"Dress", 1},
                                          {"Hair", 2},
                                          {"Hat", 3},
                                          {"Toy", 4},
                                          {"HairSpray", 5},
                                          {"AngelWings", 6}});
MS_REGISTER_ENUM(BabyRaisePickUpType,
                 {{"MaleModel", 0}, {"BabyCar", 1}, {"SinglePick", 2}, {"Food", 3}, {"Activity", 4}});
MS_REGISTER_ENUM(NaughtyBabyPickUps, {{"AngelWings", 0}});
MS_REGISTER_ENUM(CareerPickUps, {{"AngelWings", 0}, {"Option1", 1}, {"Option2", 2}});
MS_REGISTER_ENUM(ProposePickups, {{"SingleType", 0}});
MS_REGISTER_ENUM(CashStackPickups, {{"Add", 0}, {"Subtract", 1}, {"Multiply", 2}, {"Divide", 3}});
MS_REGISTER_ENUM(BabyDressUpPickUpType, {{"Suit", 0},
                                         {"Tie", 1},
                                         {"Hats", 2},
                                         {"Shoes", 3},
                                         {"Glasses", 4},
                                         {"Watch", 5},
                                         {"Mask", 6}});
MS_REGISTER_ENUM(SandwichPickups, {{"Lettuce", 0},
                                   {"Cheese", 1},
                                   {"Meat", 2},
                                   {"MeatCooked", 3},
                                   {"Ketchup", 4},
                                   {"Mustard", 5},
                                   {"Tomato", 6},
                                   {"Capsicum", 7},
                                   {"Onion", 8},
                                   {"BakeMachine", 9},
                                   {"BreadSliceTop", 10},
                                   {"Toppings", 11},
                                   {"Grill", 12}});
MS_REGISTER_ENUM(ObjectType, {{"Positive", 0}, {"Negative", 1}});

// Looks for the component on the object itself and not on its parents, so a tagged child of a
// pickup gives Unknown here although ChoicePickUpOf would find its PickUp.
PickupMeaning ChoiceMeaning(const engine::SceneObject& pickup) {
    if (pickup.tag != "ChoicePickup") return PickupMeaning::Unknown;
    const PickUp* p = pickup.GetComponent<PickUp>();
    if (!p) return PickupMeaning::Unknown;
    return p->objectType == ObjectType::Positive ? PickupMeaning::Good : PickupMeaning::Bad;
}

// May return null, so callers test the result before using it; by then the object has already been
// dealt with.
PickUp* ChoicePickUpOf(engine::SceneObject& pickupObject, std::string_view owner) {
    PickUp* pickup = pickupObject.GetComponentInParent<PickUp>();
    if (!pickup) {
        engine::Log::Errorf("{}: the choice pickup '{}' has no PickUp; only removed", owner, pickupObject.Path());
        // Deactivated and not destroyed, so the caller's reference to the object stays usable.
        pickupObject.SetActive(false);
    }
    return pickup;
}

// spawnedLook is not registered, being a product of ChooseLook at run time.
MS_REGISTER(PickUp) {
    r.MS_FIELD(spawnParent)
        .MS_FIELD(currentItemID)
        .MS_FIELD(currentPickupObject)
        .MS_FIELD(currentProgressValue)
        .MS_FIELD(levelType)
        .MS_FIELD(brideMakeOverPickUpType)
        .MS_FIELD(stageDecorPickUpType)
        .MS_FIELD(babyMakeOverPickUpType)
        .MS_FIELD(babyRaisePickUpType)
        .MS_FIELD(naughtyBabyPickUpType)
        .MS_FIELD(careerPickUpType)
        .MS_FIELD(proposePickUpType)
        .MS_FIELD(cashStackPickUpType)
        .MS_FIELD(babyDressUpPickUpType)
        .MS_FIELD(sandwichPickupType)
        .MS_FIELD(objectType)
        .MS_FIELD(positiveVariations)
        .MS_FIELD(negativeVariations);
}

} // namespace game
