#pragma once
// One event or record sent to an analytics stand-in, as the analytics log keeps and writes it.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// Where a record went: the first service's named events, the second service's design,
/// progression and ad events, or the attribution service's revenue records.
enum class AnalyticsSink { Named, Design, Progression, Ad, Revenue };

/// "named", "design", "progression", "ad" or "revenue".
[[nodiscard]] const char* AnalyticsSinkName(AnalyticsSink sink);

using AnalyticsValue = std::variant<std::string, double, std::int64_t>;

struct AnalyticsParameter {
    std::string key;
    AnalyticsValue value;
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsRecord {
    AnalyticsSink sink = AnalyticsSink::Named;
    /// What kind of record within the sink: "event", "user_property", "design", the progression
    /// status ("Start", "Complete", "Fail"), the ad action ("Show", "FailedShow",
    /// "RewardReceived") or "ad_revenue".
    std::string kind;
    /// The event name; the placement of an ad event; the source of a revenue record.
    std::string name;
    std::vector<AnalyticsParameter> params; ///< in the order they were given
    std::optional<double> value;            ///< design value, revenue amount
    double gameTime = 0;                    ///< stamped by the log
    std::int64_t frame = 0;                 ///< stamped by the log
};

} // namespace engine
