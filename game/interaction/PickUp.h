#pragma once
// The component of every choice pickup. On its first frame it picks one of its looks at random
// (positive or negative by objectType), records the look's id, template and meter change, and
// creates the look under spawnParent. The level type's controller reads the current* fields when
// the player takes it; only the kind field that matches levelType is meaningful.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/LevelType.h"
#include "game/interaction/GameobjectsData.h"
#include "game/levels/kit/LevelController.h"

#include <vector>

#include <string_view>

namespace game {

enum class BrideMakeOverPickUpType {
    Dress = 0, Hair = 1, AngelWings = 2, Bouquet = 3, Perfume = 4, FlowerHeadBand = 5, Necklace = 6, Ring = 7,
    Shower = 8,
};
enum class StageDecorPickUpType {
    Chairs = 0, Rugs = 1, Trees = 2, Skybox = 3, Flowers = 4, Sparks = 5, Weather = 6, Fireworks = 7,
};
enum class BabyMakeOverPickUpType { Diaper = 0, Dress = 1, Hair = 2, Hat = 3, Toy = 4, HairSpray = 5, AngelWings = 6 };
enum class BabyRaisePickUpType { MaleModel = 0, BabyCar = 1, SinglePick = 2, Food = 3, Activity = 4 };
enum class NaughtyBabyPickUps { AngelWings = 0 };
enum class CareerPickUps { AngelWings = 0, Option1 = 1, Option2 = 2 };
enum class ProposePickups { SingleType = 0 };
enum class CashStackPickups { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };
enum class BabyDressUpPickUpType { Suit = 0, Tie = 1, Hats = 2, Shoes = 3, Glasses = 4, Watch = 5, Mask = 6 };
enum class SandwichPickups {
    Lettuce = 0, Cheese = 1, Meat = 2, MeatCooked = 3, Ketchup = 4, Mustard = 5, Tomato = 6, Capsicum = 7,
    Onion = 8, BakeMachine = 9, BreadSliceTop = 10, Toppings = 11, Grill = 12,
};
/// The good or the bad choice of a pair.
enum class ObjectType { Positive = 0, Negative = 1 };

class PickUp : public engine::Component {
    MS_COMPONENT(PickUp)
  public:
    engine::Ref<engine::SceneObject> spawnParent;
    int currentItemID = 0;
    engine::Ref<engine::SceneObject> currentPickupObject;
    float currentProgressValue = 0;
    LevelType levelType = LevelType::BabyRaise;
    BrideMakeOverPickUpType brideMakeOverPickUpType = BrideMakeOverPickUpType::Dress;
    StageDecorPickUpType stageDecorPickUpType = StageDecorPickUpType::Chairs;
    BabyMakeOverPickUpType babyMakeOverPickUpType = BabyMakeOverPickUpType::Diaper;
    BabyRaisePickUpType babyRaisePickUpType = BabyRaisePickUpType::MaleModel;
    NaughtyBabyPickUps naughtyBabyPickUpType = NaughtyBabyPickUps::AngelWings;
    CareerPickUps careerPickUpType = CareerPickUps::AngelWings;
    ProposePickups proposePickUpType = ProposePickups::SingleType;
    CashStackPickups cashStackPickUpType = CashStackPickups::Add;
    BabyDressUpPickUpType babyDressUpPickUpType = BabyDressUpPickUpType::Suit;
    SandwichPickups sandwichPickupType = SandwichPickups::Lettuce;
    ObjectType objectType = ObjectType::Positive;
    std::vector<GameobjectsData> positiveVariations;
    std::vector<GameobjectsData> negativeVariations;

    void Start() override;

    /// The copy of the chosen look created under spawnParent (empty before the first frame or
    /// when no look could be made).
    engine::Ref<engine::SceneObject> spawnedLook;

  private:
    void ChooseLook();
};

/// What taking `pickup` means when it is a "ChoicePickup": the side its PickUp is on. Unknown
/// for other tags and for a choice with no PickUp of its own.
[[nodiscard]] PickupMeaning ChoiceMeaning(const engine::SceneObject& pickup);

/// The PickUp of a choice pickup the player took, on its object or a parent. Without one the
/// object is only removed and an error line names `owner` and the object's path: a broken
/// pickup costs the choice, not the run.
PickUp* ChoicePickUpOf(engine::SceneObject& pickupObject, std::string_view owner);

} // namespace game
