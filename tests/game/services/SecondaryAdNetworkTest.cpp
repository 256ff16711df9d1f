// The secondary network's interstitial and rewarded ads (AdMob_GF): the remote switch, rewards
// granted from Update, readiness checks that leave a load in flight alone, and the ads manager
// falling back to it.

#include "tests/game/services/AdsTestSupport.h"

#include <gtest/gtest.h>

namespace game::adstest {
namespace {

using engine::AdFormat;

class SecondaryAdNetworkTest : public AdsTest {
  protected:
    /// The ads object with AdMob_GF started, named events on, records cleared. Nothing of the
    /// mediation SDK fills unless `mediationFills`.
    AdsManager* Ready(bool mediationFills = false) {
        // The mediation SDK is set to no fill before the ads object exists, so even its first
        // loads come back empty. With a filled mediation ad, a request would not need to reach the
        // secondary network.
        if (!mediationFills) {
            services.mediationAds->SetRewardedBehaviour(engine::RewardedBehaviour::NoFill);
            services.mediationAds->SetInterstitialFill(false);
        }
        AdsManager* ads = AddAds({true, false});
        StartNamedEvents();
        // The result of this wait is ignored on purpose: a test that gives the secondary rewarded
        // ad no fill can never meet the condition, and then the wait simply runs to its limit.
        RunUntil([] { return AdMob_GF::IsInterstitialReady() && AdMob_GF::IsRewardedAvailable(); }, 3);
        // Clearing comes last, so Records() and the log lines in a test begin with its own actions
        // and not with start-up.
        services.analyticsLog->ClearMemory();
        log->Clear();
        return ads;
    }
    bool SecondaryOnScreen() const { return services.secondaryAds->ShowingAd().has_value(); }
    /// Index of the first log line that is exactly `text`, or -1.
    int LineIndex(const std::string& text) const {
        const auto lines = log->Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(SecondaryAdNetworkTest, SwitchedOffOnTheFirstFrameItLoadsAndShowsNothing) {
    // The switch is static and is turned off before the component exists, so its first frame
    // already sees it off. The SDK is still initialized, but no ad object is created.
    AdsManager::AdmobAdsON = false;
    AddAds({true, false});
    Run(2);
    EXPECT_TRUE(services.secondaryAds->IsInitialized());
    EXPECT_TRUE(services.secondaryAds->PauseAppOnBackground());
    EXPECT_EQ(services.secondaryAds->LiveAdCount(), 0u);
    EXPECT_FALSE(AdMob_GF::ShowAdMobSimpleInterstitial(false));
    EXPECT_FALSE(AdMob_GF::ShowAdMobSimpleInterstitial(true));
    EXPECT_FALSE(AdMob_GF::ShowRewardedAd());
    // The refused show calls must not start a load either, so the count is read again after more
    // time.
    Run(1);
    EXPECT_EQ(services.secondaryAds->LiveAdCount(), 0u);
    EXPECT_FALSE(SecondaryOnScreen());
}

TEST_F(SecondaryAdNetworkTest, AnInterstitialStandingInForARewardedAdGrantsOnceFromUpdateAfterItCloses) {
    Ready();
    AddRewardReceiver();
    Data_GF::RewardAdType = RewardedAdType::Wings;
    // The handle is kept so the ad loaded after the close can be told from the one shown.
    const engine::SecondaryAdHandle shown = AdMob_GF::interstitial.handle;

    ASSERT_TRUE(AdMob_GF::ShowAdMobSimpleInterstitial(true));
    EXPECT_TRUE(AdsManager::isInterstialAdPresent);
    // This flag marks the interstitial on screen as one that owes a reward. A plain interstitial
    // is requested with false and pays nothing.
    EXPECT_TRUE(AdMob_GF::isRewarded);
    EXPECT_EQ(Records(), (std::vector<std::string>{"named event Simple_Admob_inter_rewarded",
                                                   "design design Simple_Admob_inter_rewarded",
                                                   "ad Show Simple_Admob_inter_rewarded"}));
    // The ad is still up at this point, so a grant now would mean the reward was paid on show and
    // not on close.
    Run(3);
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 0) << "not before it closes";
    ASSERT_TRUE(RunUntil([&] { return !SecondaryOnScreen(); }, 5));
    // A few more frames let Update pick up the reward that the close left pending.
    Run(0.2);

    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 1);
    EXPECT_EQ(CountRecord("named event Rewarded_VideoInterstitial_Done"), 1);
    EXPECT_EQ(CountLine("Reward Received"), 1);
    const int closed = LineIndex("HandleInterstitialClosed event received");
    ASSERT_GE(closed, 0);
    // Both lines are found by their position in the log, so a reward paid before the close was
    // handled would give a smaller index and fail here.
    EXPECT_GT(LineIndex("Reward Received"), closed) << "granted after the close was handled, not inside it";
    // Both flags must be down again, or a later Update or close could pay the same reward twice.
    EXPECT_FALSE(AdMob_GF::isRewarded);
    EXPECT_FALSE(AdMob_GF::giveReward);
    EXPECT_NE(AdMob_GF::interstitial.handle, shown) << "a closed interstitial is replaced";
    // Two live ads are one interstitial and one rewarded ad. A third would mean the closed
    // interstitial was not destroyed.
    EXPECT_EQ(services.secondaryAds->LiveAdCount(), 2u);

    Run(3);
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 1);
}

TEST_F(SecondaryAdNetworkTest, APlainInterstitialGrantsNothing) {
    Ready();
    AddRewardReceiver();
    ASSERT_TRUE(AdMob_GF::ShowAdMobSimpleInterstitial(false));
    // The ad record uses the name Simple_Interstitial while the other two use Simple_Admob_inter.
    // The rewarded variant uses one name for all three.
    EXPECT_EQ(Records(),
              (std::vector<std::string>{"named event Simple_Admob_inter", "design design Simple_Admob_inter",
                                        "ad Show Simple_Interstitial"}));
    ASSERT_TRUE(RunUntil([&] { return !SecondaryOnScreen(); }, 8));
    Run(0.5);
    // The test chooses no reward purpose, so it looks for the general reward line and event and
    // not for the name of one grant.
    EXPECT_EQ(CountLine("Reward Received"), 0);
    EXPECT_EQ(CountRecord("named event Rewarded_VideoInterstitial_Done"), 0);
}

TEST_F(SecondaryAdNetworkTest, ARewardedAdWatchedToTheEndGrantsOnceAndClosedEarlyGrantsNothing) {
    for (const bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "watched" : "closed early");
        Launch();
        Ready();
        AddRewardReceiver();
        // The behaviour is changed after the ad has loaded but before it is shown, so it applies
        // to the ad already waiting.
        if (!watch) services.secondaryAds->SetRewardedBehaviour(engine::RewardedBehaviour::Close);
        Data_GF::RewardAdType = RewardedAdType::Wings;
        const engine::SecondaryAdHandle shown = AdMob_GF::rewardedAd.handle;

        ASSERT_TRUE(AdMob_GF::ShowRewardedAd());
        EXPECT_EQ(Records(), (std::vector<std::string>{"named event Rewarded_Admob_Show",
                                                       "design design Rewarded_Admob_Show"}));
        ASSERT_TRUE(RunUntil([&] { return !SecondaryOnScreen(); }, 20));
        Run(0.2);
        EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), watch ? 1 : 0);
        EXPECT_EQ(CountRecord("ad RewardReceived Rewarded"), watch ? 1 : 0);
        // The close is handled once in both passes, and only the reward depends on watching to the
        // end.
        EXPECT_EQ(CountLine("HandleRewardedAdClosed event received"), 1);
        EXPECT_NE(AdMob_GF::rewardedAd.handle, shown) << "a closed rewarded ad is replaced";
        ASSERT_TRUE(RunUntil([] { return AdMob_GF::IsRewardedAvailable(); }, 2));
    }
}

TEST_F(SecondaryAdNetworkTest, ReadinessChecksDuringALoadLeaveTheLoadInFlight) {
    AddAds({true, false});
    rt->Step(); // Start: both loads under way
    const engine::SecondaryAdHandle interstitial = AdMob_GF::interstitial.handle;
    const engine::SecondaryAdHandle rewarded = AdMob_GF::rewardedAd.handle;
    // A non-zero handle means an ad object exists, although its load has not finished.
    ASSERT_NE(interstitial, 0u);
    ASSERT_NE(rewarded, 0u);

    // All four calls find nothing ready and return false. If one of them started a new load, a
    // handle or the live count would change and the first load would be lost.
    EXPECT_FALSE(AdMob_GF::IsInterstitialReady());
    EXPECT_FALSE(AdMob_GF::IsRewardedAvailable());
    EXPECT_FALSE(AdMob_GF::ShowRewardedAd());
    EXPECT_FALSE(AdMob_GF::ShowAdMobSimpleInterstitial(true));
    EXPECT_EQ(AdMob_GF::interstitial.handle, interstitial);
    EXPECT_EQ(AdMob_GF::rewardedAd.handle, rewarded);
    EXPECT_EQ(services.secondaryAds->LiveAdCount(), 2u);

    ASSERT_TRUE(
        RunUntil([] { return AdMob_GF::IsInterstitialReady() && AdMob_GF::IsRewardedAvailable(); }, 2));
    EXPECT_EQ(AdMob_GF::interstitial.handle, interstitial);
    EXPECT_EQ(AdMob_GF::rewardedAd.handle, rewarded);
    // A show request refused during the load is not remembered, so nothing appears once the ads
    // are ready.
    EXPECT_FALSE(SecondaryOnScreen());
}

TEST_F(SecondaryAdNetworkTest, AnAdOnScreenIsNotReplacedByAReadinessCheck) {
    Ready();
    AddRewardReceiver();
    Data_GF::RewardAdType = RewardedAdType::Wings;
    ASSERT_TRUE(AdMob_GF::ShowAdMobSimpleInterstitial(true));
    const engine::SecondaryAdHandle shown = AdMob_GF::interstitial.handle;
    Run(1);
    // An ad on screen counts as not ready, but it must keep its slot, because its close still has
    // to pay the reward.
    EXPECT_FALSE(AdMob_GF::IsInterstitialReady());
    EXPECT_FALSE(AdMob_GF::ShowAdMobSimpleInterstitial(false));
    EXPECT_EQ(AdMob_GF::interstitial.handle, shown);
    ASSERT_TRUE(SecondaryOnScreen());
    ASSERT_TRUE(RunUntil([&] { return !SecondaryOnScreen(); }, 8));
    Run(0.2);
    EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 1) << "the ad on screen still closed and paid out";
}

TEST_F(SecondaryAdNetworkTest, AFailedLoadIsReplacedByTheNextReadinessCheck) {
    // Only the interstitial is refused, and before the first load. The rewarded ad still fills and
    // accounts for one of the two live ads counted below.
    services.secondaryAds->SetInterstitialFill(false);
    AddAds({true, false});
    rt->Step();
    const engine::SecondaryAdHandle failed = AdMob_GF::interstitial.handle;
    ASSERT_TRUE(RunUntil([] { return AdMob_GF::interstitialLoadFailed; }, 2));
    EXPECT_TRUE(log->Contains("HandleInterstitialFailedToLoad event received with message: no fill"));
    Run(2);
    EXPECT_EQ(AdMob_GF::interstitial.handle, failed) << "not retried on a timer";

    services.secondaryAds->SetInterstitialFill(true);
    // The check starts the replacement load but still returns false, since the new ad needs time
    // to fill. A later check finds it ready.
    EXPECT_FALSE(AdMob_GF::IsInterstitialReady());
    EXPECT_NE(AdMob_GF::interstitial.handle, failed);
    EXPECT_EQ(services.secondaryAds->LiveAdCount(), 2u) << "the failed object was destroyed";
    ASSERT_TRUE(RunUntil([] { return AdMob_GF::IsInterstitialReady(); }, 2));
}

// [SECTION] The ads manager's fallbacks

TEST_F(SecondaryAdNetworkTest, ARewardedRequestFallsBackToTheSecondaryRewardedAdThenItsInterstitial) {
    struct Case {
        bool secondaryRewardedFills;
        const char* shownEvent;
    };
    for (const Case c : {Case{true, "named event Rewarded_Admob_Show"},
                         Case{false, "named event Simple_Admob_inter_rewarded"}}) {
        SCOPED_TRACE(c.shownEvent);
        Launch();
        // This is set before Ready() so that the first rewarded load already fails. The request
        // then has to pass over the secondary rewarded ad and use the interstitial.
        if (!c.secondaryRewardedFills)
            services.secondaryAds->SetRewardedBehaviour(engine::RewardedBehaviour::NoFill);
        AdsManager* ads = Ready();
        AddRewardReceiver();
        Data_GF::RewardAdType = RewardedAdType::Wings;
        ads->ShowRewardedAd();
        EXPECT_EQ(CountRecord(c.shownEvent), 1);
        // A fallback that shows an ad counts as success, so neither the failure event nor the
        // toast may appear.
        EXPECT_EQ(CountRecord("design design Max_Rewarded_Failed"), 0);
        EXPECT_TRUE(Toasts().empty());
        ASSERT_TRUE(SecondaryOnScreen());
        ASSERT_TRUE(RunUntil([&] { return !SecondaryOnScreen(); }, 20));
        Run(0.2);
        EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 1);
        // The longer run catches a reward paid again by a later Update.
        Run(2);
        EXPECT_EQ(Grants("Rewarded_Wing_Level_1"), 1);
    }
}

TEST_F(SecondaryAdNetworkTest, AnInterstitialRequestFallsBackToTheSecondaryInterstitial) {
    AdsManager* ads = Ready();
    ads->ShowInterstitial();
    // These are the records of a plain interstitial, so the fallback asks for one without a
    // reward.
    EXPECT_EQ(Records(),
              (std::vector<std::string>{"named event Simple_Admob_inter", "design design Simple_Admob_inter",
                                        "ad Show Simple_Interstitial"}));
    EXPECT_TRUE(SecondaryOnScreen());
}

TEST_F(SecondaryAdNetworkTest, TheRemoteSwitchTurnedOffLaterStopsTheFallbacks) {
    AdsManager* ads = Ready();
    // Both secondary ads are already loaded here, so the switch must be checked when showing as
    // well as when loading. With no network left, the request ends in one failure event and one
    // toast.
    AdsManager::AdmobAdsON = false;
    Data_GF::RewardAdType = RewardedAdType::Wings;
    ads->ShowRewardedAd();
    EXPECT_FALSE(SecondaryOnScreen());
    EXPECT_EQ(CountRecord("design design Max_Rewarded_Failed"), 1);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{kToast}));
}

} // namespace
} // namespace game::adstest
