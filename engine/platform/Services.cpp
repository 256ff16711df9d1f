/*
 * Builds the two preset configurations and, from a configuration, one connected set of platform
 * services for a runtime. Install creates the device services first, because the ad and
 * remote-configuration simulators ask reachability whether they are online, then the analytics log
 * that the analytics and attribution services share. It also hooks ad focus and log flushing into
 * the runtime, and registers the objects it returns in the bundle. ShowingAd and UserCloseAd treat
 * the two ad networks as one, mediation first.
 */
#include "engine/platform/Services.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopToast.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingToast.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/SimulatedAttributionService.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/platform/SimulatedSecondaryAdNetwork.h"
#include "engine/platform/SystemReachability.h"

#include <filesystem>
#include <system_error>

namespace engine {

ServicesConfig ServicesConfig::Headless() {
    ServicesConfig config;
    config.headless = true;
    // Assigned before the loop, which then sets delivery and closing on top; the other order would
    // overwrite them.
    config.secondaryAds = SimulatedSecondaryAdNetwork::DefaultConfig();
    for (AdSimulatorConfig* ads : {&config.mediationAds, &config.secondaryAds}) {
        ads->delivery = CallbackDelivery::Deterministic;
        ads->autoClose = true;
    }
    config.review.delivery = CallbackDelivery::Deterministic;
    config.analytics.delivery = CallbackDelivery::Deterministic;
    config.remoteConfig.delivery = CallbackDelivery::Deterministic;
    return config;
}

ServicesConfig ServicesConfig::Desktop() {
    ServicesConfig config;
    config.headless = false;
    config.mediationAds.delivery = CallbackDelivery::MainThread;
    config.mediationAds.autoClose = false;
    config.secondaryAds = SimulatedSecondaryAdNetwork::DefaultConfig();
    config.secondaryAds.delivery = CallbackDelivery::WorkerThread;
    config.secondaryAds.autoClose = false;
    config.review.delivery = CallbackDelivery::MainThread;
    config.analytics.delivery = CallbackDelivery::MainThread;
    config.remoteConfig.delivery = CallbackDelivery::MainThread;
    return config;
}

Services Services::Install(Runtime& runtime, const ServicesConfig& config) {
    Services s;

    // [SECTION] Device
    if (config.headless) {
        s.recordingHaptics = std::make_shared<RecordingHaptics>();
        s.recordingToast = std::make_shared<RecordingToast>();
        s.recordingUrlOpener = std::make_shared<RecordingUrlOpener>();
        s.scriptedReachability = std::make_shared<ScriptedReachability>(true);
        s.haptics = s.recordingHaptics;
        s.toast = s.recordingToast;
        s.urlOpener = s.recordingUrlOpener;
        s.reachability = s.scriptedReachability;
        runtime.SetService<RecordingHaptics>(s.recordingHaptics);
        runtime.SetService<RecordingToast>(s.recordingToast);
        runtime.SetService<RecordingUrlOpener>(s.recordingUrlOpener);
        runtime.SetService<ScriptedReachability>(s.scriptedReachability);
    } else {
        s.desktopToast = std::make_shared<DesktopToast>();
        s.haptics = std::make_shared<DesktopHaptics>();
        s.toast = s.desktopToast;
        s.urlOpener = std::make_shared<DesktopUrlOpener>(config.urlOpenerProgram);
        s.reachability = std::make_shared<SystemReachability>();
        runtime.SetService<DesktopToast>(s.desktopToast);
    }
    // Set before the simulators exist, so their first query already sees the override; nullopt
    // leaves the answer to the implementation.
    s.reachability->SetOverride(config.networkOverride);
    // Holds a shared_ptr, so reachability stays alive as long as a simulator keeps this function.
    // Each call asks anew, so a changed override or network takes effect without reinstalling.
    std::function<bool()> online = [reachability = s.reachability] {
        return reachability->IsNetworkReachable();
    };
    s.review = std::make_shared<SimulatedInAppReview>(runtime, config.review);

    // [SECTION] Ads
    AdSimulatorConfig mediation = config.mediationAds;
    AdSimulatorConfig secondary = config.secondaryAds;
    // A caller's own isOnline wins; the shared check fills only an empty one. With networkOverride
    // false and no own check, both networks see offline.
    if (!mediation.isOnline) mediation.isOnline = online;
    if (!secondary.isOnline) secondary.isOnline = online;
    s.mediationAds = std::make_shared<SimulatedMediationAds>(runtime, std::move(mediation));
    s.secondaryAds = std::make_shared<SimulatedSecondaryAdNetwork>(runtime, std::move(secondary));

    // [SECTION] Analytics and remote configuration
    AnalyticsLogConfig logConfig;
    logConfig.flushIntervalSeconds = config.analyticsFlushSeconds;
    if (!config.dataDir.empty()) {
        std::error_code error;
        // The error_code overload does not throw on a filesystem failure, so installation
        // continues with the path set. An existing directory is no error.
        std::filesystem::create_directories(config.dataDir, error);
        logConfig.path = (std::filesystem::path(config.dataDir) / AnalyticsLog::kFileName).string();
    }
    // Created before the three services below, which take this same log, so their records end up
    // together.
    s.analyticsLog = std::make_shared<AnalyticsLog>(logConfig);
    s.analytics = std::make_shared<SimulatedAnalyticsService>(runtime, s.analyticsLog, config.analytics);
    s.designAnalytics = std::make_shared<SimulatedDesignAnalytics>(s.analyticsLog, config.designAnalytics);
    s.attribution = std::make_shared<SimulatedAttributionService>(s.analyticsLog);
    RemoteConfigSimulationConfig remote = config.remoteConfig;
    if (!remote.isOnline) remote.isOnline = online;
    s.remoteConfig = std::make_shared<SimulatedRemoteConfigService>(runtime, std::move(remote));
    if (!config.remoteConfigFile.empty()) s.remoteConfig->LoadFile(config.remoteConfigFile);

    // [SECTION] Focus
    // A full-screen ad takes the screen as a phone's ad activity does: the application loses
    // focus while it shows and gets it back when it closes. Only a pause this caused is lifted.
    {
        // Weak pointers keep the runtime's system from extending the ad networks' lives. A network
        // that is gone counts as not showing.
        std::weak_ptr<SimulatedMediationAds> mediationAds = s.mediationAds;
        std::weak_ptr<SimulatedSecondaryAdNetwork> secondaryAds = s.secondaryAds;
        // True only between a pause made here and its release. It is shared so that copies of the
        // lambda see one flag.
        auto pausedForAd = std::make_shared<bool>(false);
        runtime.AddSystem(SystemPhase::FrameStart, "ad focus", [&runtime, mediationAds, secondaryAds, pausedForAd] {
            bool showing = false;
            if (auto m = mediationAds.lock()) showing = m->ShowingAd().has_value();
            if (auto n = secondaryAds.lock(); n && !showing) showing = n->ShowingAd().has_value();
            // Example: the player pauses, then an ad opens. IsPaused is true, so the flag stays
            // false and closing the ad leaves the game paused. If that pause ends while the ad
            // still shows, the next frame pauses again and sets the flag.
            if (showing && !*pausedForAd && !runtime.IsPaused()) {
                *pausedForAd = true;
                runtime.SetPaused(true);
            } else if (!showing && *pausedForAd) {
                *pausedForAd = false;
                // Runs on the first frame that finds no ad, so this system must keep running while
                // the runtime is paused.
                runtime.SetPaused(false);
            }
        });
    }

    std::weak_ptr<AnalyticsLog> log = s.analyticsLog;
    s.runtimeListeners.push_back(runtime.AddPauseListener([log](bool paused) {
        // Acts on entering a pause only; a call with false leaves the buffer to its flush
        // interval.
        if (auto l = log.lock(); l && paused) l->Flush();
    }));
    s.runtimeListeners.push_back(runtime.AddQuitListener([log] {
        if (auto l = log.lock()) l->Flush();
    }));

    // [SECTION] Registration
    runtime.SetService<Haptics>(s.haptics);
    runtime.SetService<NativeToast>(s.toast);
    runtime.SetService<UrlOpener>(s.urlOpener);
    runtime.SetService<Reachability>(s.reachability);
    // One instance goes in under both its interface and its simulated type, so settings made
    // through the latter affect what game code sees.
    runtime.SetService<InAppReview>(std::static_pointer_cast<InAppReview>(s.review));
    runtime.SetService<SimulatedInAppReview>(s.review);
    runtime.SetService<MediationAds>(std::static_pointer_cast<MediationAds>(s.mediationAds));
    runtime.SetService<SimulatedMediationAds>(s.mediationAds);
    runtime.SetService<SecondaryAdNetwork>(std::static_pointer_cast<SecondaryAdNetwork>(s.secondaryAds));
    runtime.SetService<SimulatedSecondaryAdNetwork>(s.secondaryAds);
    runtime.SetService<AnalyticsLog>(s.analyticsLog);
    runtime.SetService<AnalyticsService>(std::static_pointer_cast<AnalyticsService>(s.analytics));
    runtime.SetService<SimulatedAnalyticsService>(s.analytics);
    runtime.SetService<DesignAnalytics>(std::static_pointer_cast<DesignAnalytics>(s.designAnalytics));
    runtime.SetService<SimulatedDesignAnalytics>(s.designAnalytics);
    runtime.SetService<AttributionService>(std::static_pointer_cast<AttributionService>(s.attribution));
    runtime.SetService<RemoteConfigService>(std::static_pointer_cast<RemoteConfigService>(s.remoteConfig));
    runtime.SetService<SimulatedRemoteConfigService>(s.remoteConfig);

    Log::Infof("services: {} set installed", config.headless ? "headless" : "desktop");
    return s;
}

std::optional<ShowingAdInfo> Services::ShowingAd() const {
    // When both networks show an ad, the mediation one is reported.
    if (mediationAds)
        if (auto ad = mediationAds->ShowingAd()) return ad;
    if (secondaryAds) return secondaryAds->ShowingAd();
    return std::nullopt;
}

bool Services::UserCloseAd() {
    // Same order as ShowingAd, so the ad closed is the one the card describes. A network is asked
    // to close only while it shows an ad.
    if (mediationAds && mediationAds->ShowingAd()) return mediationAds->UserClose();
    if (secondaryAds && secondaryAds->ShowingAd()) return secondaryAds->UserClose();
    return false;
}

} // namespace engine
