#pragma once
// Remote configuration as the game reads it from its two services.
//   First service: register defaults, fetch (with a cache expiry), look at the last fetch,
//   activate what was fetched, read a value by key. Each asynchronous operation continues on
//   the main thread with its task status.
//   Second service: read a string by key with a fallback, and be told when its configuration
//   has been updated (on the main thread).

#include "engine/platform/RemoteConfigValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class TaskStatus { Completed, Faulted, Cancelled };
enum class LastFetchStatus { Success, Failure, Pending };
/// Invalid: no failure, or one of no known reason.
enum class FetchFailureReason { Invalid, Error, Throttled };

[[nodiscard]] const char* TaskStatusName(TaskStatus status);
[[nodiscard]] const char* LastFetchStatusName(LastFetchStatus status);
[[nodiscard]] const char* FetchFailureReasonName(FetchFailureReason reason);

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    double throttledEndTimeUtc = 0; ///< seconds since the Unix epoch; 0: never throttled
    double fetchTimeUtc = 0;        ///< of the last successful fetch; 0: none yet
};

using RemoteConfigSubscription = std::uint64_t;

class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;

    // [SECTION] First service (main thread)
    /// Registers defaults (replacing earlier ones of the same keys); `done` follows.
    virtual void SetDefaultsAsync(std::map<std::string, RemoteValue> defaults,
                                  std::function<void(TaskStatus)> done) = 0;
    /// Fetches unless a fetch succeeded less than `cacheExpirationSeconds` ago.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) = 0;
    /// Makes the fetched values the active ones; `activated` is false when nothing new was fetched.
    virtual void ActivateAsync(std::function<void(TaskStatus, bool activated)> done) = 0;
    [[nodiscard]] virtual RemoteConfigInfo Info() const = 0;
    /// The active value, else the default, else nothing.
    [[nodiscard]] virtual RemoteConfigValue GetValue(std::string_view key) const = 0;

    // [SECTION] Second service
    /// The received value's string form, or `fallback` before it arrived or without the key.
    [[nodiscard]] virtual std::string GetConfigString(std::string_view key,
                                                      std::string_view fallback) const = 0;
    virtual RemoteConfigSubscription SubscribeConfigsUpdated(std::function<void()> listener) = 0;
    virtual void UnsubscribeConfigsUpdated(RemoteConfigSubscription subscription) = 0;
};

} // namespace engine
