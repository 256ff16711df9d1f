// The ads manager over the mediation stand-in: interstitial pacing, the rewarded request gate and
// its fallbacks, rewards and reloads, revenue, the banner and app-open ads on returning to the app.

#include "engine/data/AssetLibrary.h"
#include "game/services/BannerCaller.h"
#include "tests/game/services/AdsTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace game::adstest {
namespace {

using engine::AdFormat;

// Each test adds the real manager to a simulated runtime, makes requests on it, lets time pass
// with Run or RunUntil, and reads the outcome from the analytics records, the reward grants and
// the ad on screen. The helpers below set up the two usual starting points: ads ready to show, and
// no ad left to show.
class AdsManagerTest : public AdsTest {
  protected:
    /// The manager started, named events on, every mediation format ready, records cleared.
    AdsManager* Ready(AdsSetup setup = {}) {
        AdsManager* ads = AddAds(setup);
        StartNamedEvents();
        RunUntilMediationReady();
        // This is an EXPECT because GoogleTest's ASSERT macros return without a value and so
        // cannot stand in a function that returns a pointer.
        EXPECT_TRUE(MediationReady());
        // Clearing comes last, so that records made during start-up do not enter the counts, which
        // the tests compare exactly.
        services.analyticsLog->ClearMemory();
        return ads;
    }
    /// From here on no load of the mediation SDK fills, and the interstitial and rewarded ads that
    /// were ready are shown and gone.
    void UseUpReadyAds(AdsManager* ads) {
        // Fill is switched off before anything is shown. A reload after the dismissal would
        // otherwise put a fresh ad in place of the one being used up.
        services.mediationAds->SetRewardedBehaviour(engine::RewardedBehaviour::NoFill);
        services.mediationAds->SetInterstitialFill(false);
        ads->ShowInterstitial();
        ASSERT_TRUE(RunUntil([&] { return !OnScreen().has_value(); }, 8));
        ads->ShowRewardedAd();
        // Waiting for isShowAd as well as for the empty screen leaves the request gate open, so
        // the caller's next rewarded request is not dropped.
        ASSERT_TRUE(RunUntil([&] { return !OnScreen().has_value() && ads->isShowAd; }, 20));
        // A load takes half a second, so one second lets the reload after the dismissal come back
        // without an ad before readiness is checked.
        Run(1);
        ASSERT_FALSE(MediationAdReady(AdFormat::Interstitial, kInterstitialId));
        ASSERT_FALSE(MediationAdReady(AdFormat::Rewarded, kRewardedId));
    }
    bool MediationAdReady(AdFormat format, const char* id) const {
        return services.mediationAds->IsAdReady(format, id);
    }
    // Only ads of the mediation SDK are seen here. An ad of the secondary network has to be asked
    // for through its own service.
    std::optional<AdFormat> OnScreen() const {
        if (auto ad = services.mediationAds->ShowingAd()) return ad->format;
        return std::nullopt;
    }
    /// The value of the last design event named `name`.
    std::optional<double> DesignValue(const std::string& name) const {
        // Each match overwrites the one before, so the last one wins. The result is empty when no
        // event has the name, and also when the last one carries no value.
        std::optional<double> v;
        for (const engine::AnalyticsRecord& r : services.analyticsLog->Events(engine::AnalyticsSink::Design))
            if (r.name == name) v = r.value;
        return v;
    }
};

// [SECTION] Interstitial pacing

enum class Outcome { Served, Refused, NoAd };

// Times are absolute, not gaps: steps at 0, 10 and 31 mean waits of 10 and then 21 seconds.
struct PacingStep {
    double at; ///< seconds after the first request
    Outcome outcome;
    double elapsed = 0; ///< Refused: the seconds reported with the refusal
};

struct PacingCase {
    const char* label;
    int threshold;
    bool fillAfterFirst; ///< interstitial loads still fill after the first request
    std::vector<PacingStep> steps;
};

class AdsPacingTest : public AdsManagerTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(AdsPacingTest, RequestsAreServedOrRefusedByTheTimer) {
    const PacingCase& c = GetParam();
    // The threshold has to be in place before the manager is added, because the manager holds its
    // own copy, which is checked right after the start.
    ABTestController::adShowTimerThreshold = c.threshold;
    AdsManager* ads = Ready();
    EXPECT_FLOAT_EQ(ads->AdShowTimerThreshold, static_cast<float>(c.threshold));
    // The threshold is part of the event name, so with 30 the refusal is counted under
    // Ad_NotShown_Timer_Return_30.
    const std::string refusedDesign = "Ad_NotShown_Timer_Return_" + std::to_string(c.threshold);

    double now = 0;
    // These are running totals over the whole case. Comparing cumulative counts after each request
    // also catches a record of the wrong outcome, at the step where it appears.
    int served = 0, refused = 0, noAd = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const PacingStep& step = c.steps[i];
        SCOPED_TRACE("request " + std::to_string(i) + " at " + std::to_string(step.at) + " s");
        // Game seconds: the time an interstitial holds the game does not count for pacing.
        const double until = engine::Time::GameTime() + (step.at - now);
        // The target is the current game time plus the gap to this step, 21 seconds for a step at
        // 31 that follows one at 10. The small margin absorbs rounding in the summed frame times,
        // and the limit of 60 leaves room for the time an interstitial stops the game clock.
        ASSERT_TRUE(RunUntil([&] { return engine::Time::GameTime() >= until - 1e-6; }, 60));
        now = step.at;
        ads->ShowInterstitial();
        // Fill goes off only after the first request, which has then taken the ready ad. The
        // reload brings nothing, so the request at 31 seconds passes the timer and still finds no
        // ad.
        if (i == 0 && !c.fillAfterFirst) services.mediationAds->SetInterstitialFill(false);
        switch (step.outcome) {
        case Outcome::Served:
            ++served;
            break;
        case Outcome::Refused:
            ++refused;
            break;
        case Outcome::NoAd:
            ++noAd;
            break;
        }
        // The counts of the three outcomes are all checked after every request, so a served
        // request that also reported a refusal or a missing ad would fail here.
        EXPECT_EQ(CountRecord("ad Show Max_Interstitial"), served);
        EXPECT_EQ(CountRecord("named event Max_Interstitial_Show"), served);
        EXPECT_EQ(CountRecord("design design Max_Interstitial_Show"), served);
        EXPECT_EQ(CountRecord("named event Ad_NotShown_Timer_Return"), refused);
        EXPECT_EQ(CountRecord("design design " + refusedDesign), refused);
        EXPECT_EQ(CountRecord("named event No_Interstitial_Avaliable_Internet"), noAd);
        EXPECT_EQ(CountRecord("ad FailedShow Interstitial_Failed"), noAd);
        EXPECT_EQ(CountRecord("design design Max_Interstitial_Failed"), noAd);
        if (step.outcome == Outcome::Refused) {
            ASSERT_TRUE(DesignValue(refusedDesign).has_value());
            // The reported time runs from the last request that passed the timer, not from the
            // first one. With a threshold of 30, the request at 41 follows the one that passed at
            // 31 and must report 10.
            EXPECT_NEAR(*DesignValue(refusedDesign), step.elapsed, 0.05);
        }
        if (step.outcome == Outcome::Served) {
            // The ad has to be up as soon as the request returns, since no time has been run in
            // between.
            EXPECT_EQ(OnScreen(), AdFormat::Interstitial);
        }
    }
}

// The function at the end turns each label into a test name, so labels must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsPacingTest,
    ::testing::Values(
        // The first request skips the timer; one that passes it restarts the interval.
        PacingCase{"Threshold30",
                   30,
                   true,
                   {{0, Outcome::Served},
                    {10, Outcome::Refused, 10},
                    {31, Outcome::Served},
                    {41, Outcome::Refused, 10}}},
        // Every request passes; one made while the interstitial is still on screen (the game
        // stands still behind it) finds none.
        PacingCase{"Threshold0", 0, true, {{0, Outcome::Served}, {0, Outcome::NoAd}, {1, Outcome::Served}}},
        // A request that passes the timer but finds no ad restarts the interval all the same.
        PacingCase{"PassingRequestWithoutAdRestartsTheInterval",
                   30,
                   false,
                   {{0, Outcome::Served}, {31, Outcome::NoAd}, {41, Outcome::Refused, 10}}}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.label); });

TEST_F(AdsManagerTest, NoInterstitialOfflineIsReportedAsSuch) {
    AdsManager* ads = Ready();
    // Being offline changes which event reports the missing ad. The ad that is already loaded can
    // still be shown.
    services.scriptedReachability->SetOverride(false);
    services.mediationAds->SetInterstitialFill(false);
    ads->ShowInterstitial(); // the ready one
    // Eight seconds outlast the interstitial, so the second request finds an empty screen and no
    // loaded ad.
    Run(8);
    ads->ShowInterstitial();
    EXPECT_EQ(CountRecord("named event No_Interstitial_Avaliable_No_Internet"), 1);
    EXPECT_EQ(CountRecord("named event No_Interstitial_Avaliable_Internet"), 0);
    EXPECT_TRUE(Toasts().empty()) << "an interstitial that is missing is not the player's business";
}

// [SECTION] Rewarded requests

TEST_F(AdsManagerTest, TwoRewardedRequestsInOneFrameShowOneAdAndTheRewardGoesToTheFirst) {
    AdsManager* ads = Ready();
    AddRewardReceiver();

    Data_GF::RewardAdType = RewardedAdType::Wings;
    ads->ShowRewardedAd();
    // The records are kept as they stand after the first request. Comparing the whole list later
    // shows that the dropped request added nothing of any kind.
    const auto afterFirst = Records();
    Data_GF::RewardAdType = RewardedAdType::Magnet; // a second feature asks in the same frame
    ads->ShowRewardedAd();

    EXPECT_EQ(Records(), afterFirst) << "the dropped request sends nothing";
    EXPECT_EQ(CountRecord("ad Show Max_Rewarded"), 1);
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Wings) << "the slot holds the purpose being served";
    EXPECT_FALSE(ads->isShowAd);
    EXPECT_EQ(OnScreen(), AdFormat::Rewarded);

    ASSERT_TRUE(RunUntil([&] { return !OnScreen().has_value(); }, 20));
    // The short run leaves time for the reward to be handed out once the ad has left the screen.
    Run(0.1);
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 1);
    EXPECT_EQ(Grants("Rewarded_Magnet_Level_1"), 0);
    EXPECT_FALSE(PlayerInteractionController::MagnetActive);
    EXPECT_TRUE(ads->isShowAd) << "the gate opens again";

    // The next request is served again, for its own purpose.
    RunUntilMediationReady();
    // The purpose is written to the shared slot before the call, because the request takes no
    // argument that says what the reward is for.
    Data_GF::RewardAdType = RewardedAdType::Magnet;
    ads->ShowRewardedAd();
    EXPECT_EQ(CountRecord("ad Show Max_Rewarded"), 2);
    ASSERT_TRUE(RunUntil([&] { return Grants("Rewarded_Magnet_Level_1") == 1; }, 20));
    EXPECT_TRUE(PlayerInteractionController::MagnetActive);
}

TEST_F(AdsManagerTest, AnAdOnScreenPausesTheGameAndKeepsItsPurposeAgainstLaterRequests) {
    AdsManager* ads = Ready();
    AddRewardReceiver();
    Data_GF::RewardAdType = RewardedAdType::Magnet;
    ads->ShowRewardedAd();
    Run(1); // the 250 ms gate is open again, the ad still on screen
    ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
    ASSERT_TRUE(ads->isShowAd);
    EXPECT_TRUE(rt->IsPaused()) << "the application loses focus to the ad";
    // The clock is compared for exact equality below, which holds only if no frame adds any game
    // time behind the ad.
    const double gameTime = engine::Time::GameTime();
    Run(1);
    EXPECT_EQ(engine::Time::GameTime(), gameTime) << "the game stands still behind the ad";

    // A pickup behind the ad asks for its own reward: it must not take the slot.
    Data_GF::RewardAdType = RewardedAdType::Wings;
    // The gate is open by now, so it is the ad on screen that turns this request away. The caller
    // has already overwritten the slot with Wings, so the manager must put Magnet back, or the
    // running ad would pay out the wrong reward.
    ads->ShowRewardedAd();
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Magnet);
    EXPECT_EQ(CountRecord("ad Show Max_Rewarded"), 1);

    ASSERT_TRUE(RunUntil([&] { return !OnScreen().has_value(); }, 20));
    Run(0.1);
    EXPECT_FALSE(rt->IsPaused()) << "focus comes back when the ad closes";
    EXPECT_GT(engine::Time::GameTime(), gameTime);
    EXPECT_EQ(Grants("Rewarded_Magnet_Level_1"), 1);
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 0);
    EXPECT_TRUE(PlayerInteractionController::MagnetActive);
}

// The delay is a static function of the attempt number, so this test needs neither the fixture nor
// a running manager.
TEST(AdsRetryDelayTest, DoublesFromOneSecondUpToAMinute) {
    // The delay is two to the power of attempt minus one: attempt 3 gives 4 and attempt 6 gives
    // 32. Attempt 7 would give 64 and is cut to 60. Attempt 0 counts as the first, and attempt 40
    // shows that a power too large for an int still ends at the limit.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {6, 32}, {7, 60}, {40, 60}};
    for (const auto& [attempt, seconds] : cases)
        EXPECT_EQ(AdsManager::RetryDelaySeconds(attempt), seconds) << "attempt " << attempt;
}

TEST_F(AdsManagerTest, FailedLoadsAreRetriedWithBackOffNotWhileOfflineAndTheCountResetsOnSuccess) {
    AdsManager* ads = Ready();
    UseUpReadyAds(ads);
    std::vector<double> failures; // wall-clock seconds
    // The callback writes to the local list by reference, so the subscription has to end before
    // the list goes out of scope.
    const engine::AdSubscription sub =
        services.mediationAds->Subscribe(AdFormat::Rewarded, engine::AdEventKind::LoadFailed, [&](const engine::AdEvent&) {
            failures.push_back(engine::Time::WallClockMs() / 1000.0);
        });

    // No fill: each failed load waits twice as long as the one before (plus the 0.5 s a load
    // takes), up to a minute.
    Run(130);
    // Waits of 1, 2, 4, 8, 16 and 32 seconds with half a second of loading each add up to 66, and
    // the next failure comes 60.5 seconds later. A run of 130 seconds therefore yields a handful
    // of failures, whatever the attempt count was at the start.
    ASSERT_GE(failures.size(), 5u);
    // Loads repeated without any wait would fail about 260 times in this period.
    EXPECT_LE(failures.size(), 10u) << "not a load every half second";
    for (size_t i = 2; i < failures.size(); ++i) {
        // Taking off the load time leaves the pure wait. Failures 4.5 seconds apart mean a wait of
        // 4, which must be double the 2 found in the gap of 2.5 before it. After a wait of 32 the
        // expected value is 60, not 64.
        const double wait = failures[i] - failures[i - 1] - 0.5;
        const double before = failures[i - 1] - failures[i - 2] - 0.5;
        EXPECT_NEAR(wait, std::min(60.0, 2 * before), 0.1) << "failure " << i;
    }

    // Offline nothing is asked for at all; the first retry follows the network's return.
    services.scriptedReachability->SetOverride(false);
    // The longest wait and its load take 60.5 seconds together, so a retry already under way when
    // the network went off has ended before the list is cleared.
    Run(61);
    failures.clear();
    // Two minutes are nearly twice the longest wait, so a retry that ignored the network would
    // show up at least once.
    Run(120);
    EXPECT_TRUE(failures.empty()) << failures.size() << " loads while offline";
    // The ad has to be available before the network returns, so that the first retry already
    // succeeds.
    services.mediationAds->SetRewardedBehaviour(engine::RewardedBehaviour::Watch);
    services.scriptedReachability->SetOverride(true);
    // Three seconds are far less than the waits of up to a minute reached by now, so success here
    // means that the retry followed the network's return and did not sit out a long delay.
    ASSERT_TRUE(RunUntil([&] { return MediationAdReady(AdFormat::Rewarded, kRewardedId); }, 3));
    EXPECT_EQ(ads->rewardedRetryAttempt, 0);
    services.mediationAds->Unsubscribe(sub);
}

TEST_F(AdsManagerTest, TheGateOpensAfterAQuarterSecondOfWallClockEvenWhileTheGameClockStands) {
    AdsManager* ads = Ready();
    UseUpReadyAds(ads);
    // With the time scale at zero the game clock does not advance. A gate timed by that clock
    // would stay shut, and the wait for isShowAd below would run out.
    engine::Time::SetTimeScale(0);
    services.analyticsLog->ClearMemory();

    ads->ShowRewardedAd(); // nothing anywhere: served by the failure branch
    EXPECT_FALSE(ads->isShowAd);
    ads->ShowRewardedAd();
    // The second request arrives while the gate is shut, so the failure is reported once and not
    // twice.
    EXPECT_EQ(CountRecord("design design Max_Rewarded_Failed"), 1);
    ASSERT_TRUE(RunUntil([&] { return ads->isShowAd; }, 1));
    ads->ShowRewardedAd();
    EXPECT_EQ(CountRecord("design design Max_Rewarded_Failed"), 2);
}

TEST_F(AdsManagerTest, AnInterstitialStandingInForARewardedAdGrantsOnceWhenDismissed) {
    AdsManager* ads = Ready();
    AddRewardReceiver();
    // This stops further rewarded loads but leaves the one already loaded, which is why it has to
    // be shown and dismissed before an interstitial can stand in.
    services.mediationAds->SetRewardedBehaviour(engine::RewardedBehaviour::NoFill);
    // The ready rewarded ad is used up first.
    Data_GF::RewardAdType = RewardedAdType::Magnet;
    ads->ShowRewardedAd();
    ASSERT_TRUE(RunUntil([&] { return Grants("Rewarded_Magnet_Level_1") == 1; }, 20));
    ASSERT_TRUE(RunUntil([&] { return !OnScreen() && ads->isShowAd; }, 5));
    RunUntil([&] { return services.mediationAds->IsAdReady(AdFormat::Interstitial, kInterstitialId); }, 5);
    services.analyticsLog->ClearMemory();

    Data_GF::RewardAdType = RewardedAdType::Wings;
    ads->ShowRewardedAd();
    EXPECT_EQ(OnScreen(), AdFormat::Interstitial);
    // The flag marks the interstitial on screen as one that owes a reward. Its dismissal must
    // grant the reward and clear the flag, or the next ordinary interstitial would pay out again.
    EXPECT_TRUE(ads->RewardedGiven);
    EXPECT_EQ(CountRecord("ad Show Max_Rewarded_Interstitial"), 1);
    EXPECT_EQ(CountRecord("named event Rewarded_Max_Interstitial_Show"), 1);
    EXPECT_EQ(CountRecord("design design Max_Interstitial_Rewarded_Show"), 1);

    Run(3);
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 0) << "nothing before the dismissal";
    ASSERT_TRUE(RunUntil([&] { return !OnScreen().has_value(); }, 5));
    Run(0.1);
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 1);
    EXPECT_FALSE(ads->RewardedGiven);

    // An ordinary interstitial afterwards grants nothing.
    RunUntil([&] { return services.mediationAds->IsAdReady(AdFormat::Interstitial, kInterstitialId); }, 5);
    ads->ShowInterstitial();
    ASSERT_EQ(OnScreen(), AdFormat::Interstitial);
    ASSERT_TRUE(RunUntil([&] { return !OnScreen().has_value(); }, 8));
    Run(0.5);
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 1);
}

TEST_F(AdsManagerTest, AStandInInterstitialThatFailsToDisplayLeavesNoRewardForTheNextInterstitial) {
    AdsManager* ads = Ready();
    AddRewardReceiver();
    // The app-open ad is the means of blocking the display later on, so the test cannot go on
    // without it.
    ASSERT_TRUE(RunUntil([&] { return MediationAdReady(AdFormat::AppOpen, kAppOpenId); }, 2));
    // The ready rewarded ad is used up by an earlier request; no other one fills.
    services.mediationAds->SetRewardedBehaviour(engine::RewardedBehaviour::NoFill);
    Data_GF::RewardAdType = RewardedAdType::Magnet;
    ads->ShowRewardedAd();
    ASSERT_TRUE(RunUntil([&] { return !OnScreen().has_value() && ads->isShowAd; }, 20));
    ASSERT_EQ(Grants("Rewarded_Magnet_Level_1"), 1);
    ASSERT_TRUE(MediationAdReady(AdFormat::Interstitial, kInterstitialId));
    // An app-open ad is on screen, so the interstitial cannot display.
    ads->ShowAdIfReady();
    ASSERT_EQ(OnScreen(), AdFormat::AppOpen);

    Data_GF::RewardAdType = RewardedAdType::Wings;
    ads->ShowRewardedAd();
    // The reward becomes pending as soon as the request is made, while the display failure is
    // reported a little later. The short run between the two checks covers that gap.
    EXPECT_TRUE(ads->RewardedGiven);
    Run(0.2);
    EXPECT_FALSE(ads->RewardedGiven) << "the display failure takes the pending reward back";

    // The next ordinary interstitial is dismissed without granting anything.
    ASSERT_TRUE(RunUntil([&] { return !OnScreen().has_value(); }, 8));
    ads->ShowInterstitial();
    ASSERT_EQ(OnScreen(), AdFormat::Interstitial);
    ASSERT_TRUE(RunUntil([&] { return !OnScreen().has_value(); }, 8));
    Run(0.5);
    // A flag left set after the failed display would show up here as a Wings grant.
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 0);
    EXPECT_EQ(Grants("Rewarded_Magnet_Level_1"), 1);
}

TEST_F(AdsManagerTest, NoRewardedAdAnywhereTellsThePlayerAndGrantsNothing) {
    struct Case {
        bool online;
        const char* named;
    };
    for (const Case c :
         {Case{true, "No_Rewarded_Avaliable_Internet"}, Case{false, "No_Rewarded_Avaliable_No_Internet"}}) {
        SCOPED_TRACE(c.named);
        Launch();
        AdsManager* ads = Ready();
        AddRewardReceiver();
        // The ad used up below is a real rewarded ad and pays out for the purpose in the slot.
        // Setting Magnet keeps that grant apart from the Wings count tested afterwards.
        Data_GF::RewardAdType = RewardedAdType::Magnet;
        UseUpReadyAds(ads);
        services.scriptedReachability->SetOverride(c.online);
        services.analyticsLog->ClearMemory();
        // The starting count is read and not assumed to be zero, because using up the ready ad may
        // have granted this reward.
        const int magnetGrants = Grants("Rewarded_Magnet_Level_1");

        Data_GF::RewardAdType = RewardedAdType::Wings;
        ads->ShowRewardedAd();
        // The whole list is compared, so the three records must come in this order with nothing
        // before, between or after them.
        EXPECT_EQ(Records(), (std::vector<std::string>{"named event " + std::string(c.named),
                                                       "ad FailedShow Rewarded_Failed",
                                                       "design design Max_Rewarded_Failed"}));
        EXPECT_EQ(Toasts(), (std::vector<std::string>{kToast}));
        Run(3);
        EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 0);
        EXPECT_EQ(Grants("Rewarded_Magnet_Level_1"), magnetGrants);
        EXPECT_FALSE(OnScreen().has_value());
    }
}

TEST_F(AdsManagerTest, ARewardedAdClosedEarlyGrantsNothingAndReloads) {
    AdsManager* ads = Ready();
    AddRewardReceiver();
    // The behaviour applies to the ad already loaded, and unlike NoFill it lets later loads fill,
    // which the reload check below needs.
    services.mediationAds->SetRewardedBehaviour(engine::RewardedBehaviour::Close);
    // The user closes the ad that shows next after 2 of its 15 seconds.
    Data_GF::RewardAdType = RewardedAdType::Wings;
    ads->ShowRewardedAd();
    ASSERT_TRUE(RunUntil([&] { return !OnScreen().has_value(); }, 20));
    ASSERT_TRUE(
        RunUntil([&] { return services.mediationAds->IsAdReady(AdFormat::Rewarded, kRewardedId); }, 3))
        << "a dismissed rewarded ad is reloaded at once";
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 0);
}

TEST_F(AdsManagerTest, ASecondAdsManagerRemovesItselfSoRewardsAreGrantedOnce) {
    // A start-up scene loaded again brings a copy: it must not subscribe a second time.
    AdsManager* first = AddAds();
    // The second object is removed while it is being added, so its address is held in a Ref, which
    // tests as false once the object is gone.
    engine::Ref<AdsManager> second(AddAds());
    EXPECT_EQ(AdsManager::Instance.Get(), first);
    EXPECT_FALSE(second) << "the later copy removes its own object";
    StartNamedEvents();
    RunUntilMediationReady();
    AddRewardReceiver();

    // No purpose is set in this test, so it relies on the slot holding Wings from the start.
    first->ShowRewardedAd();
    ASSERT_TRUE(RunUntil([&] { return Grants("Rewarded_Wing_Level_1") == 1; }, 20));
    // A second subscriber would grant again for the same ad. The extra second gives such a grant
    // time to appear before the count is checked once more.
    Run(1);
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 1);
    EXPECT_EQ(CountLine("Reward Received"), 1);
}

// [SECTION] Revenue

TEST_F(AdsManagerTest, EveryPaidImpressionSendsAdImpressionAndARevenueRecord) {
    AdsManager* ads = Ready();
    ads->ShowBanner();
    ads->ShowInterstitial();
    Run(0.2);
    struct Expected {
        const char* format;
        const char* adUnit;
        double revenue;
    };
    // The expected amounts come from the simulator's default configuration, so changing those
    // defaults does not break the test.
    const engine::AdSimulatorConfig defaults;
    // The entries stand in the order in which the ads were shown, because the loop below matches
    // them to the records by index.
    const std::vector<Expected> expected = {{"BANNER", kBannerId, defaults.banner.revenueUsd},
                                            {"INTER", kInterstitialId, defaults.interstitial.revenueUsd}};
    const auto impressions = services.analyticsLog->Events(engine::AnalyticsSink::Named);
    // The pointers lead into the list of named events above, which must stay alive and unchanged
    // while they are used.
    std::vector<const engine::AnalyticsRecord*> adImpressions;
    for (const auto& r : impressions)
        if (r.name == "ad_impression") adImpressions.push_back(&r);
    const auto revenues = services.analyticsLog->Events(engine::AnalyticsSink::Revenue);
    // Equal sizes are required before the loop, which indexes both lists without further checks.
    ASSERT_EQ(adImpressions.size(), expected.size());
    ASSERT_EQ(revenues.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].format);
        // Vectors are compared element by element, so the order of the parameters matters as well
        // as their names and values.
        const std::vector<engine::AnalyticsParameter> params = {
            {"ad_platform", std::string("AppLovin")},
            {"ad_source", services.mediationAds->Simulator().Config().networkName},
            {"ad_unit_name", std::string(expected[i].adUnit)},
            {"ad_format", std::string(expected[i].format)},
            {"value", expected[i].revenue},
            {"currency", std::string("USD")}};
        EXPECT_EQ(adImpressions[i]->params, params);
        EXPECT_EQ(revenues[i].name, "applovin_max_sdk");
        ASSERT_TRUE(revenues[i].value.has_value());
        EXPECT_DOUBLE_EQ(*revenues[i].value, expected[i].revenue);
    }
    // The field holds the amount of the latest impression, not a sum: the banner was paid for
    // earlier and is not included.
    EXPECT_DOUBLE_EQ(ads->revenue, defaults.interstitial.revenueUsd);
}

// [SECTION] Banner

TEST_F(AdsManagerTest, TheBannerIsABottomStripShownOnRequestEvenIfAskedForBeforeTheSdkWasReady) {
    AdsManager* ads = AddAds();
    rt->Step(); // Start: initialisation under way
    // Initialisation has begun but not finished, so the manager has to remember this request and
    // carry it out once the SDK is ready.
    ads->ShowBanner();
    RunUntilMediationReady();
    Run(1);
    engine::SimulatedMediationAds& m = *services.mediationAds;
    EXPECT_TRUE(m.IsBannerVisible(kBannerId));
    EXPECT_EQ(m.BannerPositionOf(kBannerId), engine::BannerPosition::BottomCenter);
    EXPECT_EQ(m.BannerExtraParameter(kBannerId, "adaptive_banner"), std::optional<std::string>("true"));
    ads->HideBanner();
    EXPECT_FALSE(m.IsBannerVisible(kBannerId));
}

TEST_F(AdsManagerTest, BannerCallerShowsOrHidesWhileEnabled) {
    AddAds();
    RunUntilMediationReady();
    Run(0.5);
    engine::SimulatedMediationAds& m = *services.mediationAds;
    struct Case {
        bool isReverse;
        bool whileEnabled;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.isReverse ? "reverse" : "plain");
        // The banner is first put into the opposite of the state that enabling should bring about:
        // hidden for the plain case, visible for the reverse one. Without this, a caller that did
        // nothing could pass.
        AdsManager::Instance->ShowBanner();
        if (!c.isReverse) AdsManager::Instance->HideBanner();
        engine::SceneObject* o = Active().CreateObject("BannerSpot");
        // The object is inactive while the component is added, so isReverse is set before the
        // component is enabled for the first time.
        o->SetActive(false);
        o->AddComponent<BannerCaller>()->isReverse = c.isReverse;
        o->SetActive(true);
        EXPECT_EQ(m.IsBannerVisible(kBannerId), c.whileEnabled);
        o->SetActive(false);
        // Disabling undoes what enabling did: the plain caller hides the banner again and the
        // reverse one brings it back.
        EXPECT_EQ(m.IsBannerVisible(kBannerId), !c.whileEnabled);
        engine::Destroy(o);
    }
}

TEST_F(AdsManagerTest, BannerCallerWithoutAnAdsManagerDoesNothing) {
    engine::SceneObject* o = Active().CreateObject("BannerSpot");
    o->AddComponent<BannerCaller>();
    rt->Step();
    // Switching the object off and on takes the component through both of its reactions while
    // there is no manager to call.
    o->SetActive(false);
    o->SetActive(true);
    rt->Step();
    EXPECT_FALSE(services.mediationAds->IsBannerVisible(kBannerId));
}

// [SECTION] App-open on returning to the app

TEST_F(AdsManagerTest, ReturningFromAnotherAppShowsAnAppOpenAdButReturningFromAnAdDoesNot) {
    AdsManager* ads = Ready();
    ASSERT_TRUE(RunUntil([&] { return MediationAdReady(AdFormat::AppOpen, kAppOpenId); }, 2));
    // One round trip to another app: the runtime is paused, five seconds pass, and it resumes. The
    // manager reacts to the return.
    auto switchApps = [&] {
        rt->SetPaused(true);
        rt->AdvanceClocks(5);
        rt->SetPaused(false);
    };

    // The flag starts set: the first return after launch only clears it.
    switchApps();
    EXPECT_FALSE(OnScreen().has_value());
    EXPECT_FALSE(AdsManager::isInterstialAdPresent);

    switchApps();
    EXPECT_EQ(OnScreen(), AdFormat::AppOpen);
    // Showing the app-open ad sets the flag again, so the next return is taken as coming back from
    // an ad. That return clears the flag without showing anything.
    EXPECT_TRUE(AdsManager::isInterstialAdPresent);
    ASSERT_TRUE(RunUntil([&] { return !OnScreen().has_value(); }, 8));
    // The app-open ad itself took the player away: its return shows nothing more.
    switchApps();
    EXPECT_FALSE(OnScreen().has_value());

    // A rewarded ad takes the app to the background and back.
    RunUntilMediationReady();
    // An app-open ad must be ready here. If none were loaded, its absence after the rewarded ad
    // would prove nothing about the flag.
    ASSERT_TRUE(RunUntil([&] { return MediationAdReady(AdFormat::AppOpen, kAppOpenId); }, 2));
    ads->ShowRewardedAd();
    ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
    // The pause is made by hand around the rewarded ad, to act out a full-screen ad that sends the
    // app to the background until it closes.
    rt->SetPaused(true);
    ASSERT_TRUE(RunUntil([&] { return !OnScreen().has_value(); }, 20));
    rt->SetPaused(false);
    EXPECT_FALSE(OnScreen().has_value());
    EXPECT_FALSE(AdsManager::isInterstialAdPresent);

    ASSERT_TRUE(RunUntil([&] { return MediationAdReady(AdFormat::AppOpen, kAppOpenId); }, 2));
    // The return from the rewarded ad used up the flag, so this one counts as coming from another
    // app.
    switchApps();
    EXPECT_EQ(OnScreen(), AdFormat::AppOpen);
}

TEST_F(AdsManagerTest, WithoutAMediationAppOpenAdTheSecondaryNetworkIsAskedWhenSwitchedOn) {
    for (const bool admobOn : {true, false}) {
        SCOPED_TRACE(admobOn ? "AdmobAdsON" : "AdmobAdsON off");
        Launch();
        // Fill is off before the manager starts, so the mediation SDK has no app-open ad to offer
        // and the request has to look further.
        services.mediationAds->SetAppOpenFill(false);
        AdsManager* ads = Ready({false, true});
        // The secondary network's ad is loaded in both rounds, so when nothing is shown with the
        // switch off, the switch is the cause and not a missing ad.
        ASSERT_TRUE(RunUntil([] { return AppOpenAdManager::Instance->IsAdAvailable(); }, 3));
        AdsManager::AdmobAdsON = admobOn;
        services.analyticsLog->ClearMemory();

        ads->ShowAdIfReady();
        Run(0.2);
        EXPECT_EQ(CountRecord("design design Admob_AppOpen_Show"), admobOn ? 1 : 0);
        EXPECT_EQ(services.secondaryAds->ShowingAd().has_value(), admobOn);
    }
}

TEST_F(AdsManagerTest, AppOpenReadyLoadsOnMissesAfterTheFirst) {
    services.mediationAds->SetAppOpenFill(false);
    AdsManager* ads = Ready();
    ASSERT_TRUE(ads->isFirstTimeCall);
    // The first miss only clears isFirstTimeCall and starts no load. The second one also returns
    // false but starts a load, and its ad makes a later call return true.
    EXPECT_FALSE(ads->AppOpenReady());
    EXPECT_FALSE(ads->isFirstTimeCall);
    services.mediationAds->SetAppOpenFill(true);
    EXPECT_FALSE(ads->AppOpenReady()); // starts a load
    ASSERT_TRUE(RunUntil([&] { return ads->AppOpenReady(); }, 2));
}

// [SECTION] Scene data

TEST_F(AdsManagerTest, TheTemplateLoadsAndItsObjectSurvivesSceneLoadsWithoutLoggingItsIds) {
    for (const std::string& e : engine::AssetLibrary::Default().TemplateErrors("services_ads_manager"))
        ADD_FAILURE() << e;
    const engine::SceneObject* t = engine::AssetLibrary::Default().Template("services_ads_manager");
    ASSERT_NE(t, nullptr);
    // Each load of the scene adopts a copy of the tree, so the library's template stays as it was.
    rt->Scenes().Register(0, "Startup", [t](engine::Scene& s) {
        s.AdoptRoot(engine::CopyTree(*t));
        return true;
    });
    rt->Scenes().Register(1, "Level", [](engine::Scene& s) {
        s.CreateObject("Ground");
        return true;
    });
    ASSERT_TRUE(rt->Scenes().LoadScene(0));
    rt->Step();
    AdsManager* ads = AdsManager::Instance.Get();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(AppOpenAdManager::Instance.Get(), nullptr);
    ASSERT_NE(ads->ReviewManager.Get(), nullptr);
    EXPECT_FALSE(ads->ReviewManager->ActiveSelf());
    // The level holds nothing but its ground object, so a manager found afterwards can only be the
    // one carried over from the first scene.
    ASSERT_TRUE(rt->Scenes().LoadScene(1));
    Run(3);
    ASSERT_EQ(AdsManager::Instance.Get(), ads) << "the ads object survives the level load";
    EXPECT_TRUE(services.mediationAds->IsAdReady(AdFormat::Rewarded, ads->RewardedAdUnitId));
    EXPECT_TRUE(AdMob_GF::IsRewardedAvailable());
    EXPECT_TRUE(AppOpenAdManager::Instance->IsAdAvailable());

    // Settings never reach the log in full.
    for (const std::string& secret : {ads->MaxSdkKey, ads->InterstitialAdUnitId, ads->RewardedAdUnitId,
                                      ads->BannerAdUnitId, ads->AppOpenAdUnitId}) {
        // An empty setting would leave nothing to search the log for, so it is ruled out first.
        ASSERT_FALSE(secret.empty());
        EXPECT_FALSE(AnyLineContains(secret)) << "logged: " << secret;
    }
    EXPECT_EQ(ads->MaxSdkKey.size(), 86u);

    // No build may ever ask for a real publisher's ads: the mediation ids are the fake pattern
    // documented in AdsManager.h, the secondary network's are that network's published test ids.
    EXPECT_EQ(ads->MaxSdkKey.rfind("SIMULATED-TEST-SDK-KEY_", 0), 0u) << ads->MaxSdkKey;
    for (const std::string& id : {ads->InterstitialAdUnitId, ads->RewardedAdUnitId, ads->BannerAdUnitId,
                                  ads->AppOpenAdUnitId}) {
        EXPECT_EQ(id.size(), 16u) << id;
        EXPECT_EQ(id.rfind("000000000000", 0), 0u) << "not a fake ad-unit id: " << id;
    }
    const std::string testPublisher = "ca-app-pub-3940256099942544/";
    // The secondary network's units are read from where they are used at run time, so values that
    // the template loaded into them are checked too.
    for (const std::string& id : {AdMob_GF::interstitialStaticID, AdMob_GF::rewardedStaticID,
                                  AppOpenAdManager::Instance->CURRENT_AD_UNIT_ID})
        EXPECT_EQ(id.rfind(testPublisher, 0), 0u) << "not a published test id: " << id;
}

} // namespace
} // namespace game::adstest
