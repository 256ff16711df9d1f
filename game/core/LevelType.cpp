/*
 * Ties each LevelType name to its number, from 0 for BrideMakeOver to 9 for BabyDressUp; the pairs
 * must stay in step with the enum's declaration.
 */
#include "game/core/LevelType.h"

#include "engine/data/Registry.h"

namespace game {

MS_REGISTER_ENUM(LevelType, {{"BrideMakeOver", 0},
                             {"StageDecor", 1},
                             {"BabyMakeOver", 2},
                             {"BabyRaise", 3},
                             {"NaughtyBaby", 4},
                             {"Career", 5},
                             {"Propose", 6},
                             {"CashStack", 7},
                             {"Sandwich", 8},
                             {"BabyDressUp", 9}});

} // namespace game
