/*
 * Writes named events and user properties to the shared analytics log and answers dependency
 * checks through a delayed callback. The collection switch and the scripted status are atomics, so
 * they may be set from another thread. The log passed in must not be null, since recording
 * dereferences it.
 */
#include "engine/platform/SimulatedAnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsLog.h"

namespace engine {

SimulatedAnalyticsService::SimulatedAnalyticsService(Runtime& runtime, std::shared_ptr<AnalyticsLog> log,
                                                     AnalyticsServiceConfig config)
    : log_(std::move(log)), config_(config),
      dispatcher_(CallbackDispatcher::Create(runtime, MainThreadDelivery(config.delivery), "analytics")),
      status_(config.dependencyStatus) {}

void SimulatedAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Read now, not at delivery: a status set during the delay affects later checks only.
    const DependencyStatus status = status_.load();
    dispatcher_->Schedule(config_.delaySeconds, [done = std::move(done), status] {
        if (done) done(status);
    });
}

void SimulatedAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    collecting_.store(enabled);
    Log::Debugf("analytics: collection {}", enabled ? "enabled" : "disabled");
}

void SimulatedAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    AnalyticsRecord record;
    record.sink = AnalyticsSink::Named;
    record.kind = "user_property";
    record.name = std::string(name);
    record.params.push_back({"value", std::string(value)});
    log_->Record(std::move(record));
}

void SimulatedAnalyticsService::LogEvent(std::string_view name) {
    // Forwards with no parameters, so the collection check lives in one overload.
    LogEvent(name, {});
}

void SimulatedAnalyticsService::LogEvent(std::string_view name,
                                         const std::vector<AnalyticsParameter>& params) {
    // Dropped events are not queued; enabling collection later does not bring them back.
    if (!collecting_.load()) {
        Log::Debugf("analytics: collection disabled, dropped {}", name);
        return;
    }
    AnalyticsRecord record;
    record.sink = AnalyticsSink::Named;
    record.kind = "event";
    record.name = std::string(name);
    record.params = params;
    log_->Record(std::move(record));
}

} // namespace engine
