/*
 * Forwards the ad type set in the scene to Data_GF on each call, keeping no state.
 */
#include "game/meta/RewardedAdCaller.h"

#include "engine/data/Registry.h"
#include "game/services/Data_GF.h"

namespace game {

void RewardedAdCaller::ShowRewardedVideo() {
    Data_GF::RequestRewardedAd(RewardAdType);
}

MS_REGISTER(RewardedAdCaller) {
    r.MS_FIELD(RewardAdType).MS_METHOD(ShowRewardedVideo);
}

} // namespace game
