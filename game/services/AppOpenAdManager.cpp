/*
 * Runs the life cycle of a single app-open ad handle on the main thread: request, store, show,
 * destroy, request again. LoadAd sends the request and its completion reaches OnLoaded, which
 * either stores the handle and hooks up its callbacks or schedules a retry that ends in LoadAd
 * again. ShowAppOpenAd puts the stored ad on screen, and the dismissal callback destroys it and
 * loads the next. Loading is guarded by loading_, adOnScreen_ and the expiry time, showing by
 * isShowingAd and toggle, so a change to one flag has to be checked against both paths.
 */
#include "game/services/AppOpenAdManager.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadPost.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "game/services/AdjustCustomEvent.h"
#include "game/services/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace game {

using namespace ads_support;
using engine::SecondaryAdHandle;

namespace {

// Null when there is no current runtime or the service is not registered, so callers test the
// result on each use.
engine::SecondaryAdNetwork* Network() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->GetService<engine::SecondaryAdNetwork>() : nullptr;
}

/// SDK callbacks reach the manager on the main thread, and only while it lives.
using Post = engine::MainThreadPost<AppOpenAdManager>;

} // namespace

// [SECTION] Lifecycle

void AppOpenAdManager::Awake() {
    if (!Instance.Get()) Instance = this;
    if (engine::SecondaryAdNetwork* net = Network()) net->Initialize({});
}

void AppOpenAdManager::Start() {
    // Must come before LoadAd, which reads CURRENT_AD_UNIT_ID for the request; a value stored
    // there earlier is overwritten here.
    CURRENT_AD_UNIT_ID = isTesting ? Test_AD_ID : AD_UNIT_ID;
    LoadAd();
}

// Releases only an ad that has already been stored. A load still in flight is covered by the
// fallback passed to Post in LoadAd, which gives the late handle back.
void AppOpenAdManager::OnDestroy() {
    if (ad.IsSet())
        if (engine::SecondaryAdNetwork* net = Network()) net->DestroyAd(ad.handle);
    ad = {};
}

// [SECTION] Loading

void AppOpenAdManager::LoadAd() {
    engine::SecondaryAdNetwork* net = Network();
    if (!net) return;
    // One load at a time; an ad on screen or still fresh is kept.
    if (loading_) return;
    if (ad.IsSet()) {
        if (adOnScreen_ || IsAdAvailable()) return;
        // Only an expired ad that is not on screen gets here; its handle is released before a new
        // one can overwrite it.
        DestroyAd(ad.handle);
    }
    loading_ = true;
    const unsigned generation = ++loadGeneration_;
    const Post post(*this, engine::OnMainThread::RunNow);
    try {
        net->LoadAppOpenAd(CURRENT_AD_UNIT_ID, engine::ScreenOrientation::Portrait,
                           [post, generation](SecondaryAdHandle handle, const engine::AdError& error) {
                               post.Post([=](AppOpenAdManager& m) { m.OnLoaded(handle, error, generation); },
                                         [handle] {
                                             // Nobody will show it: give it back.
                                             if (engine::SecondaryAdNetwork* n = Network(); n && handle)
                                                 n->DestroyAd(handle);
                                         });
                           });
    } catch (const std::exception& e) {
        // Both handlers clear loading_, because otherwise later calls of LoadAd would return at
        // the guard above and no ad would load again.
        loading_ = false;
        engine::Log::Warning(std::string("AppOpenAdManager: app-open request failed: ") + e.what());
    } catch (...) {
        loading_ = false;
        engine::Log::Warning("AppOpenAdManager: app-open request failed");
    }
}

void AppOpenAdManager::OnLoaded(SecondaryAdHandle handle, const engine::AdError& error, unsigned generation) {
    engine::SecondaryAdNetwork* net = Network();
    // A completion from an older request must not touch the current state. If load 4 has started
    // and the answer to load 3 arrives, its handle is destroyed and loading_ stays set for load 4.
    if (generation != loadGeneration_) {
        if (handle && net) net->DestroyAd(handle);
        return;
    }
    loading_ = false;
    if (error.IsError() || !handle) {
        engine::Log::Info("Failed to load the ad. (reason: " + error.message + ")");
        ScheduleRetry();
        return;
    }
    retryDelay_ = 1.0;
    ad.handle = handle;
    loadTime = engine::Time::UtcNowSeconds();
    // Expiry is written and compared in local time, while loadTime is UTC, so the two must not be
    // mixed. An ad loaded at local second 1000 expires at 15400 and is already unavailable at
    // exactly 15400.
    _expireTime = engine::Time::LocalNowSeconds() + kExpireSeconds;
    // Needs ad.handle to be set already, since the callbacks compare it with their own handle and
    // drop the event on a mismatch.
    SubscribeCallbacks(handle);
    engine::Log::Info("App open ad loaded with response : " +
                      (net ? net->ResponseInfo(handle) : std::string()));
}

void AppOpenAdManager::ScheduleRetry() {
    if (retryPending_) return;
    retryPending_ = true;
    // The wait is taken before the delay is doubled: the first failure waits 1000 ms and leaves
    // 2.0 for the next. After a 32 s wait, doubling gives 64, which is capped at 60.
    const int milliseconds = static_cast<int>(std::lround(retryDelay_ * 1000.0));
    retryDelay_ = std::min(retryDelay_ * 2.0, kMaxRetrySeconds);
    StartDelaySequence(RetryAfter(milliseconds));
}

engine::DelaySequence AppOpenAdManager::RetryAfter(int milliseconds) {
    co_await engine::Delay(milliseconds);
    // Cleared before LoadAd so that a load failing before it returns can schedule the next retry;
    // with the flag still set, ScheduleRetry would do nothing.
    retryPending_ = false;
    LoadAd();
}

bool AppOpenAdManager::IsAdAvailable() const {
    return ad.IsSet() && engine::Time::LocalNowSeconds() < _expireTime;
}

// [SECTION] Showing

void AppOpenAdManager::ShowAppOpenAd() {
    if (isShowingAd) {
        engine::Log::Info("AppOpenAd ISShowingAd");
        return;
    }
    // Tested before toggle, so a call during the one-second pause can still start a load when no
    // usable ad is held.
    if (!IsAdAvailable()) {
        engine::Log::Info("AppOpenAd ad == null");
        LoadAd();
        return;
    }
    // The ad's callbacks were set when it loaded: setting them again here would report the same
    // impression more than once.
    if (!toggle) return;

    engine::SecondaryAdNetwork* net = Network();
    if (!net) return;
    AdsManager::isInterstialAdPresent = true;
    // Set before ShowAd because a failure callback may run inside that call and clears the flag;
    // setting it afterwards would leave it stuck and make LoadAd keep a dead ad.
    adOnScreen_ = true;
    net->ShowAd(ad.handle);
    SendNamedEvent("Admob_AppOpen_Show");
    SendAdEvent(engine::AdEventAction::Show, engine::AdEventType::Interstitial, "Admob", "Admob_AppOpen");
    SendDesignEvent("Admob_AppOpen_Show");

    toggle = false;
    CallAfter("AppOpenToggle", 1.0f, [this] { AppOpenToggle(); });
}

void AppOpenAdManager::OffShowingAds() {
    isShowingAd = false;
}

void AppOpenAdManager::AppOpenToggle() {
    toggle = true;
}

// [SECTION] Callbacks

void AppOpenAdManager::SubscribeCallbacks(SecondaryAdHandle handle) {
    engine::SecondaryAdNetwork* net = Network();
    if (!net) return;
    const Post post(*this, engine::OnMainThread::RunNow);
    // Each callback runs on the main thread, and only for the ad it belongs to.
    auto forAd = [post, handle](void (AppOpenAdManager::*fn)()) {
        return [post, handle, fn] {
            post.Post([handle, fn](AppOpenAdManager& m) {
                if (m.ad.handle == handle) (m.*fn)();
            });
        };
    };
    engine::SecondaryAdCallbacks callbacks;
    callbacks.onOpening = forAd(&AppOpenAdManager::OnAdPresented);
    callbacks.onClosed = forAd(&AppOpenAdManager::OnAdDismissed);
    callbacks.onImpression = forAd(&AppOpenAdManager::OnAdImpression);
    callbacks.onFailedToShow = [post, handle](const engine::AdError& error) {
        post.Post([handle, message = error.message](AppOpenAdManager& m) {
            if (m.ad.handle == handle) m.OnAdFailedToPresent(message);
        });
    };
    // Revenue is real even if the manager has gone since.
    callbacks.onPaid = [post](const engine::AdValue& value) {
        // Unlike the other callbacks, this one does not compare handles, so revenue is still
        // reported after the ad has been destroyed or replaced.
        post.Post([value](AppOpenAdManager& m) { m.OnAdPaid(value); },
                  [value] { AdjustCustomEvent::SendAdmobRevEvent(nullptr, value); });
    };
    net->SetCallbacks(handle, std::move(callbacks));
}

void AppOpenAdManager::DestroyAd(SecondaryAdHandle handle) {
    if (!handle) return;
    if (engine::SecondaryAdNetwork* net = Network()) net->DestroyAd(handle);
    // Forgets the ad only if it is the current one, so destroying another handle leaves the stored
    // ad usable.
    if (ad.handle == handle) ad = {};
}

void AppOpenAdManager::OnAdPresented() {
    isShowingAd = true;
    engine::Log::Info("AppOpenAd presented.");
}

void AppOpenAdManager::OnAdDismissed() {
    engine::Log::Info("AppOpenAd dismissed.");
    // isShowingAd stays true for another half second and holds back new shows, while adOnScreen_
    // drops at once below so that LoadAd can fetch the next ad in the meantime.
    CallAfter("OffShowingAds", 0.5f, [this] { OffShowingAds(); });
    isrecthide = false;
    isbannerhide = false;
    adOnScreen_ = false;
    DestroyAd(ad.handle);
    LoadAd();
}

// Clears isShowingAd without the delay used on dismissal and starts no load; the next
// ShowAppOpenAd finds no ad and calls LoadAd.
void AppOpenAdManager::OnAdFailedToPresent(const std::string& message) {
    isShowingAd = false;
    engine::Log::Info("AppOpenAd OnAdFailedToPresentFullScreenContent.");
    if (!message.empty()) engine::Log::Debug("AppOpenAd: " + message);
    adOnScreen_ = false;
    DestroyAd(ad.handle);
}

void AppOpenAdManager::OnAdImpression() {
    engine::Log::Info("AppOpenAd recorded an impression.");
    LoadAd();
}

void AppOpenAdManager::OnAdPaid(const engine::AdValue& value) {
    AdjustCustomEvent::SendAdmobRevEvent(this, value);
}

MS_REGISTER(AppOpenAdManager) {
    r.MS_STATIC(Instance)
        .MS_FIELD(isTesting)
        .MS_FIELD(Test_AD_ID)
        .MS_FIELD(AD_UNIT_ID)
        .MS_FIELD(CURRENT_AD_UNIT_ID)
        .MS_FIELD(ad)
        .MS_FIELD(loadTime)
        .MS_FIELD(_expireTime)
        .MS_STATIC(isShowingAd)
        .MS_FIELD(toggle)
        .MS_FIELD(isrecthide)
        .MS_FIELD(isbannerhide)
        .MS_METHOD(LoadAd)
        .MS_METHOD(IsAdAvailable)
        .MS_METHOD(ShowAppOpenAd)
        .MS_METHOD(OffShowingAds)
        .MS_METHOD(AppOpenToggle);
}

// Both values are static and outlive a component. A leftover isShowingAd would make ShowAppOpenAd
// refuse, and a live leftover Instance would keep Awake from registering a new one.
MS_STATIC_RESET(AppOpenAdManager, [] {
    AppOpenAdManager::Instance = {};
    AppOpenAdManager::isShowingAd = false;
});

} // namespace game
