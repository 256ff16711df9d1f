// The bot from the starting points a player can be at: a fresh install, whose start-up scene asks
// the one-time privacy question first, and a level scene opened directly.

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace app {
namespace {

TEST(AutoplayTest, OnAFreshInstallTheBotAnswersThePrivacyPanelAndReachesTheLevel) {
    engine::test::AllowErrorLine("");
    HostConfig hc;
    hc.dataDir = (std::filesystem::temp_directory_path() / "milestones-autoplay-test").string();
    std::filesystem::remove_all(hc.dataDir);
    hc.quietLog = true;
    GameHost host(hc);
    ASSERT_TRUE(host.Start("Startup"));
    Autoplay bot(host, AutoplayPolicy::Good, 0);
    engine::SceneManager& scenes = host.Runtime().Scenes();
    for (int i = 0; i < 60 * 20 && scenes.ActiveScene().BuildIndex() == 0; ++i) {
        bot.Tick();
        host.Step();
    }
    EXPECT_EQ(scenes.ActiveScene().Name(), "Level_BabyRaise") << "the bot never got past the start-up scene";
    std::filesystem::remove_all(hc.dataDir);
}

} // namespace
} // namespace app
