#pragma once
// The secondary network on the desktop and in tests, on an AdSimulator. By default its
// callbacks come from a worker thread of its own, as the real SDK's do; headless runs deliver
// them deterministically through the main-thread queue.

#include "engine/platform/AdControl.h"
#include "engine/platform/AdSimulator.h"
#include "engine/platform/SecondaryAdNetwork.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

namespace engine {

class Runtime;

class SimulatedSecondaryAdNetwork final : public SecondaryAdNetwork, public AdControl {
  public:
    explicit SimulatedSecondaryAdNetwork(Runtime& runtime, AdSimulatorConfig config = DefaultConfig());
    ~SimulatedSecondaryAdNetwork() override;

    /// Worker-thread delivery and its own network name; otherwise the simulator's defaults.
    [[nodiscard]] static AdSimulatorConfig DefaultConfig();

    void Initialize(std::function<void()> onInitialized) override;
    void SetPauseAppOnBackground(bool pause) override { pauseOnBackground_.store(pause); }
    SecondaryAdHandle CreateAd(AdFormat format, const std::string& adUnitId) override;
    void SetCallbacks(SecondaryAdHandle ad, SecondaryAdCallbacks callbacks) override;
    void LoadAd(SecondaryAdHandle ad) override;
    [[nodiscard]] bool IsLoaded(SecondaryAdHandle ad) const override { return simulator_.IsReady(ad); }
    void ShowAd(SecondaryAdHandle ad) override;
    void DestroyAd(SecondaryAdHandle ad) override;
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                       AppOpenLoaded done) override;
    [[nodiscard]] std::string ResponseInfo(SecondaryAdHandle ad) const override;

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
    void SetFillProbability(AdFormat format, double probability) {
        simulator_.SetFillProbability(format, probability);
    }
    [[nodiscard]] bool PauseAppOnBackground() const { return pauseOnBackground_.load(); }
    [[nodiscard]] bool IsInitialized() const { return initialized_.load(); }
    /// Ad objects not yet destroyed.
    [[nodiscard]] size_t LiveAdCount() const;
    [[nodiscard]] AdSimulator& Simulator() { return simulator_; }

  private:
    struct Ad {
        SecondaryAdCallbacks callbacks;
        AppOpenLoaded appOpenLoaded; // pending until an app-open load completes
    };
    void OnNotice(const AdNotice& notice);

    std::string networkName_;
    std::atomic<bool> pauseOnBackground_{false};
    std::atomic<bool> initialized_{false};
    mutable std::mutex mutex_;
    std::map<SecondaryAdHandle, Ad> ads_;
    // Last: it is stopped (and its thread joined) before the members above go.
    AdSimulator simulator_;
};

} // namespace engine
