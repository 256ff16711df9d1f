// The level loop: catalogue, saved level, completion, scene loads and the placement of the player
// on the chosen variant.

#include "tests/game/core/LevelFlowFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/RecordingToast.h"
#include "game/core/Fading.h"
#include "game/core/PlayersPrefs.h"
#include "game/services/ABTestController.h"

#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game::test {
namespace {

using engine::Vec3;

// The numeric value of a scene type is the build index the controller loads, so entries with these
// types need scenes registered through AddLevel(3) and AddLevel(4).
constexpr SceneType kScene3 = SceneType::BabyRaise;    // 3
constexpr SceneType kScene4 = SceneType::BabyMakeOver; // 4

bool Near(Vec3 a, Vec3 b) {
    return engine::ApproxEqual(a, b, 1e-4f);
}

// [SECTION] Placement on the chosen variant

TEST_F(LevelFlowTest, PlayerAndCameraArePlacedOnTheCataloguesVariantAndThePlayerWaitsHidden) {
    // The saved level starts at 0, so entry 0 is played. Its variant 1 differs from the 2 saved in
    // the scene, which shows whose choice wins.
    AddStartup({{kScene3, 1}, {kScene3, 0}});
    AddLevel(3);
    Open(0);
    ASSERT_NE(Controller(), nullptr);
    Controller()->LoadLevel();
    ASSERT_TRUE(StepUntilScene(3));

    // The frame the level went live: the manager's creation hid the player before any of the
    // player's own hooks ran.
    engine::SceneObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    auto* probe = player->GetComponent<PlacementProbe>();
    EXPECT_FALSE(player->ActiveSelf());
    EXPECT_FALSE(probe->awoken);

    // The manager moves the player first and activates it afterwards. Activation runs Awake and
    // OnEnable on the spot, so with the two steps swapped the probe would record the saved
    // position at the origin.
    rt.Step(); // the manager's first frame
    const Vec3 start = VariantStart(1);
    EXPECT_TRUE(player->ActiveSelf());
    ASSERT_TRUE(probe->awoken);
    EXPECT_TRUE(Near(probe->atAwake, start));
    EXPECT_TRUE(Near(probe->atEnable, start));
    rt.Step();
    ASSERT_TRUE(probe->started);
    EXPECT_TRUE(Near(probe->atStart, start)) << "the player's first frame comes after its placement";

    EXPECT_TRUE(Near(player->Position(), start));
    EXPECT_TRUE(Near(Find("PlayerInitPos")->Position(), start));
    // Found by its bare name, which only works for an object without a parent. With the start at
    // (0, 0, 15) and the saved offset (0, 4, -7), the camera belongs at (0, 4, 8).
    engine::SceneObject* camera = Find("Main Camera");
    ASSERT_NE(camera, nullptr) << "the camera is a root again";
    EXPECT_TRUE(Near(camera->Position(), start + (kCameraSaved - kPlayerSaved))) << "keeps its offset";
    EXPECT_TRUE(engine::ApproxEqual(camera->EulerAngles(), Vec3{20, 0, 0}, 1e-3f)) << "and its rotation";

    LevelManager* lm = Manager();
    EXPECT_EQ(lm->currentVarientId, 1) << "follows the variant actually played";
    EXPECT_EQ(lm->currentVarient.playerPosition.Get(), Find("Variant1/Start"));
    // The fixture creates the interactables of all three variants inactive, so an active one was
    // switched on by the manager, and that may happen for the played variant alone.
    EXPECT_TRUE(Find("Variant1/Interactables")->ActiveSelf());
    EXPECT_FALSE(Find("Variant0/Interactables")->ActiveSelf());
    EXPECT_FALSE(Find("Variant2/Interactables")->ActiveSelf());
}

// Scene 3 is opened directly and no start-up scene is registered, so there is no catalogue to ask.
// The manager falls back on the saved currentVarientId 2, whose start is (2, 0, 20).
TEST_F(LevelFlowTest, WithoutAGameControllerTheScenePlaysItsSavedVariant) {
    AddLevel(3);
    Open(3);
    rt.Step();
    EXPECT_EQ(Manager()->currentVarientId, 2);
    EXPECT_TRUE(Near(Find("Player")->Position(), VariantStart(2)));
    EXPECT_TRUE(Find("Variant2/Interactables")->ActiveSelf());
}

TEST_F(LevelFlowTest, CurrentVarientIdFollowsEachCatalogueEntry) {
    AddStartup({{kScene3, 0}, {kScene3, 2}, {kScene3, 1}});
    AddLevel(3);
    Open(0);
    for (int saved = 0; saved < 3; ++saved) {
        SCOPED_TRACE(saved);
        PlayersPrefs::SetCurrentLevel(saved);
        Controller()->LoadLevel();
        // All three entries name scene 3, so the build index never changes between them. The wait
        // has to compare scene instance ids to notice each reload.
        ASSERT_TRUE(StepUntilSwitch());
        rt.Step();
        // The entry's LevelNo is the variant index: saved levels 0, 1 and 2 give variants 0, 2 and
        // 1. The order differs from the saved levels, so a manager using the saved level itself
        // would fail.
        const int expected = Controller()->AllLevelsData[static_cast<size_t>(saved)].LevelNo;
        EXPECT_EQ(Manager()->currentVarientId, expected);
        EXPECT_TRUE(Near(Find("Player")->Position(), VariantStart(expected)));
    }
}

TEST_F(LevelFlowTest, ACatalogueVariantTheSceneLacksGivesWayToTheNextEntry) {
    // Each test scene has variants 0 to 2, so 7 is too high and -1 too low. Both ends of the range
    // check are covered before entry 2 can be played.
    AddStartup({{kScene3, 7}, {kScene4, -1}, {kScene3, 2}});
    AddLevel(3);
    AddLevel(4, "Level4");
    Open(0);
    engine::LogCapture log;
    engine::test::AllowErrorLine("variants; skipping it");
    PlaySavedLevel(); // entry 0's scene opens, finds no variant 7 and loads entry 1's
    // The manager asks for the next load itself during its first frame; the test only steps and
    // makes no further LoadLevel call.
    ASSERT_TRUE(StepUntilSwitch());
    EXPECT_EQ(Active().BuildIndex(), 4);
    rt.Step(); // entry 1: no variant -1 either
    ASSERT_TRUE(StepUntilSwitch());
    EXPECT_EQ(Active().BuildIndex(), 3);
    rt.Step();
    EXPECT_EQ(Manager()->currentVarientId, 2) << "entry 2's variant";
    EXPECT_TRUE(Near(Find("Player")->Position(), VariantStart(2)));
    EXPECT_TRUE(Find("Player")->ActiveSelf());
    // Skipping an entry also moves the saved level on, here from 0 to 2, so a later start does not
    // go through the unplayable entries again.
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 2) << "saved";
    EXPECT_EQ(log.Count("catalogue entry 0 asks for variant 7"), 1);
    EXPECT_EQ(log.Count("catalogue entry 1 asks for variant -1"), 1);
}

TEST_F(LevelFlowTest, WhenNoEntryHasItsVariantTheScenePlaysVariantZeroAndSaysSo) {
    // Both entries name a scene that exists but variants it lacks. Without an end to the search
    // the two would hand over to each other and reload scene 3 for ever.
    AddStartup({{kScene3, 7}, {kScene3, 9}});
    AddLevel(3);
    Open(0);
    engine::LogCapture log;
    engine::test::AllowErrorLine("variants; skipping it");
    engine::test::ExpectErrorLine("no entry of the catalogue can be played");
    PlaySavedLevel();
    ASSERT_TRUE(StepUntilSwitch());
    rt.Step();
    // Entry 1 fails as well, but by then the whole catalogue has been tried. It logs the other
    // message and settles for variant 0 instead of passing the level on.
    EXPECT_EQ(log.Count("skipping it"), 1) << "entry 0 gives way once";
    EXPECT_EQ(Manager()->currentVarientId, 0);
    EXPECT_TRUE(Near(Find("Player")->Position(), VariantStart(0)));
    EXPECT_TRUE(Find("Player")->ActiveSelf());
}

// With no variant there is no start to place the player on. The manager still hides it on
// creation, and must leave it hidden rather than show it at an unplaced position.
TEST_F(LevelFlowTest, ASceneWithoutVariantsKeepsThePlayerHidden) {
    AddScene(5, "Broken", [](engine::Scene& s) {
        auto* lm = s.CreateObject("LevelManager")->AddComponent<LevelManager>();
        lm->Player = s.CreateObject("Player");
    });
    engine::test::ExpectErrorLine("the scene has no level variants");
    Open(5);
    rt.Step();
    EXPECT_FALSE(Find("Player")->ActiveSelf());
}

// [SECTION] Saved level outside the catalogue

TEST_F(LevelFlowTest, ASavedLevelOutsideTheCatalogueRestartsAtEntryZeroWithOneLogLine) {
    // Entry 0 names scene 4 and variant 1, so a restart there is visible.
    AddStartup({{kScene4, 1}, {kScene3, 0}, {kScene3, 2}});
    AddLevel(3, "Level3");
    AddLevel(4, "Level4");
    enum class Reader { LoadLevel, LevelManager, LoadingScreen };
    struct Case {
        int saved;
        Reader reader;
    };
    // The catalogue has entries 0 to 2, so 3 is the first index past its end; 99, 12 and the
    // negative values lie further out on either side.
    const Case cases[] = {
        {3, Reader::LoadLevel},    {99, Reader::LoadLevel},    {-1, Reader::LoadLevel},
        {3, Reader::LevelManager}, {-7, Reader::LevelManager}, {12, Reader::LoadingScreen},
    };
    Open(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved " << c.saved << ", reader " << static_cast<int>(c.reader));
        PlayersPrefs::SetCurrentLevel(c.saved);
        engine::LogCapture log;
        switch (c.reader) {
        case Reader::LoadLevel:
            // Two readers meet the saved level here, first LoadLevel and then the manager of the
            // opened scene. The single log line holds because the first one stores 0 before the
            // second reads it.
            Controller()->LoadLevel();
            ASSERT_TRUE(StepUntilSwitch());
            EXPECT_EQ(Active().BuildIndex(), 4) << "entry 0's scene";
            rt.Step();
            EXPECT_EQ(Manager()->currentVarientId, 1);
            break;
        case Reader::LevelManager:
            // Scene 3 is not the scene of entry 0, but the manager takes only the variant number
            // from the entry. Variant 1 differs from the saved 2, so the restart at entry 0 can be
            // seen.
            Open(3); // opened straight, as a restart does, with the controller alive
            rt.Step();
            EXPECT_EQ(Manager()->currentVarientId, 1) << "entry 0's variant";
            break;
        case Reader::LoadingScreen:
            EXPECT_EQ(Controller()->GetCheckedCurrentLevel(), 0);
            // The first call has stored the 0, so the second finds a valid level and adds no log
            // line.
            EXPECT_EQ(Controller()->GetCheckedCurrentLevel(), 0);
            break;
        }
        EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0) << "stored back";
        EXPECT_EQ(log.Count("outside the catalogue"), 1);
    }
}

TEST_F(LevelFlowTest, AnEntryWhoseSceneIsNotInTheBuildListGivesWayToTheNextPlayableOne) {
    // Scene 6 is not registered: entries 1 and 2 name it.
    AddStartup({{kScene3, 0}, {SceneType::Career, 0}, {SceneType::Career, 1}, {kScene3, 2}});
    AddLevel(3, "Level3");
    Open(0);
    engine::LogCapture log;
    engine::test::AllowErrorLine("which is not in the build list");
    PlayersPrefs::SetCurrentLevel(1);
    // The search starts at the saved entry 1, passes over 1 and 2, whose scene is unknown, and
    // ends at 3. Entry 0 is playable too but comes later in that order.
    EXPECT_EQ(Controller()->GetCheckedCurrentLevel(), 3);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 3) << "stored";
    EXPECT_EQ(log.Count("which is not in the build list"), 2) << "each skipped entry is named";
    Controller()->LoadLevel();
    ASSERT_TRUE(StepUntilSwitch());
    EXPECT_EQ(Active().BuildIndex(), 3);
    rt.Step();
    EXPECT_EQ(Manager()->currentVarientId, 2) << "entry 3's variant";
}

// [SECTION] Completion

TEST_F(LevelFlowTest, CompletingTheLastEntryWrapsTheSavedLevelWhileTheCountGoesOn) {
    AddStartup({{kScene3, 0}, {kScene3, 1}, {kScene3, 2}});
    AddLevel(3);
    Open(0);
    PlayersPrefs::SetCurrentLevel(0);
    // With three entries the saved level goes 0, 1, 2 and back to 0, while the count of completed
    // levels runs 1, 2, 3, 4. The fourth round shows that play goes on after the wrap.
    const int expectedSaved[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Controller()->LoadLevel();
        ASSERT_TRUE(StepUntilSwitch());
        rt.Step();
        Controller()->LevelCompleted();
        EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), expectedSaved[i]);
        EXPECT_EQ(PlayersPrefs::GetCurrentLevelToShow(), i + 1) << "never wraps";
    }
}

TEST_F(LevelFlowTest, LevelCompletedActsOncePerLoadedLevelScene) {
    AddStartup({{kScene3, 0}, {kScene3, 1}, {kScene3, 2}});
    AddLevel(3);
    Open(0);
    Controller()->LoadLevel();
    ASSERT_TRUE(StepUntilSwitch());
    rt.Step();

    engine::LogCapture log;
    Controller()->LevelCompleted();
    Controller()->LevelCompleted(); // a doubled finish
    // 40 frames are about 0.67 s, so the last call comes well after the completion and shows that
    // the guard is tied to the scene and does not run out with time.
    rt.RunFrames(40);
    Controller()->LevelCompleted(); // a late one, same scene
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevelToShow(), 1);
    // Three calls were made: the first acts and the other two are each logged and dropped, so
    // saved level and count advance by one.
    EXPECT_EQ(log.Count("LevelCompleted called again"), 2);

    // The same scene loaded again is a new level: its completion counts.
    Controller()->LoadLevel();
    ASSERT_TRUE(StepUntilSwitch());
    rt.Step();
    Controller()->LevelCompleted();
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 2);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevelToShow(), 2);
}

TEST_F(LevelFlowTest, TheGameControllerSurvivesLoadsAndLoadsTheSceneOfTheSavedEntry) {
    AddStartup({{kScene3, 0}, {kScene4, 0}});
    AddLevel(3);
    AddLevel(4);
    // Scene 11 is empty; it only has to exist under the name that LoadMetaDelayed asks for.
    rt.Scenes().Register(11, GameController::MetaSceneName, [](engine::Scene&) { return true; });
    Open(0);
    GameController* gc = Controller();
    PlayersPrefs::SetCurrentLevel(1);
    gc->LoadLevel();
    ASSERT_TRUE(StepUntilSwitch());
    EXPECT_EQ(Active().BuildIndex(), 4);
    EXPECT_EQ(Controller(), gc) << "the same controller, kept across the load";

    gc->LoadMetaDelayed(0.5f);
    rt.RunFrames(20); // 0.33 s: still waiting
    EXPECT_EQ(Active().BuildIndex(), 4);
    // The delay of 0.5 s takes 30 frames, of which 20 have passed. The wait allows up to 120 more,
    // enough for the rest and the load.
    ASSERT_TRUE(StepUntilSwitch());
    EXPECT_EQ(Active().Name(), GameController::MetaSceneName);

    // Called from the meta scene, so the delayed load depends on the controller still being alive
    // there. The saved level is still 1, which leads back to scene 4.
    gc->LoadLevelDelayed(0.25f);
    ASSERT_TRUE(StepUntilSwitch());
    EXPECT_EQ(Active().BuildIndex(), 4);
}

// [SECTION] With the HUD and the level-complete screen

TEST_F(LevelFlowTest, TheTitleCountsCompletedLevelsOnAcrossTheCatalogueWrap) {
    ABTestController::GameFlowID = 1; // the complete screen waits for the player: no load of its own
    AddStartup({{kScene3, 0}, {kScene3, 1}, {kScene3, 2}});
    AddLevel(3, "Level", [](engine::Scene& s) { AddHud(s); });
    Open(0);
    PlaySavedLevel();
    EXPECT_EQ(TextOf("Canvas/LevelNo"), "Level 1") << "fresh install";
    EXPECT_EQ(TextOf("Canvas/LevelTitle"), "Level");
    EXPECT_EQ(Manager()->currentVarientId, 0) << "catalogue entry 0";
    for (int completed = 1; completed <= 4; ++completed) {
        SCOPED_TRACE(completed);
        Controller()->LevelCompleted();
        EXPECT_TRUE(Find("Canvas/CompletePanel")->ActiveSelf()) << "the complete screen opens";
        // The second completion brings the saved level to 2, which opens the prompt and sets the
        // time scale to 0. Setting it back stands in for the player's answer, so the next round
        // runs on normal time.
        engine::Time::SetTimeScale(1); // the rating prompt, when it opened, is answered
        PlaySavedLevel();
        // The third completion gives saved level 0 but title "Level 4": the title is the count of
        // completed levels plus one and does not depend on the catalogue index.
        EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), completed % 3);
        EXPECT_EQ(TextOf("Canvas/LevelNo"), "Level " + std::to_string(completed + 1));
    }
}

TEST_F(LevelFlowTest, ASavedCountOfLevelsOutOfRangeIsDamageNotATitleOrAnOverflow) {
    ABTestController::GameFlowID = 1;
    AddStartup({{kScene3, 0}, {kScene3, 1}});
    AddLevel(3, "Level", [](engine::Scene& s) { AddHud(s); });
    Open(0);
    struct Case {
        int savedToShow;
        std::string title;      // on the level's HUD
        int afterCompletion;    // the saved count once the level is completed
    };
    // A negative count is read as 0, giving title 1 and a count of 1 after the completion. One
    // below the largest int can still grow by one; at the largest int both title and count stay
    // there, since adding one would overflow.
    const std::vector<Case> cases = {
        {-5, "Level 1", 1},
        {std::numeric_limits<int>::min(), "Level 1", 1},
        {std::numeric_limits<int>::max() - 1, "Level 2147483647", std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max(), "Level 2147483647", std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedToShow);
        PlayersPrefs::SetCurrentLevel(0);
        PlayersPrefs::SetCurrentLevelToShow(c.savedToShow);
        engine::LogCapture log;
        PlaySavedLevel();
        EXPECT_EQ(TextOf("Canvas/LevelNo"), c.title);
        // A negative count is reported once per load. The two large values are valid counts and
        // leave no log line.
        EXPECT_EQ(log.Count("not a count of levels"), c.savedToShow < 0 ? 1 : 0);
        Controller()->LevelCompleted();
        EXPECT_EQ(PlayersPrefs::GetCurrentLevelToShow(), c.afterCompletion);
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(LevelFlowTest, ALevelSceneThatFailsToLoadTellsThePlayerAndGoesToTheHouse) {
    auto toast = std::make_shared<engine::RecordingToast>();
    rt.SetService<engine::NativeToast>(toast);
    AddStartup({{kScene3, 0}});
    // A builder returning false makes the load fail although the scene is registered. This differs
    // from an unregistered scene, which the catalogue check skips before loading.
    rt.Scenes().Register(3, "Level", [](engine::Scene&) { return false; }); // a broken scene file
    rt.Scenes().Register(11, GameController::MetaSceneName, [](engine::Scene&) { return true; });
    Open(0);
    engine::test::ExpectErrorLine("scene 'Level' was not loaded; staying in 'Startup'");
    Controller()->LoadLevel();
    // The switch seen here is the one to the meta scene. The failed load leaves 'Startup' active,
    // so it does not count as a switch.
    ASSERT_TRUE(StepUntilSwitch());
    EXPECT_EQ(Active().Name(), GameController::MetaSceneName) << "the way back";
    ASSERT_EQ(toast->History().size(), 1u);
    EXPECT_EQ(toast->History()[0].text, GameController::LoadFailedMessage);
}

TEST_F(LevelFlowTest, TheRatingPromptOpensWheneverTheAdvancedSavedLevelIsTwo) {
    ABTestController::GameFlowID = 1;
    AddStartup({{kScene3, 0}, {kScene3, 1}, {kScene3, 2}, {kScene3, 0}});
    AddLevel(3, "Level", [](engine::Scene& s) { AddHud(s); });
    struct Case {
        int savedBefore, toShowBefore;
        bool rating;
    };
    // Only a step from 1 to 2 opens the prompt: 0 becomes 1, 2 becomes 3 and 3 wraps to 0. The
    // last case has five completed levels, so the trigger is the saved level and not the count.
    const Case cases[] = {
        {0, 0, false}, {1, 1, true}, {2, 2, false}, {3, 3, false}, // first pass
        {1, 5, true},                                              // a later pass
    };
    Open(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved " << c.savedBefore << ", completed " << c.toShowBefore);
        PlayersPrefs::SetCurrentLevel(c.savedBefore);
        PlayersPrefs::SetCurrentLevelToShow(c.toShowBefore);
        PlaySavedLevel();
        Controller()->LevelCompleted();
        EXPECT_EQ(Find("Canvas/RateUsPanel")->ActiveSelf(), c.rating);
        EXPECT_EQ(engine::Time::TimeScale(), c.rating ? 0.0f : 1.0f) << "the prompt stops game time";
        EXPECT_TRUE(Find("Canvas/CompletePanel")->ActiveSelf()) << "the complete screen opens either way";
        // The time scale outlives the case, and a case without a prompt expects 1, so it has to be
        // put back after one that stopped it.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(LevelFlowTest, WithTheQuickGameFlowTheCompleteScreenPaysAndLoadsTheNextLevel) {
    // These settings are static and shared by the whole test program, so a test that depends on
    // the flow sets its value before the level is played.
    ABTestController::GameFlowID = 0;
    ABTestController::CompAdPlaceId = 1;
    AddStartup({{kScene3, 0}, {kScene3, 1}, {kScene3, 2}});
    AddLevel(3, "Level", [](engine::Scene& s) { AddHud(s); });
    Open(0);
    PlaySavedLevel();
    const int before = Active().InstanceId();
    Controller()->LevelCompleted(); // saved level 1: no rating prompt, the flow runs at once
    // The reward of 50 comes from the panel built by AddHud. It is paid within the LevelCompleted
    // call, before another frame is stepped.
    EXPECT_EQ(PlayersPrefs::GetCash(), 50);
    ASSERT_TRUE(StepUntilSwitch());
    // Both entries use scene 3, so only the instance id can tell the next level from the one just
    // completed.
    EXPECT_NE(Active().InstanceId(), before);
    rt.Step();
    EXPECT_EQ(Manager()->currentVarientId, 1) << "the next entry's variant";
    EXPECT_EQ(TextOf("Canvas/LevelNo"), "Level 2");
}

TEST_F(LevelFlowTest, CashChangesRefreshTheHudOnlyWhereThereIsOne) {
    AddLevel(3, "Level", [](engine::Scene& s) { AddHud(s); });
    AddLevel(4, "Plain");
    Open(3);
    rt.Step();
    PlayersPrefs::AddCash(1250);
    // From a thousand on, the text is in thousands with one decimal: 1250 is 1.25k and shows as
    // 1.3k. Below that the plain number appears, as with the 250 left after the deduction.
    EXPECT_EQ(TextOf("Canvas/Cash"), "1.3k");
    PlayersPrefs::DeductCash(1000);
    EXPECT_EQ(TextOf("Canvas/Cash"), "250");
    // Leaving scene 3 takes its HUD along, so AddCash now finds none to refresh. The total must
    // still go from 250 to 270.
    Open(4);
    PlayersPrefs::AddCash(20); // no HUD: the store alone
    EXPECT_EQ(PlayersPrefs::GetCash(), 270);
}

// [SECTION] Random draw without one value

TEST(GetRandomIntExcludingTest, DrawsEveryOtherValueEquallyOften) {
    engine::Runtime rt;
    // A fixed seed makes each run draw the same sequence, so the statistical check below cannot
    // fail by chance now and then.
    engine::Random::Seed(20260101);
    std::map<int, int> counts;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i)
        ++counts[GameController::GetRandomIntExcluding(0, 4, 2)];
    // The upper bound is exclusive: the range 0 to 4 holds 0, 1, 2 and 3, and leaving out 2 gives
    // three possible values.
    EXPECT_EQ(counts.count(2), 0u);
    ASSERT_EQ(counts.size(), 3u);
    // Each share of 30000 draws has a standard deviation of about 0.0027, so 0.015 is wide enough
    // for chance. Sending a drawn 2 to one neighbour would give that value one half and fail.
    for (int v : {0, 1, 3})
        EXPECT_NEAR(counts[v] / double(draws), 1.0 / 3.0, 0.015) << v;
}

TEST(GetRandomIntExcludingTest, ARangeWithNothingElseGivesMinAndSaysSo) {
    engine::Runtime rt;
    struct Case {
        int min, max, exclude, expected;
        bool logged;
    };
    // An expected value of -1 marks a case with several valid results, where only the range is
    // checked. The other cases have one possible answer, which for an empty or reversed range is
    // min, even when min is the excluded value.
    const Case cases[] = {
        {0, 1, 0, 0, true},  // only the excluded value
        {5, 5, 1, 5, true},  // empty range
        {3, 2, 3, 3, true},  // reversed range
        {0, 2, 0, 1, false}, // one value left: always it
        {0, 2, 7, -1, false} // exclude outside the range: any of the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " without " << c.exclude);
        engine::LogCapture log;
        // A single draw could be right by luck, so each case is repeated. The log line comes with
        // every call that has nothing to draw, hence 20 of them below.
        for (int i = 0; i < 20; ++i) {
            const int r = GameController::GetRandomIntExcluding(c.min, c.max, c.exclude);
            if (c.expected >= 0)
                EXPECT_EQ(r, c.expected);
            else
                EXPECT_TRUE(r >= c.min && r < c.max);
        }
        EXPECT_EQ(log.Count("nothing to draw"), c.logged ? 20 : 0);
    }
}

} // namespace
} // namespace game::test
