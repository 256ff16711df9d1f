#pragma once
// Starts the remote-configuration-and-analytics service and is the game's one way to send it a
// named event. On creation: dependency check, then (when everything is available) analytics
// collection on, the sign-up-method user property, the remote-config defaults "AdmobAdsON" and
// "FirstLevelAd" (both true), a fetch with no cache, and on a successful fetch activation and
// the copy of the two switches into AdsManager::AdmobAdsON and ABTestController::FirstLevelAd.
// Every service answer is continued on the main thread, and only while the component lives.
// A failed, throttled or pending fetch leaves both switches true for the run; there is no retry.
//
// Events sent before the service is initialised are dropped (not queued).
//
// Also here: the number formatting used in event names ("30" for 30.0, "True"/"False").

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/RemoteConfigService.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

/// A fetch started by FetchDataAsync. `done` turns true when the service answered, with `status`.
struct FetchTask {
    bool done = false;
    engine::TaskStatus status = engine::TaskStatus::Completed;
    [[nodiscard]] bool IsCanceled() const { return done && status == engine::TaskStatus::Cancelled; }
    [[nodiscard]] bool IsFaulted() const { return done && status == engine::TaskStatus::Faulted; }
    [[nodiscard]] bool IsCompleted() const { return done && status == engine::TaskStatus::Completed; }
};

class FirebaseCall : public engine::Component {
    MS_COMPONENT(FirebaseCall)
  public:
    /// The first instance created; every sender of named events goes through it.
    static inline engine::Ref<FirebaseCall> Instance;

    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
    /// True once the service is set up; Event drops names while it is false.
    bool firebaseInitialized = false;

    /// Keeps the object across scene loads, becomes Instance when there is none, OnFireBase().
    void Awake() override;

    /// Asks the service to check its dependencies; initialises when all are available, else logs
    /// an error and stays uninitialised.
    void OnFireBase();
    void InitializeFirebase();
    /// Starts a fetch with a cache expiry of zero; FetchComplete follows on the main thread.
    std::shared_ptr<FetchTask> FetchDataAsync();
    void FetchComplete(const FetchTask& fetchTask);
    /// Copies "AdmobAdsON" and "FirstLevelAd" out of the active remote configuration.
    void GetRemoteData();

    /// Logs "True"/"False" (initialised), a blank and `name`; sends `name` only when initialised.
    void Event(const std::string& name);

    // For scene data and scenarios (the registry takes simple arguments only).
    void StartFetch() { FetchDataAsync(); }
    /// FetchComplete for a task that ended with the status named "Completed", "Faulted" or "Cancelled".
    void FetchCompleteWithStatus(const std::string& statusName);
};

// [SECTION] Steps shared with FireBaseConfig

namespace remote_startup {

/// Steps 2 and 3 shared by both starters: the dependency check, then `initialize` when available.
void CheckDependencies(engine::Component& owner, engine::DependencyStatus& statusOut,
                       std::function<void()> initialize);
/// "Enabling data collection.", collection on, "Set user properties.", the user property.
void EnableCollection();
/// "Fetching data...", the fetch; `complete` runs on the main thread while `owner` lives.
std::shared_ptr<FetchTask> Fetch(engine::Component& owner, std::function<void(const FetchTask&)> complete);
/// The fetch result's log line and the last-fetch branches; `loaded` runs after a successful
/// fetch has been activated.
void HandleFetchResult(engine::Component& owner, const FetchTask& task, std::function<void()> loaded);
/// The boolean remote value of `key`; `current` when the key has no value at all (not even a default).
bool ReadSwitch(std::string_view key, bool current);
/// "Remote data loaded and ready (last fetch time {0})." time text: local "yyyy-MM-dd HH:mm:ss".
std::string FormatFetchTime(double utcSeconds);
/// FetchTask from a status name; false for an unknown name.
bool ParseTaskStatus(const std::string& name, engine::TaskStatus& out);

} // namespace remote_startup

// [SECTION] Numbers in event names

/// Plain decimal, no grouping.
[[nodiscard]] std::string FormatEventInt(long long value);
/// Shortest general form that reads back as the same float: 30.0 → "30", 12.5 → "12.5",
/// 1e10 → "1E+10"; "NaN", "Infinity", "-Infinity".
[[nodiscard]] std::string FormatEventFloat(float value);
/// "True" or "False".
[[nodiscard]] const char* FormatEventBool(bool value);

} // namespace game
