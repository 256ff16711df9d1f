#pragma once
// The device side of one simulated ad network, shared by the mediation and the secondary
// network stand-ins, which turn its notices into their own SDK's callback shapes.
//
// An ad lives in a slot (one format and ad-unit id): Idle → Loading → Ready → Showing → Idle.
//   Load    decides now whether it fills (offline, the scripted rewarded behaviour, then the
//           format's fill probability from a seeded random source) and reports Loaded or
//           LoadFailed after the load delay.
//   Show    puts a ready full-screen ad on screen (one at a time) and reports Displayed and
//           RevenuePaid; its countdown then runs. At the end a rewarded ad reports Rewarded,
//           and with autoClose the ad reports Hidden. The Close behaviour hides a rewarded ad
//           early, without a reward. A show of an ad not ready, or while another is on screen,
//           reports DisplayFailed.
//   Banner  loads like the others; the first display of each loaded banner reports RevenuePaid.
// Notices go to the sink through the callback dispatcher (worker thread, main thread or
// deterministic). A destroyed slot reports nothing more.

#include "engine/platform/AdTypes.h"
#include "engine/platform/CallbackDispatcher.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {

class Runtime;

struct AdFormatSettings {
    double fillProbability = 1.0; ///< chance that a load fills: 1 always, 0 never
    double showSeconds = 5.0;     ///< length of the countdown on screen
    double revenueUsd = 0.01;     ///< paid per impression
};

struct AdSimulatorConfig {
    CallbackDelivery delivery = CallbackDelivery::Deterministic;
    /// The network name that impressions report.
    std::string networkName = "SimulatedNetwork";
    double initDelaySeconds = 0.2;
    double loadDelaySeconds = 0.5;
    AdFormatSettings interstitial{1.0, 5.0, 0.012};
    AdFormatSettings rewarded{1.0, 15.0, 0.025};
    AdFormatSettings banner{1.0, 0.0, 0.0008};
    AdFormatSettings appOpen{1.0, 5.0, 0.006};
    RewardedBehaviour rewardedBehaviour = RewardedBehaviour::Watch;
    /// Close behaviour: seconds after the show that the user closes a rewarded ad.
    double earlyCloseSeconds = 2.0;
    /// The ad closes itself when its countdown ends (headless); false: it waits for UserClose
    /// (the window's close control).
    bool autoClose = true;
    AdReward reward;
    std::uint64_t seed = 1;
    /// Loads fail with a network error while this says false; empty: always online.
    std::function<bool()> isOnline;
};

struct AdNotice {
    AdEventKind kind = AdEventKind::Loaded;
    std::uint64_t slot = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    AdError error;         ///< LoadFailed, DisplayFailed
    double revenueUsd = 0; ///< RevenuePaid
    AdReward reward;       ///< Rewarded
};

class AdSimulator {
  public:
    using SlotId = std::uint64_t;
    using NoticeSink = std::function<void(const AdNotice&)>;

    /// `name` names the network in logs and ShowingAd; `sink` receives every notice on the
    /// dispatcher's delivery thread.
    AdSimulator(Runtime& runtime, AdSimulatorConfig config, std::string name, NoticeSink sink);
    ~AdSimulator();
    AdSimulator(const AdSimulator&) = delete;
    AdSimulator& operator=(const AdSimulator&) = delete;

    // [SECTION] Slots
    SlotId CreateSlot(AdFormat format, const std::string& adUnitId);
    /// Forgets the slot; its pending notices are dropped and it leaves the screen.
    void DestroySlot(SlotId slot);
    [[nodiscard]] bool HasSlot(SlotId slot) const;
    /// Starts a load; false (nothing happens) while the slot is loading, ready or showing, or
    /// unknown. `refusal` makes the load fail with that error.
    bool Load(SlotId slot, std::optional<AdError> refusal = std::nullopt);
    [[nodiscard]] bool IsReady(SlotId slot) const;
    /// Full-screen formats: shows the ad, or reports DisplayFailed.
    void Show(SlotId slot, const std::string& placement);
    /// Banners: shows or hides; a banner shown before it loaded appears once it has.
    void SetBannerVisible(SlotId slot, bool visible);
    [[nodiscard]] bool IsBannerVisible(SlotId slot) const;

    // [SECTION] Script and screen
    void SetRewardedBehaviour(RewardedBehaviour behaviour);
    [[nodiscard]] RewardedBehaviour GetRewardedBehaviour() const;
    void SetFillProbability(AdFormat format, double probability);
    [[nodiscard]] std::optional<ShowingAdInfo> ShowingAd() const;
    bool UserClose();
    bool UserClick();

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] CallbackDispatcher& Dispatcher() { return *dispatcher_; }
    /// Settings fixed at construction (fill and behaviour may have changed since).
    [[nodiscard]] const AdSimulatorConfig& Config() const { return config_; }

  private:
    enum class SlotState { Idle, Loading, Ready, Showing };
    struct Slot {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        SlotState state = SlotState::Idle;
        bool bannerVisible = false;
        bool bannerPaid = false; // this load's impression has been paid
    };
    struct Screen {
        std::uint64_t showId = 0;
        SlotId slot = 0;
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        std::string placement;
        double startSeconds = 0;
        double seconds = 0;
        CallbackDispatcher::TaskId endTask = 0;
        bool rewardGranted = false;
    };

    // Callers hold mutex_.
    AdFormatSettings& SettingsLocked(AdFormat format);
    const AdFormatSettings& SettingsLocked(AdFormat format) const;
    double DrawLocked();
    AdNotice NoticeLocked(AdEventKind kind, SlotId slot, const Slot& s, const std::string& placement) const;
    void ScheduleNotices(double delay, std::vector<AdNotice> notices);
    // Scheduled steps.
    void FinishLoad(SlotId slot, AdError error);
    void EndCountdown(std::uint64_t showId);
    void CloseEarly(std::uint64_t showId);
    // Takes the ad off screen; the caller emits the returned notices.
    std::vector<AdNotice> HideLocked(bool grantReward);
    void Emit(const std::vector<AdNotice>& notices);

    AdSimulatorConfig config_;
    std::string name_;
    NoticeSink sink_;
    std::shared_ptr<CallbackDispatcher> dispatcher_;

    mutable std::mutex mutex_;
    std::mt19937_64 random_;
    std::map<SlotId, Slot> slots_;
    SlotId nextSlot_ = 1;
    std::optional<Screen> screen_;
    std::uint64_t nextShow_ = 1;
};

} // namespace engine
