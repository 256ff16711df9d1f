// The level kit: the meter model and its change signal, the outcome latch, the current-level
// lookup, the scope of a level's sequences and the show/hide helpers.

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/kit/ProgressMeter.h"
#include "game/levels/kit/SceneHelpers.h"
#include "tests/game/levels/LevelSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

// [SECTION] Meter and signal

TEST(ProgressMeterTest, AddsWithinZeroToOneAndTellsEveryChange) {
    // `start` is the meter's value before the step, `delta` the amount added, and `after` the
    // value expected from Add, from Value() and in the signal.
    struct Case {
        const char* what;
        float start, delta, after;
    };
    // The sums that leave the range are cut to it: 0.9 + 0.3 = 1.2 gives 1.0, and 0.1 - 0.5 = -0.4
    // gives 0.0. Zero and NaN amounts leave 0.5 as it was, yet the signal is still expected once.
    const Case cases[] = {
        {"a gain", 0.5f, 0.2f, 0.7f},
        {"a gain past the top stops at full", 0.9f, 0.3f, 1.0f},
        {"a loss past the bottom stops at empty", 0.1f, -0.5f, 0.0f},
        {"no change is still told", 0.5f, 0.0f, 0.5f},
        {"a broken amount leaves the value", 0.5f, std::nanf(""), 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new meter and a new list for each case keep the count below to this one Add. The
        // listener connects after construction, so it hears nothing of the start value.
        ProgressMeter meter(c.start);
        std::vector<std::pair<float, float>> told;
        engine::Connection listening = meter.Changed.Connect([&](float b, float a) { told.emplace_back(b, a); });
        EXPECT_FLOAT_EQ(meter.Add(c.delta), c.after);
        EXPECT_FLOAT_EQ(meter.Value(), c.after);
        // This has to be an ASSERT, because the next lines read told[0], which does not exist if
        // nothing was told.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_FLOAT_EQ(told[0].first, c.start);
        EXPECT_FLOAT_EQ(told[0].second, c.after);
    }
    EXPECT_FLOAT_EQ(ProgressMeter(7.0f).Value(), 1.0f) << "a start value is clamped too";
}

// [SECTION] Outcome latch

class Latch : public LevelController {
  public:
    int stops = 0;

  protected:
    // Counts the calls that the base class makes, so the test can tell which decisions stop
    // sequences without running any.
    void StopLevelSequences() override { ++stops; }
};

TEST(OutcomeLatchTest, EachRunIsDecidedOnceAndOnlyARevivedFailureRunsAgain) {
    Latch run;
    EXPECT_TRUE(run.AcceptsPickups());
    EXPECT_FALSE(run.Rearm()) << "nothing to revive";

    EXPECT_TRUE(run.DecideFailure());
    EXPECT_EQ(run.stops, 1) << "a failure stops the level's sequences";
    EXPECT_FALSE(run.DecideFailure());
    EXPECT_FALSE(run.DecideSuccess()) << "a failed run cannot also be won";
    EXPECT_FALSE(run.AcceptsPickups());
    EXPECT_EQ(run.stops, 1);

    EXPECT_TRUE(run.Rearm());
    EXPECT_TRUE(run.AcceptsPickups());
    EXPECT_TRUE(run.DecideFailure()) << "after a revive the next failure counts";
    // Puts the run back to undecided after the second failure; without it the success below would
    // be refused.
    EXPECT_TRUE(run.Rearm());

    EXPECT_TRUE(run.DecideSuccess());
    EXPECT_TRUE(run.HasSucceeded());
    EXPECT_FALSE(run.DecideFailure()) << "a won run cannot fail any more";
    EXPECT_FALSE(run.Rearm());
    EXPECT_FALSE(run.AcceptsPickups());
    // One stop for each of the two accepted failures; the refused calls and the success added
    // none.
    EXPECT_EQ(run.stops, 2);
}

// [SECTION] The current level, and the sequences a failure stops

class TestLevel : public LevelInteraction<TestLevel> {
    MS_COMPONENT(TestLevel)
  public:
    std::vector<std::string> steps;

    engine::TimedSequence Scene() {
        steps.push_back("scene starts");
        co_await engine::WaitForRealSeconds(1.0);
        steps.push_back("scene ends");
    }
    // The token is taken by value, so the coroutine keeps its own copy across the wait. It is
    // tested after the wait because the scope may have ended in the meantime, and only then is
    // `steps` touched.
    engine::DelaySequence Ending(LevelScope::Token alive) {
        co_await engine::Delay(500);
        if (!alive) co_return;
        steps.push_back("ending");
    }
    // Takes no token, so unlike Ending it has no check that would end it early once the level's
    // scope is over.
    engine::DelaySequence Failure() {
        co_await engine::Delay(500);
        steps.push_back("fail panel");
    }
    // The decision comes first because it stops the level's running sequences; the failure's own
    // sequence starts after that and so survives. A repeated call gets false from the latch and
    // starts nothing.
    void Fail() {
        if (DecideFailure()) StartDelaySequence(Failure());
    }
};

class LevelKitRuntimeTest : public ::testing::Test {
  protected:
    engine::Scene& Active() { return rt.Scenes().ActiveScene(); }
    TestLevel* AddLevel(const char* name) { return Active().CreateObject(name)->AddComponent<TestLevel>(); }
    engine::Runtime rt;
};

TEST_F(LevelKitRuntimeTest, TheCurrentLevelIsTheOneEnabledLastThatStillRuns) {
    EXPECT_EQ(CurrentLevel(), nullptr) << "a scene without a level";
    TestLevel* first = AddLevel("First");
    EXPECT_EQ(CurrentLevel(), first);
    TestLevel* second = AddLevel("Second");
    EXPECT_EQ(CurrentLevel(), second);
    EXPECT_EQ(CurrentLevelComponent(), second);

    second->SetEnabled(false);
    EXPECT_EQ(CurrentLevel(), first);
    second->SetEnabled(true);
    EXPECT_EQ(CurrentLevel(), second);
    // Here the component itself stays enabled and only its object is switched off, which must be
    // enough to pass it over.
    second->GetObject().SetActive(false);
    EXPECT_EQ(CurrentLevel(), first) << "an inactive object is not the level being played";
    // The second level still exists but is inactive, so with the first one destroyed no level is
    // left to find.
    engine::DestroyImmediate(&first->GetObject());
    EXPECT_EQ(CurrentLevel(), nullptr);
}

TEST_F(LevelKitRuntimeTest, AFailureStopsTheLevelsSequencesButPlaysItsOwn) {
    TestLevel* level = AddLevel("Level");
    level->StartSequence(level->Scene(), "Scene");
    level->StartDelaySequence(level->Ending(level->levelScope.Take()));
    // Long enough for Scene to log its first step, but shorter than its one-second wait and the
    // 500 ms delay in Ending, so both are still pending when the failure comes.
    rt.RunSeconds(0.2);

    level->Fail();
    level->Fail();
    // Outlasts every wait above, so a step missing from the list was stopped and is not merely
    // late. A single "fail panel" also shows that the second Fail() did nothing.
    rt.RunSeconds(2.0);
    EXPECT_EQ(level->steps, (std::vector<std::string>{"scene starts", "fail panel"}));

    // After a revive, sequences started from then on run as usual.
    ASSERT_TRUE(level->Rearm());
    // Takes a new token after the revive, since the failure ended the one handed out before.
    level->StartDelaySequence(level->Ending(level->levelScope.Take()));
    rt.RunSeconds(1.0);
    EXPECT_EQ(level->steps.back(), "ending");
}

// [SECTION] Helpers

TEST_F(LevelKitRuntimeTest, ShowOnlyShowsOneEntryAndSkipsEmptyOnes) {
    ObjRefs list;
    for (const char* name : {"A", "B", "C"}) list.emplace_back(Active().CreateObject(name));
    list.emplace_back(); // an unset entry in scene data
    // Joins the names of the active entries in list order, so one string shows the state of the
    // whole list; unset entries are skipped.
    auto shown = [&] {
        std::string s;
        for (const ObjRef& o : list)
            if (o.Get() && o->ActiveSelf()) s += o->name;
        return s;
    };
    EXPECT_EQ(ShowOnly(list, 1), list[1].Get());
    EXPECT_EQ(shown(), "B");
    // Index 3 is the unset entry: there is nothing to return, but B, shown by the call before,
    // must still be hidden.
    EXPECT_EQ(ShowOnly(list, 3), nullptr);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(ShowOnly(list, -1), nullptr);
    SetAllActive(list, true);
    EXPECT_EQ(shown(), "ABC");
    SetActive(ObjRef{}, true); // nothing to show: no crash
}

// [SECTION] The common contacts ask the current level first

class WeedLevel : public LevelInteraction<WeedLevel> {
    MS_COMPONENT(WeedLevel)
  public:
    bool takesWeeds = true;
    int weeds = 0;
    // Returning true claims the hit, and the common meter change is then left out; false hands it
    // back. Other kinds of hit are always handed back.
    bool OnCommonHit(CommonHit hit) override {
        if (hit != CommonHit::Weed || !takesWeeds) return false;
        ++weeds;
        return true;
    }
};

class CommonHitTest : public LevelSceneFixture {};

TEST_F(CommonHitTest, AWeedGoesToTheLevelThatTakesItElseItLowersTheMeter) {
    auto* level = player->AddComponent<WeedLevel>();
    // Starts mid-range so that a loss of 0.2 would show in full, without being cut off at either
    // end.
    meter->Meter().Set(0.5f);
    pic->ObstacleHitProgressValue = -0.2f;
    AddTrigger("Weed", 10);
    WalkTo(10);
    EXPECT_EQ(level->weeds, 1);
    EXPECT_FLOAT_EQ(Meter(), 0.5f) << "the level applied it its own way";

    level->takesWeeds = false;
    // A second trigger further along the track gives a fresh contact, apart from the one already
    // used at 10.
    AddTrigger("Weed", 20);
    WalkTo(20);
    EXPECT_EQ(level->weeds, 1);
    // The level declined, so the obstacle value set above applies: 0.5 - 0.2 = 0.3.
    EXPECT_NEAR(Meter(), 0.3f, 1e-5f) << "the common amount";
}

} // namespace
} // namespace game
