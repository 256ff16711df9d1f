#include "app/Options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(OptionsTest, ValidCommandLines) {
    auto r = ParseOptions({"--headless", "--frames", "120", "--screenshot", "s.png", "--seed", "7", "--scene",
                           "MetaGame", "--ad-fill", "0.25", "--ad-behaviour", "close", "--autoplay-policy", "bad"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 120);
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_EQ(r.options->scene, "MetaGame");
    EXPECT_DOUBLE_EQ(r.options->adFill, 0.25);
    EXPECT_EQ(r.options->adBehaviour, AdBehaviour::Close);
    EXPECT_EQ(r.options->autoplayPolicy, AutoplayPolicy::Bad);

    auto bot = ParseOptions({"--autoplay", "5"});
    ASSERT_TRUE(bot.options);
    EXPECT_EQ(bot.options->autoplay, 5);
    EXPECT_TRUE(bot.options->headless) << "playing N levels is a headless run";
    auto attract = ParseOptions({"--autoplay", "--fps"});
    ASSERT_TRUE(attract.options);
    EXPECT_EQ(attract.options->autoplay, 0);
    EXPECT_FALSE(attract.options->headless);
}

TEST(OptionsTest, BadOptionsAndValuesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "0"}, "--frames needs"},
        {{"--frames", "12x"}, "--frames needs"},
        {{"--seed", "-3"}, "--seed needs"},
        {{"--ad-fill", "1.5"}, "--ad-fill needs"},
        {{"--ad-behaviour", "skip"}, "not 'skip'"},
        {{"--autoplay", "many"}, "--autoplay takes"},
        {{"--width", "10"}, "--width needs"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--data-dir", "--headless"}, "--data-dir needs"},
        {{"--headless", "--screenshot", "a.png"}, "needs --frames"},
        {{"--events", "e.jsonl"}, "--events goes with"},
    };
    for (const Case& c : cases) {
        auto r = ParseOptions(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

} // namespace
} // namespace app
