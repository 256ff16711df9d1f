// The level-end interstitial the game controller places 0.5 s of game time after a completion,
// and the banner of a level start, seen from the mediation SDK.

#include "tests/game/core/LevelFlowFixture.h"
#include "tests/game/core/RecordingMediationAds.h"

#include "engine/core/Time.h"
#include "game/core/PlayersPrefs.h"
#include "game/services/ABTestController.h"
#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using engine::AdFormat;

class AdWorld : public LevelWorld {
  public:
    /// Start-up with a five-entry catalogue and (optionally) an ads manager; a level with a HUD.
    void Build(bool withAdsManager) {
        rt.SetService<engine::MediationAds>(sdk);
        ABTestController::GameFlowID = 1; // the complete screen waits for the player
        ABTestController::adShowTimerThreshold = 0;
        const std::vector<Level> catalogue(5, Level{SceneType::BabyRaise, 0});
        AddScene(0, "Startup", [catalogue, withAdsManager](engine::Scene& s) {
            s.CreateObject("GameController")->AddComponent<GameController>()->AllLevelsData = catalogue;
            if (withAdsManager) {
                auto* ads = s.CreateObject("AdsManager")->AddComponent<AdsManager>();
                ads->InterstitialAdUnitId = "inter";
                ads->BannerAdUnitId = "banner";
            }
        });
        AddLevel(3, "Level", [](engine::Scene& s) { AddHud(s); });
        Open(0);
        rt.Step();
    }
    /// Completes a level whose saved level was `savedBefore`.
    void CompleteFrom(int savedBefore) {
        PlayersPrefs::SetCurrentLevel(savedBefore);
        PlaySavedLevel();
        sdk->shown.clear();
        Controller()->LevelCompleted();
    }
    int Interstitials() const { return sdk->ShowCount(AdFormat::Interstitial); }

    std::shared_ptr<RecordingMediationAds> sdk = std::make_shared<RecordingMediationAds>();
};

class AdPlacementTest : public ::testing::Test, public AdWorld {};

TEST_F(AdPlacementTest, TheInterstitialFollowsHalfASecondAfterTheCompletionWhenTheFlagsPlaceItThere) {
    struct Case {
        const char* what;
        int compAdPlaceId;
        int savedBefore; // the advanced level is this + 1
        bool firstLevelAd;
        bool adsManager;
        int shown;
    };
    const Case cases[] = {
        {"placed after the complete screen", 0, 2, false, true, 1},
        {"first entry completed, no first-level ad", 0, 0, false, true, 0},
        {"first entry completed, first-level ad on", 0, 0, true, true, 1},
        {"placed at the finish line instead", 1, 2, true, true, 0},
        {"placed on the no-thanks button instead", 2, 2, true, true, 0},
        {"no ads manager", 0, 2, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game per case: the ads manager's pacing starts anew.
        AdWorld world;
        world.Build(c.adsManager);
        ABTestController::CompAdPlaceId = c.compAdPlaceId;
        ABTestController::FirstLevelAd = c.firstLevelAd;
        world.CompleteFrom(c.savedBefore);
        world.rt.RunFrames(27); // 0.45 s
        EXPECT_EQ(world.Interstitials(), 0) << "not before 0.5 s";
        world.rt.RunFrames(6); // 0.55 s
        EXPECT_EQ(world.Interstitials(), c.shown);
        world.rt.RunFrames(120);
        EXPECT_EQ(world.Interstitials(), c.shown) << "and only once";
    }
}

TEST_F(AdPlacementTest, TheRatingPromptHoldsTheInterstitialUntilHalfASecondAfterItCloses) {
    Build(true);
    ABTestController::CompAdPlaceId = 0;
    CompleteFrom(1); // the advanced level is 2: the rating prompt opens and stops game time
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    rt.RunFrames(180); // 3 s of real time
    EXPECT_EQ(Interstitials(), 0);

    UIController::Instance()->CloseRateUsPanel();
    ASSERT_EQ(engine::Time::TimeScale(), 1.0f);
    rt.RunFrames(27);
    EXPECT_EQ(Interstitials(), 0);
    rt.RunFrames(6);
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(AdPlacementTest, ALevelStartShowsTheBanner) {
    Build(true);
    PlaySavedLevel();
    rt.RunFrames(3);
    ASSERT_FALSE(sdk->bannersShown.empty());
    EXPECT_EQ(sdk->bannersShown.back(), "banner");
}

} // namespace
} // namespace game::test
