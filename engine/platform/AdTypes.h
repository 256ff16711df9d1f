#pragma once
// Plain data shared by the advertisement stand-ins: formats, notification kinds, errors, the
// impression (revenue) information and the state of the ad on screen.

#include <cstdint>
#include <string>

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

/// The format text the SDK reports with an impression: "INTER", "REWARDED", "BANNER", "APPOPEN".
[[nodiscard]] const char* AdFormatLabel(AdFormat format);

enum class AdEventKind {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Rewarded,
    Hidden,
    RevenuePaid
};

[[nodiscard]] const char* AdEventKindName(AdEventKind kind);

enum class AdErrorCode { None, NoFill, NetworkError, NotInitialized, NotReady, AlreadyShowing };

[[nodiscard]] const char* AdErrorCodeName(AdErrorCode code);

struct AdError {
    AdErrorCode code = AdErrorCode::None;
    std::string message;
    [[nodiscard]] bool IsError() const { return code != AdErrorCode::None; }
};

/// What the SDK reports about one ad and, for a paid impression, its revenue.
struct AdInfo {
    std::string adUnitId;
    std::string format;      ///< AdFormatLabel of the ad's format
    std::string networkName; ///< the network that served the ad
    std::string placement;   ///< as passed to Show; empty for banners
    double revenue = 0;      ///< US dollars, for a paid impression
};

struct AdReward {
    std::string label = "coins";
    int amount = 1;
};

/// A paid impression of the secondary network: an integer number of micros of the currency.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

/// How the simulated user treats a rewarded ad, and whether one is there at all.
enum class RewardedBehaviour {
    Watch,  ///< watches to the end: reward, then the ad closes
    Close,  ///< closes it early: it closes without a reward
    NoFill, ///< no rewarded ad is available: every load fails with no fill
};

[[nodiscard]] const char* RewardedBehaviourName(RewardedBehaviour behaviour);

/// The full-screen ad on screen, for the window's card: its countdown and close control.
struct ShowingAdInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string network; ///< which stand-in shows it
    std::string adUnitId;
    std::string placement;
    double secondsLeft = 0; ///< of the countdown; 0 once it ended
    bool canClose = false;  ///< the close control works now (rewarded: always, early = no reward)
};

} // namespace engine
