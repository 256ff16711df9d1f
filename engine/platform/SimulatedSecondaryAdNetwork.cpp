/*
 * Turns the notices of an ad simulator into the per-ad callbacks of the secondary network
 * interface. Creating an ad takes a simulator slot and files an entry in ads_ under the same
 * number; loads and shows go straight to the simulator, and their results come back through
 * OnNotice, which finds the entry by slot. App-open ads take the same road, with a one-shot
 * completion handed over at load time. mutex_ guards ads_, and listeners run after it is released,
 * so they may call back into this class.
 */
#include "engine/platform/SimulatedSecondaryAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/platform/MaskSecret.h"

#include <cmath>

namespace engine {

AdSimulatorConfig SimulatedSecondaryAdNetwork::DefaultConfig() {
    AdSimulatorConfig config;
    config.delivery = CallbackDelivery::WorkerThread;
    config.networkName = "SimulatedSecondaryNetwork";
    config.seed = 2;
    return config;
}

// networkName_ is declared before simulator_ and so is copied out before config is moved away. The
// simulator comes last, when the map and mutex that OnNotice uses already exist.
SimulatedSecondaryAdNetwork::SimulatedSecondaryAdNetwork(Runtime& runtime, AdSimulatorConfig config)
    : networkName_(config.networkName),
      simulator_(runtime, std::move(config), "secondary ads", [this](const AdNotice& n) { OnNotice(n); }) {}

// Scheduled tasks and notices hold a bare this pointer, so delivery has to stop while the members
// they touch are still alive.
SimulatedSecondaryAdNetwork::~SimulatedSecondaryAdNetwork() {
    simulator_.Dispatcher().Stop();
}

void SimulatedSecondaryAdNetwork::Initialize(std::function<void()> onInitialized) {
    simulator_.Dispatcher().Schedule(simulator_.Config().initDelaySeconds,
                                     [this, done = std::move(onInitialized)] {
                                         // Set before done runs, so that a listener asking
                                         // IsInitialized() already gets true. The flag is atomic
                                         // because this may run on the worker thread.
                                         initialized_.store(true);
                                         Log::Info("secondary ads: initialised");
                                         if (done) done();
                                     });
}

SecondaryAdHandle SimulatedSecondaryAdNetwork::CreateAd(AdFormat format, const std::string& adUnitId) {
    if (format != AdFormat::Interstitial && format != AdFormat::Rewarded) {
        Log::Warningf("secondary ads: {} ads are not objects of their own", AdFormatLabel(format));
        return 0;
    }
    // The lock spans both steps, so nobody sees a slot without its entry. CreateSlot must not
    // deliver a notice on this thread, because OnNotice takes the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    const SecondaryAdHandle handle = simulator_.CreateSlot(format, adUnitId);
    ads_.emplace(handle, Ad{});
    return handle;
}

void SimulatedSecondaryAdNetwork::SetCallbacks(SecondaryAdHandle ad, SecondaryAdCallbacks callbacks) {
    std::lock_guard lock(mutex_);
    auto it = ads_.find(ad);
    // Callbacks for an unknown or destroyed handle are dropped silently; for a live one they
    // replace the whole previous set.
    if (it != ads_.end()) it->second.callbacks = std::move(callbacks);
}

void SimulatedSecondaryAdNetwork::LoadAd(SecondaryAdHandle ad) {
    simulator_.Load(ad);
}

void SimulatedSecondaryAdNetwork::ShowAd(SecondaryAdHandle ad) {
    simulator_.Show(ad, {});
}

void SimulatedSecondaryAdNetwork::DestroyAd(SecondaryAdHandle ad) {
    std::lock_guard lock(mutex_);
    // With the entry gone, a notice still on its way for this slot finds nothing in OnNotice and
    // is dropped.
    ads_.erase(ad);
    simulator_.DestroySlot(ad);
}

void SimulatedSecondaryAdNetwork::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation,
                                                AppOpenLoaded done) {
    SecondaryAdHandle handle = 0;
    {
        std::lock_guard lock(mutex_);
        handle = simulator_.CreateSlot(AdFormat::AppOpen, adUnitId);
        // The completion is stored before Load starts, so even an immediate result finds it. Load
        // itself runs outside the lock for OnNotice's sake.
        ads_[handle].appOpenLoaded = std::move(done);
    }
    simulator_.Load(handle);
}

std::string SimulatedSecondaryAdNetwork::ResponseInfo(SecondaryAdHandle ad) const {
    return fmt::format("{{network: {}, ad: {}}}", networkName_, ad);
}

void SimulatedSecondaryAdNetwork::SetInterstitialFill(bool fill) {
    simulator_.SetFillProbability(AdFormat::Interstitial, fill ? 1.0 : 0.0);
}

void SimulatedSecondaryAdNetwork::SetAppOpenFill(bool fill) {
    simulator_.SetFillProbability(AdFormat::AppOpen, fill ? 1.0 : 0.0);
}

size_t SimulatedSecondaryAdNetwork::LiveAdCount() const {
    std::lock_guard lock(mutex_);
    return ads_.size();
}

void SimulatedSecondaryAdNetwork::OnNotice(const AdNotice& notice) {
    SecondaryAdCallbacks cb;
    AppOpenLoaded loaded;
    {
        std::lock_guard lock(mutex_);
        auto it = ads_.find(notice.slot);
        if (it == ads_.end()) return;
        // A copy, so that a listener may destroy its own ad or replace its callbacks while it
        // runs.
        cb = it->second.callbacks;
        const bool loadDone = notice.kind == AdEventKind::Loaded || notice.kind == AdEventKind::LoadFailed;
        if (loadDone && it->second.appOpenLoaded) {
            loaded = std::move(it->second.appOpenLoaded);
            // Cleared explicitly because a move need not leave its source empty. The completion
            // thus runs once, and a later load notice for this slot goes to the ordinary callbacks
            // below.
            it->second.appOpenLoaded = nullptr;
            // A failed app-open load leaves no ad object behind.
            if (notice.kind == AdEventKind::LoadFailed) {
                // The caller is handed 0 and could never destroy this slot itself.
                ads_.erase(it);
                simulator_.DestroySlot(notice.slot);
            }
        }
    }
    if (loaded) {
        if (notice.kind == AdEventKind::Loaded)
            Log::Debugf("secondary ads: app-open {} loaded", MaskSecret(notice.adUnitId));
        // On success the slot number becomes the caller's handle for SetCallbacks, ShowAd and
        // DestroyAd.
        loaded(notice.kind == AdEventKind::Loaded ? notice.slot : 0, notice.error);
        return;
    }
    switch (notice.kind) {
    case AdEventKind::Loaded:
        if (cb.onLoaded) cb.onLoaded();
        break;
    case AdEventKind::LoadFailed:
        if (cb.onFailedToLoad) cb.onFailedToLoad(notice.error);
        break;
    case AdEventKind::Displayed:
        if (cb.onOpening) cb.onOpening();
        if (cb.onImpression) cb.onImpression();
        break;
    case AdEventKind::DisplayFailed:
        if (cb.onFailedToShow) cb.onFailedToShow(notice.error);
        break;
    case AdEventKind::Clicked:
        if (cb.onClicked) cb.onClicked();
        break;
    case AdEventKind::Rewarded:
        if (cb.onEarnedReward) cb.onEarnedReward(notice.reward);
        break;
    case AdEventKind::Hidden:
        if (cb.onClosed) cb.onClosed();
        break;
    case AdEventKind::RevenuePaid:
        // Revenue is passed on in millionths of a dollar: 0.0125 becomes 12500. Rounding keeps a
        // product that lands a hair below a whole number from losing one.
        if (cb.onPaid) cb.onPaid(AdValue{std::llround(notice.revenueUsd * 1e6), "USD"});
        break;
    }
}

} // namespace engine
