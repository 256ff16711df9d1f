#pragma once
// The analytics half of the remote-configuration-and-analytics service: its dependency check,
// collection switch, user properties and named events (with or without ordered parameters).
// Calls are fire-and-forget, on the main thread; the dependency check answers on the main thread.

#include "engine/platform/AnalyticsRecord.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

/// The status's name ("Available", "UnavailableOther", …), as the game logs it.
[[nodiscard]] const char* DependencyStatusName(DependencyStatus status);

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;

    /// Checks (and on a phone, repairs) what the service needs; `done` runs on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    /// While disabled, events are dropped (collection is on at start).
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& params) = 0;
};

} // namespace engine
