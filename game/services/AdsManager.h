#pragma once
// The one place the game asks for advertisements. It drives the mediation SDK for interstitial,
// rewarded, banner and app-open ads, paces interstitials with a timer, falls back to the
// secondary network (AdMob_GF, AppOpenAdManager) when the mediation SDK has nothing ready,
// reports shows, failures and paid impressions, and hands earned rewards to Data_GF.
//
// Callers reach it through `Instance` and do nothing when it is empty:
//
//   if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial();
//
// Rewarded requests follow the contract of Data_GF: store the purpose in Data_GF::RewardAdType,
// then call ShowRewardedAd(). One request is served at a time; another one within 250 ms
// (wall clock) is dropped and the slot is put back to the purpose of the request being served.
//
// SDK notifications may arrive on another thread; they are handed to the main thread before
// they touch anything, and only while this component lives. Key and ad-unit ids are settings of
// the scene and never reach the log in full. The shipped ones are fakes that no network serves:
// the key "SIMULATED-TEST-SDK-KEY_" padded with zeros to 86 characters, ad units
// "000000000000000n" (1 interstitial, 2 rewarded, 3 banner, 4 app-open); the secondary network
// uses its own published test ids (publisher ca-app-pub-3940256099942544).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/platform/DesignAnalytics.h"
#include "engine/platform/MediationAds.h"
#include "game/services/RewardedAdType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

// [SECTION] Shared by the advertisement components

namespace ads_support {

/// The analytics sinks as the ad code uses them; each is skipped when its service is absent.
void SendNamedEvent(const std::string& name);
void SendDesignEvent(const std::string& name);
void SendDesignEvent(const std::string& name, float value);
void SendAdEvent(engine::AdEventAction action, engine::AdEventType type, const std::string& network,
                 const std::string& placement);
/// The device reports some network (false without a reachability service).
bool NetworkReachable();

} // namespace ads_support

class AdsManager : public engine::Component {
    MS_COMPONENT(AdsManager)
  public:
    // [SECTION] Settings (scene data)
    /// The mediation SDK's account key.
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    /// Kept for the scene; no medium rectangle is shown.
    std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    std::string AppOpenAdUnitId;

    // [SECTION] State
    /// Load failures since the last successful load; a failed load is retried after 1, 2, 4 …
    /// (at most 60) seconds of wall clock, and not while the device reports no network.
    std::int32_t interstitialRetryAttempt = 0;
    std::int32_t rewardedRetryAttempt = 0;
    /// The first ads manager created.
    static inline engine::Ref<AdsManager> Instance;
    /// Seconds between two interstitials (copied from ABTestController on the first frame).
    float AdShowTimerThreshold = 0;
    /// Game seconds since the pacing interval started, at the last interstitial request.
    float TimeDuration = 0;
    /// Game time at which the current pacing interval started.
    float startTime = 0;
    /// The first interstitial request of the run skips the timer.
    bool ignoreTimerFirstTime = true;
    /// Remote switch of the secondary network (set by the remote-config starters).
    static inline bool AdmobAdsON = true;
    /// Runs the in-app review prompt; the HUD activates it. Scene data.
    engine::Ref<engine::SceneObject> ReviewManager;
    /// An interstitial is on screen in place of a rewarded ad: its dismissal grants the reward.
    bool RewardedGiven = false;
    /// The rewarded gate: false while a request is being served (and 250 ms after).
    bool isShowAd = true;
    /// Revenue of the last paid impression (US dollars).
    double revenue = 0;
    /// Set when app-open support starts; the first AppOpenReady() miss does not load again.
    bool isFirstTimeCall = false;
    /// A full-screen ad went on screen since the app last came back to the foreground.
    static inline bool isInterstialAdPresent = true;

    // [SECTION] Lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Back in the foreground: an app-open ad, unless the app was away for a full-screen ad.
    void OnApplicationPause(bool paused) override;

    // [SECTION] Requests (main thread)
    void ShowInterstitial();
    /// The caller has stored its purpose in Data_GF::RewardAdType. The outcome is a later call
    /// of Data_GF::RewardedAdWatched(), or nothing.
    void ShowRewardedAd();
    void ShowBanner();
    void HideBanner();
    void ShowAdIfReady();
    bool AppOpenReady();
    void ResetandStartTimer();
    void GetElapsedTime();
    void ShowDebugger();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadAppOpen();

    // [SECTION] SDK notifications (main thread; the subscriptions forward them here)
    void OnInterstitialLoadedEvent(const engine::AdEvent& event);
    void OnInterstitialFailedEvent(const engine::AdEvent& event);
    void InterstitialFailedToDisplayEvent(const engine::AdEvent& event);
    void OnInterstitialDismissedEvent(const engine::AdEvent& event);
    void OnRewardedAdLoadedEvent(const engine::AdEvent& event);
    void OnRewardedAdFailedEvent(const engine::AdEvent& event);
    void OnRewardedAdFailedToDisplayEvent(const engine::AdEvent& event);
    void OnRewardedAdDismissedEvent(const engine::AdEvent& event);
    void OnRewardedAdReceivedRewardEvent(const engine::AdEvent& event);
    void OnAdRevenuePaidEvent(const engine::AdEvent& event);
    void OnAppOpenDismissedEvent(const engine::AdEvent& event);

    /// A notification as the SDK would send it about this manager's own ad of `format`, handed
    /// to `handler`: for scene data and scenarios, which call the notifications by name.
    template <void (AdsManager::*handler)(const engine::AdEvent&), engine::AdFormat format,
              engine::AdEventKind kind>
    void Notify() {
        (this->*handler)(OwnEvent(format, kind));
    }
    /// A paid impression of `revenueUsd` on this manager's rewarded ad unit.
    void NotifyRevenuePaid(double revenueUsd);

  private:
    engine::AdEvent OwnEvent(engine::AdFormat format, engine::AdEventKind kind) const;
    const std::string& AdUnitOf(engine::AdFormat format) const;
    engine::DelaySequence ServeRewardedRequest();
    void OnSdkInitialized();
    void SetUpInterstitials();
    void SetUpRewarded();
    void SetUpBanner();
    void SetUpAppOpen();
    /// Subscribes `handler` to one SDK notification, forwarded to the main thread.
    void Forward(engine::AdFormat format, engine::AdEventKind kind,
                 void (AdsManager::*handler)(const engine::AdEvent&));
    void Unsubscribe();
    bool IsPrimary() const;
    void ScheduleLoadRetry(engine::AdFormat format, int attempt);
    static engine::DelaySequence RetryLoad(engine::Ref<AdsManager> self, engine::AdFormat format, int seconds);

  public:
    /// The wait before retry `attempt` (1-based): 1, 2, 4 … 60 seconds.
    [[nodiscard]] static int RetryDelaySeconds(int attempt);

  private:
    bool interstitialRetryPending_ = false;
    bool rewardedRetryPending_ = false;

    std::vector<engine::AdSubscription> subscriptions_;
    /// The purpose of the rewarded request being served; a dropped request puts it back.
    RewardedAdType acceptedRewardType_ = RewardedAdType::Wings;
    bool sdkSetUp_ = false;
    bool bannerCreated_ = false;
    /// The last ShowBanner/HideBanner, applied once the banner exists.
    bool bannerWanted_ = false;
};

} // namespace game
