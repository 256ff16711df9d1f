// The mediation SDK stand-in in deterministic mode: initialisation, fill, the simulated user's
// behaviour, revenue and the on-screen state, as sequences of notifications on the runtime's
// clock; and one threaded run that lands on the main thread.

#include "engine/core/Runtime.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/SimulatedMediationAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

const std::string kInter = "0123456789abcdef";
const std::string kRewarded = "fedcba9876543210";
const std::string kAppOpen = "00112233445566ff";
const std::string kBanner = "banner-unit-0001";

// The fixture subscribes to each pairing of this list with kKinds, 4 x 8 = 32 subscriptions. A
// format or kind missing from the lists would go unheard, and the test comparing Delivered() with
// heard could then fail.
const std::vector<AdFormat> kFormats = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner,
                                        AdFormat::AppOpen};
const std::vector<AdEventKind> kKinds = {
    AdEventKind::Loaded,  AdEventKind::LoadFailed, AdEventKind::Displayed, AdEventKind::DisplayFailed,
    AdEventKind::Clicked, AdEventKind::Rewarded,   AdEventKind::Hidden,    AdEventKind::RevenuePaid};

// A copy of one notification, stamped inside the listener, so the times are those of delivery and
// not of the call that caused it.
struct Heard {
    AdEvent event;
    double at = 0; // wall-clock seconds when delivered
    std::int64_t frame = 0;
};

class MediationAdsTest : public ::testing::Test {
  protected:
    static AdSimulatorConfig Config() {
        AdSimulatorConfig c;
        c.delivery = CallbackDelivery::Deterministic;
        c.networkName = "TestNetwork";
        c.initDelaySeconds = 0.2;
        c.loadDelaySeconds = 0.5;
        // The three values are fill probability, seconds on screen and revenue. A probability of
        // 1.0 makes loads succeed unless a test changes it; the banner has no countdown, hence 0.
        c.interstitial = {1.0, 5.0, 0.012};
        c.rewarded = {1.0, 15.0, 0.025};
        c.banner = {1.0, 0.0, 0.0008};
        c.appOpen = {1.0, 4.0, 0.006};
        // When the simulated user closes a rewarded ad early, it goes after these 2 seconds
        // instead of its full 15.
        c.earlyCloseSeconds = 2.0;
        c.autoClose = true;
        return c;
    }

    void Make(AdSimulatorConfig config = Config()) {
        ads = std::make_unique<SimulatedMediationAds>(rt, std::move(config));
        for (AdFormat f : kFormats)
            for (AdEventKind k : kKinds)
                ads->Subscribe(f, k, [this](const AdEvent& e) {
                    heard.push_back({e, Time::WallClockMs() / 1000.0, Time::FrameCount()});
                });
    }
    // 0.3 s passes the 0.2 s initialisation delay with room for the delivering frame. A
    // configuration with a longer delay would fail the assertion, which leaves only this helper
    // and not the test that called it.
    void MakeInitialised(AdSimulatorConfig config = Config()) {
        Make(std::move(config));
        ads->SetSdkKey("test-sdk-key-1234");
        ads->InitializeSdk();
        rt.RunSeconds(0.3);
        ASSERT_TRUE(ads->IsInitialized());
    }
    // Kinds heard about `format`, in order.
    std::vector<AdEventKind> KindsOf(AdFormat format) const {
        std::vector<AdEventKind> out;
        for (const Heard& h : heard)
            if (h.event.format == format) out.push_back(h.event.kind);
        return out;
    }
    // Returns the first match, or null. The pointer goes into heard, so it is good only until the
    // next notification is recorded or the list is cleared; fetch it after running the clock and
    // use it before running again.
    const Heard* Find(AdFormat format, AdEventKind kind) const {
        for (const Heard& h : heard)
            if (h.event.format == format && h.event.kind == kind) return &h;
        return nullptr;
    }
    // Gives None when no such notification was heard, so comparing with a specific error also
    // fails if the event never came.
    AdErrorCode ErrorOf(AdFormat format, AdEventKind kind) const {
        const Heard* h = Find(format, kind);
        return h ? h->event.error.code : AdErrorCode::None;
    }
    // Loads `format` and runs until the load has been reported.
    void LoadAndWait(AdFormat format, const std::string& unit) {
        ads->LoadAd(format, unit);
        // 0.6 s covers the configured 0.5 s load delay and the delivering frame. Success is not
        // checked, because some callers expect the load to fail.
        rt.RunSeconds(0.6);
    }

    Runtime rt;
    std::vector<Heard> heard;
    std::unique_ptr<SimulatedMediationAds> ads;
};

TEST_F(MediationAdsTest, InitialisesAfterTheDelayAndRefusesLoadsBefore) {
    Make();
    int told = 0;
    ads->SubscribeSdkInitialized([&] { ++told; });
    ads->SubscribeSdkInitialized([&] { ++told; });
    // Too early on purpose. The refusal comes back as a LoadFailed notification, checked at the
    // end.
    ads->LoadAd(AdFormat::Interstitial, kInter);
    ads->SetSdkKey("test-sdk-key-1234");
    ads->InitializeSdk();
    ads->InitializeSdk(); // a second call while initialising changes nothing
    // 0.15 s is still inside the 0.2 s initialisation delay.
    rt.RunSeconds(0.15);
    EXPECT_FALSE(ads->IsInitialized());
    rt.RunSeconds(0.6);
    EXPECT_TRUE(ads->IsInitialized());
    // Two listeners told once each; a second round caused by the repeated InitializeSdk would give
    // 4.
    EXPECT_EQ(told, 2);
    const Heard* failed = Find(AdFormat::Interstitial, AdEventKind::LoadFailed);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->event.error.code, AdErrorCode::NotInitialized);
    // The refused load is not kept and retried once initialisation is done, even though more than
    // a load delay has passed.
    EXPECT_FALSE(ads->IsAdReady(AdFormat::Interstitial, kInter));
}

TEST_F(MediationAdsTest, AFilledInterstitialLoadsShowsPaysAndHidesWhenItsCountdownEnds) {
    MakeInitialised();
    const double loadAt = Time::WallClockMs() / 1000.0;
    ads->LoadAd(AdFormat::Interstitial, kInter);
    // Just short of the 0.5 s load delay; the further 0.1 s below crosses it.
    rt.RunSeconds(0.45);
    EXPECT_FALSE(ads->IsAdReady(AdFormat::Interstitial, kInter)) << "ready before the load delay";
    rt.RunSeconds(0.1);
    ASSERT_TRUE(ads->IsAdReady(AdFormat::Interstitial, kInter));
    const Heard* loaded = Find(AdFormat::Interstitial, AdEventKind::Loaded);
    ASSERT_NE(loaded, nullptr);
    EXPECT_GE(loaded->at, loadAt + 0.5);

    const double shownAt = Time::WallClockMs() / 1000.0;
    ads->ShowAd(AdFormat::Interstitial, kInter, "level_end");
    EXPECT_FALSE(ads->IsAdReady(AdFormat::Interstitial, kInter)) << "a shown ad is used up";
    rt.RunSeconds(2.0);
    auto onScreen = ads->ShowingAd();
    ASSERT_TRUE(onScreen);
    EXPECT_EQ(onScreen->format, AdFormat::Interstitial);
    EXPECT_EQ(onScreen->placement, "level_end");
    // 2 of the 5 seconds have passed. The tolerance of 0.05 s is three frames at 1/60 s, which
    // allows for the frame steps in between.
    EXPECT_NEAR(onScreen->secondsLeft, 3.0, 0.05);
    EXPECT_FALSE(onScreen->canClose);
    EXPECT_FALSE(ads->UserClose()) << "an interstitial closes only after its countdown";

    // Revenue has to be reported while the ad is still on screen, not when it closes.
    const Heard* paid = Find(AdFormat::Interstitial, AdEventKind::RevenuePaid);
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->event.info.adUnitId, kInter);
    EXPECT_EQ(paid->event.info.format, "INTER");
    EXPECT_EQ(paid->event.info.networkName, "TestNetwork");
    EXPECT_EQ(paid->event.info.placement, "level_end");
    EXPECT_DOUBLE_EQ(paid->event.info.revenue, 0.012);

    // 2.0 + 3.1 = 5.1 s since the show, just past the 5 s countdown, so autoClose has ended the
    // ad.
    rt.RunSeconds(3.1);
    EXPECT_FALSE(ads->ShowingAd());
    EXPECT_EQ(KindsOf(AdFormat::Interstitial),
              (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Displayed, AdEventKind::RevenuePaid,
                                        AdEventKind::Hidden}));
    const Heard* hidden = Find(AdFormat::Interstitial, AdEventKind::Hidden);
    ASSERT_NE(hidden, nullptr);
    EXPECT_NEAR(hidden->at - shownAt, 5.0, 0.05);
}

// One row of the behaviour table. hiddenAfter also selects the checks: a positive value compares
// the closing time, and 0 checks the error codes of the failed load and show.
struct BehaviourCase {
    RewardedBehaviour behaviour;
    std::vector<AdEventKind> kinds; // after Loaded
    double hiddenAfter;             // seconds after the show; 0: never shown
};

TEST_F(MediationAdsTest, TheRewardedBehaviourDecidesTheSequence) {
    const std::vector<BehaviourCase> table = {
        {RewardedBehaviour::Watch,
         {AdEventKind::Loaded, AdEventKind::Displayed, AdEventKind::RevenuePaid, AdEventKind::Rewarded,
          AdEventKind::Hidden},
         15.0},
        {RewardedBehaviour::Close,
         {AdEventKind::Loaded, AdEventKind::Displayed, AdEventKind::RevenuePaid, AdEventKind::Hidden},
         2.0},
        {RewardedBehaviour::NoFill, {AdEventKind::LoadFailed, AdEventKind::DisplayFailed}, 0},
    };
    for (const BehaviourCase& c : table) {
        SCOPED_TRACE(RewardedBehaviourName(c.behaviour));
        heard.clear();
        MakeInitialised();
        // Set before the load, because NoFill has to act when the ad is requested, not when it is
        // shown.
        ads->SetRewardedBehaviour(c.behaviour);
        LoadAndWait(AdFormat::Rewarded, kRewarded);
        const double shownAt = Time::WallClockMs() / 1000.0;
        ads->ShowAd(AdFormat::Rewarded, kRewarded, "double_cash");
        // Outlasts the 15 s rewarded countdown, so the Watch row reaches its end; the Close row is
        // over after 2 s.
        rt.RunSeconds(16);
        EXPECT_EQ(KindsOf(AdFormat::Rewarded), c.kinds);
        if (c.hiddenAfter > 0) {
            const Heard* hidden = Find(AdFormat::Rewarded, AdEventKind::Hidden);
            ASSERT_NE(hidden, nullptr);
            EXPECT_NEAR(hidden->at - shownAt, c.hiddenAfter, 0.05);
        } else {
            // The two failures have different causes: the load found no ad, and the show then had
            // nothing ready.
            EXPECT_EQ(ErrorOf(AdFormat::Rewarded, AdEventKind::LoadFailed), AdErrorCode::NoFill);
            EXPECT_EQ(ErrorOf(AdFormat::Rewarded, AdEventKind::DisplayFailed), AdErrorCode::NotReady);
        }
        // Only the Watch row gets here, as the sequence comparison above allows a reward in no
        // other row.
        if (const Heard* reward = Find(AdFormat::Rewarded, AdEventKind::Rewarded)) {
            EXPECT_EQ(reward->event.info.placement, "double_cash");
            EXPECT_EQ(reward->event.reward.amount, 1);
        }
    }
}

TEST_F(MediationAdsTest, FillSwitchedOffFailsLoadsWithNoFillUntilSwitchedOn) {
    struct FillCase {
        AdFormat format;
        std::string unit;
        // A pointer to the setter lets one loop drive formats whose fill is switched by different
        // methods.
        void (SimulatedMediationAds::*setFill)(bool);
    };
    const std::vector<FillCase> table = {
        {AdFormat::Interstitial, kInter, &SimulatedMediationAds::SetInterstitialFill},
        {AdFormat::AppOpen, kAppOpen, &SimulatedMediationAds::SetAppOpenFill},
    };
    for (const FillCase& c : table) {
        SCOPED_TRACE(AdFormatLabel(c.format));
        heard.clear();
        MakeInitialised();
        (ads.get()->*c.setFill)(false);
        LoadAndWait(c.format, c.unit);
        EXPECT_FALSE(ads->IsAdReady(c.format, c.unit));
        ads->ShowAd(c.format, c.unit);
        // The refused show is reported through a notification and not by ShowAd's return, so
        // frames have to pass before the record is read.
        rt.Step();
        rt.Step();
        EXPECT_EQ(KindsOf(c.format),
                  (std::vector<AdEventKind>{AdEventKind::LoadFailed, AdEventKind::DisplayFailed}));
        EXPECT_EQ(ErrorOf(c.format, AdEventKind::LoadFailed), AdErrorCode::NoFill);

        (ads.get()->*c.setFill)(true);
        LoadAndWait(c.format, c.unit);
        EXPECT_TRUE(ads->IsAdReady(c.format, c.unit));
    }
}

TEST_F(MediationAdsTest, OnlyOneFullScreenAdIsOnScreenAtATime) {
    MakeInitialised();
    ads->LoadAd(AdFormat::Interstitial, kInter);
    ads->LoadAd(AdFormat::AppOpen, kAppOpen);
    // Both loads were started together, so one wait of 0.6 s covers both delays.
    rt.RunSeconds(0.6);
    ads->ShowAd(AdFormat::Interstitial, kInter);
    // No frame runs between the two shows, so the first must claim the screen at once for this one
    // to be refused.
    ads->ShowAd(AdFormat::AppOpen, kAppOpen);
    rt.RunSeconds(0.1);
    const Heard* failed = Find(AdFormat::AppOpen, AdEventKind::DisplayFailed);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->event.error.code, AdErrorCode::AlreadyShowing);
    // Unlike an ad that was shown, a refused one is not used up and can be shown later without a
    // new load.
    EXPECT_TRUE(ads->IsAdReady(AdFormat::AppOpen, kAppOpen)) << "the refused ad stays loaded";
    EXPECT_EQ(ads->ShowingAd()->format, AdFormat::Interstitial);
}

TEST_F(MediationAdsTest, ProbabilisticFillAndItsTimingRepeatForTheSameSeed) {
    // The notifications of 60 load attempts at fill 0.5, with the frame each arrived in.
    auto run = [](std::uint64_t seed) {
        // A fresh runtime for each run, so that frame numbers from separate runs can be compared.
        Runtime runtime;
        AdSimulatorConfig config = Config();
        config.seed = seed;
        config.interstitial.fillProbability = 0.5;
        SimulatedMediationAds sdk(runtime, config);
        std::vector<std::pair<AdEventKind, std::int64_t>> out;
        for (AdEventKind k : {AdEventKind::Loaded, AdEventKind::LoadFailed})
            sdk.Subscribe(AdFormat::Interstitial, k, [&](const AdEvent& e) {
                out.push_back({e.kind, Time::FrameCount()});
            });
        sdk.InitializeSdk();
        runtime.RunSeconds(0.3);
        for (int i = 0; i < 60; ++i) {
            sdk.LoadAd(AdFormat::Interstitial, kInter);
            runtime.RunSeconds(0.6);
            // Showing a filled ad uses it up, so each attempt starts with nothing loaded. 5.1 s
            // outlasts the 5 s countdown and frees the screen. A fill also makes the attempt
            // longer, so a different fill pattern shifts the later frame numbers too.
            if (sdk.IsAdReady(AdFormat::Interstitial, kInter)) {
                sdk.ShowAd(AdFormat::Interstitial, kInter);
                runtime.RunSeconds(5.1);
            }
        }
        return out;
    };
    const auto first = run(7);
    EXPECT_EQ(first, run(7));
    // Guards against a seed that is ignored, which would also pass the equality above.
    EXPECT_NE(first, run(8));
    int fills = 0;
    for (auto& [kind, frame] : first)
        fills += kind == AdEventKind::Loaded;
    // About 30 of 60 are expected at 0.5. The wide bounds leave room for chance and still catch a
    // probability treated as nearly always or never.
    EXPECT_GT(fills, 10);
    EXPECT_LT(fills, 50);
}

TEST_F(MediationAdsTest, WithoutAutoCloseTheCloseControlEndsTheAd) {
    AdSimulatorConfig config = Config();
    config.autoClose = false;
    MakeInitialised(config);

    // Rewarded, closed early: no reward.
    LoadAndWait(AdFormat::Rewarded, kRewarded);
    ads->ShowAd(AdFormat::Rewarded, kRewarded);
    // 3 s is past the 2 s after which a rewarded ad may be closed and well before its 15 s end, so
    // closing now forfeits the reward.
    rt.RunSeconds(3);
    ASSERT_TRUE(ads->ShowingAd());
    EXPECT_TRUE(ads->ShowingAd()->canClose);
    EXPECT_TRUE(ads->UserClose());
    // The screen is free as soon as the close is accepted, while the Hidden notification needs the
    // frames run below.
    EXPECT_FALSE(ads->ShowingAd());
    rt.RunSeconds(0.1);
    EXPECT_EQ(Find(AdFormat::Rewarded, AdEventKind::Rewarded), nullptr);
    ASSERT_NE(Find(AdFormat::Rewarded, AdEventKind::Hidden), nullptr);

    // Rewarded, watched to the end: the reward comes at the end and the ad waits for the close.
    heard.clear();
    LoadAndWait(AdFormat::Rewarded, kRewarded);
    ads->ShowAd(AdFormat::Rewarded, kRewarded);
    // Just past the 15 s countdown. With autoClose off, the ad has paid its reward but stays up.
    rt.RunSeconds(15.2);
    ASSERT_NE(Find(AdFormat::Rewarded, AdEventKind::Rewarded), nullptr);
    EXPECT_EQ(Find(AdFormat::Rewarded, AdEventKind::Hidden), nullptr);
    ASSERT_TRUE(ads->ShowingAd());
    // The remaining time stops at zero: after 15.2 s of a 15 s ad it must not read -0.2.
    EXPECT_EQ(ads->ShowingAd()->secondsLeft, 0);
    EXPECT_TRUE(ads->UserClose());
    rt.RunSeconds(0.1);
    EXPECT_EQ(KindsOf(AdFormat::Rewarded),
              (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Displayed, AdEventKind::RevenuePaid,
                                        AdEventKind::Rewarded, AdEventKind::Hidden}));

    // Interstitial: the close control works once the countdown is over.
    LoadAndWait(AdFormat::Interstitial, kInter);
    ads->ShowAd(AdFormat::Interstitial, kInter);
    // 4 s is inside the 5 s countdown, so the close is refused; 1.1 s more makes 5.1 s and it is
    // accepted. An interstitial has no early close like the rewarded one.
    rt.RunSeconds(4);
    EXPECT_FALSE(ads->UserClose());
    rt.RunSeconds(1.1);
    EXPECT_TRUE(ads->ShowingAd()->canClose);
    EXPECT_TRUE(ads->UserClose());
    EXPECT_FALSE(ads->UserClose()) << "nothing left to close";
}

TEST_F(MediationAdsTest, ABannerPaysOnceForEachLoadWhenFirstShown) {
    MakeInitialised();
    // Creating a banner starts its load, so no LoadAd call is needed before the wait.
    ads->CreateBanner(kBanner, BannerPosition::BottomCenter);
    ads->SetBannerExtraParameter(kBanner, "adaptive_banner", "true");
    ads->SetBannerBackgroundColor(kBanner, Color::Clear());
    rt.RunSeconds(0.6);
    EXPECT_EQ(KindsOf(AdFormat::Banner), std::vector<AdEventKind>{AdEventKind::Loaded});
    EXPECT_FALSE(ads->IsBannerVisible(kBanner)) << "hidden until ShowBanner";
    EXPECT_EQ(ads->BannerExtraParameter(kBanner, "adaptive_banner"), std::optional<std::string>("true"));
    EXPECT_EQ(ads->BannerPositionOf(kBanner), BannerPosition::BottomCenter);

    ads->ShowBanner(kBanner);
    rt.RunSeconds(0.1);
    EXPECT_TRUE(ads->IsBannerVisible(kBanner));
    // Hiding takes effect at once, without a frame in between.
    ads->HideBanner(kBanner);
    EXPECT_FALSE(ads->IsBannerVisible(kBanner));
    // Shown again without a new load in between, so no second payment may follow.
    ads->ShowBanner(kBanner);
    rt.RunSeconds(0.1);
    // Banners report no Displayed or Hidden, unlike the full-screen formats.
    EXPECT_EQ(KindsOf(AdFormat::Banner),
              (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::RevenuePaid}));
    const Heard* paid = Find(AdFormat::Banner, AdEventKind::RevenuePaid);
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->event.info.format, "BANNER");
    EXPECT_EQ(paid->event.info.adUnitId, kBanner);
    EXPECT_DOUBLE_EQ(paid->event.info.revenue, 0.0008);
}

TEST_F(MediationAdsTest, ABannerShownBeforeItLoadedPaysWhenItArrives) {
    MakeInitialised();
    ads->CreateBanner(kBanner, BannerPosition::TopCenter);
    // The wish to be shown is remembered: the banner is not visible yet, but appears when the load
    // ends, with no second ShowBanner. Payment waits for the load as well.
    ads->ShowBanner(kBanner);
    EXPECT_FALSE(ads->IsBannerVisible(kBanner));
    rt.RunSeconds(0.6);
    EXPECT_TRUE(ads->IsBannerVisible(kBanner));
    EXPECT_EQ(KindsOf(AdFormat::Banner),
              (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::RevenuePaid}));
}

TEST_F(MediationAdsTest, LoadsFailWithANetworkErrorWhileOffline) {
    auto reachability = std::make_shared<ScriptedReachability>(true);
    AdSimulatorConfig config = Config();
    config.isOnline = [reachability] { return reachability->IsNetworkReachable(); };
    MakeInitialised(config);
    // Goes offline only after initialisation, so the failure can come only from the load.
    reachability->SetOverride(false);
    LoadAndWait(AdFormat::Rewarded, kRewarded);
    const Heard* failed = Find(AdFormat::Rewarded, AdEventKind::LoadFailed);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->event.error.code, AdErrorCode::NetworkError);
    // Clearing the override brings back the scripted state, which was created online, so the same
    // load now succeeds.
    reachability->SetOverride(std::nullopt);
    LoadAndWait(AdFormat::Rewarded, kRewarded);
    EXPECT_TRUE(ads->IsAdReady(AdFormat::Rewarded, kRewarded));
}

TEST_F(MediationAdsTest, UnsubscribedListenersHearNothingAndClicksReachTheRest) {
    MakeInitialised();
    int unsubscribedHeard = 0;
    const AdSubscription id = ads->Subscribe(AdFormat::Interstitial, AdEventKind::Loaded,
                                             [&](const AdEvent&) { ++unsubscribedHeard; });
    // Removes just this listener. The fixture's own subscription to the same format and kind
    // stays, so the load is still recorded in heard.
    ads->Unsubscribe(id);
    LoadAndWait(AdFormat::Interstitial, kInter);
    EXPECT_EQ(unsubscribedHeard, 0);
    EXPECT_FALSE(ads->UserClick()) << "nothing on screen";
    ads->ShowAd(AdFormat::Interstitial, kInter, "restart");
    // One frame lets the show take hold before the click.
    rt.Step();
    EXPECT_TRUE(ads->UserClick());
    rt.RunSeconds(0.1);
    const Heard* clicked = Find(AdFormat::Interstitial, AdEventKind::Clicked);
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->event.info.placement, "restart");
    EXPECT_EQ(ads->Delivered().size(), heard.size()) << "every delivered notification is kept";
}

TEST_F(MediationAdsTest, OnlyTheLatestDeliveredNotificationsAreKept) {
    // Offline from the start; MakeInitialised still has to succeed, so initialisation does not
    // depend on reachability.
    auto reachability = std::make_shared<ScriptedReachability>(false);
    AdSimulatorConfig config = Config();
    // Short, so that each of the many loads finishes within the 0.05 s, or three frames, run for
    // it below.
    config.loadDelaySeconds = 0.02;
    config.isOnline = [reachability] { return reachability->IsNetworkReachable(); };
    MakeInitialised(config);
    const size_t before = ads->Delivered().size();
    // Ten more than are kept, so at least the ten oldest notifications must be dropped.
    const size_t loads = SimulatedMediationAds::kKeptDelivered + 10;
    for (size_t i = 0; i < loads; ++i) {
        ads->LoadAd(AdFormat::Rewarded, kRewarded); // offline: each fails with one notification
        rt.RunSeconds(0.05);
    }
    ASSERT_EQ(heard.size(), before + loads);
    const std::vector<AdEvent> kept = ads->Delivered();
    ASSERT_EQ(kept.size(), SimulatedMediationAds::kKeptDelivered);
    EXPECT_EQ(kept.back().kind, heard.back().event.kind);
    // The kept list has to line up with the tail of heard. If nothing was delivered before the
    // loop, its front is heard[10].
    EXPECT_EQ(kept.front().kind, heard[heard.size() - kept.size()].event.kind);
}

TEST(MediationAdsThreaded, MainThreadDeliveryRunsListenersOnTheMainThread) {
    Runtime rt;
    AdSimulatorConfig config;
    config.delivery = CallbackDelivery::MainThread;
    // No delays, so the test depends on the hand-over between threads and not on how long frames
    // take.
    config.initDelaySeconds = 0;
    config.loadDelaySeconds = 0;
    config.interstitial.showSeconds = 0;
    SimulatedMediationAds ads(rt, config);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<AdEventKind> kinds;
    int offMain = 0;
    for (AdEventKind k : kKinds)
        ads.Subscribe(AdFormat::Interstitial, k, [&](const AdEvent& e) {
            if (std::this_thread::get_id() != mainThread) ++offMain;
            kinds.push_back(e.kind);
        });
    // The order matters: first wait until the dispatcher has passed on its pending work, then run
    // one frame to drain the main-thread queue. Stepping first could miss a callback still on its
    // way.
    auto settle = [&] {
        ads.Simulator().Dispatcher().WaitUntilIdle();
        rt.Step();
    };
    ads.InitializeSdk();
    settle();
    ASSERT_TRUE(ads.IsInitialized());
    ads.LoadAd(AdFormat::Interstitial, kInter);
    settle();
    ads.ShowAd(AdFormat::Interstitial, kInter);
    settle();
    // A second round delivers whatever was scheduled during the first one's step, so Hidden has
    // arrived before the check.
    settle();
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(kinds, (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Displayed,
                                               AdEventKind::RevenuePaid, AdEventKind::Hidden}));
}

} // namespace
} // namespace engine
