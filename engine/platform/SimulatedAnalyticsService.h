#pragma once
// The first analytics service on the desktop and in tests: events go to the analytics log
// (sink "named": kind "event", or "user_property" with the value as parameter "value"). The
// dependency check answers with the scripted status after a delay, on the main thread.

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/CallbackDispatcher.h"

#include <atomic>
#include <memory>

namespace engine {

class AnalyticsLog;
class Runtime;

struct AnalyticsServiceConfig {
    /// Threaded modes deliver through the main-thread queue.
    CallbackDelivery delivery = CallbackDelivery::Deterministic;
    double delaySeconds = 0.1;
    DependencyStatus dependencyStatus = DependencyStatus::Available;
};

class SimulatedAnalyticsService final : public AnalyticsService {
  public:
    SimulatedAnalyticsService(Runtime& runtime, std::shared_ptr<AnalyticsLog> log,
                              AnalyticsServiceConfig config = {});

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& params) override;

    /// What the next dependency checks answer.
    void SetDependencyStatus(DependencyStatus status) { status_.store(status); }
    [[nodiscard]] bool IsCollectionEnabled() const { return collecting_.load(); }

  private:
    std::shared_ptr<AnalyticsLog> log_;
    AnalyticsServiceConfig config_;
    std::shared_ptr<CallbackDispatcher> dispatcher_;
    std::atomic<DependencyStatus> status_;
    std::atomic<bool> collecting_{true};
};

} // namespace engine
