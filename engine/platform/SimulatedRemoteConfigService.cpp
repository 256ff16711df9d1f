/*
 * Simulates two remote configuration services fed by one map of server values. In the first, a
 * fetch copies server_ to fetched_, activation copies that to active_, and GetValue looks in
 * active_ before defaults_. In the second, a delayed arrival copies server_ to received_ and
 * notifies subscribers, with no activation step. The scripted outcome is read when a delayed task
 * runs, not when it is requested. One mutex guards the state, and callbacks and signals run after
 * it is released.
 */
#include "engine/platform/SimulatedRemoteConfigService.h"

#include "engine/core/FileText.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace engine {

namespace {
// The order of the checks matters, because the library also counts unsigned numbers as integers. A
// value above the int64 maximum is caught first and becomes a double: 9223372036854775808 would
// not fit in int64. Null, arrays and objects give nullopt.
std::optional<RemoteValue> FromJson(const nlohmann::json& v) {
    if (v.is_boolean()) return RemoteValue(v.get<bool>());
    if (v.is_number_unsigned() &&
        v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return RemoteValue(v.get<double>());
    if (v.is_number_integer()) return RemoteValue(v.get<std::int64_t>());
    if (v.is_number_float()) return RemoteValue(v.get<double>());
    if (v.is_string()) return RemoteValue(v.get<std::string>());
    return std::nullopt;
}
} // namespace

const char* FetchOutcomeName(FetchOutcome outcome) {
    switch (outcome) {
    case FetchOutcome::Success:
        return "Success";
    case FetchOutcome::Throttled:
        return "Throttled";
    case FetchOutcome::Failure:
        return "Failure";
    case FetchOutcome::Pending:
        return "Pending";
    case FetchOutcome::Cancelled:
        return "Cancelled";
    case FetchOutcome::DependenciesUnavailable:
        return "DependenciesUnavailable";
    }
    // Reached only by a value outside the enumerators; having no default case lets compilers warn
    // when a new one is not handled.
    return "?";
}

// The delivery mode is read from config_ because the parameter has been moved from by then. This
// needs config_ to be declared before dispatcher_.
SimulatedRemoteConfigService::SimulatedRemoteConfigService(Runtime& runtime,
                                                           RemoteConfigSimulationConfig config)
    : config_(std::move(config)), dispatcher_(CallbackDispatcher::Create(
                                      runtime, MainThreadDelivery(config_.delivery), "remote config")) {}

// Scheduled tasks capture this object, so they are stopped before its members are destroyed.
SimulatedRemoteConfigService::~SimulatedRemoteConfigService() {
    dispatcher_->Stop();
}

// [SECTION] First service

void SimulatedRemoteConfigService::SetDefaultsAsync(std::map<std::string, RemoteValue> defaults,
                                                    std::function<void(TaskStatus)> done) {
    dispatcher_->Schedule(config_.operationDelaySeconds,
                          [this, defaults = std::move(defaults), done = std::move(done)] {
                              TaskStatus status = TaskStatus::Completed;
                              {
                                  std::lock_guard lock(mutex_);
                                  // Defaults are merged key by key: setting a and later b leaves
                                  // both, and a repeated key takes the newer value. If
                                  // dependencies are unavailable, none are stored.
                                  if (outcome_ == FetchOutcome::DependenciesUnavailable)
                                      status = TaskStatus::Faulted;
                                  else
                                      for (const auto& [key, value] : defaults)
                                          defaults_[key] = value;
                              }
                              if (done) done(status);
                          });
}

void SimulatedRemoteConfigService::FetchAsync(double cacheExpirationSeconds,
                                              std::function<void(TaskStatus)> done) {
    {
        std::lock_guard lock(mutex_);
        // Counted at the call, so fetches that later fail or are answered from the cache are
        // included.
        ++fetchCount_;
    }
    dispatcher_->Schedule(config_.operationDelaySeconds, [this, cacheExpirationSeconds,
                                                          done = std::move(done)] {
        const bool online = Online();
        const double now = Time::UtcNowSeconds();
        TaskStatus status = TaskStatus::Completed;
        {
            std::lock_guard lock(mutex_);
            // With an expiration of 3600 and a last success at 1000, a fetch at 2000 is cached
            // (1000 < 3600), but one at 4600 is not (3600 < 3600 is false). An expiration of 0
            // forces a new fetch.
            const bool cached = cacheExpirationSeconds > 0 && lastSuccessUtc_ &&
                                now - *lastSuccessUtc_ < cacheExpirationSeconds;
            FetchOutcome outcome = outcome_;
            // Being offline turns a scripted success into a failure only when the cache cannot
            // answer.
            if (outcome == FetchOutcome::Success && !online && !cached) outcome = FetchOutcome::Failure;
            switch (outcome) {
            case FetchOutcome::Success:
                // A cached success leaves fetchedUnactivated_ alone, so activating again after it
                // reports false unless an earlier fetch is still waiting.
                if (!cached) {
                    fetched_ = server_;
                    fetchedUnactivated_ = true;
                    lastSuccessUtc_ = now;
                    info_.fetchTimeUtc = now;
                }
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.lastFetchFailureReason = FetchFailureReason::Invalid;
                break;
            case FetchOutcome::Throttled:
                status = TaskStatus::Faulted;
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Throttled;
                // Written only in this case; later fetches with other outcomes leave the old end
                // time in place.
                info_.throttledEndTimeUtc = throttledEndUtc_;
                break;
            case FetchOutcome::Failure:
            case FetchOutcome::DependenciesUnavailable:
                status = TaskStatus::Faulted;
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
                break;
            // The task status stays Completed here, so only the info shows that the fetch is still
            // pending.
            case FetchOutcome::Pending:
                info_.lastFetchStatus = LastFetchStatus::Pending;
                info_.lastFetchFailureReason = FetchFailureReason::Invalid;
                break;
            case FetchOutcome::Cancelled:
                status = TaskStatus::Cancelled;
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Invalid;
                break;
            }
            Log::Debugf("remote config: fetch {} ({})", TaskStatusName(status), FetchOutcomeName(outcome));
        }
        if (done) done(status);
    });
}

void SimulatedRemoteConfigService::ActivateAsync(std::function<void(TaskStatus, bool)> done) {
    dispatcher_->Schedule(config_.operationDelaySeconds, [this, done = std::move(done)] {
        TaskStatus status = TaskStatus::Completed;
        bool activated = false;
        {
            std::lock_guard lock(mutex_);
            if (outcome_ == FetchOutcome::DependenciesUnavailable) {
                status = TaskStatus::Faulted;
            } else if (fetchedUnactivated_) {
                // Takes the snapshot made by the fetch, not the current server values. It replaces
                // the whole active set, so a key missing from the snapshot falls back to its
                // default. A second activation without a new fetch completes with activated false.
                active_ = fetched_;
                fetchedUnactivated_ = false;
                activated = true;
            }
        }
        if (done) done(status, activated);
    });
}

RemoteConfigInfo SimulatedRemoteConfigService::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

RemoteConfigValue SimulatedRemoteConfigService::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // A remote value hides a default with the same key; a key found in neither map gives a
    // default-constructed result.
    if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteValueSource::Default};
    return {};
}

// [SECTION] Second service

std::string SimulatedRemoteConfigService::GetConfigString(std::string_view key,
                                                          std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    // Reads what the last arrival delivered; fetching and activating have no effect on it.
    if (auto it = received_.find(key); it != received_.end()) return RemoteValueToString(it->second);
    return std::string(fallback);
}

RemoteConfigSubscription
SimulatedRemoteConfigService::SubscribeConfigsUpdated(std::function<void()> listener) {
    Connection c = configsUpdated_.Connect(std::move(listener));
    std::lock_guard lock(mutex_);
    const RemoteConfigSubscription id = nextSubscription_++;
    subscriptions_.emplace(id, std::move(c));
    // The first subscription starts arrivals, and they stay started even if all subscribers leave.
    // The listener is connected before this point, so it cannot miss the first update.
    if (!arrivalsStarted_) {
        arrivalsStarted_ = true;
        RequestArrivalLocked();
    }
    return id;
}

void SimulatedRemoteConfigService::UnsubscribeConfigsUpdated(RemoteConfigSubscription subscription) {
    // Declared before the lock, so it is destroyed after the lock is released, as locals go in
    // reverse order.
    Connection gone;
    std::lock_guard lock(mutex_);
    if (auto it = subscriptions_.find(subscription); it != subscriptions_.end()) {
        gone = std::move(it->second);
        subscriptions_.erase(it);
    }
}

void SimulatedRemoteConfigService::RequestArrivalLocked() {
    // At most one arrival is waiting at a time: three server changes within the delay lead to one
    // update holding the latest values. The caller must hold the mutex; Arrive needs it to reset
    // the id, so the reset cannot come before the id is stored.
    if (arrivalTask_ != 0) return;
    arrivalTask_ = dispatcher_->Schedule(config_.configsUpdateDelaySeconds, [this] { Arrive(); });
}

void SimulatedRemoteConfigService::ServerChangedLocked() {
    // Before the first subscription a change only stays in server_, and the first arrival picks it
    // up.
    if (arrivalsStarted_) RequestArrivalLocked();
}

void SimulatedRemoteConfigService::Arrive() {
    const bool online = Online();
    {
        std::lock_guard lock(mutex_);
        // Cleared before anything else, or RequestArrivalLocked below would see a waiting task and
        // never schedule the retry.
        arrivalTask_ = 0;
        if (!updatesArrive_) {
            // Remembers the missed arrival so that SetConfigsUpdatesArrive can schedule it again.
            withheld_ = true;
            return;
        }
        if (!online) {
            // While offline, this tries again after each further update delay.
            RequestArrivalLocked();
            return;
        }
        received_ = server_;
    }
    Log::Debug("remote config: configuration updated");
    // Emitted without the lock, so a listener can read the new values through GetConfigString.
    configsUpdated_.Emit();
}

// [SECTION] The server

bool SimulatedRemoteConfigService::LoadFile(const std::string& path) {
    // A real configuration is a few hundred bytes; the cap keeps /dev/zero or a huge file out.
    constexpr std::size_t kMaxConfigBytes = 1024 * 1024;
    FileText file = ReadFileText(path, kMaxConfigBytes);
    if (!file.Ok()) {
        Log::Errorf("remote config {}: cannot read the file: {}", path, file.problem);
        return false;
    }
    nlohmann::json doc;
    if (std::string error; !ParseJsonText(file.text, doc, error)) {
        Log::Errorf("remote config {}: {}", path, error);
        return false;
    }
    if (!doc.is_object()) {
        Log::Errorf("remote config {}: expected an object of key to value, got {}", path, doc.type_name());
        return false;
    }
    bool ok = true;
    // Values are gathered first and merged under one lock, so readers never see a half-loaded
    // file. A bad entry is skipped, not fatal: {"a": 1, "b": null} stores a and returns false. A
    // file that cannot be read or parsed, or is not an object, leaves the server untouched.
    Values loaded;
    for (const auto& [key, value] : doc.items()) {
        std::optional<RemoteValue> v = FromJson(value);
        if (!v) {
            Log::Errorf(
                "remote config {}: key \"{}\": expected a bool, number or string, got {}; the default stays",
                path, key, value.type_name());
            ok = false;
            continue;
        }
        loaded[key] = std::move(*v);
    }
    std::lock_guard lock(mutex_);
    // Keys already on the server but absent from the file keep their values.
    for (auto& [key, value] : loaded)
        server_[key] = std::move(value);
    ServerChangedLocked();
    return ok;
}

void SimulatedRemoteConfigService::SetServerValue(const std::string& key, RemoteValue value) {
    std::lock_guard lock(mutex_);
    server_[key] = std::move(value);
    // An update is requested even when the new value equals the old one.
    ServerChangedLocked();
}

void SimulatedRemoteConfigService::RemoveServerValue(const std::string& key) {
    std::lock_guard lock(mutex_);
    // Removing a key that does not exist triggers no update.
    if (server_.erase(key) > 0) ServerChangedLocked();
}

std::map<std::string, RemoteValue> SimulatedRemoteConfigService::ServerValues() const {
    std::lock_guard lock(mutex_);
    return {server_.begin(), server_.end()};
}

// [SECTION] Script

void SimulatedRemoteConfigService::SetFetchOutcome(FetchOutcome outcome, double throttledEndTimeUtc) {
    std::lock_guard lock(mutex_);
    outcome_ = outcome;
    // Stored for any outcome, but reported only by a fetch that is throttled.
    throttledEndUtc_ = throttledEndTimeUtc;
}

void SimulatedRemoteConfigService::SetConfigsUpdatesArrive(bool arrive) {
    std::lock_guard lock(mutex_);
    updatesArrive_ = arrive;
    // An arrival held back earlier is scheduled afresh with the full delay; if none was held back,
    // switching updates on schedules nothing.
    if (arrive && withheld_) {
        withheld_ = false;
        RequestArrivalLocked();
    }
}

int SimulatedRemoteConfigService::FetchCount() const {
    std::lock_guard lock(mutex_);
    return fetchCount_;
}

} // namespace engine
