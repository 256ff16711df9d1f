#pragma once
// Rewarded3DButton: a rewarded pad on the floor of the meta house (the vehicles, the bonus door).
// While something stands on it its ring fills; once nearly full it asks for a rewarded ad of its
// RewardAdType, once per fill: a closed ad leaves it asking no more until it is shown again.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/RewardedAdType.h"

namespace game {

class PadFillRing;

class Rewarded3DButton : public engine::Component {
    MS_COMPONENT(Rewarded3DButton)
  public:
    // [SECTION] Scene data
    RewardedAdType RewardAdType = RewardedAdType::MetaSkateShoes;
    engine::Ref<PadFillRing> fillImage;

    // [SECTION] State
    bool _startFilling = false;
    bool _rewardOnce = false;

    /// Empty ring, nobody on it, free to ask again.
    void ResetBtn();

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

} // namespace game
