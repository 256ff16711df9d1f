#pragma once
// The default set of device and SDK stand-ins for one runtime, created and registered with
// Runtime::SetService in one call. Game code asks Runtime::Current().GetService<T>() each time
// it needs one, by interface (Haptics, NativeToast, UrlOpener, InAppReview, Reachability,
// MediationAds, SecondaryAdNetwork, AnalyticsService, DesignAnalytics, AttributionService,
// RemoteConfigService); the app, the window and the scenario runner also reach the simulated
// and recording types (registered too) and the fields of the returned bundle.
//
//   headless  recording haptics, toast and URL opener; scripted reachability (online); every
//             callback deterministic on the runtime's clock; ads close themselves.
//   desktop   haptics and toasts logged (toasts also to the window's presenter), URLs opened
//             with xdg-open, reachability from the OS; mediation notifications through the
//             main-thread queue, the secondary network on its own worker thread; ads wait for
//             the window's close control.
// The services stop delivering callbacks when the runtime shuts down; the analytics log is
// flushed when the app pauses and when it quits.

#include "engine/core/Signal.h"
#include "engine/platform/AdSimulator.h"
#include "engine/platform/SimulatedAnalyticsService.h"
#include "engine/platform/SimulatedDesignAnalytics.h"
#include "engine/platform/SimulatedInAppReview.h"
#include "engine/platform/SimulatedRemoteConfigService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AnalyticsLog;
class DesktopToast;
class Haptics;
class NativeToast;
class Reachability;
class RecordingHaptics;
class RecordingToast;
class RecordingUrlOpener;
class Runtime;
class ScriptedReachability;
class SimulatedAttributionService;
class SimulatedMediationAds;
class SimulatedSecondaryAdNetwork;
class UrlOpener;

/// Start from Headless() or Desktop(); the member defaults alone give both ad networks the
/// same name and seed.
struct ServicesConfig {
    bool headless = true;
    /// The analytics log file is written here; empty: the log stays in memory.
    std::string dataDir;
    /// Server values of remote configuration (a JSON object); empty: none.
    std::string remoteConfigFile;
    /// Forces reachability (the --offline option: false); nullopt: ask the device.
    std::optional<bool> networkOverride;
    std::string urlOpenerProgram = "xdg-open";
    /// Longest wait before buffered analytics lines reach the file (pause and quit flush too).
    double analyticsFlushSeconds = 1.0;
    AdSimulatorConfig mediationAds;
    AdSimulatorConfig secondaryAds;
    InAppReviewConfig review;
    AnalyticsServiceConfig analytics;
    DesignAnalyticsConfig designAnalytics;
    RemoteConfigSimulationConfig remoteConfig;

    /// Deterministic delivery everywhere; ads close themselves.
    [[nodiscard]] static ServicesConfig Headless();
    /// Threaded delivery as described above; ads wait for the close control.
    [[nodiscard]] static ServicesConfig Desktop();
};

class Services {
  public:
    /// Creates the set `config` describes and registers each service with `runtime`.
    static Services Install(Runtime& runtime, const ServicesConfig& config);

    std::shared_ptr<Haptics> haptics;
    std::shared_ptr<NativeToast> toast;
    std::shared_ptr<UrlOpener> urlOpener;
    std::shared_ptr<Reachability> reachability;
    std::shared_ptr<SimulatedInAppReview> review;
    std::shared_ptr<SimulatedMediationAds> mediationAds;
    std::shared_ptr<SimulatedSecondaryAdNetwork> secondaryAds;
    std::shared_ptr<AnalyticsLog> analyticsLog;
    std::shared_ptr<SimulatedAnalyticsService> analytics;
    std::shared_ptr<SimulatedDesignAnalytics> designAnalytics;
    std::shared_ptr<SimulatedAttributionService> attribution;
    std::shared_ptr<SimulatedRemoteConfigService> remoteConfig;
    /// The analytics log's flush on pause and at quit.
    std::vector<Connection> runtimeListeners;

    // Set in the headless set only.
    std::shared_ptr<RecordingHaptics> recordingHaptics;
    std::shared_ptr<RecordingToast> recordingToast;
    std::shared_ptr<RecordingUrlOpener> recordingUrlOpener;
    std::shared_ptr<ScriptedReachability> scriptedReachability;
    // Set in the desktop set only: the window installs its toast presenter here.
    std::shared_ptr<DesktopToast> desktopToast;

    /// The full-screen ad on screen from either network, for the window's card.
    [[nodiscard]] std::optional<ShowingAdInfo> ShowingAd() const;
    /// The close control of that card; false when nothing closes.
    bool UserCloseAd();
};

} // namespace engine
