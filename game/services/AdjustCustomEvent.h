#pragma once
// Advertisement revenue to the attribution service. The two reports are static: they need no
// instance, so callers use them whether or not the component exists.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdTypes.h"

#include <cstdint>
#include <string>

namespace game {

class AdjustCustomEvent : public engine::Component {
    MS_COMPONENT(AdjustCustomEvent)
  public:
    /// Set to the component on creation (the last one created).
    static inline engine::Ref<AdjustCustomEvent> Instance;

    /// Sets Instance and keeps the object across scene loads.
    void Awake() override;

    /// One paid mediation impression: source "applovin_max_sdk", revenue in USD, the network and
    /// the ad unit as format + "_" + ad-unit id. `adUnitId` is not read (the impression names it).
    static void SendMaxRevEvent(const std::string& adUnitId, const engine::AdInfo& impressionData);
    /// One paid impression of the secondary network: source "admob_sdk", revenue = the micros as
    /// a float divided by one million in float, then widened. `sender` is not read.
    static void SendAdmobRevEvent(const void* sender, const engine::AdValue& impressionData);

    /// The revenue SendAdmobRevEvent reports for `micros`.
    [[nodiscard]] static double AdmobRevenueFromMicros(std::int64_t micros);
};

} // namespace game
