/*
 * Puts the mediation interface on top of an ad simulator by mapping each pair of format and ad
 * unit id to one simulator slot. Loads and shows go down through that slot; notices come back
 * through OnNotice, which records them and emits them to subscribers. One mutex guards the maps,
 * the key and the history, and it is released before signals are emitted. Loads made before
 * initialisation has finished are passed on with a NotInitialized error.
 */
#include "engine/platform/SimulatedMediationAds.h"

#include "engine/core/Log.h"
#include "engine/platform/MaskSecret.h"

namespace engine {

// The network name is copied before config is moved into the simulator. This relies on
// networkName_ being declared ahead of simulator_, since members are initialised in declaration
// order.
SimulatedMediationAds::SimulatedMediationAds(Runtime& runtime, AdSimulatorConfig config)
    : networkName_(config.networkName),
      simulator_(runtime, std::move(config), "mediation ads", [this](const AdNotice& n) { OnNotice(n); }) {}

// Notices and the initialisation task use this object, so delivery stops while all members still
// exist.
SimulatedMediationAds::~SimulatedMediationAds() {
    simulator_.Dispatcher().Stop();
}

// [SECTION] Initialisation

void SimulatedMediationAds::SetSdkKey(const std::string& sdkKey) {
    {
        std::lock_guard lock(mutex_);
        sdkKey_ = sdkKey;
    }
    Log::Infof("mediation ads: SDK key {}", MaskSecret(sdkKey));
}

void SimulatedMediationAds::InitializeSdk() {
    bool noKey = false;
    {
        std::lock_guard lock(mutex_);
        // A repeated call is ignored both while initialisation is under way and after it is done,
        // so the delayed task is scheduled once.
        if (initializing_ || initialized_.load()) return;
        initializing_ = true;
        noKey = sdkKey_.empty();
    }
    // The stand-in needs no account; a missing key is still worth a line.
    if (noKey) Log::Warning("mediation ads: initialising without an SDK key");
    simulator_.Dispatcher().Schedule(simulator_.Config().initDelaySeconds, [this] {
        {
            std::lock_guard lock(mutex_);
            // Both flags change under the mutex, so InitializeSdk cannot find both false and start
            // again. The flag is set before the signal is emitted, so a listener can load ads
            // straight away.
            initialized_.store(true);
            initializing_ = false;
        }
        Log::Info("mediation ads: initialised");
        sdkInitialized_.Emit();
    });
}

AdSubscription SimulatedMediationAds::SubscribeSdkInitialized(std::function<void()> listener) {
    Connection c = sdkInitialized_.Connect(std::move(listener));
    std::lock_guard lock(mutex_);
    // Ids come from the same counter as those of Subscribe and share one map, so Unsubscribe
    // accepts either kind.
    const AdSubscription id = nextSubscription_++;
    subscriptions_.emplace(id, std::move(c));
    return id;
}

// [SECTION] Full-screen formats

void SimulatedMediationAds::LoadAd(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) {
        Log::Warningf("mediation ads: banner {} loads through CreateBanner", MaskSecret(adUnitId));
        return;
    }
    // The slot is created even before initialisation, because the simulator needs one to carry the
    // error.
    const AdSimulator::SlotId slot = SlotFor(format, adUnitId);
    if (!initialized_.load())
        simulator_.Load(slot, AdError{AdErrorCode::NotInitialized, "the SDK is not initialised"});
    else
        simulator_.Load(slot);
}

// Uses FindSlot, not SlotFor: asking about a unit that was never loaded returns false and creates
// nothing.
bool SimulatedMediationAds::IsAdReady(AdFormat format, const std::string& adUnitId) const {
    const auto slot = FindSlot(format, adUnitId);
    return slot && simulator_.IsReady(*slot);
}

void SimulatedMediationAds::ShowAd(AdFormat format, const std::string& adUnitId,
                                   const std::string& placement) {
    // Banners have no placement here, so the argument is dropped for them.
    if (format == AdFormat::Banner) {
        ShowBanner(adUnitId);
        return;
    }
    // A unit that was never loaded gets a slot here, which leaves the outcome of the show to the
    // simulator.
    simulator_.Show(SlotFor(format, adUnitId), placement);
}

// [SECTION] Banners

void SimulatedMediationAds::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    AdSimulator::SlotId slot = 0;
    {
        std::lock_guard lock(mutex_);
        // A second call for the same unit changes nothing, not even the position, and starts no
        // new load.
        if (banners_.count(adUnitId)) return;
        slot = simulator_.CreateSlot(AdFormat::Banner, adUnitId);
        // Registered in both maps under one lock: FindSlot reads slots_, while position, extras
        // and colour live in banners_. LoadAd and ShowAd turn banners away before SlotFor, so this
        // is where banner slots come from.
        slots_[{AdFormat::Banner, adUnitId}] = slot;
        Banner& banner = banners_[adUnitId];
        banner.slot = slot;
        banner.position = position;
    }
    if (!initialized_.load())
        simulator_.Load(slot, AdError{AdErrorCode::NotInitialized, "the SDK is not initialised"});
    else
        simulator_.Load(slot);
}

void SimulatedMediationAds::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                    const std::string& value) {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    // Parameters are kept only for a banner that exists, so CreateBanner must come first; earlier
    // values are dropped with a warning.
    if (it == banners_.end()) {
        Log::Warningf("mediation ads: no banner {} for extra parameter {}", MaskSecret(adUnitId), key);
        return;
    }
    it->second.extras[key] = value;
}

void SimulatedMediationAds::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    // An unknown unit is ignored without a log line.
    if (it != banners_.end()) it->second.background = color;
}

void SimulatedMediationAds::ShowBanner(const std::string& adUnitId) {
    const auto slot = FindSlot(AdFormat::Banner, adUnitId);
    if (!slot) {
        Log::Warningf("mediation ads: banner {} was not created", MaskSecret(adUnitId));
        return;
    }
    simulator_.SetBannerVisible(*slot, true);
}

void SimulatedMediationAds::HideBanner(const std::string& adUnitId) {
    // Hiding a banner that was never created does nothing, whereas ShowBanner warns.
    if (const auto slot = FindSlot(AdFormat::Banner, adUnitId)) simulator_.SetBannerVisible(*slot, false);
}

void SimulatedMediationAds::ShowMediationDebugger() {
    Log::Info("mediation ads: the debugging screen does not exist in the stand-in");
}

// [SECTION] Notifications

AdSubscription SimulatedMediationAds::Subscribe(AdFormat format, AdEventKind kind, AdListener listener) {
    Connection c;
    if (listener)
        c = adEvents_.Connect([format, kind, listener = std::move(listener)](const AdEvent& e) {
            if (e.format == format && e.kind == kind) listener(e);
        });
    std::lock_guard lock(mutex_);
    const AdSubscription id = nextSubscription_++;
    subscriptions_.emplace(id, std::move(c));
    return id;
}

void SimulatedMediationAds::Unsubscribe(AdSubscription subscription) {
    // Declared outside the locked block so that the connection is destroyed after the mutex is
    // released.
    Connection gone;
    {
        std::lock_guard lock(mutex_);
        auto it = subscriptions_.find(subscription);
        if (it == subscriptions_.end()) return;
        gone = std::move(it->second);
        subscriptions_.erase(it);
    }
}

void SimulatedMediationAds::OnNotice(const AdNotice& notice) {
    AdEvent event;
    event.kind = notice.kind;
    event.format = notice.format;
    event.info.adUnitId = notice.adUnitId;
    event.info.format = AdFormatLabel(notice.format);
    event.info.networkName = networkName_;
    event.info.placement = notice.placement;
    event.info.revenue = notice.revenueUsd;
    event.error = notice.error;
    event.reward = notice.reward;
    {
        std::lock_guard lock(mutex_);
        // Drops the oldest entry before adding: at 4096 entries one goes and one comes, so the
        // size stays at 4096.
        if (delivered_.size() >= kKeptDelivered) delivered_.pop_front();
        delivered_.push_back(event);
    }
    // Emitted without the lock, since listeners may call Subscribe, LoadAd or Delivered, which
    // take the same mutex. The event is already in the history by then.
    adEvents_.Emit(event);
}

// [SECTION] Control and inspection

void SimulatedMediationAds::SetInterstitialFill(bool fill) {
    // Overwrites any probability set earlier for this format; switching fill back on gives 1.0,
    // not the former value.
    simulator_.SetFillProbability(AdFormat::Interstitial, fill ? 1.0 : 0.0);
}

void SimulatedMediationAds::SetAppOpenFill(bool fill) {
    simulator_.SetFillProbability(AdFormat::AppOpen, fill ? 1.0 : 0.0);
}

bool SimulatedMediationAds::IsBannerVisible(const std::string& adUnitId) const {
    const auto slot = FindSlot(AdFormat::Banner, adUnitId);
    return slot && simulator_.IsBannerVisible(*slot);
}

// Reports the position given at creation, whether or not the banner is visible.
std::optional<BannerPosition> SimulatedMediationAds::BannerPositionOf(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return std::nullopt;
    return it->second.position;
}

std::optional<BannerPosition> SimulatedMediationAds::VisibleBanner() const {
    // Positions are copied first because IsBannerVisible locks the same non-recursive mutex
    // through FindSlot; calling it inside the locked block would deadlock. With several visible
    // banners, the one whose unit id sorts first wins.
    std::vector<std::pair<std::string, BannerPosition>> banners;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [unit, b] : banners_) banners.emplace_back(unit, b.position);
    }
    for (const auto& [unit, position] : banners)
        if (IsBannerVisible(unit)) return position;
    return std::nullopt;
}

// An unknown banner and an unset key both give nullopt.
std::optional<std::string> SimulatedMediationAds::BannerExtraParameter(const std::string& adUnitId,
                                                                       const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return std::nullopt;
    auto extra = it->second.extras.find(key);
    if (extra == it->second.extras.end()) return std::nullopt;
    return extra->second;
}

std::vector<AdEvent> SimulatedMediationAds::Delivered() const {
    std::lock_guard lock(mutex_);
    return {delivered_.begin(), delivered_.end()};
}

AdSimulator::SlotId SimulatedMediationAds::SlotFor(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    // The 0 is a placeholder, replaced before the lock is released, so no other caller sees it.
    // Holding the lock during creation also keeps two threads from making two slots for one unit.
    auto [it, added] = slots_.try_emplace({format, adUnitId}, 0);
    if (added) it->second = simulator_.CreateSlot(format, adUnitId);
    return it->second;
}

std::optional<AdSimulator::SlotId> SimulatedMediationAds::FindSlot(AdFormat format,
                                                                   const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto it = slots_.find({format, adUnitId});
    if (it == slots_.end()) return std::nullopt;
    return it->second;
}

} // namespace engine
