#pragma once
// Keeps one app-open ad of the secondary network loaded and shows it when the ads manager asks
// (ShowAdIfReady with nothing ready at the mediation SDK). An ad counts as available for 4 hours
// after it loaded. Showing is refused while one is on screen (and 0.5 s after its dismissal) and
// for 1 s after each show (`toggle`).
//
// The ad's callbacks are set once, when it has loaded; they arrive on the SDK's thread and are
// handed to the main thread. A failed load is retried after 1, 2, 4 ... 60 s (reset by a
// successful load).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/platform/SecondaryAdNetwork.h"
#include "game/services/AdMob_GF.h"

#include <string>

namespace game {

class AppOpenAdManager : public engine::Component {
    MS_COMPONENT(AppOpenAdManager)
  public:
    /// The first instance that woke up.
    static inline engine::Ref<AppOpenAdManager> Instance;

    // [SECTION] Settings (scene data)
    bool isTesting = false;
    std::string Test_AD_ID;
    /// Live ad unit; the scene sets the real one.
    std::string AD_UNIT_ID = "ENTER_APP_OPEN_AD_UNIT_ID_HERE";

    // [SECTION] State
    std::string CURRENT_AD_UNIT_ID;
    /// The loaded app-open ad, or none.
    SecondaryAdObject ad;
    /// When `ad` finished loading: seconds since the epoch, UTC.
    double loadTime = 0;
    /// When `ad` stops counting as available: seconds since the epoch, local time.
    double _expireTime = 0;
    /// An app-open ad is on screen.
    static inline bool isShowingAd = false;
    /// Showing is allowed; cleared for 1 s after each show.
    bool toggle = true;
    /// Cleared when an app-open ad is dismissed; nothing here sets them.
    bool isrecthide = false;
    bool isbannerhide = false;

    /// How long a loaded ad stays available.
    static constexpr double kExpireSeconds = 4.0 * 60.0 * 60.0;
    /// Longest wait before a failed load is tried again.
    static constexpr double kMaxRetrySeconds = 60.0;

    // [SECTION] Lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // [SECTION] Operations (main thread)
    void LoadAd();
    bool IsAdAvailable() const;
    void ShowAppOpenAd();
    void OffShowingAds();
    void AppOpenToggle();

    /// Seconds the next retry of a failed load waits (1, 2, 4 ... 60).
    [[nodiscard]] double NextRetryDelay() const { return retryDelay_; }
    /// A load is in flight.
    [[nodiscard]] bool IsLoading() const { return loading_; }

    // [SECTION] Callbacks of the loaded ad (main thread)
    void OnAdPresented();
    void OnAdDismissed();
    void OnAdFailedToPresent(const std::string& message);
    void OnAdImpression();
    void OnAdPaid(const engine::AdValue& value);

  private:
    void OnLoaded(engine::SecondaryAdHandle handle, const engine::AdError& error, unsigned generation);
    /// Sets the callbacks of the ad that has just loaded (once per ad).
    void SubscribeCallbacks(engine::SecondaryAdHandle handle);
    /// Destroys `handle` and forgets it when it is the current ad.
    void DestroyAd(engine::SecondaryAdHandle handle);
    void ScheduleRetry();
    engine::DelaySequence RetryAfter(int milliseconds);

    bool loading_ = false;
    /// `ad` is on screen: it is not replaced before its dismissal.
    bool adOnScreen_ = false;
    bool retryPending_ = false;
    double retryDelay_ = 1.0;
    /// Bumped by every load, so a stale completion is ignored.
    unsigned loadGeneration_ = 0;
};

} // namespace game
