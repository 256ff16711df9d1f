#pragma once
// What a rewarded advertisement is for. The requester stores one in Data_GF::RewardAdType before
// asking the ads manager; the reward dispatch reads it back when the reward is earned. The numbers
// are stored in scene data (vehicle buttons) and must not change.

#include <cstdint>

namespace game {

enum class RewardedAdType : std::int32_t {
    Wings = 0,
    Magnet = 1,
    BabyCar = 2,
    BabyBike = 3,
    Rocket = 4,
    Escalator = 5,
    ChooseActionBoy = 6,
    ChooseActionMom = 7,
    ChooseActionPropose = 8,
    ChooseActionSandwich = 9,
    FortuneWheelSpins = 10,
    FortuneWheelRewardDouble = 11,
    CompleteRewardMultiplier = 12,
    Upgrade = 13,
    Revive = 14,
    MetaBuild = 15,
    MetaSkateShoes = 16,
    MetaSkateBoard = 17,
    MetaGyroScooter = 18,
    MetaGyroScooterH = 19,
    MetaCashFall = 20,
    /// Three new keys for the key chest.
    KeyRefill = 21,
};

/// The enumeration's name of `type` ("Wings"), or "" for a value outside it.
const char* RewardedAdTypeName(RewardedAdType type);

} // namespace game
