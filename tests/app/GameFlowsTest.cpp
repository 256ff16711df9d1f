// Every remote game flow and every level flow of the shipped start-up scene reaches the house and
// comes back to the saved level: flows 1 and 2 from the level-complete screen, 0 and 3 (which
// go on to the next level) from the HUD's house button; the bot walks the house and out.

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/platform/FilePrefsStore.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/GameController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/UIController.h"
#include "game/services/ABTestController.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace app {
namespace {

namespace fs = std::filesystem;

// One case of the 4 by 3 grid. levelFlow is saved as the "LevelFlow" pref before the host starts;
// gameFlow is written to ABTestController::GameFlowID only after the first level is up.
struct FlowCase {
    int gameFlow;
    int levelFlow;
};

class GameFlowsTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(GameFlowsTest, TheHouseIsReachedAndLeftForTheSavedLevel) {
    engine::test::AllowErrorLine("");
    const FlowCase c = GetParam();
    // The process id and both flow numbers keep the cases apart when they run side by side:
    // process 4711 with game flow 3 and level flow 1 uses "milestones-flows-4711-31".
    const fs::path dir = fs::temp_directory_path() / ("milestones-flows-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(c.gameFlow) + std::to_string(c.levelFlow));
    fs::remove_all(dir);
    {
        // The prefs are flushed and the store is gone before the GameHost below is built on the
        // same directory, so the host starts from these values and two stores never hold the
        // directory at once.
        engine::FilePrefsStore store(dir.string());
        store.SetInt("PolicyShown", 1);
        store.SetInt("LevelFlow", c.levelFlow);
        store.Flush();
    }
    HostConfig hc;
    hc.dataDir = dir.string();
    hc.quietLog = true;
    GameHost host(hc);
    ASSERT_TRUE(host.Start(""));
    Autoplay bot(host, AutoplayPolicy::Bad, 0);
    engine::SceneManager& scenes = host.Runtime().Scenes();
    // Steps at most 60 * seconds frames (20 gives 1200) and tests the condition before each one.
    // The closing call tests it once more, so a condition that turns true on the very last frame
    // still counts.
    auto play = [&](auto until, int seconds, bool withBot) {
        for (int i = 0; i < 60 * seconds && !until(); ++i) {
            if (withBot) bot.Tick();
            host.Step();
        }
        return until();
    };
    // Looks the controller up on each call, as the scene may have changed since the last one; the
    // null checks let it be polled while a level is still loading.
    auto waitingLevel = [&] {
        game::UIController* ui = game::UIController::Instance();
        return ui && ui->InitInstPanel && ui->InitInstPanel->ActiveInHierarchy();
    };
    ASSERT_TRUE(play(waitingLevel, 20, false));
    game::GameController* gc = game::GameController::Instance();
    ASSERT_NE(gc, nullptr);
    // Entry 0 is the level played now and entry 1 the one expected afterwards, so both must exist
    // before they are indexed.
    ASSERT_GE(gc->AllLevelsData.size(), 2u);
    EXPECT_EQ(scenes.ActiveScene().BuildIndex(), static_cast<int>(gc->AllLevelsData[0].levelType));

    game::ABTestController::GameFlowID = c.gameFlow;
    gc->LevelCompleted();
    if (c.gameFlow == 1 || c.gameFlow == 3) {
        // The screen waits for the player.
        game::LevelCompleteController* screen = game::LevelCompleteController::Instance();
        ASSERT_NE(screen, nullptr);
        screen->NoThanksPressed();
    }
    // The instance id tells two loads apart even when both levels use the same scene, which the
    // name or the build index could not.
    const int levelScene = scenes.ActiveScene().InstanceId();
    // In these flows the next level opens first, and its start panel must be showing before the
    // house button is pressed.
    if (c.gameFlow == 0 || c.gameFlow == 3) {
        ASSERT_TRUE(play([&] { return scenes.ActiveScene().InstanceId() != levelScene && waitingLevel(); }, 20, false))
            << "the next level did not open";
        EXPECT_EQ(scenes.ActiveScene().BuildIndex(), static_cast<int>(gc->AllLevelsData[1].levelType));
        game::UIController::Instance()->OnHousePressed();
    }
    ASSERT_TRUE(play([&] { return scenes.ActiveScene().Name() == "MetaGame"; }, 20, false)) << "no house";
    // Here the bot plays, with up to 9000 frames to leave. Waiting for the start panel as well as
    // the scene change means that the level is really open.
    ASSERT_TRUE(play([&] { return scenes.ActiveScene().Name() != "MetaGame" && waitingLevel(); }, 150, true))
        << "the bot did not get out of the house";
    engine::PrefsStore* prefs = host.Runtime().GetService<engine::PrefsStore>();
    // One completion from entry 0 saves index 1, and the trip through the house must not move it
    // on. The default of -1 makes a missing key fail.
    EXPECT_EQ(prefs->GetInt("CurrentLevel", -1), 1);
    // gc is still the pointer fetched in the first level; it can be used here because the
    // GameController survives scene loads.
    EXPECT_EQ(scenes.ActiveScene().BuildIndex(), static_cast<int>(gc->AllLevelsData[1].levelType));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Flows, GameFlowsTest,
                         ::testing::Values(FlowCase{0, 0}, FlowCase{1, 0}, FlowCase{2, 0}, FlowCase{3, 0},
                                           FlowCase{0, 1}, FlowCase{1, 1}, FlowCase{2, 1}, FlowCase{3, 1},
                                           FlowCase{0, 2}, FlowCase{1, 2}, FlowCase{2, 2}, FlowCase{3, 2}),
                         [](const ::testing::TestParamInfo<FlowCase>& i) {
                             // Test names must be unique and hold only letters and digits here, so
                             // the case {3, 1} becomes "GameFlow3LevelFlow1".
                             return "GameFlow" + std::to_string(i.param.gameFlow) + "LevelFlow" +
                                    std::to_string(i.param.levelFlow);
                         });

} // namespace
} // namespace app
