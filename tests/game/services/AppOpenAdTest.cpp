// App-open ads of the secondary network (AppOpenAdManager): availability for 4 hours, the
// on-screen and toggle guards, one report per impression, and the growing retry delay of failed
// loads.

#include "game/services/AdjustCustomEvent.h"
#include "tests/game/services/AdsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::adstest {
namespace {

// The tests run AppOpenAdManager against a simulated ad network, advance the runtime until a
// condition holds and then check records, log lines and the manager's state. An ad is loaded,
// shown, dismissed and replaced by a new load, while failed loads go through a retry delay. A
// request must pass two guards, the static isShowingAd flag, which follows the network's
// callbacks, and toggle, which closes at the show itself. Several checks therefore depend on how
// much time has passed since the show or the dismissal.
class AppOpenAdTest : public AdsTest {
  protected:
    /// The ads object with the app-open manager, started, named events on, records cleared.
    AppOpenAdManager* Ready(bool waitForAd = true) {
        AddAds({false, true});
        StartNamedEvents();
        AppOpenAdManager* m = AppOpenAdManager::Instance.Get();
        EXPECT_NE(m, nullptr);
        // Tests in which no ad can load pass false; waiting would fail them here.
        if (waitForAd) {
            EXPECT_TRUE(RunUntil([m] { return m->IsAdAvailable(); }, 3));
        }
        // Clearing the records and the log lets the tests count from the first show, without
        // start-up entries.
        services.analyticsLog->ClearMemory();
        log->Clear();
        return m;
    }
    // Asks the network, not the manager: isShowingAd turns true later than this and stays true for
    // a while after the ad has gone.
    bool OnScreen() const { return services.secondaryAds->ShowingAd().has_value(); }
    int Shows() const { return CountRecord("design design Admob_AppOpen_Show"); }
};

TEST_F(AppOpenAdTest, TheTestSwitchPicksTheAdUnit) {
    for (const bool testing : {false, true}) {
        SCOPED_TRACE(testing ? "testing" : "live");
        // Each pass needs a fresh runtime because the ad unit is picked once, at start-up.
        Launch();
        AddAds({false, true});
        AppOpenAdManager* m = AppOpenAdManager::Instance.Get();
        ASSERT_NE(m, nullptr);
        // Has to be set before the first Step, which is where the manager chooses its ad unit and
        // starts loading.
        m->isTesting = testing;
        rt->Step();
        EXPECT_EQ(m->CURRENT_AD_UNIT_ID, testing ? m->Test_AD_ID : m->AD_UNIT_ID);
        EXPECT_TRUE(m->IsLoading());
    }
}

TEST_F(AppOpenAdTest, AShowIsReportedOnceWithItsRevenue) {
    AppOpenAdManager* m = Ready();
    m->ShowAppOpenAd();
    EXPECT_TRUE(OnScreen());
    EXPECT_TRUE(AdsManager::isInterstialAdPresent);
    // The whole list is compared, so a second report of the same show to any of the three targets
    // would fail.
    EXPECT_EQ(Records(), (std::vector<std::string>{"named event Admob_AppOpen_Show", "ad Show Admob_AppOpen",
                                                   "design design Admob_AppOpen_Show"}));
    // Gives the network's callbacks time to arrive; the flag, the log lines and the revenue below
    // depend on them.
    Run(0.2);
    EXPECT_TRUE(AppOpenAdManager::isShowingAd);
    EXPECT_EQ(CountLine("AppOpenAd presented."), 1);
    EXPECT_EQ(CountLine("AppOpenAd recorded an impression."), 1);
    const auto revenue = services.analyticsLog->Events(engine::AnalyticsSink::Revenue);
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].name, "admob_sdk");
    ASSERT_TRUE(revenue[0].value.has_value());
    // The expected value takes the same route as a real payment: dollars to whole micros, then the
    // conversion. A price of 0.005 USD, for instance, would become 5000 micros.
    EXPECT_DOUBLE_EQ(*revenue[0].value, AdjustCustomEvent::AdmobRevenueFromMicros(std::llround(
                                            engine::AdSimulatorConfig{}.appOpen.revenueUsd * 1e6)));
}

TEST_F(AppOpenAdTest, EachLoadedAdReportsItsImpressionOnceAcrossSeveralShows) {
    AppOpenAdManager* m = Ready();
    for (int show = 1; show <= 3; ++show) {
        SCOPED_TRACE(show);
        // All three conditions are needed: a replacement ad is loaded, the pause after the last
        // show is over and the dismissed ad no longer blocks.
        ASSERT_TRUE(
            RunUntil([m] { return m->IsAdAvailable() && m->toggle && !AppOpenAdManager::isShowingAd; }, 5));
        m->ShowAppOpenAd();
        ASSERT_TRUE(OnScreen());
        ASSERT_TRUE(RunUntil([&] { return !OnScreen(); }, 8));
        Run(0.2);
        // The totals run across the loop, so after the second show exactly 2 is right; a callback
        // left attached to the first ad would push it higher.
        EXPECT_EQ(Shows(), show);
        EXPECT_EQ(services.analyticsLog->Events(engine::AnalyticsSink::Revenue).size(),
                  static_cast<size_t>(show));
        EXPECT_EQ(CountLine("AppOpenAd dismissed."), show);
    }
}

TEST_F(AppOpenAdTest, TwoRequestsWithinASecondShowOneAd) {
    AppOpenAdManager* m = Ready();
    m->ShowAppOpenAd();
    m->ShowAppOpenAd(); // same frame: not on screen yet as far as the callbacks know; toggle refuses
    EXPECT_EQ(Shows(), 1);
    EXPECT_FALSE(m->toggle);
    // Zero shows that the second request was turned away by toggle and did not reach the on-screen
    // guard.
    EXPECT_EQ(CountLine("AppOpenAd ISShowingAd"), 0);
    Run(0.5);
    m->ShowAppOpenAd(); // now on screen
    EXPECT_EQ(CountLine("AppOpenAd ISShowingAd"), 1);
    EXPECT_EQ(Shows(), 1);
    // One second of game time, which stands still while the ad holds the screen.
    EXPECT_TRUE(RunUntil([&] { return m->toggle; }, 10)) << "showing is allowed again 1 s after the show";
    EXPECT_EQ(Shows(), 1);
}

TEST_F(AppOpenAdTest, ADismissedAdBlocksRequestsForHalfASecondAndIsReplaced) {
    AppOpenAdManager* m = Ready();
    // Both flags are raised by hand so that their reset at the dismissal can be seen.
    m->isrecthide = true;
    m->isbannerhide = true;
    const engine::SecondaryAdHandle shown = m->ad.handle;
    m->ShowAppOpenAd();
    ASSERT_TRUE(RunUntil([&] { return CountLine("AppOpenAd dismissed.") == 1; }, 8));
    // The flag outlives the dismissal by half a second. The request below falls into that gap and
    // is refused, and the 0.6 s run then gets past it.
    EXPECT_TRUE(AppOpenAdManager::isShowingAd);
    EXPECT_FALSE(m->isrecthide);
    EXPECT_FALSE(m->isbannerhide);
    EXPECT_TRUE(m->IsLoading()) << "a new ad loads after the dismissal";
    m->ShowAppOpenAd();
    EXPECT_EQ(CountLine("AppOpenAd ISShowingAd"), 1);
    Run(0.6);
    EXPECT_FALSE(AppOpenAdManager::isShowingAd);
    ASSERT_TRUE(RunUntil([m] { return m->IsAdAvailable(); }, 2));
    EXPECT_NE(m->ad.handle, shown);
    // One live ad means that just the replacement is left.
    EXPECT_EQ(services.secondaryAds->LiveAdCount(), 1u) << "the shown ad was destroyed";
}

TEST_F(AppOpenAdTest, AnAdLoadedMoreThanFourHoursAgoIsNotShownButReloaded) {
    AppOpenAdManager* m = Ready();
    const engine::SecondaryAdHandle old = m->ad.handle;
    // The expiry is kept in local time while loadTime is compared with UTC further down, so the
    // two must not be subtracted from each other.
    EXPECT_NEAR(m->_expireTime - engine::Time::LocalNowSeconds(), AppOpenAdManager::kExpireSeconds, 2);
    // Steps to either side of the limit: with 4 h = 14400 s the clock moves 14340 s, leaving about
    // a minute, and the next 120 s put it about a minute past.
    rt->AdvanceClocks(AppOpenAdManager::kExpireSeconds - 60);
    EXPECT_TRUE(m->IsAdAvailable());
    rt->AdvanceClocks(120);
    EXPECT_FALSE(m->IsAdAvailable());

    m->ShowAppOpenAd();
    EXPECT_EQ(CountLine("AppOpenAd ad == null"), 1);
    EXPECT_FALSE(OnScreen());
    EXPECT_EQ(Shows(), 0);
    // The refused request itself started the new load; nothing else has to ask for it.
    EXPECT_TRUE(m->IsLoading());
    ASSERT_TRUE(RunUntil([m] { return m->IsAdAvailable(); }, 2));
    EXPECT_NE(m->ad.handle, old);
    EXPECT_EQ(services.secondaryAds->LiveAdCount(), 1u) << "the expired ad was destroyed";
    EXPECT_NEAR(m->loadTime, engine::Time::UtcNowSeconds(), 2);
}

TEST_F(AppOpenAdTest, AnAdThatFailsToPresentIsForgotten) {
    // The secondary network's interstitial is on screen, so the app-open ad cannot present.
    AddAds({true, true});
    StartNamedEvents();
    AppOpenAdManager* m = AppOpenAdManager::Instance.Get();
    // Both ads must be ready first, otherwise the interstitial could not occupy the screen before
    // the app-open request.
    ASSERT_TRUE(RunUntil([m] { return m->IsAdAvailable() && AdMob_GF::IsInterstitialReady(); }, 3));
    ASSERT_TRUE(AdMob_GF::ShowAdMobSimpleInterstitial(false));
    m->ShowAppOpenAd();
    ASSERT_TRUE(
        RunUntil([&] { return CountLine("AppOpenAd OnAdFailedToPresentFullScreenContent.") == 1; }, 1));
    // Dropping the ad makes the next request take the "ad == null" path and load again.
    EXPECT_FALSE(m->ad.IsSet());
    EXPECT_FALSE(AppOpenAdManager::isShowingAd);
    // The next request loads a new one.
    m->ShowAppOpenAd();
    EXPECT_EQ(CountLine("AppOpenAd ad == null"), 1);
    ASSERT_TRUE(RunUntil([m] { return m->IsAdAvailable(); }, 2));
}

TEST_F(AppOpenAdTest, FailedLoadsAreRetriedAfterAGrowingDelayResetBySuccess) {
    services.secondaryAds->SetAppOpenFill(false);
    // Seconds of real time at which each failure was reported.
    std::vector<double> failures;
    // The sink writes to failures by reference, so it must be removed before that vector goes
    // away. Declared after it, this guard is destroyed first, even when an ASSERT leaves the test
    // early.
    struct Sink {
        int id;
        ~Sink() { engine::Log::RemoveSink(id); }
    } sink{engine::Log::AddSink([&failures](const engine::LogLine& l) {
        // Searching from position 0 only makes this a test for the start of the line; the reason
        // that follows may vary.
        if (l.text.rfind("Failed to load the ad. (reason: ", 0) == 0)
            failures.push_back(engine::Time::RealTime());
    })};
    AppOpenAdManager* m = Ready(false);
    const double load = engine::SimulatedSecondaryAdNetwork::DefaultConfig().loadDelaySeconds;

    // Each retry waits twice as long as the one before, up to a minute.
    const std::vector<double> waits = {1, 2, 4, 8, 16, 32, 60, 60};
    // Eight waits lie between nine failures. They add up to 183 s, which with the load times has
    // to fit into the 200 s limit.
    ASSERT_TRUE(RunUntil([&] { return failures.size() == waits.size() + 1; }, 200));
    for (size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(failures[i + 1] - failures[i], waits[i] + load, 0.1) << "retry " << i;
    // Doubling 32 would give 64, so the cap of 60 applies from the seventh wait onwards.
    EXPECT_EQ(m->NextRetryDelay(), 60);

    // The next retry succeeds; the delay starts over at 1 s.
    services.secondaryAds->SetAppOpenFill(true);
    // The limit covers a full 60 s wait and the load after it.
    ASSERT_TRUE(RunUntil([m] { return m->IsAdAvailable(); }, 62));
    EXPECT_EQ(m->NextRetryDelay(), 1);

    // Shown and dismissed, its replacement fails: retried 1 s later.
    services.secondaryAds->SetAppOpenFill(false);
    // Emptied so that index 0 is the failure of the replacement ad and index 1 that of its first
    // retry.
    failures.clear();
    m->ShowAppOpenAd();
    ASSERT_TRUE(RunUntil([&] { return failures.size() == 2; }, 12));
    EXPECT_NEAR(failures[1] - failures[0], 1 + load, 0.1);
}

TEST_F(AppOpenAdTest, WithoutTheNetworkNothingHappens) {
    // The service is set to null before the manager is created, so start-up and the later request
    // both run without a network.
    rt->SetService<engine::SecondaryAdNetwork>(std::shared_ptr<engine::SecondaryAdNetwork>());
    AppOpenAdManager* m = Ready(false);
    Run(1);
    m->ShowAppOpenAd();
    EXPECT_FALSE(m->ad.IsSet());
    EXPECT_FALSE(m->IsLoading());
    EXPECT_EQ(Shows(), 0);
}

} // namespace
} // namespace game::adstest
