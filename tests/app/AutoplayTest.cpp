// The bot from the starting points a player can be at: a fresh install, whose start-up scene asks
// the one-time privacy question first, and a level scene opened directly.

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/GameController.h"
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

// From a level, the house (as its HUD button opens it): every policy walks through the guided
// first visit, which is the only way out, and leaves through the gate into a level again; the good
// policy also builds what the cash and ads pay for.
TEST(AutoplayTest, EveryPolicyWalksThroughTheHouseAndBackToALevel) {
    engine::test::AllowErrorLine("");
    for (AutoplayPolicy policy : {AutoplayPolicy::Good, AutoplayPolicy::Bad, AutoplayPolicy::Random}) {
        SCOPED_TRACE(static_cast<int>(policy));
        HostConfig hc;
        hc.dataDir = (std::filesystem::temp_directory_path() / "milestones-autoplay-house-test").string();
        std::filesystem::remove_all(hc.dataDir);
        hc.quietLog = true;
        GameHost host(hc);
        ASSERT_TRUE(host.Start("Startup"));
        Autoplay bot(host, policy, 0);
        engine::SceneManager& scenes = host.Runtime().Scenes();
        auto play = [&](auto until, int seconds) {
            for (int i = 0; i < 60 * seconds && !until(); ++i) {
                bot.Tick();
                host.Step();
            }
            return until();
        };
        ASSERT_TRUE(play([&] { return scenes.ActiveScene().BuildIndex() == 3; }, 20));
        game::GameController* gc = game::GameController::Instance();
        ASSERT_NE(gc, nullptr);
        gc->LoadMeta();
        ASSERT_TRUE(play([&] { return scenes.ActiveScene().Name() == "MetaGame"; }, 10));
        EXPECT_TRUE(play([&] { return scenes.ActiveScene().BuildIndex() == 3; }, 150))
            << "the bot did not get out of the house";
        engine::PrefsStore* prefs = host.Runtime().GetService<engine::PrefsStore>();
        ASSERT_NE(prefs, nullptr);
        EXPECT_EQ(prefs->GetInt("LinePref", 0), 1);
        EXPECT_EQ(prefs->GetInt("CurrentRewardValueLivingRoom", 0), 1);
        if (policy == AutoplayPolicy::Good) {
            EXPECT_EQ(prefs->GetInt("CurrentRewardValueBedroom", 0), 1);
        }
        if (policy == AutoplayPolicy::Bad) {
            EXPECT_EQ(prefs->GetInt("CurrentRewardValueBedroom", 0), 0);
        }
        std::filesystem::remove_all(hc.dataDir);
    }
}

} // namespace
} // namespace app
