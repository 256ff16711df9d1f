/*
 * Checks how ParseOptions turns a list of arguments into either a set of options or an error text.
 * Accepted lines are compared field by field, including what one option implies for another.
 * Refused lines must leave the options empty and carry a message that names the option at fault.
 * The lists start with the first real argument, without a program name.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(OptionsTest, ValidCommandLines) {
    auto r = ParseOptions({"--headless", "--frames", "120", "--screenshot", "s.png", "--seed", "7", "--scene",
                           "MetaGame", "--ad-fill", "0.25", "--ad-behaviour", "close", "--autoplay-policy", "bad"});
    // An assertion rather than an expectation, because the lines below dereference the optional.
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
    // The count after --autoplay may be left out. The next word is an option here, so it is not
    // taken as the count: autoplay is present with the value 0 and the run keeps its window.
    auto attract = ParseOptions({"--autoplay", "--fps"});
    ASSERT_TRUE(attract.options);
    EXPECT_EQ(attract.options->autoplay, 0);
    EXPECT_FALSE(attract.options->headless);
    auto report = ParseOptions({"--autoplay", "2", "--report", "r.json", "--report-scene", "9"});
    ASSERT_TRUE(report.options) << report.error;
    EXPECT_EQ(report.options->report, "r.json");
    EXPECT_EQ(report.options->reportScene, 9);
    EXPECT_TRUE(report.options->headless);
}

TEST(OptionsTest, BadOptionsAndValuesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Besides bad ranges, these cover a number with trailing text ("12x"), an option name standing
    // where a value belongs ("--data-dir --headless"), and options that need or exclude one
    // another. "--autoplay" without a count does not satisfy --report, which needs a run of N
    // levels.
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
        {{"--report", "r.json"}, "--report goes with --autoplay N"},
        {{"--autoplay", "--report", "r.json"}, "--report goes with --autoplay N"},
        {{"--autoplay", "2", "--report-scene", "3"}, "--report-scene goes with --report"},
        {{"--autoplay", "2", "--report", "r.json", "--report-scene", "0"}, "--report-scene needs"},
        {{"--record", "r.json", "--scenario", "s.json"}, "--record does not go with --scenario"},
    };
    for (const Case& c : cases) {
        auto r = ParseOptions(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        // Only a part of the message is compared, so its wording may grow around that part.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

} // namespace
} // namespace app
