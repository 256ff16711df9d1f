#pragma once
// The attribution service, which receives advertisement revenue. Fire-and-forget, main thread.

#include <string>

namespace engine {

struct AdRevenueRecord {
    std::string source; ///< which SDK paid
    double revenue = 0;
    std::string currency = "USD";
    std::string network;   ///< optional
    std::string adUnit;    ///< optional
    std::string placement; ///< optional
};

class AttributionService {
  public:
    virtual ~AttributionService() = default;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

} // namespace engine
