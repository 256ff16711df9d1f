// The bundle: what each set registers, that the offline override reaches every network user,
// the remote-configuration file, and the analytics file flushed at pause and quit.

#include "engine/platform/Services.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopToast.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingToast.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/SimulatedAttributionService.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/platform/SimulatedSecondaryAdNetwork.h"
#include "engine/platform/SystemReachability.h"
#include "tests/engine/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

// Tests of the service bundle as a whole. Each one installs a set on a Runtime, then reaches the
// services in two ways: through rt.GetService, as game code would, and through the fields of the
// returned Services, which expose the simulators and recorders. Time moves only when a test steps
// the runtime, and files go to a scratch directory. The checks are about wiring, meaning which
// object stands behind an interface and whether settings such as connectivity reach all its users.
class ServicesTest : public ::testing::Test {
  protected:
    ServicesConfig Headless() {
        ServicesConfig config = ServicesConfig::Headless();
        config.dataDir = dir.Path();
        config.analyticsFlushSeconds = 3600; // only pause, quit and Flush write in these tests
        return config;
    }
    // Declared before rt, so it is still there when the runtime is destroyed.
    test::ScratchDir dir;
    Runtime rt;
};

TEST_F(ServicesTest, TheHeadlessSetRegistersEveryInterfaceWithItsRecordingStandIns) {
    const Services s = Services::Install(rt, Headless());
    // Comparing pointers shows more than that something is registered: the interface, the concrete
    // type and the bundle field must all lead to the same object. Otherwise a test could inspect a
    // recorder that the game never calls.
    EXPECT_EQ(rt.GetService<Haptics>(), s.recordingHaptics.get());
    EXPECT_EQ(rt.GetService<RecordingHaptics>(), s.recordingHaptics.get());
    EXPECT_EQ(rt.GetService<NativeToast>(), s.recordingToast.get());
    EXPECT_EQ(rt.GetService<UrlOpener>(), s.recordingUrlOpener.get());
    EXPECT_EQ(rt.GetService<Reachability>(), s.scriptedReachability.get());
    EXPECT_EQ(rt.GetService<InAppReview>(), s.review.get());
    EXPECT_EQ(rt.GetService<MediationAds>(), s.mediationAds.get());
    EXPECT_EQ(rt.GetService<SimulatedMediationAds>(), s.mediationAds.get());
    EXPECT_EQ(rt.GetService<SecondaryAdNetwork>(), s.secondaryAds.get());
    EXPECT_EQ(rt.GetService<AnalyticsService>(), s.analytics.get());
    EXPECT_EQ(rt.GetService<DesignAnalytics>(), s.designAnalytics.get());
    EXPECT_EQ(rt.GetService<AttributionService>(), s.attribution.get());
    EXPECT_EQ(rt.GetService<RemoteConfigService>(), s.remoteConfig.get());
    EXPECT_EQ(rt.GetService<AnalyticsLog>(), s.analyticsLog.get());
    EXPECT_EQ(s.desktopToast, nullptr);
    EXPECT_TRUE(s.reachability->IsNetworkReachable()) << "headless runs start online";
    // Each of these simulators has its own dispatcher, so each is checked. One left on a thread
    // would make tests that step time depend on real timing.
    for (CallbackDispatcher* d :
         {&s.mediationAds->Simulator().Dispatcher(), &s.secondaryAds->Simulator().Dispatcher(),
          &s.review->Dispatcher(), &s.remoteConfig->Dispatcher()})
        EXPECT_EQ(d->Delivery(), CallbackDelivery::Deterministic) << d->Name();
}

TEST_F(ServicesTest, TheDesktopSetUsesTheDesktopStandInsAndThreadedDelivery) {
    ServicesConfig config = ServicesConfig::Desktop();
    const Services s = Services::Install(rt, config);
    // The cast checks the concrete type behind the interface. It also gives null when nothing is
    // registered, so a missing service fails here too.
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(rt.GetService<Haptics>()), nullptr);
    EXPECT_EQ(rt.GetService<NativeToast>(), s.desktopToast.get());
    EXPECT_NE(dynamic_cast<DesktopUrlOpener*>(rt.GetService<UrlOpener>()), nullptr);
    EXPECT_NE(dynamic_cast<SystemReachability*>(rt.GetService<Reachability>()), nullptr);
    EXPECT_EQ(s.recordingHaptics, nullptr);
    // The two ad networks differ on purpose: mediation calls back on the main thread, the
    // secondary network on its own, so handlers for the latter must post their work.
    EXPECT_EQ(s.mediationAds->Simulator().Dispatcher().Delivery(), CallbackDelivery::MainThread);
    EXPECT_EQ(s.secondaryAds->Simulator().Dispatcher().Delivery(), CallbackDelivery::WorkerThread);
    EXPECT_EQ(s.review->Dispatcher().Delivery(), CallbackDelivery::MainThread);
    EXPECT_FALSE(s.mediationAds->Simulator().Config().autoClose) << "the window's close control ends ads";
    EXPECT_TRUE(s.analyticsLog->Path().empty()) << "no data directory given";
}

TEST_F(ServicesTest, TheOfflineOverrideReachesAdLoadsRemoteFetchesAndTheGame) {
    ServicesConfig config = Headless();
    // False forces the network offline. It does not mean that there is no override; that is the
    // empty optional used further down.
    config.networkOverride = false;
    Services s = Services::Install(rt, config);
    EXPECT_FALSE(rt.GetService<Reachability>()->IsNetworkReachable());

    // Empty until a callback writes to them, so a callback that never comes fails the comparisons
    // as surely as a wrong code does.
    std::optional<AdErrorCode> mediationError, secondaryError;
    s.mediationAds->Subscribe(AdFormat::Interstitial, AdEventKind::LoadFailed,
                              [&](const AdEvent& e) { mediationError = e.error.code; });
    s.mediationAds->InitializeSdk();
    // Lets the SDK finish initialising before the first load is requested.
    rt.RunSeconds(0.5);
    s.mediationAds->LoadAd(AdFormat::Interstitial, "0123456789abcdef");
    s.secondaryAds->LoadAppOpenAd("0123456789abcdef", ScreenOrientation::Portrait,
                                  [&](SecondaryAdHandle, const AdError& e) { secondaryError = e.code; });
    std::optional<TaskStatus> fetched;
    s.remoteConfig->FetchAsync(0, [&](TaskStatus t) { fetched = t; });
    // One step covers both ad loads and the fetch, which are all under way at once.
    rt.RunSeconds(1);
    EXPECT_EQ(mediationError, AdErrorCode::NetworkError);
    EXPECT_EQ(secondaryError, AdErrorCode::NetworkError);
    EXPECT_EQ(fetched, TaskStatus::Faulted);

    // Clearing the override uncovers the scripted state, which starts online in the headless set.
    s.reachability->SetOverride(std::nullopt); // the scenario goes online again
    s.mediationAds->LoadAd(AdFormat::Interstitial, "0123456789abcdef");
    rt.RunSeconds(1);
    // The same ad unit that failed offline loads now, so an earlier failure does not block a later
    // attempt.
    EXPECT_TRUE(s.mediationAds->IsAdReady(AdFormat::Interstitial, "0123456789abcdef"));
}

TEST_F(ServicesTest, TheRemoteConfigurationFileIsTheServerFromTheStart) {
    ServicesConfig config = Headless();
    dir.Write("remote.json", R"({"AdmobAdsON": false, "OpenMeta": "2"})");
    config.remoteConfigFile = dir.File("remote.json");
    Services s = Services::Install(rt, config);
    // Checked before any time passes: the file is read during Install, not at the first fetch.
    EXPECT_EQ(s.remoteConfig->ServerValues().size(), 2u);
    int updates = 0;
    s.remoteConfig->SubscribeConfigsUpdated([&] { ++updates; });
    rt.RunSeconds(2);
    // The subscription came after the file was loaded, yet its contents are still announced, once
    // for both keys.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(rt.GetService<RemoteConfigService>()->GetConfigString("OpenMeta", "0"), "2");
}

TEST_F(ServicesTest, TheAnalyticsFileIsWrittenWhenTheAppPausesAndWhenItQuits) {
    Services s = Services::Install(rt, Headless());
    const std::string path = dir.File(AnalyticsLog::kFileName);
    rt.GetService<AnalyticsService>()->LogEvent("before_pause");
    rt.SetPaused(true);
    // The event reached the file because of the pause, as the periodic flush is an hour away.
    EXPECT_EQ(test::ReadLines(path).size(), 1u);
    rt.SetPaused(false);
    // Initialising adds no line of its own, or the final count would be three.
    rt.GetService<DesignAnalytics>()->Initialize();
    rt.GetService<DesignAnalytics>()->AddDesignEvent("before_quit");
    // Called explicitly so that the file can be read while the test still runs. The second line
    // shows that both analytics interfaces write to the same file and that the line from the pause
    // is kept.
    rt.Shutdown();
    EXPECT_EQ(test::ReadLines(path).size(), 2u);
}

TEST_F(ServicesTest, TheAdCardFollowsWhicheverNetworkShowsAnAd) {
    Services s = Services::Install(rt, Headless());
    const SecondaryAdHandle ad = s.secondaryAds->CreateAd(AdFormat::Rewarded, "fedcba9876543210");
    s.secondaryAds->LoadAd(ad);
    rt.RunSeconds(1);
    // A loaded ad is not yet a showing one, so the card must stay empty until ShowAd.
    EXPECT_FALSE(s.ShowingAd());
    s.secondaryAds->ShowAd(ad);
    ASSERT_TRUE(s.ShowingAd());
    EXPECT_EQ(s.ShowingAd()->network, "secondary ads");
    EXPECT_TRUE(s.ShowingAd()->canClose);
    // The result tells whether there was an ad to close. The card is empty at once, without
    // stepping the runtime, and a second call finds nothing and returns false.
    EXPECT_TRUE(s.UserCloseAd());
    EXPECT_FALSE(s.ShowingAd());
    EXPECT_FALSE(s.UserCloseAd());
}

} // namespace
} // namespace engine
