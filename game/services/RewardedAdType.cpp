/*
 * Holds the rewarded-ad names twice: once registered with explicit numbers for the data registry,
 * once as a table indexed by the enum value for lookups in code. The two lists and the enum must
 * be changed together, since nothing here compares them.
 */
#include "game/services/RewardedAdType.h"

#include "engine/data/Registry.h"

namespace game {

// Each name is paired with its number, so the order of the rows carries no meaning here, unlike in
// the table below.
MS_REGISTER_ENUM(RewardedAdType, {{"Wings", 0},
                                  {"Magnet", 1},
                                  {"BabyCar", 2},
                                  {"BabyBike", 3},
                                  {"Rocket", 4},
                                  {"Escalator", 5},
                                  {"ChooseActionBoy", 6},
                                  {"ChooseActionMom", 7},
                                  {"ChooseActionPropose", 8},
                                  {"ChooseActionSandwich", 9},
                                  {"FortuneWheelSpins", 10},
                                  {"FortuneWheelRewardDouble", 11},
                                  {"CompleteRewardMultiplier", 12},
                                  {"Upgrade", 13},
                                  {"Revive", 14},
                                  {"MetaBuild", 15},
                                  {"MetaSkateShoes", 16},
                                  {"MetaSkateBoard", 17},
                                  {"MetaGyroScooter", 18},
                                  {"MetaGyroScooterH", 19},
                                  {"MetaCashFall", 20},
                                  {"KeyRefill", 21}});

// The returned text is a string literal, so it stays valid for the whole run and the caller must
// not free it.
const char* RewardedAdTypeName(RewardedAdType type) {
    // Position is the value: the entry at index 12 must be the name of 12,
    // "CompleteRewardMultiplier". A name inserted in the middle would shift every later one, so
    // new types go at the end.
    static constexpr const char* kNames[] = {"Wings",
                                             "Magnet",
                                             "BabyCar",
                                             "BabyBike",
                                             "Rocket",
                                             "Escalator",
                                             "ChooseActionBoy",
                                             "ChooseActionMom",
                                             "ChooseActionPropose",
                                             "ChooseActionSandwich",
                                             "FortuneWheelSpins",
                                             "FortuneWheelRewardDouble",
                                             "CompleteRewardMultiplier",
                                             "Upgrade",
                                             "Revive",
                                             "MetaBuild",
                                             "MetaSkateShoes",
                                             "MetaSkateBoard",
                                             "MetaGyroScooter",
                                             "MetaGyroScooterH",
                                             "MetaCashFall",
                                             "KeyRefill"};
    const int v = static_cast<int>(type);
    // The enum can hold any 32-bit number, for example one cast from stored data, so both ends are
    // checked before indexing. With 22 names, 21 gives "KeyRefill", while 22 and -1 give the empty
    // string.
    if (v < 0 || v >= static_cast<int>(std::size(kNames))) return "";
    return kNames[v];
}

} // namespace game
