#pragma once
// The advertisement mediation SDK as the game uses it: interstitial, rewarded, banner and
// app-open ads by ad-unit id, and notifications per format and kind (loaded, load failed,
// displayed, display failed, clicked, hidden, rewarded, revenue paid). Calls are made on the main
// thread; notifications may arrive on another thread, where a listener only posts to the
// main-thread queue or sets atomic flags.

#include "engine/core/Math.h"
#include "engine/platform/AdTypes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class BannerPosition { TopCenter, BottomCenter };

/// One notification. `info` names the ad (and carries the revenue of a paid impression),
/// `error` is set for load and display failures, `reward` for a rewarded ad's reward.
struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    AdInfo info;
    AdError error;
    AdReward reward;
};

using AdListener = std::function<void(const AdEvent&)>;
using AdSubscription = std::uint64_t;

class MediationAds {
  public:
    virtual ~MediationAds() = default;

    // [SECTION] Initialisation
    /// The account key (a setting); logged masked.
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    /// Starts initialisation; the SDK-initialised listeners run once it is done.
    virtual void InitializeSdk() = 0;
    virtual AdSubscription SubscribeSdkInitialized(std::function<void()> listener) = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;

    // [SECTION] Full-screen formats: interstitial, rewarded, app-open
    /// Starts loading one ad for `adUnitId`; a load while one is loading or ready does nothing.
    virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
    [[nodiscard]] virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) const = 0;
    /// Shows the ready ad; an ad not ready reports DisplayFailed.
    virtual void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement = {}) = 0;

    // [SECTION] Banners
    /// Creates the banner and starts loading it; it stays hidden until ShowBanner.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    /// Opens the SDK's debugging screen.
    virtual void ShowMediationDebugger() = 0;

    // [SECTION] Notifications
    /// `listener` runs for every notification of `kind` about ads of `format`.
    virtual AdSubscription Subscribe(AdFormat format, AdEventKind kind, AdListener listener) = 0;
    virtual void Unsubscribe(AdSubscription subscription) = 0;
};

} // namespace engine
