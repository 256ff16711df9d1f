/*
 * Brings up analytics and remote configuration, sends named events and formats values for them.
 * The remote_startup functions hold the steps shared with FireBaseConfig: check dependencies,
 * enable collection, fetch, activate, read switches. FirebaseCall chains them from Awake, each
 * step starting from the previous one's callback, and ends by copying two switches into AdsManager
 * and ABTestController. Callbacks are bound to the owning component through MainThreadPost, and
 * firebaseInitialized decides whether Event sends anything. The number formatters at the end are
 * independent of that chain.
 */
#include "game/services/FirebaseCall.h"
#include "game/services/SurvivorGuard.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadPost.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "game/services/ABTestController.h"
#include "game/services/AdsManager.h"
#include "game/services/ReportLevelProgress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

namespace game {

namespace {

engine::Runtime* CurrentRuntime() { return engine::Runtime::CurrentOrNull(); }

// Gives nullptr both without a runtime and without the service, so callers need a single test. The
// service is looked up on each use instead of being kept.
engine::AnalyticsService* Analytics() {
    engine::Runtime* rt = CurrentRuntime();
    return rt ? rt->GetService<engine::AnalyticsService>() : nullptr;
}

engine::RemoteConfigService* RemoteConfig() {
    engine::Runtime* rt = CurrentRuntime();
    return rt ? rt->GetService<engine::RemoteConfigService>() : nullptr;
}

} // namespace

// [SECTION] Steps shared with FireBaseConfig

namespace remote_startup {

// Stores the answer in statusOut and runs initialize only when it is Available; any other status
// is logged and the startup chain ends there. statusOut must be a member of owner, because its
// address is kept until the answer arrives.
void CheckDependencies(engine::Component& owner, engine::DependencyStatus& statusOut,
                       std::function<void()> initialize) {
    engine::DependencyStatus* status = &statusOut; // a member of `owner`: used only while it lives
    auto answered = engine::MainThreadPost<engine::Component>(owner).Bind<engine::DependencyStatus>([status, initialize = std::move(initialize)](engine::Component&, engine::DependencyStatus result) {
            *status = result;
            if (result == engine::DependencyStatus::Available) {
                initialize();
            } else {
                engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                                   engine::DependencyStatusName(result));
            }
        });
    if (engine::AnalyticsService* analytics = Analytics()) {
        analytics->CheckAndFixDependencies(std::move(answered));
    } else {
        // Uses the same handler as a real answer, so the status is stored and the error logged in
        // one place.
        answered(engine::DependencyStatus::UnavailableOther); // no service at all: nothing to set up
    }
}

void EnableCollection() {
    engine::Log::Info("Enabling data collection.");
    engine::AnalyticsService* analytics = Analytics();
    if (analytics) analytics->SetAnalyticsCollectionEnabled(true);
    engine::Log::Info("Set user properties.");
    if (analytics) analytics->SetUserProperty("sign_up_method", "Google");
}

// Returns a task that the completion handler shares. The handler holds its own reference, so the
// task stays valid even if the caller drops the returned pointer, as StartFetch does.
std::shared_ptr<FetchTask> Fetch(engine::Component& owner, std::function<void(const FetchTask&)> complete) {
    engine::Log::Info("Fetching data...");
    auto task = std::make_shared<FetchTask>();
    auto finished = engine::MainThreadPost<engine::Component>(owner).Bind<engine::TaskStatus>([task, complete = std::move(complete)](engine::Component&, engine::TaskStatus status) {
            // Both fields are filled in before complete runs, because complete reads the outcome
            // from this same task.
            task->done = true;
            task->status = status;
            complete(*task);
        });
    if (engine::RemoteConfigService* remote = RemoteConfig())
        remote->FetchAsync(0.0, std::move(finished));
    else
        finished(engine::TaskStatus::Faulted); // nothing to fetch from
    return task;
}

// The task's own status only chooses the first log line. What happens next depends on the
// service's record of its last fetch: loaded is called only after a Success has been activated, so
// after a failure or a pending fetch the switches keep their values.
void HandleFetchResult(engine::Component& owner, const FetchTask& task, std::function<void()> loaded) {
    if (task.IsCanceled())
        engine::Log::Info("Fetch canceled.");
    else if (task.IsFaulted())
        engine::Log::Info("Fetch encountered an error.");
    else if (task.IsCompleted())
        engine::Log::Info("Fetch completed successfully!");

    engine::RemoteConfigService* remote = RemoteConfig();
    const engine::RemoteConfigInfo info = remote ? remote->Info() : engine::RemoteConfigInfo{};
    switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Success: {
        auto activated = engine::MainThreadPost<engine::Component>(owner).Bind<engine::TaskStatus, bool>([loaded = std::move(loaded)](engine::Component&, engine::TaskStatus status, bool) {
                // A failed activation only warns; loaded still runs and reads whatever values the
                // service then holds.
                if (status != engine::TaskStatus::Completed)
                    engine::Log::Warningf("Activating the fetched remote data ended {}", engine::TaskStatusName(status));
                // Looked up again because this runs when activation answers, which may be long
                // after the pointer outside was taken.
                engine::RemoteConfigService* service = RemoteConfig();
                const double fetchTime = service ? service->Info().fetchTimeUtc : 0.0;
                engine::Log::Info(
                    fmt::format("Remote data loaded and ready (last fetch time {0}).", FormatFetchTime(fetchTime)));
                loaded();
            });
        remote->ActivateAsync(std::move(activated));
        break;
    }
    case engine::LastFetchStatus::Failure:
        switch (info.lastFetchFailureReason) {
        case engine::FetchFailureReason::Throttled:
            engine::Log::Info("Fetch throttled until " + FormatFetchTime(info.throttledEndTimeUtc));
            break;
        case engine::FetchFailureReason::Error:
            engine::Log::Info("Fetch failed for unknown reason");
            break;
        // Gives no reason worth logging, so this failure passes silently.
        case engine::FetchFailureReason::Invalid:
            break;
        }
        break;
    case engine::LastFetchStatus::Pending:
        engine::Log::Info("Latest Fetch call still pending.");
        break;
    }
}

// Reads a remote boolean, falling back to current whenever there is no clear answer: no service,
// no value, or text that is in neither list. "Yes" is lowered to "yes" and gives true, while
// "banana" leaves current unchanged and logs a warning.
bool ReadSwitch(std::string_view key, bool current) {
    engine::RemoteConfigService* remote = RemoteConfig();
    if (!remote) return current;
    const engine::RemoteConfigValue value = remote->GetValue(key);
    // No value and no default (the defaults never reached the service): keep what the game has,
    // rather than reading "nothing" as false and switching ads off.
    if (!value.HasValue()) return current;
    // Only a reading that means yes or no counts: "banana" must not switch ads off unnoticed.
    std::string text = value.StringValue();
    // The unsigned char parameter matters: passing tolower a negative char, as a non-ASCII byte
    // can be, is undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::set<std::string> kTrue = {"true", "1", "t", "yes", "y", "on"};
    static const std::set<std::string> kFalse = {"false", "0", "f", "no", "n", "off", ""};
    if (kTrue.count(text)) return true;
    if (kFalse.count(text)) return false;
    // Logs the value as the service gave it, not the lowered copy, so it can be matched with what
    // was configured.
    engine::Log::Warningf("remote config: \"{}\" = \"{}\" is not a boolean (true or false); keeping {}", key,
                          value.StringValue(), FormatEventBool(current));
    return current;
}

// Shifts the time by the game's UTC offset and then formats it as if it were UTC, so the machine's
// own time zone plays no part. With utcSeconds 0 and an offset of 3600 the result is "1970-01-01
// 01:00:00".
std::string FormatFetchTime(double utcSeconds) {
    const double local = utcSeconds + engine::Time::State().utcOffsetSeconds;
    // floor rounds towards the earlier second for times before 1970 too: -0.5 becomes -1, where a
    // plain cast would give 0.
    const std::time_t t = static_cast<std::time_t>(std::floor(local));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// Compares against the names the engine itself prints, so the match is exact and case-sensitive.
// out is left untouched when nothing matches.
bool ParseTaskStatus(const std::string& name, engine::TaskStatus& out) {
    for (engine::TaskStatus s : {engine::TaskStatus::Completed, engine::TaskStatus::Faulted, engine::TaskStatus::Cancelled}) {
        if (name == engine::TaskStatusName(s)) {
            out = s;
            return true;
        }
    }
    return false;
}

} // namespace remote_startup

// [SECTION] FirebaseCall

void FirebaseCall::Awake() {
    // A duplicate must stop here, before it claims Instance or starts a second dependency check
    // and fetch.
    if (DestroyIfSurvivorExists(*this)) return;
    engine::Runtime::Current().Scenes().DontDestroyOnLoad(GetObject());
    // An Instance that is already set and alive is kept.
    if (!Instance.Get()) Instance = this;
    OnFireBase();
}

void FirebaseCall::OnFireBase() {
    engine::Ref<FirebaseCall> self(this);
    // The lambda may run after this object is destroyed, so it holds a Ref and tests it instead of
    // capturing this.
    remote_startup::CheckDependencies(*this, dependencyStatus, [self] {
        if (FirebaseCall* c = self.Get()) c->InitializeFirebase();
    });
}

void FirebaseCall::InitializeFirebase() {
    remote_startup::EnableCollection();
    // Opens the gate in Event. It comes before the remote configuration steps, so events are sent
    // while the fetch is still under way and also when there is no configuration service.
    firebaseInitialized = true;
    engine::RemoteConfigService* remote = RemoteConfig();
    if (!remote) {
        engine::Log::Warning("FirebaseCall: no remote configuration service; AdmobAdsON and FirstLevelAd stay true");
        return;
    }
    // Defaults go in first and the fetch starts from their answer, whatever its status, so
    // ReadSwitch can find a default for a key the server does not supply.
    remote->SetDefaultsAsync({{"AdmobAdsON", true}, {"FirstLevelAd", true}},
                             engine::MainThreadPost<FirebaseCall>(*this).Bind<engine::TaskStatus>([](FirebaseCall& self, engine::TaskStatus status) {
                                     if (status != engine::TaskStatus::Completed)
                                         engine::Log::Warningf("Setting the remote defaults ended {}",
                                                               engine::TaskStatusName(status));
                                     self.FetchDataAsync();
                                 }));
}

std::shared_ptr<FetchTask> FirebaseCall::FetchDataAsync() {
    engine::Ref<FirebaseCall> self(this);
    return remote_startup::Fetch(*this, [self](const FetchTask& task) {
        if (FirebaseCall* c = self.Get()) c->FetchComplete(task);
    });
}

void FirebaseCall::FetchComplete(const FetchTask& fetchTask) {
    engine::Ref<FirebaseCall> self(this);
    remote_startup::HandleFetchResult(*this, fetchTask, [self] {
        if (FirebaseCall* c = self.Get()) c->GetRemoteData();
    });
}

// The form of FetchComplete that the registry exposes, taking the status as text. It builds a task
// that is already done, so the rest of the path is the same as after a real fetch.
void FirebaseCall::FetchCompleteWithStatus(const std::string& statusName) {
    FetchTask task;
    task.done = true;
    if (!remote_startup::ParseTaskStatus(statusName, task.status)) {
        engine::Log::Errorf("FirebaseCall.FetchComplete: unknown task status \"{}\" (Completed, Faulted or Cancelled)",
                            statusName);
        return;
    }
    FetchComplete(task);
}

void FirebaseCall::GetRemoteData() {
    engine::Log::Info("Current Data:");
    // Each switch passes its own present value as the fallback, so one unreadable key does not
    // affect the other.
    const bool adsOn = remote_startup::ReadSwitch("AdmobAdsON", AdsManager::AdmobAdsON);
    AdsManager::AdmobAdsON = adsOn;
    engine::Log::Info(std::string("AdsON: ") + FormatEventBool(adsOn));
    ABTestController::FirstLevelAd = remote_startup::ReadSwitch("FirstLevelAd", ABTestController::FirstLevelAd);
    engine::Log::Info(std::string("FirstLevelAd: ") + FormatEventBool(ABTestController::FirstLevelAd));
}

void FirebaseCall::Event(const std::string& name) {
    // Logged before the gate, so a dropped event still shows up, as "False" followed by its name.
    engine::Log::Info(std::string(FormatEventBool(firebaseInitialized)) + " " + name);
    if (!firebaseInitialized) return; // lost, not queued
    if (engine::AnalyticsService* analytics = Analytics()) analytics->LogEvent(name);
}

// [SECTION] Numbers in event names

std::string FormatEventInt(long long value) { return std::to_string(value); }

// Splits the shortest scientific form into digits and exponent, then places the decimal point
// itself. 12.5 is written as "1.25e+01", giving digits "125" and exponent 1, which becomes "12.5".
// NaN and the infinities return early because they have no digits to split.
std::string FormatEventFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest digits that read back as the same float, as d.dddde±x.
    char sci[64];
    const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    // to_chars writes no terminating zero, so the end of the text has to come from res.ptr.
    const std::string text(sci, res.ptr);
    const size_t e = text.find('e');
    // Starts just after the 'e'; atoi accepts the sign and leading zeros, so "+01" gives 1 and
    // "-05" gives -5.
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') digits += text[i];
    const bool negative = text[0] == '-';
    const int count = static_cast<int>(digits.size());
    // General form: plain when the exponent is above -5 and below the float's 7 digits of
    // precision, else scientific with "E" and at least two exponent digits.
    std::string out = negative ? "-" : "";
    // The limits decide the form: 0.0001 has exponent -4 and stays plain, while 0.00001 has -5 and
    // becomes "1E-05". At the top, 1000000 stays plain and 10000000 becomes "1E+07".
    if (exponent > -5 && exponent < 7) {
        if (exponent < 0) {
            // 0.0125 has digits "125" and exponent -2, so one zero goes between "0." and the
            // digits.
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else if (exponent + 1 >= count) {
            // All digits lie before the point, so the gap is padded with zeros: 1500 has digits
            // "15" and exponent 3, and gets two. Zero itself also lands here, with digit "0" and
            // no padding.
            out += digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                   digits.substr(static_cast<size_t>(exponent + 1));
        }
        return out;
    }
    out += digits.substr(0, 1);
    // The point is written only when more digits follow: "1E+07" has none, while 1.25e10 becomes
    // "1.25E+10".
    if (count > 1) out += "." + digits.substr(1);
    out += fmt::format("E{}{:02d}", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out;
}

const char* FormatEventBool(bool value) { return value ? "True" : "False"; }

namespace {
// Maps a stage name to the enum by comparing it with each label. "Fail" is accepted for the Fail
// stage in addition to that stage's own label; an unknown name is logged and reports nothing.
void ReportLevelProgressNamed(const std::string& stage) {
    for (ProgressStage s : {ProgressStage::Start, ProgressStage::Complete, ProgressStage::Fail}) {
        if (stage == ProgressStageLabel(s) || (s == ProgressStage::Fail && stage == "Fail")) {
            ReportLevelProgress(s);
            return;
        }
    }
    engine::Log::Errorf("ReportLevelProgress: unknown stage \"{}\" (Start, Complete or Fail)", stage);
}
} // namespace

// Two registered names lead to wrappers: "FetchDataAsync" runs StartFetch, which drops the
// returned task, and "FetchComplete" takes a status name in place of a FetchTask.
MS_REGISTER(FirebaseCall) {
    r.MS_STATIC(Instance)
        .MS_FIELD(dependencyStatus)
        .MS_FIELD(firebaseInitialized)
        .MS_METHOD(OnFireBase)
        .MS_METHOD(InitializeFirebase)
        .Method("FetchDataAsync", &FirebaseCall::StartFetch)
        .Method("FetchComplete", &FirebaseCall::FetchCompleteWithStatus)
        .MS_METHOD(GetRemoteData)
        .MS_METHOD(Event)
        .StaticMethod("ReportLevelProgress", &ReportLevelProgressNamed);
}

// The service's status type, so dependencyStatus reads and writes by name in scene data.
[[maybe_unused]] static const bool kDependencyStatusRegistered =
    engine::Registry::RegisterEnum<engine::DependencyStatus>("DependencyStatus", {{"Available", 0},
                                                                                  {"UnavailableDisabled", 1},
                                                                                  {"UnavailableInvalid", 2},
                                                                                  {"UnavailableMissing", 3},
                                                                                  {"UnavailablePermission", 4},
                                                                                  {"UnavailableUpdating", 5},
                                                                                  {"UnavailableUpdateRequired", 6},
                                                                                  {"UnavailableOther", 7}});

// Clears the static reference so that the next Awake finds it empty and can claim it.
MS_STATIC_RESET(FirebaseCall, [] { FirebaseCall::Instance = {}; });

} // namespace game
