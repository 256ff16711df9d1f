// The connectivity check: polling on the real-time clock, the offline panel that stops the game
// clock, the retry rule, the clock holds shared with the rating prompt, and one instance for the
// whole run.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "game/services/CheckInternet.h"
#include "game/services/GameClockHolds.h"
#include "tests/game/completion/CompletionFixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

/// Counts the steps of a real-time and a game-time wait loop, to show which clock goes on.
class ClockProbe : public engine::Component {
    MS_COMPONENT(ClockProbe)
  public:
    int realTicks = 0;
    int gameTicks = 0;
    // Both loops run at the same half-second step, so any difference between the counters comes
    // from the clock they wait on.
    void Start() override {
        StartSequence(RealLoop(), "real");
        StartSequence(GameLoop(), "game");
    }
    engine::TimedSequence RealLoop() {
        for (;;) {
            co_await engine::WaitForRealSeconds(0.5);
            ++realTicks;
        }
    }
    engine::TimedSequence GameLoop() {
        for (;;) {
            co_await engine::WaitForSeconds(0.5);
            ++gameTicks;
        }
    }
};

// Registers a start-up scene with the check, a level with only the clock probe, and a level with a
// second check. A check found while level A is open must therefore have been carried over from an
// earlier scene.
class ConnectivityTest : public CompletionTest {
  protected:
    ConnectivityTest() {
        AddScene(kStartupScene, "Startup", [](engine::Scene& s) { AddOfflineCheck(s); });
        AddScene(kLevelA, "Level_BabyRaise",
                 [](engine::Scene& s) { s.CreateObject("Probe")->AddComponent<ClockProbe>(); });
        // A later scene that carries its own check, as a start-up scene loaded again would.
        AddScene(kLevelB, "Level_BabyMakeOver", [](engine::Scene& s) { AddOfflineCheck(s); });
    }
    static void AddOfflineCheck(engine::Scene& s) {
        engine::SceneObject* root = s.CreateObject("OfflineCheck");
        auto* check = root->AddComponent<CheckInternet>();
        // The panel is a child of the check's own object, so whatever keeps that object across
        // scene loads keeps the panel too.
        engine::SceneObject* panel = s.CreateObject("NoInternetPanel", root);
        panel->SetActive(false);
        check->PanelToShow = panel;
    }
    // Looks the instance up on each call instead of caching it. PanelShown() dereferences the
    // result, so a scene with a check must have been opened first.
    CheckInternet* Check() { return CheckInternet::GetInstance(); }
    bool PanelShown() { return Check()->PanelToShow->ActiveSelf(); }
    float Scale() { return engine::Time::TimeScale(); }
};

TEST_F(ConnectivityTest, LosingTheNetworkMidLevelStopsTheClockAtTheNextCheckAndRealTimeGoesOn) {
    Open(kStartupScene);
    RunFor(5.5); // first check at 5 s: online
    EXPECT_FALSE(PanelShown());
    // The successful check lengthens the wait from 5 to 10 seconds, which puts the next one at 15
    // s.
    EXPECT_FLOAT_EQ(Check()->waitTime, 10.0f);
    Open(kLevelA);
    auto* probe = engine::FindObjectOfType<ClockProbe>();
    ASSERT_NE(probe, nullptr);

    network->SetNetworkReachable(false);
    // 5.5 + 9.0 = 14.5 s, just short of the check at 15 s, so the lost network has no effect yet.
    // The extra second below takes the run to 15.5 s.
    RunFor(9.0); // next check at 15 s
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Scale(), 1.0f);
    RunFor(1.0);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(Check()->CurrentConnection, InternetConnection::NotConnected);
    EXPECT_FALSE(Check()->Running);

    const double gameAt = engine::Time::GameTime();
    // The counters are read after the clock has stopped, so the ticks from the online part of the
    // level do not count.
    const int realBefore = probe->realTicks, gameBefore = probe->gameTicks;
    RunFor(3.0);
    EXPECT_DOUBLE_EQ(engine::Time::GameTime(), gameAt) << "the game is stopped";
    EXPECT_EQ(probe->gameTicks, gameBefore);
    // Three seconds hold six half-second waits. One is given away because the window may open
    // partway through a wait.
    EXPECT_GE(probe->realTicks, realBefore + 5) << "real-time waits go on";
    EXPECT_TRUE(PanelShown()) << "no polling while offline";
}

TEST_F(ConnectivityTest, RetryWhileOfflineKeepsThePanelAndASecondPressWaitsForTheFirst) {
    network->SetNetworkReachable(false);
    Open(kStartupScene);
    RunFor(5.2);
    ASSERT_TRUE(PanelShown());

    Check()->Retry();
    EXPECT_TRUE(Check()->retryClicked);
    EXPECT_TRUE(Check()->Running);
    EXPECT_FLOAT_EQ(Check()->waitTime, 0.1f);
    // The second press falls halfway through the first one's 0.1 s wait. The runs below end at
    // 0.07 s, before the check, and at 0.15 s, after it.
    RunFor(0.05);
    Check()->Retry(); // ignored: a check is pending
    EXPECT_TRUE(Check()->Running);
    RunFor(0.02);
    EXPECT_TRUE(PanelShown()) << "still within the first press's 0.1 s";
    RunFor(0.08);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(Check()->Running);
    EXPECT_FALSE(Check()->retryClicked);

    // Twice the usual 10 s polling wait, so a poll still scheduled would have run and shown up
    // here.
    RunFor(20);
    EXPECT_TRUE(PanelShown()) << "no check runs until the next press";
}

TEST_F(ConnectivityTest, RetryAfterTheNetworkReturnsResumesAfterATenthAndPollsTenSecondsLater) {
    network->SetNetworkReachable(false);
    Open(kStartupScene);
    RunFor(5.2);
    ASSERT_TRUE(PanelShown());

    network->SetNetworkReachable(true);
    Check()->Retry();
    RunFor(0.05);
    EXPECT_TRUE(PanelShown()) << "the check waits 0.1 s";
    RunFor(0.1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Check()->CurrentConnection, InternetConnection::Connected);
    EXPECT_FALSE(Check()->retryClicked);
    EXPECT_TRUE(Check()->Running);

    network->SetNetworkReachable(false);
    // The retry's check ran 0.1 s after the press, so the next is due at 10.1 s. The runs reach
    // 0.15 + 9.7 = 9.85 s, then 10.25 s, one on each side of it.
    RunFor(9.7);
    EXPECT_FALSE(PanelShown());
    RunFor(0.4);
    EXPECT_TRUE(PanelShown()) << "the next check came 10 s after the retry's";
}

TEST_F(ConnectivityTest, StartingOfflineKnowsAtOnceAndStopsTheGameAfterFiveSeconds) {
    network->SetNetworkReachable(false);
    Open(kStartupScene);
    // One frame is enough for the check to know the connection state, while the panel and the
    // clock stop still wait for the first check at 5 s.
    rt.Step(); // its first frame
    EXPECT_FALSE(Check()->IsNetConnected()) << "the loading screen must not assume a network";
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Scale(), 1.0f);
    RunFor(4.8);
    EXPECT_FALSE(PanelShown());
    RunFor(0.4);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(Check()->CurrentConnection, InternetConnection::NotConnected);
}

// The clock runs again only when neither holder has a hold left. The test overlaps the two holds
// and releases them in the order they were taken.
TEST_F(ConnectivityTest, TheRatingPromptAndTheOfflinePanelEachReleaseOnlyTheirOwnHold) {
    Open(kStartupScene);
    RunFor(5.5);

    // A successful poll does not restart the game behind an open rating prompt.
    GameClockHolds::Hold(ClockHolder::RatingPrompt);
    // Takes the run from 5.5 to 15.5 s, past the poll at 15 s. The next run of 10 s passes the one
    // at 25 s, which comes although the prompt has already stopped the game clock.
    RunFor(10);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(PanelShown());

    // Offline while the prompt is open; closing the prompt leaves the game stopped behind the panel.
    network->SetNetworkReachable(false);
    RunFor(10);
    ASSERT_TRUE(PanelShown());
    GameClockHolds::Release(ClockHolder::RatingPrompt);
    EXPECT_EQ(Scale(), 0.0f);

    network->SetNetworkReachable(true);
    Check()->Retry();
    RunFor(0.2);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Scale(), 1.0f) << "both holds released";
    EXPECT_FALSE(GameClockHolds::IsHeld());
}

TEST_F(ConnectivityTest, OneCheckServesEveryScene) {
    network->SetNetworkReachable(false);
    Open(kStartupScene);
    CheckInternet* first = Check();
    RunFor(5.2);
    ASSERT_TRUE(PanelShown());

    Open(kLevelA);
    Open(kLevelB); // brings a second check along
    rt.Step();
    // Comparing the pointer as well as the count shows that the first check stayed. A newcomer
    // that replaced it would also give a count of one.
    EXPECT_EQ(Check(), first);
    EXPECT_EQ(engine::FindObjectsOfType<CheckInternet>().size(), 1u);
    EXPECT_TRUE(PanelShown()) << "the panel survives scene loads";
    EXPECT_EQ(Scale(), 0.0f);

    network->SetNetworkReachable(true);
    // The surviving check must still work its own panel after two scene loads, not just exist.
    Check()->Retry();
    RunFor(0.2);
    EXPECT_FALSE(PanelShown());
}

} // namespace
} // namespace game::test
