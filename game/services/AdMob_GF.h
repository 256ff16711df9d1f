#pragma once
// The secondary ad network's interstitial and rewarded ads: one of each kept loaded, used by the
// ads manager when the mediation SDK has nothing to show. The working state is static so the
// ads manager calls it without an instance.
//
// The network's callbacks arrive on its own thread; each one is handed to the main thread, and a
// callback of an ad object that has since been replaced is ignored. An earned reward is granted
// from Update, one frame after the report.

#include "engine/core/Component.h"
#include "engine/data/Codec.h"
#include "engine/platform/SecondaryAdNetwork.h"

#include <string>

namespace game {

/// One ad object of the secondary network, or none (handle 0).
struct SecondaryAdObject {
    engine::SecondaryAdHandle handle = 0;
    [[nodiscard]] bool IsSet() const { return handle != 0; }
    bool operator==(const SecondaryAdObject&) const = default;
};

class AdMob_GF : public engine::Component {
    MS_COMPONENT(AdMob_GF)
  public:
    // [SECTION] Settings (scene data)
    std::string interstitialID;
    std::string rewardedID;

    // [SECTION] Working state
    static inline SecondaryAdObject interstitial;
    static inline SecondaryAdObject rewardedAd;
    static inline std::string interstitialStaticID;
    static inline std::string rewardedStaticID;
    /// The interstitial on screen stands in for a rewarded ad.
    static inline bool isRewarded = false;
    /// A reward was earned; Update hands it to the reward dispatch.
    static inline bool giveReward = false;

    // [SECTION] Lifecycle
    /// Starts the network SDK (pause-on-background set); the result is not waited for.
    void Awake() override;
    /// Copies the ids and loads one ad of each kind, unless AdsManager::AdmobAdsON is false.
    void Start() override;
    /// Grants a pending reward (main thread).
    void Update() override;

    // [SECTION] Operations (main thread)
    static void RequestInterstitial();
    static void LoadRewardedAd();
    /// The network's request: it carries nothing.
    struct AdRequest {};
    static AdRequest CreateAdRequest() { return {}; }
    /// Loaded: true. Otherwise false, and a new load starts only when there is no ad object or
    /// its load failed: an ad still loading (or on screen) is left alone.
    static bool IsInterstitialReady();
    static bool IsRewardedAvailable();
    /// Puts the interstitial on screen; `rewarded`: it stands in for a rewarded ad.
    static bool ShowAdMobSimpleInterstitial(bool rewarded);
    static bool ShowRewardedAd();

    // [SECTION] Callbacks (main thread; forwarded from the SDK's thread)
    static void HandleInterstitialLoaded();
    static void HandleInterstitialFailedToLoad(const std::string& message);
    static void HandleInterstitialOpened();
    static void HandleInterstitialClosing();
    static void HandleInterstitialClosed();
    static void HandleInterstitialLeftApplication();
    static void HandleRewardedAdLoaded();
    static void HandleRewardedAdFailedToLoad(const std::string& message);
    static void HandleRewardedAdOpening();
    static void HandleRewardedAdFailedToShow(const std::string& message);
    static void HandleRewardedAdClosed();
    static void HandleUserEarnedReward();

    /// The current ad object's load failed; the next readiness check replaces it.
    static inline bool interstitialLoadFailed = false;
    static inline bool rewardedLoadFailed = false;
};

} // namespace game

namespace engine {
/// An ad object shows as its handle number, or null for none.
template <>
struct Codec<game::SecondaryAdObject> {
    static bool Read(const json& value, game::SecondaryAdObject& out, LoadContext& ctx, const JsonPath& at);
    static json Write(const game::SecondaryAdObject& v);
    static std::string Name() { return "SecondaryAdObject"; }
};
} // namespace engine
