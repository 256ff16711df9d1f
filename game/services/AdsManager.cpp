/*
 * Serves the game's ad requests, from the mediation SDK first and from AdMob_GF when that has
 * nothing ready, and passes rewards and revenue on. Start initialises the SDK; once it is ready,
 * OnSdkInitialized subscribes to the events of each format and starts the first loads, and Forward
 * brings those events to the handlers on the main thread. A timer limits interstitials, while
 * isShowAd admits one rewarded request at a time. The static isInterstialAdPresent, also set by
 * AdMob_GF, keeps the return from an ad apart from a return to the app.
 */
#include "game/services/AdsManager.h"
#include "game/services/SurvivorGuard.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadPost.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MaskSecret.h"
#include "engine/platform/NativeToast.h"
#include "engine/platform/Reachability.h"
#include "game/services/ABTestController.h"
#include "game/services/AdMob_GF.h"
#include "game/services/AdjustCustomEvent.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/Data_GF.h"
#include "game/services/FirebaseCall.h"

#include <algorithm>
#include <utility>

namespace game {

using engine::AdEvent;
using engine::AdEventAction;
using engine::AdEventKind;
using engine::AdEventType;
using engine::AdFormat;

// [SECTION] Shared helpers

namespace ads_support {

namespace {
// Null without a runtime or service; the design and ad events below are then dropped.
engine::DesignAnalytics* Design() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->GetService<engine::DesignAnalytics>() : nullptr;
}
} // namespace

void SendNamedEvent(const std::string& name) {
    if (FirebaseCall* firebase = FirebaseCall::Instance.Get()) firebase->Event(name);
}

void SendDesignEvent(const std::string& name) {
    if (engine::DesignAnalytics* d = Design()) d->AddDesignEvent(name);
}

void SendDesignEvent(const std::string& name, float value) {
    if (engine::DesignAnalytics* d = Design()) d->AddDesignEvent(name, value);
}

void SendAdEvent(AdEventAction action, AdEventType type, const std::string& network,
                 const std::string& placement) {
    if (engine::DesignAnalytics* d = Design()) d->AddAdEvent(action, type, network, placement);
}

bool NetworkReachable() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    engine::Reachability* reachability = rt ? rt->GetService<engine::Reachability>() : nullptr;
    // With no runtime or no reachability service the answer is "offline", which also keeps
    // RetryLoad waiting.
    return reachability && reachability->IsNetworkReachable();
}

} // namespace ads_support

using namespace ads_support;

namespace {

// Looked up on each use and null when there is no mediation SDK. The show methods then fall
// through to the secondary network.
engine::MediationAds* Mediation() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->GetService<engine::MediationAds>() : nullptr;
}

constexpr const char* kNoAdToast = "No Ad Available,Check Your Internet.";

} // namespace

// [SECTION] Lifecycle

void AdsManager::Awake() {
    // A start-up scene loaded again brings a copy; the survivor keeps serving (with its networks).
    if (DestroyIfSurvivorExists(*this)) return;
    // An Instance that is already set is not replaced. IsPrimary is then false for this manager,
    // and Start leaves it idle.
    if (!Instance.Get()) Instance = this;
    engine::Runtime::Current().Scenes().DontDestroyOnLoad(GetObject());
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetScreenSleepAllowed(false);
}

bool AdsManager::IsPrimary() const {
    return Instance.Get() == this;
}

void AdsManager::Start() {
    // A second ads manager (a start-up scene loaded again) must not subscribe a second time:
    // every reward would be granted twice.
    if (!IsPrimary()) {
        engine::Log::Warning("AdsManager: another ads manager serves the game; this one stays idle");
        return;
    }
    if (engine::MediationAds* ads = Mediation()) {
        const engine::MainThreadPost<AdsManager> post(*this, engine::OnMainThread::RunNow);
        // Subscribed before InitializeSdk, so a notification sent during initialisation is not
        // missed.
        subscriptions_.push_back(
            ads->SubscribeSdkInitialized([post] { post.Post([](AdsManager& m) { m.OnSdkInitialized(); }); }));
        ads->SetSdkKey(MaxSdkKey);
        ads->InitializeSdk();
        // Already initialised (by an earlier manager): no notification will come.
        if (ads->IsInitialized()) OnSdkInitialized();
    } else {
        engine::Log::Warning("AdsManager: no mediation SDK; advertisements are off");
    }
    // The flags are resolved before the first frame, so the threshold read here is final. The
    // first interval counts from this moment unless ignoreTimerFirstTime lets the first request
    // through.
    AdShowTimerThreshold = static_cast<float>(ABTestController::adShowTimerThreshold);
    startTime = static_cast<float>(engine::Time::GameTime());
}

void AdsManager::OnDestroy() {
    Unsubscribe();
}

void AdsManager::OnApplicationPause(bool paused) {
    // Only the return to the app matters. The flag absorbs one return: the resume after an ad
    // clears it, and the following resume offers an app-open ad.
    if (paused) return;
    // Coming back from a full-screen ad is not a return to the app.
    if (isInterstialAdPresent)
        isInterstialAdPresent = false;
    else
        ShowAdIfReady();
}

// [SECTION] SDK set-up

void AdsManager::OnSdkInitialized() {
    // Start can reach this twice, through the notification and through its own IsInitialized
    // check. A second pass would subscribe the handlers again and grant each reward twice.
    if (sdkSetUp_ || !IsPrimary()) return;
    sdkSetUp_ = true;
    engine::Log::Info("AdsManager: mediation SDK initialised");
    SetUpInterstitials();
    SetUpRewarded();
    SetUpBanner();
    SetUpAppOpen();
}

void AdsManager::Forward(AdFormat format, AdEventKind kind, void (AdsManager::*handler)(const AdEvent&)) {
    engine::MediationAds* ads = Mediation();
    if (!ads) return;
    // The listener may run on the SDK's thread: it only copies shared, immutable state and the
    // event; the manager is reached on the main thread, and only while it lives.
    const engine::MainThreadPost<AdsManager> post(*this, engine::OnMainThread::RunNow);
    // The subscription is kept so that Unsubscribe can end it. The event is captured by value,
    // because the reference is only good during the SDK's call.
    subscriptions_.push_back(ads->Subscribe(format, kind, [post, handler](const AdEvent& event) {
        post.Post([handler, event](AdsManager& m) { (m.*handler)(event); });
    }));
}

void AdsManager::Unsubscribe() {
    engine::MediationAds* ads = Mediation();
    // The SDK may already be gone at shutdown. The list is cleared either way, so a second call
    // has nothing left to end.
    if (ads)
        for (engine::AdSubscription s : subscriptions_)
            ads->Unsubscribe(s);
    subscriptions_.clear();
}

void AdsManager::SetUpInterstitials() {
    // The handlers are in place before the first load at the end of this method, so its result
    // reaches the retry logic.
    Forward(AdFormat::Interstitial, AdEventKind::Loaded, &AdsManager::OnInterstitialLoadedEvent);
    Forward(AdFormat::Interstitial, AdEventKind::LoadFailed, &AdsManager::OnInterstitialFailedEvent);
    Forward(AdFormat::Interstitial, AdEventKind::DisplayFailed,
            &AdsManager::InterstitialFailedToDisplayEvent);
    Forward(AdFormat::Interstitial, AdEventKind::Hidden, &AdsManager::OnInterstitialDismissedEvent);
    Forward(AdFormat::Interstitial, AdEventKind::RevenuePaid, &AdsManager::OnAdRevenuePaidEvent);
    LoadInterstitial();
}

void AdsManager::SetUpRewarded() {
    Forward(AdFormat::Rewarded, AdEventKind::Loaded, &AdsManager::OnRewardedAdLoadedEvent);
    Forward(AdFormat::Rewarded, AdEventKind::LoadFailed, &AdsManager::OnRewardedAdFailedEvent);
    Forward(AdFormat::Rewarded, AdEventKind::DisplayFailed, &AdsManager::OnRewardedAdFailedToDisplayEvent);
    Forward(AdFormat::Rewarded, AdEventKind::Hidden, &AdsManager::OnRewardedAdDismissedEvent);
    // The reward hangs on this event and not on Hidden, so an ad closed early pays nothing.
    Forward(AdFormat::Rewarded, AdEventKind::Rewarded, &AdsManager::OnRewardedAdReceivedRewardEvent);
    Forward(AdFormat::Rewarded, AdEventKind::RevenuePaid, &AdsManager::OnAdRevenuePaidEvent);
    LoadRewardedAd();
}

void AdsManager::SetUpBanner() {
    engine::MediationAds* ads = Mediation();
    if (!ads) return;
    ads->CreateBanner(BannerAdUnitId, engine::BannerPosition::BottomCenter);
    ads->SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "true");
    ads->SetBannerBackgroundColor(BannerAdUnitId, engine::Color{1, 1, 1, 0});
    Forward(AdFormat::Banner, AdEventKind::RevenuePaid, &AdsManager::OnAdRevenuePaidEvent);
    // From here on ShowBanner and HideBanner reach the SDK; until now they only recorded the wish
    // in bannerWanted_.
    bannerCreated_ = true;
    // A level asked for the banner before the SDK was ready.
    if (bannerWanted_) ads->ShowBanner(BannerAdUnitId);
}

void AdsManager::SetUpAppOpen() {
    Forward(AdFormat::AppOpen, AdEventKind::RevenuePaid, &AdsManager::OnAdRevenuePaidEvent);
    Forward(AdFormat::AppOpen, AdEventKind::Hidden, &AdsManager::OnAppOpenDismissedEvent);
    LoadAppOpen();
    // The load above has just begun, so the first AppOpenReady that finds nothing must not ask for
    // another.
    isFirstTimeCall = true;
}

// [SECTION] Interstitials

void AdsManager::ShowInterstitial() {
    GetElapsedTime();
    // Example with a threshold of 30 and the last accepted request at 100 s: at 120 s the elapsed
    // 20 is refused, at 130 s the elapsed 30 passes. A refusal leaves startTime alone, so repeated
    // requests do not push the next ad further away.
    if (TimeDuration < AdShowTimerThreshold && !ignoreTimerFirstTime) {
        SendNamedEvent("Ad_NotShown_Timer_Return");
        SendDesignEvent("Ad_NotShown_Timer_Return_" + FormatEventFloat(AdShowTimerThreshold), TimeDuration);
        return;
    }
    // The interval restarts whether or not an ad is then shown.
    ignoreTimerFirstTime = false;
    startTime = static_cast<float>(engine::Time::GameTime());

    engine::MediationAds* ads = Mediation();
    if (ads && ads->IsAdReady(AdFormat::Interstitial, InterstitialAdUnitId)) {
        // Set before the show call, so a pause and return caused by the ad finds the flag in
        // place.
        isInterstialAdPresent = true;
        ads->ShowAd(AdFormat::Interstitial, InterstitialAdUnitId);
        SendNamedEvent("Max_Interstitial_Show");
        SendDesignEvent("Max_Interstitial_Show");
        SendAdEvent(AdEventAction::Show, AdEventType::Interstitial, "Max", "Max_Interstitial");
        return;
    }
    // When this returns false, AdMob_GF has already started its own reload if one was needed, so
    // only the mediation SDK is asked below.
    if (AdMob_GF::ShowAdMobSimpleInterstitial(false)) return;

    LoadInterstitial();
    SendNamedEvent(NetworkReachable() ? "No_Interstitial_Avaliable_Internet"
                                      : "No_Interstitial_Avaliable_No_Internet");
    // The failure is booked under "Admob" because that network was the last one tried.
    SendAdEvent(AdEventAction::FailedShow, AdEventType::Interstitial, "Admob", "Interstitial_Failed");
    SendDesignEvent("Max_Interstitial_Failed");
}

void AdsManager::LoadInterstitial() {
    if (engine::MediationAds* ads = Mediation()) ads->LoadAd(AdFormat::Interstitial, InterstitialAdUnitId);
}

void AdsManager::OnInterstitialLoadedEvent(const AdEvent&) {
    // A success ends the run of failures, so the next failure waits one second again.
    interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialFailedEvent(const AdEvent& event) {
    // Counts failures in a row; the third one, for example, waits 4 seconds.
    interstitialRetryAttempt += 1;
    engine::Log::Infof("AdsManager: interstitial load failed ({}), attempt {}", event.error.message,
                       interstitialRetryAttempt);
    ScheduleLoadRetry(AdFormat::Interstitial, interstitialRetryAttempt);
}

// [SECTION] Load retries

int AdsManager::RetryDelaySeconds(int attempt) {
    // 1, 2, 4 … seconds, never more than a minute.
    if (attempt < 1) attempt = 1;
    // Attempts 1 to 6 give 1, 2, 4, 8, 16 and 32 seconds, and from the seventh on it is 60.
    // Testing for more than 6 first also keeps a long run of failures from shifting past the width
    // of an int; the lower clamp rules out a negative shift.
    return attempt > 6 ? 60 : std::min(60, 1 << (attempt - 1));
}

void AdsManager::ScheduleLoadRetry(AdFormat format, int attempt) {
    // Interstitials have their own flag and the other case uses the rewarded one, so a waiting
    // retry of one format does not hold up the other. The flag stays set through the delay and the
    // offline wait.
    bool& pending = format == AdFormat::Interstitial ? interstitialRetryPending_ : rewardedRetryPending_;
    if (pending) return; // one retry per format at a time
    pending = true;
    // The sequence receives a Ref and not a bare pointer, because the manager may be destroyed
    // during the wait.
    StartDelaySequence(RetryLoad(engine::Ref<AdsManager>(this), format, RetryDelaySeconds(attempt)));
}

engine::DelaySequence AdsManager::RetryLoad(engine::Ref<AdsManager> self, AdFormat format, int seconds) {
    co_await engine::Delay(seconds * 1000);
    // Offline a load can only fail: wait for a network instead of asking again and again.
    while (!NetworkReachable()) {
        // Ends the polling once the manager is gone; otherwise the loop would run for as long as
        // the device stays offline.
        if (!self) co_return;
        co_await engine::Delay(1000);
    }
    // Checked again after the last wait, since the loop may not have run at all.
    AdsManager* m = self.Get();
    if (!m) co_return;
    if (format == AdFormat::Interstitial) {
        // Cleared before the load: if that load fails at once, ScheduleLoadRetry must find the
        // flag free, or the chain of retries would end here.
        m->interstitialRetryPending_ = false;
        m->LoadInterstitial();
    } else {
        m->rewardedRetryPending_ = false;
        m->LoadRewardedAd();
    }
}

void AdsManager::InterstitialFailedToDisplayEvent(const AdEvent&) {
    // An interstitial standing in for a rewarded ad that never showed earns nothing, and must
    // not hand its reward to the next ordinary interstitial.
    RewardedGiven = false;
    // The ad that could not be displayed is replaced like a dismissed one.
    LoadInterstitial();
}

void AdsManager::OnInterstitialDismissedEvent(const AdEvent&) {
    if (RewardedGiven) {
        RewardedGiven = false;
        Data_GF::RewardedAdWatched();
    }
    LoadInterstitial();
}

// [SECTION] Rewarded

void AdsManager::ShowRewardedAd() {
    // Runs as a delay sequence because the request slot has to stay closed for a moment after the
    // show.
    StartDelaySequence(ServeRewardedRequest());
}

engine::DelaySequence AdsManager::ServeRewardedRequest() {
    // While a full-screen ad is up the application has lost focus: a request then cannot come
    // from the player, and must not take the slot from the ad on screen.
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    const bool appPaused = rt && rt->IsPaused();
    // isShowAd is true while the slot is free, and false while a request is being served.
    if (!isShowAd || appPaused) {
        // Dropped: another request is being served. Its purpose goes back into the slot, so the
        // reward of the ad on screen reaches the feature that asked for it.
        Data_GF::RewardAdType = acceptedRewardType_;
        engine::Log::Debug(appPaused ? "AdsManager: rewarded request dropped, the application is paused"
                                     : "AdsManager: rewarded request dropped, another one is being served");
        co_return;
    }
    isShowAd = false;
    // The caller has put its purpose in RewardAdType before asking. Example: purpose A is accepted
    // here, then a request for B is dropped; the branch above writes A back, so the reward still
    // goes to A.
    acceptedRewardType_ = Data_GF::RewardAdType;

    engine::MediationAds* ads = Mediation();
    // The sources are tried in a fixed order: mediation rewarded, mediation interstitial,
    // secondary rewarded, secondary interstitial. The first one ready serves the request, and the
    // later ones are not touched.
    if (ads && ads->IsAdReady(AdFormat::Rewarded, RewardedAdUnitId)) {
        isInterstialAdPresent = true;
        ads->ShowAd(AdFormat::Rewarded, RewardedAdUnitId);
        SendNamedEvent("Max_Rewarded_Show");
        SendDesignEvent("Max_Rewarded_Show");
        SendAdEvent(AdEventAction::Show, AdEventType::RewardedVideo, "Max", "Max_Rewarded");
    } else if (ads && ads->IsAdReady(AdFormat::Interstitial, InterstitialAdUnitId)) {
        // The reward follows when this interstitial is dismissed.
        isInterstialAdPresent = true;
        // Set before the show call, so the dismissal handler finds it. A failed display clears it
        // again.
        RewardedGiven = true;
        ads->ShowAd(AdFormat::Interstitial, InterstitialAdUnitId);
        // Reported as a rewarded video although an interstitial is shown, because it answers a
        // rewarded request.
        SendAdEvent(AdEventAction::Show, AdEventType::RewardedVideo, "Max", "Max_Rewarded_Interstitial");
        SendNamedEvent("Rewarded_Max_Interstitial_Show");
        SendDesignEvent("Max_Interstitial_Rewarded_Show");
        // No rewarded ad was ready, so one is requested now for the next time.
        LoadRewardedAd();
    } else if (AdMob_GF::ShowRewardedAd() || AdMob_GF::ShowAdMobSimpleInterstitial(true)) {
        // The secondary network serves the request and hands out the reward itself.
    } else {
        // Both formats were missing, so both are asked for; either could serve the next request.
        LoadRewardedAd();
        LoadInterstitial();
        SendNamedEvent(NetworkReachable() ? "No_Rewarded_Avaliable_Internet"
                                          : "No_Rewarded_Avaliable_No_Internet");
        SendAdEvent(AdEventAction::FailedShow, AdEventType::RewardedVideo, "Admob", "Rewarded_Failed");
        SendDesignEvent("Max_Rewarded_Failed");
        engine::Runtime* rt = engine::Runtime::CurrentOrNull();
        if (engine::NativeToast* toast = rt ? rt->GetService<engine::NativeToast>() : nullptr)
            toast->Show(kNoAdToast, engine::ToastLength::Short);
    }

    // The slot reopens 250 ms after the show call and not when the ad closes. From then on the
    // pause test above is what turns requests away while an ad is on screen.
    co_await engine::Delay(250);
    isShowAd = true;
}

void AdsManager::LoadRewardedAd() {
    if (engine::MediationAds* ads = Mediation()) ads->LoadAd(AdFormat::Rewarded, RewardedAdUnitId);
}

void AdsManager::OnRewardedAdLoadedEvent(const AdEvent&) {
    rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedAdFailedEvent(const AdEvent& event) {
    // Rewarded loads have their own counter, so their delays do not grow with interstitial
    // failures.
    rewardedRetryAttempt += 1;
    engine::Log::Infof("AdsManager: rewarded load failed ({}), attempt {}", event.error.message, rewardedRetryAttempt);
    ScheduleLoadRetry(AdFormat::Rewarded, rewardedRetryAttempt);
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const AdEvent&) {
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdDismissedEvent(const AdEvent&) {
    // Only fetches the next ad. The reward has its own event, so the order in which the two arrive
    // does not matter.
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const AdEvent&) {
    Data_GF::RewardedAdWatched();
}

// [SECTION] Revenue

void AdsManager::OnAdRevenuePaidEvent(const AdEvent& event) {
    const engine::AdInfo& info = event.info;
    // Keeps the amount of the latest impression only; it is not a running total.
    revenue = info.revenue;
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    if (engine::AnalyticsService* analytics = rt ? rt->GetService<engine::AnalyticsService>() : nullptr) {
        // Interstitial, rewarded, banner and app-open impressions all arrive here, told apart by
        // ad_format and ad_unit_name. Platform and currency are fixed, as these events come from
        // the mediation SDK alone.
        const std::vector<engine::AnalyticsParameter> params = {
            {"ad_platform", std::string("AppLovin")},
            {"ad_source", info.networkName},
            {"ad_unit_name", info.adUnitId},
            {"ad_format", info.format},
            {"value", info.revenue},
            {"currency", std::string("USD")},
        };
        analytics->LogEvent("ad_impression", params);
    }
    // Outside the analytics test, so attribution gets the revenue even when no analytics service
    // exists.
    AdjustCustomEvent::SendMaxRevEvent(info.adUnitId, info);
}

// [SECTION] Banner

void AdsManager::ShowBanner() {
    // The wish is recorded even when the banner cannot be shown yet; SetUpBanner acts on it once
    // the banner is created.
    bannerWanted_ = true;
    engine::MediationAds* ads = Mediation();
    if (ads && bannerCreated_) ads->ShowBanner(BannerAdUnitId);
}

void AdsManager::HideBanner() {
    // Also withdraws an earlier wish: show, then hide, then SDK ready leaves the banner hidden.
    bannerWanted_ = false;
    engine::MediationAds* ads = Mediation();
    if (ads && bannerCreated_) ads->HideBanner(BannerAdUnitId);
}

// [SECTION] App-open

void AdsManager::ShowAdIfReady() {
    engine::MediationAds* ads = Mediation();
    if (ads && ads->IsAdReady(AdFormat::AppOpen, AppOpenAdUnitId)) {
        isInterstialAdPresent = true;
        ads->ShowAd(AdFormat::AppOpen, AppOpenAdUnitId);
        return;
    }
    // The secondary network's app-open ad is the fallback and needs both the switch and a living
    // manager.
    if (AdmobAdsON)
        if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance.Get()) appOpen->ShowAppOpenAd();
    // Reached whenever the mediation ad was not ready, whatever the fallback did, so that a later
    // return may find one loaded.
    LoadAppOpen();
}

bool AdsManager::AppOpenReady() {
    engine::MediationAds* ads = Mediation();
    if (ads && ads->IsAdReady(AdFormat::AppOpen, AppOpenAdUnitId)) return true;
    // A query with a side effect: the first miss only clears the flag, because SetUpAppOpen has
    // already asked for a load. Later misses ask for a new one.
    if (isFirstTimeCall)
        isFirstTimeCall = false;
    else
        LoadAppOpen();
    return false;
}

void AdsManager::LoadAppOpen() {
    if (engine::MediationAds* ads = Mediation()) ads->LoadAd(AdFormat::AppOpen, AppOpenAdUnitId);
}

void AdsManager::OnAppOpenDismissedEvent(const AdEvent&) {
    LoadAppOpen();
}

// [SECTION] Timer and debugging

void AdsManager::ResetandStartTimer() {
    // Restarts the interstitial interval without an ad, so the full threshold has to pass again. A
    // pending ignoreTimerFirstTime still lets one request through.
    startTime = static_cast<float>(engine::Time::GameTime());
}

void AdsManager::GetElapsedTime() {
    // The result goes into a field, so TimeDuration is only as fresh as the last call;
    // ShowInterstitial calls this right before comparing.
    TimeDuration = static_cast<float>(engine::Time::GameTime()) - startTime;
}

void AdsManager::ShowDebugger() {
    if (engine::MediationAds* ads = Mediation()) ads->ShowMediationDebugger();
}

// [SECTION] Notifications by name

const std::string& AdsManager::AdUnitOf(AdFormat format) const {
    switch (format) {
    case AdFormat::Interstitial:
        return InterstitialAdUnitId;
    case AdFormat::Rewarded:
        return RewardedAdUnitId;
    case AdFormat::Banner:
        return BannerAdUnitId;
    case AdFormat::AppOpen:
        return AppOpenAdUnitId;
    }
    // The switch covers the four formats used here. Another value gets the interstitial id, since
    // a reference has to be returned.
    return InterstitialAdUnitId;
}

// Builds the event a handler expects from this manager's own ad unit, for notifications raised by
// name. Error and revenue keep their defaults unless the caller fills them in.
AdEvent AdsManager::OwnEvent(AdFormat format, AdEventKind kind) const {
    AdEvent event;
    event.kind = kind;
    event.format = format;
    event.info.adUnitId = AdUnitOf(format);
    event.info.format = engine::AdFormatLabel(format);
    return event;
}

void AdsManager::NotifyRevenuePaid(double revenueUsd) {
    // Booked as a rewarded impression, since the simple argument names no format. It takes the
    // same path as a real one and so reaches both analytics and attribution.
    AdEvent event = OwnEvent(AdFormat::Rewarded, AdEventKind::RevenuePaid);
    event.info.revenue = revenueUsd;
    OnAdRevenuePaidEvent(event);
}

MS_REGISTER(AdsManager) {
    using M = AdsManager;
    using K = AdEventKind;
    using F = AdFormat;
    // The handlers take an AdEvent, which a call by name cannot supply, so they are registered
    // through Notify with a fixed format and kind. OnAdRevenuePaidEvent is bound to
    // NotifyRevenuePaid instead, because it needs an amount.
    r.MS_FIELD(MaxSdkKey)
        .MS_FIELD(InterstitialAdUnitId)
        .MS_FIELD(RewardedAdUnitId)
        .MS_FIELD(BannerAdUnitId)
        .MS_FIELD(MRecAdUnitId)
        .MS_FIELD(AppOpenAdUnitId)
        .MS_STATE(interstitialRetryAttempt)
        .MS_STATE(rewardedRetryAttempt)
        .MS_STATIC(Instance)
        .MS_FIELD(AdShowTimerThreshold)
        .MS_FIELD(TimeDuration)
        .MS_FIELD(startTime)
        .MS_FIELD(ignoreTimerFirstTime)
        .MS_STATIC(AdmobAdsON)
        .MS_FIELD(ReviewManager)
        .MS_STATE(RewardedGiven)
        .MS_FIELD(isShowAd)
        .MS_STATE(revenue)
        .MS_FIELD(isFirstTimeCall)
        .MS_STATIC(isInterstialAdPresent)
        .MS_METHOD(ShowInterstitial)
        .MS_METHOD(ShowRewardedAd)
        .MS_METHOD(ShowBanner)
        .MS_METHOD(HideBanner)
        .MS_METHOD(ShowAdIfReady)
        .MS_METHOD(AppOpenReady)
        .MS_METHOD(ResetandStartTimer)
        .MS_METHOD(GetElapsedTime)
        .MS_METHOD(ShowDebugger)
        .MS_METHOD(LoadInterstitial)
        .MS_METHOD(LoadRewardedAd)
        .MS_METHOD(LoadAppOpen)
        .Method("OnInterstitialLoadedEvent",
                &M::Notify<&M::OnInterstitialLoadedEvent, F::Interstitial, K::Loaded>)
        .Method("OnInterstitialFailedEvent",
                &M::Notify<&M::OnInterstitialFailedEvent, F::Interstitial, K::LoadFailed>)
        .Method("InterstitialFailedToDisplayEvent",
                &M::Notify<&M::InterstitialFailedToDisplayEvent, F::Interstitial, K::DisplayFailed>)
        .Method("OnInterstitialDismissedEvent",
                &M::Notify<&M::OnInterstitialDismissedEvent, F::Interstitial, K::Hidden>)
        .Method("OnRewardedAdLoadedEvent", &M::Notify<&M::OnRewardedAdLoadedEvent, F::Rewarded, K::Loaded>)
        .Method("OnRewardedAdFailedEvent",
                &M::Notify<&M::OnRewardedAdFailedEvent, F::Rewarded, K::LoadFailed>)
        .Method("OnRewardedAdFailedToDisplayEvent",
                &M::Notify<&M::OnRewardedAdFailedToDisplayEvent, F::Rewarded, K::DisplayFailed>)
        .Method("OnRewardedAdDismissedEvent",
                &M::Notify<&M::OnRewardedAdDismissedEvent, F::Rewarded, K::Hidden>)
        .Method("OnRewardedAdReceivedRewardEvent",
                &M::Notify<&M::OnRewardedAdReceivedRewardEvent, F::Rewarded, K::Rewarded>)
        .Method("OnAdRevenuePaidEvent", &M::NotifyRevenuePaid)
        .Method("OnAppOpenDismissedEvent", &M::Notify<&M::OnAppOpenDismissedEvent, F::AppOpen, K::Hidden>);
}

MS_STATIC_RESET(AdsManager, [] {
    AdsManager::Instance = {};
    AdsManager::AdmobAdsON = true;
    // Starts as true, so the first return to the app only clears the flag and shows no app-open
    // ad.
    AdsManager::isInterstialAdPresent = true;
});

} // namespace game
