#pragma once
// The kind of a level; each level scene declares its own (LevelManager::currentLevelType).
// Not the same order as SceneType, and nothing converts one into the other.

namespace game {

enum class LevelType {
    BrideMakeOver = 0,
    StageDecor = 1,
    BabyMakeOver = 2,
    BabyRaise = 3,
    NaughtyBaby = 4,
    Career = 5,
    Propose = 6,
    CashStack = 7,
    Sandwich = 8,
    BabyDressUp = 9,
};

} // namespace game
