// Choice pickups: their kinds per level type, the random choice of their look and the arithmetic
// gates' labels.

#include "engine/data/Registry.h"
#include "engine/ui/Label3D.h"
#include "game/interaction/CashPickUpSetter.h"
#include "game/interaction/PickUp.h"

#include "tests/game/interaction/InteractionFixture.h"

#include <map>

namespace game::test {
namespace {

class PickUpTest : public InteractionTest {
  protected:
    /// A look template: an inactive object named `name`.
    engine::SceneObject* Look(const std::string& name) {
        engine::SceneObject* o = Make(name);
        // The template is only a source for the looks created from it, so it stays out of the
        // scene's active objects itself.
        o->SetActive(false);
        return o;
    }
    /// A choice pickup with a spawn point, not yet live (its first frame comes with Frames()).
    PickUp* AddChoice(ObjectType type, std::vector<GameobjectsData> positive, std::vector<GameobjectsData> negative) {
        // The fields are filled in after the component is added but before any frame. The look is
        // chosen in the first frame, so a test may still change the level type or kind until then.
        engine::SceneObject* o = Make("Choice");
        o->tag = "ChoicePickup";
        engine::SceneObject* spawn = Make("Spawn", o);
        auto* pick = o->AddComponent<PickUp>();
        pick->spawnParent = spawn;
        pick->objectType = type;
        pick->positiveVariations = std::move(positive);
        pick->negativeVariations = std::move(negative);
        return pick;
    }
};

// What the bot steers by: a choice's side, and nothing for what is not a choice of its own.
TEST_F(PickUpTest, AChoiceMeansItsSideAndAnythingElseNothing) {
    // It takes both the tag and a PickUp to give a meaning: the third case lacks the component,
    // the last has one under another tag. The side in the third case is not used, since no PickUp
    // is added to hold it.
    const struct {
        const char* tag;
        bool hasPickUp;
        ObjectType side;
        PickupMeaning meaning;
    } cases[] = {
        {"ChoicePickup", true, ObjectType::Positive, PickupMeaning::Good},
        {"ChoicePickup", true, ObjectType::Negative, PickupMeaning::Bad},
        {"ChoicePickup", false, ObjectType::Positive, PickupMeaning::Unknown},
        {"Hurdle", true, ObjectType::Negative, PickupMeaning::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.hasPickUp ? " with" : " without") + " a PickUp");
        engine::SceneObject* o = Make("Thing");
        o->tag = c.tag;
        if (c.hasPickUp) o->AddComponent<PickUp>()->objectType = c.side;
        EXPECT_EQ(ChoiceMeaning(*o), c.meaning);
    }
}

// A level takes a choice through its PickUp wherever the scene put it; a choice without one is a
// scene fault that costs the choice and names the level and the object.
TEST_F(PickUpTest, AChoiceIsTakenThroughItsOwnOrItsParentsPickUpAndOneWithoutIsOnlyRemoved) {
    // Two layouts are covered, a PickUp on the object that was touched and one on its parent. The
    // side object has none of its own, so the lookup has to climb to the gate.
    engine::SceneObject* own = Make("Own");
    PickUp* ownPick = own->AddComponent<PickUp>();
    engine::SceneObject* gate = Make("Gate");
    PickUp* gatePick = gate->AddComponent<PickUp>();
    engine::SceneObject* side = Make("Side", gate);
    EXPECT_EQ(ChoicePickUpOf(*own, "Level"), ownPick);
    EXPECT_EQ(ChoicePickUpOf(*side, "Level"), gatePick);
    // A lookup that succeeds leaves the object active; only the one that finds nothing switches it
    // off.
    EXPECT_TRUE(own->ActiveSelf());
    EXPECT_TRUE(side->ActiveSelf());

    engine::SceneObject* broken = Make("Broken");
    // Announced before the call that logs it.
    engine::test::ExpectErrorLine("Level: the choice pickup 'Broken' has no PickUp; only removed");
    EXPECT_EQ(ChoicePickUpOf(*broken, "Level"), nullptr);
    EXPECT_FALSE(broken->ActiveSelf());
}

TEST_F(PickUpTest, EveryKindEnumerationIsRegisteredWithItsValues) {
    struct Case {
        const char* enumName;
        std::vector<std::pair<const char*, int>> values;
    };
    const std::vector<Case> cases = {
        {"BrideMakeOverPickUpType",
         {{"Dress", 0}, {"Hair", 1}, {"AngelWings", 2}, {"Bouquet", 3}, {"Perfume", 4}, {"FlowerHeadBand", 5},
          {"Necklace", 6}, {"Ring", 7}, {"Shower", 8}}},
        {"StageDecorPickUpType",
         {{"Chairs", 0}, {"Rugs", 1}, {"Trees", 2}, {"Skybox", 3}, {"Flowers", 4}, {"Sparks", 5}, {"Weather", 6},
          {"Fireworks", 7}}},
        {"BabyMakeOverPickUpType",
         {{"Diaper", 0}, {"Dress", 1}, {"Hair", 2}, {"Hat", 3}, {"Toy", 4}, {"HairSpray", 5}, {"AngelWings", 6}}},
        {"BabyRaisePickUpType", {{"MaleModel", 0}, {"BabyCar", 1}, {"SinglePick", 2}, {"Food", 3}, {"Activity", 4}}},
        {"NaughtyBabyPickUps", {{"AngelWings", 0}}},
        {"CareerPickUps", {{"AngelWings", 0}, {"Option1", 1}, {"Option2", 2}}},
        {"ProposePickups", {{"SingleType", 0}}},
        {"CashStackPickups", {{"Add", 0}, {"Subtract", 1}, {"Multiply", 2}, {"Divide", 3}}},
        {"BabyDressUpPickUpType",
         {{"Suit", 0}, {"Tie", 1}, {"Hats", 2}, {"Shoes", 3}, {"Glasses", 4}, {"Watch", 5}, {"Mask", 6}}},
        {"SandwichPickups",
         {{"Lettuce", 0}, {"Cheese", 1}, {"Meat", 2}, {"MeatCooked", 3}, {"Ketchup", 4}, {"Mustard", 5},
          {"Tomato", 6}, {"Capsicum", 7}, {"Onion", 8}, {"BakeMachine", 9}, {"BreadSliceTop", 10},
          {"Toppings", 11}, {"Grill", 12}}},
        {"ObjectType", {{"Positive", 0}, {"Negative", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enumName);
        const engine::EnumInfo* info = engine::Registry::FindEnum(c.enumName);
        // A missing enumeration ends the whole test here, because the checks that follow read
        // through the pointer.
        ASSERT_NE(info, nullptr);
        // The count catches a value that was added without a row above; the names alone would let
        // it pass.
        EXPECT_EQ(info->Values().size(), c.values.size());
        for (const auto& [name, value] : c.values) EXPECT_EQ(info->ValueOf(name), value) << name;
    }
}

// Each kind has a field of its own, and setting one by name leaves the others as they are. The
// three kinds and sides used, Divide (3), Grill (12) and Negative (1), are not zero, so a field
// left at zero would be noticed.
TEST_F(PickUpTest, KindFieldsReadFromSceneDataByName) {
    const engine::TypeInfo* type = engine::Registry::Find("PickUp");
    ASSERT_NE(type, nullptr);
    auto* pick = Make("Gate")->AddComponent<PickUp>();
    engine::LoadContext ctx;
    ASSERT_TRUE(type->SetField(*pick, "levelType", "CashStack", ctx));
    ASSERT_TRUE(type->SetField(*pick, "cashStackPickUpType", "Divide", ctx));
    ASSERT_TRUE(type->SetField(*pick, "sandwichPickupType", "Grill", ctx));
    ASSERT_TRUE(type->SetField(*pick, "objectType", "Negative", ctx));
    EXPECT_EQ(pick->levelType, LevelType::CashStack);
    EXPECT_EQ(pick->cashStackPickUpType, CashStackPickups::Divide);
    EXPECT_EQ(pick->sandwichPickupType, SandwichPickups::Grill);
    EXPECT_EQ(pick->objectType, ObjectType::Negative);
}

// Both pickups receive the same two lists, so only objectType can make the difference. With one
// entry in a list the random draw has a single outcome, which makes the expected ids 7 and 9
// certain.
TEST_F(PickUpTest, TheLookIsChosenFromItsOwnSideAndCreatedUnderTheSpawnPoint) {
    engine::SceneObject* flower = Look("Flower");
    engine::SceneObject* thorn = Look("Thorn");
    PickUp* good = AddChoice(ObjectType::Positive, {{7, flower, 0.2f}}, {{9, thorn, -0.2f}});
    PickUp* bad = AddChoice(ObjectType::Negative, {{7, flower, 0.2f}}, {{9, thorn, -0.2f}});
    Frames(1);
    EXPECT_EQ(good->currentItemID, 7);
    EXPECT_FLOAT_EQ(good->currentProgressValue, 0.2f);
    // This names the template that was chosen, while spawnedLook names the object created from it
    // under the spawn point.
    EXPECT_EQ(good->currentPickupObject.Get(), flower);
    ASSERT_EQ(good->spawnParent->ChildCount(), 1);
    EXPECT_EQ(good->spawnParent->Child(0)->name, "Flower");
    EXPECT_EQ(good->spawnedLook.Get(), good->spawnParent->Child(0));
    EXPECT_EQ(bad->currentItemID, 9);
    EXPECT_FLOAT_EQ(bad->currentProgressValue, -0.2f);
    EXPECT_EQ(bad->spawnParent->Child(0)->name, "Thorn");
}

TEST_F(PickUpTest, LooksAreDrawnUniformlyAndRepeatWithTheSeed) {
    // Each id equals the index of its entry, which is what lets the check below look up the
    // expected progress value by the drawn id.
    const std::vector<GameobjectsData> looks = {
        {0, Look("Book"), 0.1f}, {1, Look("Laptop"), 0.2f}, {2, Look("Trophy"), 0.3f}, {3, Look("Globe"), 0.4f}};
    auto draw = [&](uint64_t seed) {
        // Seeded before the pickups exist; they draw in the frame that follows, so nothing random
        // may come between the two.
        engine::Random::Seed(seed);
        std::vector<PickUp*> picks;
        for (int i = 0; i < 400; ++i) picks.push_back(AddChoice(ObjectType::Positive, looks, {}));
        Frames(1);
        std::vector<int> ids;
        for (PickUp* p : picks) {
            ids.push_back(p->currentItemID);
            // Each look carries its own values.
            EXPECT_FLOAT_EQ(p->currentProgressValue, looks[static_cast<size_t>(p->currentItemID)].progressValue);
        }
        return ids;
    };
    const std::vector<int> first = draw(42);
    std::map<int, int> counts;
    for (int id : first) ++counts[id];
    // Four different keys mean that every look was drawn at least once.
    ASSERT_EQ(counts.size(), 4u);
    for (const auto& [id, n] : counts) {
        EXPECT_GT(n, 60) << id;
        EXPECT_LT(n, 140) << id;
    }
    // The first 400 pickups are still in the scene during this second run. The results match only
    // because a pickup draws once, in its first frame, and takes no further numbers from the
    // generator.
    EXPECT_EQ(draw(42), first) << "the same seed gives the same looks";
}

// The positive list has an entry, so this also shows that the other side is not used as a
// substitute. The pickup stays in place with an empty spawn point and a progress value of 0.
TEST_F(PickUpTest, APickupWithoutAVariationOfItsSideHasNoLook) {
    engine::test::ExpectErrorLine("no negative variations");
    PickUp* pick = AddChoice(ObjectType::Negative, {{1, Look("Flower"), 0.2f}}, {});
    Frames(1);
    EXPECT_EQ(pick->spawnParent->ChildCount(), 0);
    EXPECT_FALSE(pick->currentPickupObject.IsAlive());
    EXPECT_FLOAT_EQ(pick->currentProgressValue, 0);
}

// The label joins the sign of the kind with the item id of the chosen look, so the id serves as
// the operand: Divide with id 2 reads "/2".
TEST_F(PickUpTest, ArithmeticGatesLabelThemselvesFromTheirLook) {
    struct Case {
        CashStackPickups kind;
        int operand;
        const char* label;
    };
    const Case cases[] = {
        {CashStackPickups::Add, 50, "+50"},
        {CashStackPickups::Subtract, 20, "-20"},
        {CashStackPickups::Multiply, 3, "x3"},
        {CashStackPickups::Divide, 2, "/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A single look makes the operand certain in spite of the random choice.
        PickUp* gate = AddChoice(ObjectType::Positive, {{c.operand, Look("Gate"), 0}}, {});
        // Both fields have to be set before the frame below, in which the label is written.
        gate->levelType = LevelType::CashStack;
        gate->cashStackPickUpType = c.kind;
        auto* label = Make("Label", &gate->GetObject())->AddComponent<engine::Label3D>();
        auto* setter = gate->GetObject().AddComponent<CashPickUpSetter>();
        // One frame has to be enough for the look to be chosen and the label to be written from
        // it; a setter that read the id too early would show a wrong number.
        Frames(1);
        EXPECT_EQ(label->text, c.label);
        // The test assigns neither reference. The setter finds the PickUp on its own object and
        // the label on a child.
        EXPECT_EQ(setter->pickScript.Get(), gate);
        EXPECT_EQ(setter->text.Get(), label);
    }
}

TEST_F(PickUpTest, OnlyCashStackPickupsSetALabel) {
    PickUp* pick = AddChoice(ObjectType::Positive, {{3, Look("Hat"), 0.1f}}, {});
    // The look has an id that could serve as an operand, so only the level type keeps the setter
    // from using it.
    pick->levelType = LevelType::BabyDressUp;
    auto* label = Make("Label", &pick->GetObject())->AddComponent<engine::Label3D>();
    // Filled in beforehand, so that a label left alone can be told from one that was emptied.
    label->text = "Hat";
    pick->GetObject().AddComponent<CashPickUpSetter>();
    Frames(1);
    EXPECT_EQ(label->text, "Hat");
}

} // namespace
} // namespace game::test
