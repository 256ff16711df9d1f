#pragma once
// The scriptable side of a simulated ad network, for the scenario runner ("decide what the next
// ads do") and for the window, which draws the ad on screen as a full-screen card with a
// countdown and a close control. A real SDK binding has no such side.

#include "engine/platform/AdTypes.h"

#include <optional>

namespace engine {

class AdControl {
  public:
    virtual ~AdControl() = default;

    /// How the user treats the next rewarded ads, or that none fill. Applies to loads and shows
    /// started after the call.
    virtual void SetRewardedBehaviour(RewardedBehaviour behaviour) = 0;
    /// Whether the next interstitial loads fill (true: always, false: never).
    virtual void SetInterstitialFill(bool fill) = 0;
    /// Whether the next app-open loads fill.
    virtual void SetAppOpenFill(bool fill) = 0;

    /// The full-screen ad on screen, if any. Main thread.
    [[nodiscard]] virtual std::optional<ShowingAdInfo> ShowingAd() const = 0;
    /// The user presses the close control: false when nothing is on screen or it cannot close yet.
    virtual bool UserClose() = 0;
    /// The user taps the ad: false when nothing is on screen.
    virtual bool UserClick() = 0;
};

} // namespace engine
