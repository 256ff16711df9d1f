/*
 * Turns each ad revenue report into one record for the shared analytics log. Currency is written
 * even when it is empty, while network, ad unit and placement become parameters only when they
 * hold text.
 */
#include "engine/platform/SimulatedAttributionService.h"

#include "engine/platform/AnalyticsLog.h"

namespace engine {

void SimulatedAttributionService::TrackAdRevenue(const AdRevenueRecord& revenue) {
    AnalyticsRecord record;
    record.sink = AnalyticsSink::Revenue;
    record.kind = "ad_revenue";
    record.name = revenue.source;
    record.value = revenue.revenue;
    record.params.push_back({"currency", revenue.currency});
    if (!revenue.network.empty()) record.params.push_back({"network", revenue.network});
    if (!revenue.adUnit.empty()) record.params.push_back({"adUnit", revenue.adUnit});
    if (!revenue.placement.empty()) record.params.push_back({"placement", revenue.placement});
    log_->Record(std::move(record));
}

} // namespace engine
