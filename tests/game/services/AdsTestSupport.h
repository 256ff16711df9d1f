#pragma once
// Shared by the ads tests: a runtime with a memory prefs store and the headless platform
// stand-ins (both ad networks deterministic unless a test says otherwise), an ads manager built
// in code with settings like the scene's, the common interaction controller as the receiver of
// Wings and Magnet rewards, and readers for the analytics records.

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/RecordingToast.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/Services.h"
#include "engine/platform/SimulatedDesignAnalytics.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/platform/SimulatedSecondaryAdNetwork.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/services/ABTestController.h"
#include "game/services/AdMob_GF.h"
#include "game/services/AdsManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/Data_GF.h"
#include "game/services/FirebaseCall.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::adstest {

// Settings as a scene holds them (no real account behind them).
inline constexpr const char* kSdkKey =
    "Qx7m2Lr9Vb4Nc8Hd1Kf6Tg3Jw5Zp0Ys2Ue7Ia9Ob4Pc8Md1Ne6Rf3Sg5Th0Uj2Vk7Wl9Xm4Yn8Zo1Ap6Bq3Cr5Ds0E";
inline constexpr const char* kInterstitialId = "a1b2c3d4e5f60718";
inline constexpr const char* kRewardedId = "0f1e2d3c4b5a6978";
inline constexpr const char* kBannerId = "1234abcd5678ef90";
inline constexpr const char* kAppOpenId = "fedcba9876543210";
inline constexpr const char* kToast = "No Ad Available,Check Your Internet.";

/// What the ads object carries besides the ads manager.
struct AdsSetup {
    bool admob = false;   ///< an AdMob_GF child
    bool appOpen = false; ///< an AppOpenAdManager child
};

class AdsTest : public ::testing::Test {
  protected:
    AdsTest() { Launch(); }
    ~AdsTest() override { Quit(); }

    /// A new runtime (statics back to their initial values) with the headless services;
    /// `edit` adjusts them before they are installed.
    void Launch(std::function<void(engine::ServicesConfig&)> edit = {}) {
        Quit();
        rt = std::make_unique<engine::Runtime>();
        rt->SetService<engine::PrefsStore>(prefs);
        engine::ServicesConfig config = engine::ServicesConfig::Headless();
        if (edit) edit(config);
        services = engine::Services::Install(*rt, config);
        services.designAnalytics->Initialize();
        log = std::make_unique<engine::LogCapture>();
    }
    void Quit() {
        log.reset();
        rt.reset();
        services = engine::Services{};
    }

    engine::Scene& Active() { return rt->Scenes().ActiveScene(); }

    /// The ads object of the start-up scene: the manager with its settings, and the secondary
    /// network's components as children. Its Start runs on the next frame.
    AdsManager* AddAds(AdsSetup setup = {}, engine::Scene* scene = nullptr) {
        engine::Scene& s = scene ? *scene : Active();
        engine::SceneObject* root = s.CreateObject("AdsManager");
        auto* ads = root->AddComponent<AdsManager>();
        ads->MaxSdkKey = kSdkKey;
        ads->InterstitialAdUnitId = kInterstitialId;
        ads->RewardedAdUnitId = kRewardedId;
        ads->BannerAdUnitId = kBannerId;
        ads->AppOpenAdUnitId = kAppOpenId;
        if (setup.admob) {
            auto* admob = s.CreateObject("AdMob_GF", root)->AddComponent<AdMob_GF>();
            admob->interstitialID = "ca-app-pub-0000000000000000/1000000001";
            admob->rewardedID = "ca-app-pub-0000000000000000/1000000002";
        }
        if (setup.appOpen) {
            auto* appOpen = s.CreateObject("AppOpenAdManager", root)->AddComponent<AppOpenAdManager>();
            appOpen->AD_UNIT_ID = "ca-app-pub-0000000000000000/1000000003";
            appOpen->Test_AD_ID = "ca-app-pub-0000000000000000/1000000004";
        }
        return ads;
    }

    /// The receiver of Wings and Magnet rewards, with one wing to switch on.
    PlayerInteractionController* AddRewardReceiver() {
        engine::SceneObject* player = Active().CreateObject("Player");
        engine::SceneObject* wing = Active().CreateObject("Wing", player);
        wing->SetActive(false);
        auto* pic = player->AddComponent<PlayerInteractionController>();
        pic->AllWings = {wing};
        return pic;
    }

    /// Named events are delivered from here on; the records so far are forgotten.
    void StartNamedEvents() {
        auto* firebase = Active().CreateObject("FirebaseCall")->AddComponent<FirebaseCall>();
        for (int i = 0; i < 300 && !firebase->firebaseInitialized; ++i)
            rt->Step();
        ASSERT_TRUE(firebase->firebaseInitialized);
        services.analyticsLog->ClearMemory();
    }

    /// Steps until the mediation SDK has an interstitial and a rewarded ad ready (or `seconds`
    /// passed).
    void RunUntilMediationReady(double seconds = 5) {
        for (double t = 0; t < seconds && !MediationReady(); t += rt->Config().frameTime)
            rt->Step();
    }
    bool MediationReady() const {
        engine::SimulatedMediationAds& m = *services.mediationAds;
        return m.IsInitialized() && m.IsAdReady(engine::AdFormat::Interstitial, kInterstitialId) &&
               m.IsAdReady(engine::AdFormat::Rewarded, kRewardedId);
    }
    /// Steps frames until `done` holds; false when `seconds` passed first.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t <= seconds; t += rt->Config().frameTime) {
            if (done()) return true;
            rt->Step();
        }
        return done();
    }
    void Run(double seconds) { rt->RunSeconds(seconds); }

    // [SECTION] Records

    /// Every analytics record as "sink kind name", in order.
    std::vector<std::string> Records() const {
        std::vector<std::string> out;
        for (const engine::AnalyticsRecord& r : services.analyticsLog->Events())
            out.push_back(std::string(engine::AnalyticsSinkName(r.sink)) + " " + r.kind + " " + r.name);
        return out;
    }
    /// The records whose "sink kind name" text is `text`.
    int CountRecord(const std::string& text) const {
        const auto all = Records();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }
    /// Rewards the dispatch granted and reported with `name` (its ad event).
    int Grants(const std::string& name) const { return CountRecord("ad RewardReceived " + name); }
    int CountLine(const std::string& exact) const {
        int n = 0;
        for (const engine::LogLine& l : log->Lines())
            if (l.text == exact) ++n;
        return n;
    }
    bool AnyLineContains(const std::string& part) const {
        for (const engine::LogLine& l : log->Lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const engine::ToastRecord& t : services.recordingToast->History())
            out.push_back(t.text);
        return out;
    }

    std::shared_ptr<engine::MemoryPrefsStore> prefs = std::make_shared<engine::MemoryPrefsStore>();
    std::unique_ptr<engine::Runtime> rt;
    engine::Services services;
    std::unique_ptr<engine::LogCapture> log;
};

} // namespace game::adstest
