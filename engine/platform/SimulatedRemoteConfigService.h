#pragma once
// Remote configuration on the desktop and in tests. A "server" holds values (from a JSON file or
// set by a script); the first service's fetch copies them as the script says it goes, and the
// second service receives them in its update notifications. Every result is delivered on the
// main thread after a delay.
//
// Fetch outcomes (task status / last-fetch status / failure reason):
//   Success                  Completed / Success / Invalid, fetch time = now
//   Throttled                Faulted / Failure / Throttled, throttle end as scripted
//   Failure                  Faulted / Failure / Error (also whenever the network is down)
//   Pending                  Completed / Pending
//   Cancelled                Cancelled / Failure / Invalid
//   DependenciesUnavailable  Faulted / Failure / Error; defaults and activation fault too
// Update notifications: the first subscription starts one after the update delay; later
// changes of the server values start another. While the network is down the notification waits
// (asking again each delay); while updates are switched off it is withheld until they are on.

#include "engine/core/Signal.h"
#include "engine/platform/CallbackDispatcher.h"
#include "engine/platform/RemoteConfigService.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

class Runtime;

enum class FetchOutcome { Success, Throttled, Failure, Pending, Cancelled, DependenciesUnavailable };

[[nodiscard]] const char* FetchOutcomeName(FetchOutcome outcome);

struct RemoteConfigSimulationConfig {
    /// Threaded modes deliver through the main-thread queue.
    CallbackDelivery delivery = CallbackDelivery::Deterministic;
    double operationDelaySeconds = 0.3;
    double configsUpdateDelaySeconds = 1.0;
    /// Fetches fail and updates wait while this says false; empty: always online.
    std::function<bool()> isOnline;
};

class SimulatedRemoteConfigService final : public RemoteConfigService {
  public:
    explicit SimulatedRemoteConfigService(Runtime& runtime, RemoteConfigSimulationConfig config = {});
    ~SimulatedRemoteConfigService() override;

    void SetDefaultsAsync(std::map<std::string, RemoteValue> defaults,
                          std::function<void(TaskStatus)> done) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) override;
    void ActivateAsync(std::function<void(TaskStatus, bool activated)> done) override;
    [[nodiscard]] RemoteConfigInfo Info() const override;
    [[nodiscard]] RemoteConfigValue GetValue(std::string_view key) const override;

    [[nodiscard]] std::string GetConfigString(std::string_view key, std::string_view fallback) const override;
    RemoteConfigSubscription SubscribeConfigsUpdated(std::function<void()> listener) override;
    void UnsubscribeConfigsUpdated(RemoteConfigSubscription subscription) override;

    // [SECTION] The server
    /// Merges a JSON object of key → bool, number or string into the server values. A file that
    /// cannot be read or is not such an object, and each bad value, is one error line naming
    /// the file (and key); bad keys are skipped, so the game's defaults stay. False on any error.
    bool LoadFile(const std::string& path);
    void SetServerValue(const std::string& key, RemoteValue value);
    void RemoveServerValue(const std::string& key);
    [[nodiscard]] std::map<std::string, RemoteValue> ServerValues() const;

    // [SECTION] Script
    /// How the next fetches go; `throttledEndTimeUtc` is reported for Throttled.
    void SetFetchOutcome(FetchOutcome outcome, double throttledEndTimeUtc = 0);
    /// Whether update notifications reach the second service's subscribers.
    void SetConfigsUpdatesArrive(bool arrive);
    [[nodiscard]] int FetchCount() const;
    [[nodiscard]] CallbackDispatcher& Dispatcher() { return *dispatcher_; }

  private:
    using Values = std::map<std::string, RemoteValue, std::less<>>;

    bool Online() const { return !config_.isOnline || config_.isOnline(); }
    void ServerChangedLocked();
    void RequestArrivalLocked();
    void Arrive();

    RemoteConfigSimulationConfig config_;
    std::shared_ptr<CallbackDispatcher> dispatcher_;

    mutable std::mutex mutex_;
    Values server_;
    Values defaults_;
    Values fetched_;
    Values active_;
    bool fetchedUnactivated_ = false;
    std::optional<double> lastSuccessUtc_;
    RemoteConfigInfo info_;
    FetchOutcome outcome_ = FetchOutcome::Success;
    double throttledEndUtc_ = 0;
    int fetchCount_ = 0;

    Values received_;
    Signal<> configsUpdated_{"remote config listener"};
    std::map<RemoteConfigSubscription, Connection> subscriptions_;
    RemoteConfigSubscription nextSubscription_ = 1;
    bool arrivalsStarted_ = false;
    bool updatesArrive_ = true;
    bool withheld_ = false;
    CallbackDispatcher::TaskId arrivalTask_ = 0;
};

} // namespace engine
