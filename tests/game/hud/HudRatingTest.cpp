// The rating prompt: it stops game time while it is open (what waits on game time waits too),
// and a star choice closes it after one second of real time and hands over to the level-complete
// screen's game flow, through the store's review for four and five stars.

#include "engine/core/Time.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/PlayersPrefs.h"
#include "game/services/ABTestController.h"
#include "game/services/GameClockHolds.h"
#include "tests/game/hud/HudFixture.h"

namespace game::hudtest {
namespace {

/// Stands for the delayed interstitial after a completed level: it waits half a second of game
/// time.
class GameTimeWaiter : public engine::Component {
    MS_COMPONENT(GameTimeWaiter)
  public:
    bool done = false;
    void Begin() { StartSequence(Wait(), "Wait"); }
    engine::TimedSequence Wait() {
        co_await engine::WaitForSeconds(0.5);
        done = true;
    }
};

class HudRatingTest : public HudTest {
  protected:
    void SetUp() override {
        // GameFlowID 0: the complete screen pays the base reward as soon as the flow applies.
        ABTestController::GameFlowID = 0;
        PlayersPrefs::SetCash(0);
        SpawnHud();
        complete = Ui().CompletePanel->GetComponent<LevelCompleteController>();
        ASSERT_NE(complete, nullptr);
        complete->LevelRewards = {100};
        rt.Step();
        waiter = Add<GameTimeWaiter>("DelayedAd");
        // The level ends: the complete screen opens, then the prompt on top of it.
        Ui().CompletePanel->SetActive(true);
        waiter->Begin();
        Ui().ShowRateUsPanel();
    }
    int StarsLit() {
        int n = 0;
        for (auto& s : Ui().Stars)
            n += s->ActiveSelf() ? 1 : 0;
        return n;
    }
    void Tap(int star) { Press("HUD/RateUsPanel/Card/Stars/Star" + std::to_string(star)); }

    LevelCompleteController* complete = nullptr;
    GameTimeWaiter* waiter = nullptr;
};

TEST_F(HudRatingTest, WhileThePromptIsOpenGameTimeStands) {
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Ui().RateUsPanel->ActiveSelf());
    EXPECT_EQ(StarsLit(), 0);
    rt.RunSeconds(5.0);
    EXPECT_FALSE(waiter->done);
    EXPECT_EQ(PlayersPrefs::GetCash(), 0);
    EXPECT_TRUE(Ui().RateUsPanel->ActiveSelf());
}

TEST_F(HudRatingTest, ThreeStarsCloseThePromptAfterASecondAndTheFlowFollows) {
    Tap(3);
    EXPECT_EQ(StarsLit(), 3);
    EXPECT_EQ(Ui().currentStar, 3);
    rt.RunSeconds(0.9);
    EXPECT_TRUE(Ui().RateUsPanel->ActiveSelf());
    EXPECT_EQ(PlayersPrefs::GetCash(), 0);

    rt.RunSeconds(0.2);
    EXPECT_FALSE(Ui().RateUsPanel->ActiveSelf());
    EXPECT_EQ(StarsLit(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(PlayersPrefs::GetCash(), 100);
    EXPECT_FALSE(Ui().CompletePanel->ActiveSelf());
    // The delayed interstitial waited for the prompt and now runs its half second.
    EXPECT_FALSE(waiter->done);
    rt.RunSeconds(0.6);
    EXPECT_TRUE(waiter->done);
}

TEST_F(HudRatingTest, FourStarsGoToTheStoreReviewThenTheFlow) {
    Tap(4);
    EXPECT_EQ(StarsLit(), 4);
    rt.RunSeconds(1.1);
    EXPECT_FALSE(Ui().RateUsPanel->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(PlayersPrefs::GetCash(), 100);
    rt.RunSeconds(0.6);
    EXPECT_TRUE(waiter->done);
}

// A second star within the second replaces the first: one hand-over, one payment.
TEST_F(HudRatingTest, ChangingTheStarsHandsOverOnce) {
    Tap(2);
    rt.RunSeconds(0.5);
    Tap(5);
    EXPECT_EQ(StarsLit(), 5);
    rt.RunSeconds(0.7);
    EXPECT_TRUE(Ui().RateUsPanel->ActiveSelf());
    rt.RunSeconds(0.5);
    EXPECT_FALSE(Ui().RateUsPanel->ActiveSelf());
    rt.RunSeconds(2.0);
    EXPECT_EQ(PlayersPrefs::GetCash(), 100);
}

// The offline panel holds the clock too: closing the prompt does not start the game behind it.
TEST_F(HudRatingTest, ClosingThePromptKeepsAnotherHoldOnTheClock) {
    GameClockHolds::Hold(ClockHolder::OfflinePanel);
    Tap(1);
    rt.RunSeconds(1.1);
    EXPECT_FALSE(Ui().RateUsPanel->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    GameClockHolds::Release(ClockHolder::OfflinePanel);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace game::hudtest
