#pragma once
// MetaRewardTimer: the ride panel's timer bar. StartAwardTimer shows the panel and runs the bar
// from initFill to targetFill over the ride's seconds of game time; at the end the character
// walks again and the ridden vehicle's pad comes back. A new ride restarts the bar.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class MetaRewardTimer : public engine::Component {
    MS_COMPONENT(MetaRewardTimer)
  public:
    // [SECTION] Scene data
    engine::Ref<engine::Image> FillerImg;
    float initFill = 1;
    float targetFill = 0;

    // [SECTION] State
    float timeToLerp = 0;
    /// 0 .. 1 through the ride.
    float t = 0;
    bool AllowLerp = false;
    float initialFill = 1;
    /// RewardedAdType of the vehicle in use (16 to 19); anything else: none.
    int currentAwardVehicleType = 0;

    /// Shows the ride panel and starts the bar for `awardTime` seconds of vehicle `VehicleType`.
    void StartAwardTimer(int VehicleType, float awardTime);
    /// The bar back to its start, running.
    void TriggerLerp();
    /// Shows the pad of the vehicle in use again (none for a type outside 16 to 19).
    void ActivateLastRewardActiveBtn();

    void Update() override;
};

} // namespace game
