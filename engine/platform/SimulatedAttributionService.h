#pragma once
// The attribution service on the desktop and in tests: revenue records go to the analytics log
// (sink "revenue", kind "ad_revenue", name = source, value = amount; currency and the optional
// fields that are set as parameters).

#include "engine/platform/AttributionService.h"

#include <memory>

namespace engine {

class AnalyticsLog;

class SimulatedAttributionService final : public AttributionService {
  public:
    explicit SimulatedAttributionService(std::shared_ptr<AnalyticsLog> log) : log_(std::move(log)) {}
    void TrackAdRevenue(const AdRevenueRecord& record) override;

  private:
    std::shared_ptr<AnalyticsLog> log_;
};

} // namespace engine
