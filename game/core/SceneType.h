#pragma once
// The build-list number of each level type's scene. Scene 0 is the start-up scene; the meta scene
// is loaded by its name, "MetaGame".

namespace game {

enum class SceneType {
    BrideMakeOver = 1,
    StageDecor = 2,
    BabyRaise = 3,
    BabyMakeOver = 4,
    NaughtyBaby = 5,
    Career = 6,
    Propose = 7,
    CashStack = 8,
    Sandwich = 9,
    BabyDressUp = 10,
};

} // namespace game
