#pragma once
// RewardedAdCaller: a UI button that asks for a rewarded ad of its RewardAdType.

#include "engine/core/Component.h"
#include "game/services/RewardedAdType.h"

namespace game {

class RewardedAdCaller : public engine::Component {
    MS_COMPONENT(RewardedAdCaller)
  public:
    RewardedAdType RewardAdType = RewardedAdType::MetaCashFall;

    void ShowRewardedVideo();
};

} // namespace game
