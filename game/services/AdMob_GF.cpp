/*
 * Fetches and shows the secondary network's ads through two static slots, one per ad kind. Start
 * copies the scene's ids and requests both; each request fills a slot with a new ad object, and
 * the SDK's callbacks come back through ForAd, which compares handles before calling a Handle
 * method. AdsManager asks for a show, which first passes a readiness check that may itself start a
 * load. Rewards do not go straight to the game: a handler raises giveReward and Update pays it out
 * through Data_GF.
 */
#include "game/services/AdMob_GF.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadPost.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "game/services/AdsManager.h"
#include "game/services/Data_GF.h"

#include <limits>

namespace game {

using namespace ads_support;
using engine::AdEventAction;
using engine::AdEventType;
using engine::AdFormat;
using engine::SecondaryAdHandle;

namespace {

// Null when there is no runtime or the runtime has no such service. Callers treat that as having
// no ad to offer.
engine::SecondaryAdNetwork* Network() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->GetService<engine::SecondaryAdNetwork>() : nullptr;
}

/// Wraps `work` for the SDK's thread: it runs on the main thread, and only while `handle` is
/// still the current ad object of `slot` (a replaced ad reports nothing).
std::function<void()> ForAd(const engine::MainThreadHop& hop, const SecondaryAdObject* slot, SecondaryAdHandle handle,
                            std::function<void()> work) {
    // The handle is captured by value and compared inside the hop, so the slot is read on the main
    // thread at the moment the work would run. Example: ad 7 is replaced by ad 8 while a callback
    // of 7 is under way; 8 == 7 fails and the callback does nothing. The slot pointer stays valid
    // because the callers pass static members.
    return [hop, slot, handle, work = std::move(work)] {
        hop.Run([slot, handle, work] {
            if (slot->handle == handle) work();
        });
    };
}

std::function<void(const engine::AdError&)> ForAdWithError(const engine::MainThreadHop& hop,
                                                           const SecondaryAdObject* slot,
                                                           SecondaryAdHandle handle,
                                                           std::function<void(const std::string&)> work) {
    // Same guard as ForAd. The message is copied out of the error before the hop, because the
    // error is only a reference and the work may run after the SDK's call has returned.
    return [hop, slot, handle, work = std::move(work)](const engine::AdError& error) {
        hop.Run([slot, handle, work, message = error.message] {
            if (slot->handle == handle) work(message);
        });
    };
}

} // namespace

// [SECTION] Lifecycle

void AdMob_GF::Awake() {
    if (engine::SecondaryAdNetwork* net = Network()) {
        net->SetPauseAppOnBackground(true);
        net->Initialize({});
    }
}

void AdMob_GF::Start() {
    // With the flag off the static ids stay empty, so a later request stops before it creates an
    // ad object.
    if (!AdsManager::AdmobAdsON) return;
    // The static methods have no instance to read the scene ids from, so the copies must be in
    // place before the two requests below.
    interstitialStaticID = interstitialID;
    rewardedStaticID = rewardedID;
    RequestInterstitial();
    LoadRewardedAd();
}

void AdMob_GF::Update() {
    // The flag is cleared before the dispatch, so a reward reported while the dispatch runs is
    // kept for the next frame.
    if (!giveReward) return;
    giveReward = false;
    Data_GF::RewardedAdWatched();
    SendNamedEvent("Rewarded_VideoInterstitial_Done");
    isRewarded = false;
}

// [SECTION] Ad objects

void AdMob_GF::RequestInterstitial() {
    engine::SecondaryAdNetwork* net = Network();
    if (!net) return;
    // The old ad object is destroyed before its handle is forgotten. Emptying the slot at once
    // also means that an early return below leaves no stale handle behind, and the readiness check
    // sees a slot to fill.
    if (interstitial.IsSet()) net->DestroyAd(interstitial.handle);
    interstitial = {};
    // The mark belongs to the old object; left set, the next readiness check would throw away the
    // new ad while it is still loading.
    interstitialLoadFailed = false;
    // No ad unit: the component has not started (or the network is switched off).
    if (interstitialStaticID.empty()) return;

    const SecondaryAdHandle handle = net->CreateAd(AdFormat::Interstitial, interstitialStaticID);
    // A zero handle means no object was created. The slot stays empty, so the next readiness check
    // tries again.
    if (!handle) return;
    // The slot must hold the handle before a callback can arrive, since ForAd drops reports whose
    // handle is not in the slot.
    interstitial.handle = handle;
    const engine::MainThreadHop hop(engine::OnMainThread::RunNow);
    engine::SecondaryAdCallbacks callbacks;
    callbacks.onLoaded = ForAd(hop, &interstitial, handle, [] { HandleInterstitialLoaded(); });
    // The mark is set here and not in the handler, so it is covered by the handle check: a late
    // failure of a replaced ad cannot mark the new one.
    callbacks.onFailedToLoad = ForAdWithError(hop, &interstitial, handle, [](const std::string& message) {
        interstitialLoadFailed = true;
        HandleInterstitialFailedToLoad(message);
    });
    callbacks.onOpening = ForAd(hop, &interstitial, handle, [] { HandleInterstitialOpened(); });
    callbacks.onClosed = ForAd(hop, &interstitial, handle, [] { HandleInterstitialClosed(); });
    net->SetCallbacks(handle, std::move(callbacks));
    (void)CreateAdRequest();
    // Loading comes last, once the callbacks are attached, so that neither outcome can be missed.
    net->LoadAd(handle);
}

// Follows the same order as RequestInterstitial: destroy, empty the slot, create, store the
// handle, attach callbacks, load. It works on its own slot and failure mark, so a failed rewarded
// load does not disturb the interstitial.
void AdMob_GF::LoadRewardedAd() {
    engine::SecondaryAdNetwork* net = Network();
    if (!net) return;
    if (rewardedAd.IsSet()) net->DestroyAd(rewardedAd.handle);
    rewardedAd = {};
    rewardedLoadFailed = false;
    if (rewardedStaticID.empty()) return;

    const SecondaryAdHandle handle = net->CreateAd(AdFormat::Rewarded, rewardedStaticID);
    if (!handle) return;
    rewardedAd.handle = handle;
    const engine::MainThreadHop hop(engine::OnMainThread::RunNow);
    engine::SecondaryAdCallbacks callbacks;
    callbacks.onLoaded = ForAd(hop, &rewardedAd, handle, [] { HandleRewardedAdLoaded(); });
    callbacks.onFailedToLoad = ForAdWithError(hop, &rewardedAd, handle, [](const std::string& message) {
        rewardedLoadFailed = true;
        HandleRewardedAdFailedToLoad(message);
    });
    callbacks.onOpening = ForAd(hop, &rewardedAd, handle, [] { HandleRewardedAdOpening(); });
    callbacks.onFailedToShow = ForAdWithError(
        hop, &rewardedAd, handle, [](const std::string& message) { HandleRewardedAdFailedToShow(message); });
    // The reward's content is ignored; the report alone counts, so the guarded call is wrapped in
    // a lambda that drops the argument. It counts only while this ad holds the slot, which ends
    // when the close handler loads the next one.
    const std::function<void()> earned = ForAd(hop, &rewardedAd, handle, [] { HandleUserEarnedReward(); });
    callbacks.onEarnedReward = [earned](const engine::AdReward&) { earned(); };
    callbacks.onClosed = ForAd(hop, &rewardedAd, handle, [] { HandleRewardedAdClosed(); });
    net->SetCallbacks(handle, std::move(callbacks));
    (void)CreateAdRequest();
    net->LoadAd(handle);
}

bool AdMob_GF::IsInterstitialReady() {
    engine::SecondaryAdNetwork* net = Network();
    if (!net) return false;
    if (interstitial.IsSet() && net->IsLoaded(interstitial.handle)) return true;
    // There is no retry timer in this class: a failed load is repeated when somebody next asks for
    // an ad. The answer is still false then, as the new load has only begun.
    if (!interstitial.IsSet() || interstitialLoadFailed) RequestInterstitial();
    return false;
}

bool AdMob_GF::IsRewardedAvailable() {
    engine::SecondaryAdNetwork* net = Network();
    if (!net) return false;
    if (rewardedAd.IsSet() && net->IsLoaded(rewardedAd.handle)) return true;
    if (!rewardedAd.IsSet() || rewardedLoadFailed) LoadRewardedAd();
    return false;
}

// [SECTION] Showing

bool AdMob_GF::ShowAdMobSimpleInterstitial(bool rewarded) {
    // The switch is tested first, so a network that is off does not start a load through the
    // readiness check.
    if (!AdsManager::AdmobAdsON || !IsInterstitialReady()) return false;
    // Tells AdsManager::OnApplicationPause that the next return to the app comes from an ad, so it
    // shows no app-open ad on top.
    AdsManager::isInterstialAdPresent = true;
    isRewarded = rewarded;
    if (isRewarded) {
        SendNamedEvent("Simple_Admob_inter_rewarded");
        SendDesignEvent("Simple_Admob_inter_rewarded");
        SendAdEvent(AdEventAction::Show, AdEventType::RewardedVideo, "Admob", "Simple_Admob_inter_rewarded");
    } else {
        SendNamedEvent("Simple_Admob_inter");
        SendDesignEvent("Simple_Admob_inter");
        SendAdEvent(AdEventAction::Show, AdEventType::Interstitial, "Admob", "Simple_Interstitial");
    }
    // The network needs no null test here: the readiness check returned true only after finding
    // the network and a loaded ad.
    Network()->ShowAd(interstitial.handle);
    return true;
}

bool AdMob_GF::ShowRewardedAd() {
    if (!AdsManager::AdmobAdsON) return false;
    // A rewarded ad still loading is left to finish.
    if (!IsRewardedAvailable()) return false;
    // isRewarded is left alone, since this ad's reward comes from its own earned-reward callback
    // and not from its closing.
    AdsManager::isInterstialAdPresent = true;
    Network()->ShowAd(rewardedAd.handle);
    SendNamedEvent("Rewarded_Admob_Show");
    SendDesignEvent("Rewarded_Admob_Show");
    return true;
}

// [SECTION] Callbacks

void AdMob_GF::HandleInterstitialLoaded() {
    engine::Log::Info("HandleInterstitialLoaded event received.");
}

void AdMob_GF::HandleInterstitialFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdMob_GF::HandleInterstitialOpened() {
    engine::Log::Info("HandleInterstitialOpened event received");
}

void AdMob_GF::HandleInterstitialClosing() {
    engine::Log::Info("HandleInterstitialClosing event received");
}

void AdMob_GF::HandleInterstitialClosed() {
    // An interstitial that stood in for a rewarded ad earns the reward when it closes. A reward
    // still waiting for Update is kept.
    if (isRewarded) giveReward = true;
    // A shown ad object is not used again: the request destroys it and loads its successor.
    // isRewarded stays set until Update has paid.
    RequestInterstitial();
    engine::Log::Info("HandleInterstitialClosed event received");
}

void AdMob_GF::HandleInterstitialLeftApplication() {
    engine::Log::Info("HandleInterstitialLeftApplication event received");
}

void AdMob_GF::HandleRewardedAdLoaded() {}

// The failure has already been recorded by the callback set in LoadRewardedAd, so nothing is left
// to do.
void AdMob_GF::HandleRewardedAdFailedToLoad(const std::string&) {}

void AdMob_GF::HandleRewardedAdOpening() {}

void AdMob_GF::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
}

// Closing pays nothing by itself; a player who leaves before the reward is reported gets none.
void AdMob_GF::HandleRewardedAdClosed() {
    engine::Log::Info("HandleRewardedAdClosed event received");
    LoadRewardedAd();
}

void AdMob_GF::HandleUserEarnedReward() {
    giveReward = true;
    SendAdEvent(AdEventAction::RewardReceived, AdEventType::RewardedVideo, "Admob", "Rewarded");
}

MS_REGISTER(AdMob_GF) {
    r.MS_FIELD(interstitialID)
        .MS_FIELD(rewardedID)
        .MS_STATIC(interstitial)
        .MS_STATIC(rewardedAd)
        .MS_STATIC(interstitialStaticID)
        .MS_STATIC(rewardedStaticID)
        .MS_STATIC(isRewarded)
        .MS_STATIC(giveReward)
        .MS_STATIC(interstitialLoadFailed)
        .MS_STATIC(rewardedLoadFailed)
        .MS_STATIC_METHOD(RequestInterstitial)
        .MS_STATIC_METHOD(LoadRewardedAd)
        .MS_STATIC_METHOD(IsInterstitialReady)
        .MS_STATIC_METHOD(IsRewardedAvailable)
        .MS_STATIC_METHOD(ShowAdMobSimpleInterstitial)
        .MS_STATIC_METHOD(ShowRewardedAd)
        .MS_STATIC_METHOD(HandleInterstitialLoaded)
        .MS_STATIC_METHOD(HandleInterstitialFailedToLoad)
        .MS_STATIC_METHOD(HandleInterstitialOpened)
        .MS_STATIC_METHOD(HandleInterstitialClosing)
        .MS_STATIC_METHOD(HandleInterstitialClosed)
        .MS_STATIC_METHOD(HandleInterstitialLeftApplication)
        .MS_STATIC_METHOD(HandleRewardedAdLoaded)
        .MS_STATIC_METHOD(HandleRewardedAdFailedToLoad)
        .MS_STATIC_METHOD(HandleRewardedAdOpening)
        .MS_STATIC_METHOD(HandleRewardedAdFailedToShow)
        .MS_STATIC_METHOD(HandleRewardedAdClosed)
        .MS_STATIC_METHOD(HandleUserEarnedReward);
}

// Puts the statics back to their initial values, since they outlive the component. Emptying the
// slots also silences callbacks still under way, because a created ad's handle is not 0.
MS_STATIC_RESET(AdMob_GF, [] {
    AdMob_GF::interstitial = {};
    AdMob_GF::rewardedAd = {};
    AdMob_GF::interstitialStaticID.clear();
    AdMob_GF::rewardedStaticID.clear();
    AdMob_GF::isRewarded = false;
    AdMob_GF::giveReward = false;
    AdMob_GF::interstitialLoadFailed = false;
    AdMob_GF::rewardedLoadFailed = false;
});

} // namespace game

namespace engine {

bool Codec<game::SecondaryAdObject>::Read(const json& value, game::SecondaryAdObject& out, LoadContext& ctx,
                                          const JsonPath& at) {
    if (value.is_null()) {
        out = {};
        return true;
    }
    int64_t handle = 0;
    // The lower bound admits 0, which reads as an empty slot just as null does. On failure `out`
    // keeps its former value.
    if (!detail::ReadInt64(value, 0, std::numeric_limits<int64_t>::max(), handle, ctx, at)) return false;
    out.handle = static_cast<SecondaryAdHandle>(handle);
    return true;
}

json Codec<game::SecondaryAdObject>::Write(const game::SecondaryAdObject& v) {
    // An empty slot is written as null, which Read turns back into an empty slot.
    if (!v.IsSet()) return nullptr;
    return static_cast<int64_t>(v.handle);
}

} // namespace engine
