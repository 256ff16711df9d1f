/*
 * Builds one analytics record per accepted event and hands it to a shared log. Each event method
 * first asks Accepting, so an event sent before Initialize is dropped with a warning, not queued
 * for later. The gate is one atomic flag that Initialize sets and nothing here clears.
 */
#include "engine/platform/SimulatedDesignAnalytics.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MaskSecret.h"

#include <string>

namespace engine {

namespace {
// The value as the float it was: 0.1f is recorded as 0.1, not 0.100000001490116.
double ShortestFloat(float value) {
    // Formatting gives the shortest digits that read back as the same float, and parsing them
    // gives the nearest double; a plain cast would carry the float's rounding error into the log.
    return std::stod(fmt::format("{}", value));
}
} // namespace

SimulatedDesignAnalytics::SimulatedDesignAnalytics(std::shared_ptr<AnalyticsLog> log,
                                                   DesignAnalyticsConfig config)
    : log_(std::move(log)), config_(std::move(config)) {}

void SimulatedDesignAnalytics::Initialize() {
    // The exchange returns the former value, so of several concurrent calls just one goes on to
    // log.
    if (initialized_.exchange(true)) return;
    Log::Infof("design analytics: initialised (game key {}, secret key {})", MaskSecret(config_.gameKey),
               MaskSecret(config_.secretKey));
}

// The argument only names the dropped event in the warning; it has no part in the decision.
bool SimulatedDesignAnalytics::Accepting(std::string_view what) {
    if (initialized_.load()) return true;
    Log::Warningf("design analytics: not initialised, dropped {}", what);
    return false;
}

void SimulatedDesignAnalytics::AddDesignEvent(std::string_view name) {
    if (!Accepting(name)) return;
    AnalyticsRecord record;
    record.sink = AnalyticsSink::Design;
    record.kind = "design";
    record.name = std::string(name);
    log_->Record(std::move(record));
}

void SimulatedDesignAnalytics::AddDesignEvent(std::string_view name, float value) {
    if (!Accepting(name)) return;
    AnalyticsRecord record;
    record.sink = AnalyticsSink::Design;
    record.kind = "design";
    record.name = std::string(name);
    // The overload without a value leaves this field at its default.
    record.value = ShortestFloat(value);
    log_->Record(std::move(record));
}

void SimulatedDesignAnalytics::AddProgressionEvent(ProgressionStatus status, std::string_view name) {
    if (!Accepting(name)) return;
    AnalyticsRecord record;
    record.sink = AnalyticsSink::Progression;
    record.kind = ProgressionStatusName(status);
    record.name = std::string(name);
    // The status is stored twice, as a name in kind and as its enum number here.
    record.params.push_back({"status", static_cast<std::int64_t>(status)});
    log_->Record(std::move(record));
}

void SimulatedDesignAnalytics::AddAdEvent(AdEventAction action, AdEventType type, std::string_view network,
                                          std::string_view placement) {
    if (!Accepting(placement)) return;
    AnalyticsRecord record;
    record.sink = AnalyticsSink::Ad;
    record.kind = AdEventActionName(action);
    record.name = std::string(placement);
    // The placement is both the record's name and a parameter, and it is written even when empty.
    record.params = {{"action", static_cast<std::int64_t>(action)},
                     {"type", static_cast<std::int64_t>(type)},
                     {"network", std::string(network)},
                     {"placement", std::string(placement)}};
    log_->Record(std::move(record));
}

} // namespace engine
