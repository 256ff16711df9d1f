#pragma once
// The advertisement network SDK the game uses beside the mediation SDK: interstitial and
// rewarded ad objects (create, load, show, destroy) and app-open ads loaded with a completion.
// Its callbacks arrive on the SDK's own thread: a callback only sets flags or posts to the
// main-thread queue. Calls are made on the main thread.

#include "engine/platform/AdTypes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// One ad object of the network; 0 is none.
using SecondaryAdHandle = std::uint64_t;

enum class ScreenOrientation { Portrait, Landscape };

/// The callbacks of one ad object; any may be empty. Rewarded ads alone earn rewards.
struct SecondaryAdCallbacks {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onOpening; ///< the ad is presented full screen
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void(const AdReward&)> onEarnedReward;
    std::function<void()> onClosed; ///< the user dismissed it
    std::function<void(const AdValue&)> onPaid;
};

class SecondaryAdNetwork {
  public:
    using AppOpenLoaded = std::function<void(SecondaryAdHandle ad, const AdError& error)>;

    virtual ~SecondaryAdNetwork() = default;

    /// Starts the SDK; `onInitialized` runs on the SDK's thread when it is ready.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    /// Whether the SDK pauses the app while an ad is in the foreground on background events.
    virtual void SetPauseAppOnBackground(bool pause) = 0;

    // [SECTION] Interstitial and rewarded ad objects
    /// A new, unloaded ad object of `format` (Interstitial or Rewarded) for `adUnitId`.
    virtual SecondaryAdHandle CreateAd(AdFormat format, const std::string& adUnitId) = 0;
    /// Replaces the ad's callbacks (app-open ads too).
    virtual void SetCallbacks(SecondaryAdHandle ad, SecondaryAdCallbacks callbacks) = 0;
    /// Starts loading; a load while it is loading or loaded does nothing.
    virtual void LoadAd(SecondaryAdHandle ad) = 0;
    [[nodiscard]] virtual bool IsLoaded(SecondaryAdHandle ad) const = 0;
    /// Shows a loaded ad (app-open ads too); otherwise onFailedToShow.
    virtual void ShowAd(SecondaryAdHandle ad) = 0;
    /// Frees the ad: no callback of it runs afterwards.
    virtual void DestroyAd(SecondaryAdHandle ad) = 0;

    // [SECTION] App-open ads
    /// Loads an app-open ad; `done` receives the loaded ad, or 0 and the error.
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                               AppOpenLoaded done) = 0;
    /// A description of the response that served the ad, for the log.
    [[nodiscard]] virtual std::string ResponseInfo(SecondaryAdHandle ad) const = 0;
};

} // namespace engine
