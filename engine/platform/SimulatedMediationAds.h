#pragma once
// The mediation SDK on the desktop and in tests, on an AdSimulator: no account, no network.
// Notifications are delivered as its config says (worker thread, main thread or deterministic),
// and every delivered one is also kept, in order, for tests and the scenario runner.

#include "engine/core/Signal.h"
#include "engine/platform/AdControl.h"
#include "engine/platform/AdSimulator.h"
#include "engine/platform/MediationAds.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Runtime;

class SimulatedMediationAds final : public MediationAds, public AdControl {
  public:
    explicit SimulatedMediationAds(Runtime& runtime, AdSimulatorConfig config = {});
    ~SimulatedMediationAds() override;

    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    AdSubscription SubscribeSdkInitialized(std::function<void()> listener) override;
    [[nodiscard]] bool IsInitialized() const override { return initialized_.load(); }

    void LoadAd(AdFormat format, const std::string& adUnitId) override;
    [[nodiscard]] bool IsAdReady(AdFormat format, const std::string& adUnitId) const override;
    void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement = {}) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void ShowMediationDebugger() override;

    AdSubscription Subscribe(AdFormat format, AdEventKind kind, AdListener listener) override;
    void Unsubscribe(AdSubscription subscription) override;

    // [SECTION] AdControl
    void SetRewardedBehaviour(RewardedBehaviour behaviour) override {
        simulator_.SetRewardedBehaviour(behaviour);
    }
    void SetInterstitialFill(bool fill) override;
    void SetAppOpenFill(bool fill) override;
    [[nodiscard]] std::optional<ShowingAdInfo> ShowingAd() const override { return simulator_.ShowingAd(); }
    bool UserClose() override { return simulator_.UserClose(); }
    bool UserClick() override { return simulator_.UserClick(); }

    // [SECTION] Inspection
    /// Chance that loads of `format` fill, between 0 and 1 (the --ad-fill option).
    void SetFillProbability(AdFormat format, double probability) {
        simulator_.SetFillProbability(format, probability);
    }
    /// The banner was created, shown and has loaded (the window draws a strip there).
    [[nodiscard]] bool IsBannerVisible(const std::string& adUnitId) const;
    [[nodiscard]] std::optional<BannerPosition> BannerPositionOf(const std::string& adUnitId) const;
    /// Where a visible banner stands, if any banner is visible (the window draws it).
    [[nodiscard]] std::optional<BannerPosition> VisibleBanner() const;
    /// Value of a banner extra parameter, if set.
    [[nodiscard]] std::optional<std::string> BannerExtraParameter(const std::string& adUnitId,
                                                                  const std::string& key) const;
    /// The latest notifications delivered (up to kKeptDelivered), in delivery order: a long run
    /// of the game must not keep every one it ever sent.
    [[nodiscard]] std::vector<AdEvent> Delivered() const;
    static constexpr std::size_t kKeptDelivered = 4096;
    [[nodiscard]] AdSimulator& Simulator() { return simulator_; }

  private:
    struct Banner {
        AdSimulator::SlotId slot = 0;
        BannerPosition position = BannerPosition::BottomCenter;
        std::map<std::string, std::string> extras;
        Color background;
    };

    AdSimulator::SlotId SlotFor(AdFormat format, const std::string& adUnitId);
    std::optional<AdSimulator::SlotId> FindSlot(AdFormat format, const std::string& adUnitId) const;
    void OnNotice(const AdNotice& notice);

    std::string networkName_;
    mutable std::mutex mutex_;
    std::string sdkKey_;
    std::atomic<bool> initialized_{false};
    bool initializing_ = false;
    AdSubscription nextSubscription_ = 1;
    Signal<> sdkInitialized_{"mediation ads: initialised listener"};
    Signal<const AdEvent&> adEvents_{"mediation ads: listener"};
    std::map<AdSubscription, Connection> subscriptions_;
    std::map<std::pair<AdFormat, std::string>, AdSimulator::SlotId> slots_;
    std::map<std::string, Banner> banners_;
    std::deque<AdEvent> delivered_;
    // Last: it is stopped (and its thread joined) before the members above go.
    AdSimulator simulator_;
};

} // namespace engine
