/*
 * Registers the level types' scene numbers under their names; the list repeats the header's
 * enumeration entry by entry, so a new level type has to be added in both.
 */
#include "game/core/SceneType.h"

#include "engine/data/Registry.h"

namespace game {

MS_REGISTER_ENUM(SceneType, {{"BrideMakeOver", 1},
                             {"StageDecor", 2},
                             {"BabyRaise", 3},
                             {"BabyMakeOver", 4},
                             {"NaughtyBaby", 5},
                             {"Career", 6},
                             {"Propose", 7},
                             {"CashStack", 8},
                             {"Sandwich", 9},
                             {"BabyDressUp", 10}});

} // namespace game
