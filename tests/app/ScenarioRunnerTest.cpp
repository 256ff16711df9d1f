/*
 * Checks the scenario runner from two sides: whole files run through RunFile, and placeholders
 * expanded in JSON held in memory. A run is judged by its exit code and its report lines: 0 when
 * all expectations hold, 1 when one fails, 2 when the file is refused. The file tests share a
 * fixture that points the game at a small asset folder through an environment variable for the
 * length of each test. The placeholder tests build their own catalogue and need neither assets nor
 * a host.
 */
#include "app/ScenarioRunner.h"

#include "tests/support/TestLog.h"
#include "SourceDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

// Built from the source directory, so the tests do not depend on the folder they are started from.
const fs::path kFixtures = fs::path(MS_SOURCE_DIR) / "tests/app/fixtures";

class ScenarioRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to be set before RunFile starts a host. The last argument replaces a value already
        // present in the environment, and setenv copies the text, so the temporary path may go
        // away.
        setenv("MILESTONES_ASSETS", (kFixtures / "assets").c_str(), 1);
        engine::test::AllowErrorLine(""); // the game's own error lines are the scenario's business
    }
    // Tests that run later in the same process must not pick up the fixture assets.
    void TearDown() override { unsetenv("MILESTONES_ASSETS"); }

    static std::string Joined(const ScenarioReport& r) {
        std::string s;
        for (const auto& l : r.lines) s += l + "\n";
        return s;
    }
};

TEST_F(ScenarioRunnerTest, AScenarioWhoseExpectationsHoldExitsZero) {
    ScenarioReport r = ScenarioRunner::RunFile((kFixtures / "scenarios/pass.json").string());
    EXPECT_EQ(r.exitCode, 0) << Joined(r);
}

// A failed "expect" is reported and the run goes on, whereas a failed "until" ends it. That is why
// there are exactly two lines, from steps 2 and 4.
TEST_F(ScenarioRunnerTest, WrongExpectationsFailWithTheStepAndWhatWasSeen) {
    ScenarioReport r = ScenarioRunner::RunFile((kFixtures / "scenarios/fail.json").string());
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 2u) << Joined(r) << "the failed until ends the run";
    EXPECT_EQ(r.lines[0], "step 2 (expect): text of 'CountText' is \"5\"");
    EXPECT_NE(r.lines[1].find("step 4 (until): not true after 0.5 s: scene is 'Start' (0)"), std::string::npos)
        << r.lines[1];
}

// The faults are gathered over the whole file instead of stopping at the first: steps 0 to 3 all
// appear, and step 1 appears with two.
TEST_F(ScenarioRunnerTest, AnInvalidFileExitsTwoNamingEachFault) {
    ScenarioReport r = ScenarioRunner::RunFile((kFixtures / "scenarios/invalid.json").string());
    EXPECT_EQ(r.exitCode, 2);
    const std::string all = Joined(r);
    EXPECT_NE(all.find("$.steps[0].wait: expected seconds >= 0"), std::string::npos) << all;
    EXPECT_NE(all.find("$.steps[1].touch: expected \"down\", \"move\" or \"up\""), std::string::npos) << all;
    EXPECT_NE(all.find("$.steps[1].y: expected a number"), std::string::npos) << all;
    EXPECT_NE(all.find("$.steps[2].expect.colour: unknown condition"), std::string::npos) << all;
    EXPECT_NE(all.find("$.steps[3]: has two steps"), std::string::npos) << all;

    // Numbers that would overflow the frame count they become.
    const std::vector<std::pair<std::string, std::string>> huge = {
        {R"({"steps": [{"wait": 1e300}]})", "$.steps[0].wait: expected seconds >= 0 (at most 86400)"},
        {R"({"steps": [{"frames": 9999999999}]})", "$.steps[0].frames: expected a frame count >= 0 (at most 2147483647)"},
        {R"({"steps": [{"clock": -60}]})", "$.steps[0].clock: expected seconds >= 0 (at most 315360000)"},
        {R"({"steps": [{"clock": 1e12}]})", "$.steps[0].clock: expected seconds >= 0 (at most 315360000)"},
        {R"({"steps": [{"screenshot": ""}]})", "$.steps[0].screenshot: expected a file name"},
    };
    // These texts are valid JSON whose values break a rule of their step, so the message gives the
    // path and, for the numbers, the limit. 9999999999 frames, for example, is above the
    // 2147483647 an int can hold.
    for (const auto& [text, error] : huge) {
        fs::path file = fs::temp_directory_path() / "milestones-huge-scenario.json";
        // The stream is a temporary that closes with this statement, so RunFile sees the whole
        // text.
        std::ofstream(file, std::ios::trunc) << text;
        ScenarioReport r = ScenarioRunner::RunFile(file.string());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(Joined(r).find(error), std::string::npos) << Joined(r);
        fs::remove(file);
    }

    // Text the parser refuses: each is one report line, never an abort.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"{\"steps\": [", "not valid JSON"},
        {"{\"steps\": [{\"wait\": 1e999}]}", "a number out of range"},
        {"{\"steps\": [{\"frames\": " + std::string(400, '9') + "}]}", "a number out of range"},
        {"{\"steps\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than 512 levels"},
    };
    fs::path broken = fs::temp_directory_path() / "milestones-broken-scenario.json";
    // Unlike 1e300 above, 1e999 does not fit a double at all, and neither does a number of 400
    // nines, so both fail while parsing and no step path can be given. The 100000 nested brackets
    // must be stopped by the depth limit before they can exhaust the stack.
    for (const auto& [text, error] : refused) {
        // Traces the expected message and not the text, which can be 200000 characters long.
        SCOPED_TRACE(error);
        std::ofstream(broken, std::ios::trunc) << text;
        ScenarioReport bad = ScenarioRunner::RunFile(broken.string());
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_NE(Joined(bad).find(error), std::string::npos) << Joined(bad);
    }
    fs::remove(broken);
}

// A string that is nothing but a placeholder turns into a JSON number, while a placeholder inside
// longer text is written into that text. Braces that hold no known placeholder word stay as they
// are.
TEST(ScenarioCatalogueNamesTest, PlaceholdersBecomeIndicesAndLevelNumbersOfTheNamedEntries) {
    // Scene/variant per entry; 3/1 twice: the first one counts.
    ScenarioCatalogue cat;
    cat.entries = {{3, 0}, {3, 1}, {9, 2}, {3, 1}, {7, 0}};
    // The plain forms refer to this entry, 9/2: "{entry}" is 2, "{level}" is 3 because level
    // numbers count from one, and "{scene}" is 9.
    cat.start = 2;
    struct Case {
        const char* in;
        nlohmann::json out;
    };
    // The "+n" moves the entry, not the printed value, and wraps at the five entries. "{entry+3}"
    // is (2 + 3) % 5 = 0, "{level last+1}" is level 1 and not 6, and "{scene+1}" is the scene of
    // entry 3, which is 3 and not 10.
    const Case cases[] = {
        {"{entry}", 2},
        {"{entry+1}", 3},
        {"{entry+3}", 0}, // past the last entry it wraps, as completing a level does
        {"{entry 3/1}", 1},
        {"{entry 7/0+1}", 0},
        {"{entry last}", 4},
        {"{level}", 3},
        {"{level+1}", 4},
        {"{level last+1}", 1},
        {"{scene}", 9},
        {"{variant}", 2},
        {"{scene+1}", 3},
        {"{variant+1}", 1},
        {"{scene last+1}", 3}, // the first entry's scene
        {"{variant 7/0}", 0},
        {"Complete_PanelShown_Level{level}", "Complete_PanelShown_Level3"},
        {"Rewarded_{level 3/1}_then_{level+2}", "Rewarded_2_then_5"},
        {"{not a placeholder} stays", "{not a placeholder} stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // The placeholder sits three objects deep, so the expansion has to walk the whole step,
        // which it changes in place.
        nlohmann::json j = {{"expect", {{"prefs", {{"CurrentLevel", c.in}}}}}};
        const std::vector<std::string> faults = ScenarioRunner::ExpandCatalogueNames(j, "$.steps[0]", &cat);
        // The message is only evaluated when the check fails, and then there is a first fault to
        // print.
        EXPECT_TRUE(faults.empty()) << faults.front();
        EXPECT_EQ(j["expect"]["prefs"]["CurrentLevel"], c.out);
    }
}

TEST(ScenarioCatalogueNamesTest, APlaceholderNamingNothingIsAFaultWithItsPath) {
    ScenarioCatalogue cat;
    cat.entries = {{3, 0}, {9, 2}};
    // Copied before start is set on the next line, so this catalogue has entries but no starting
    // level. Swapping the two lines would give both the same start.
    ScenarioCatalogue noStart = cat;
    cat.start = 0;
    struct Case {
        const char* in;
        const ScenarioCatalogue* catalogue;
        const char* fault;
    };
    // Three kinds of fault: an entry that does not exist, a plain "{entry}" without a starting
    // level, and a form that cannot be read. "last" is a known word inside a placeholder, "first"
    // is not.
    const Case cases[] = {
        {"{entry 9/3}", &cat, "$.x: no catalogue entry with scene 9 and variant 3"},
        {"{entry}", &noStart, "$.x: '{entry}' needs the file's \"level\""},
        {"{level first}", &cat, "$.x: '{level first}' is not {level}"},
        {"{entry 9-2}", nullptr, "$.x: '{entry 9-2}' is not {entry}"}, // the form is checked without a catalogue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        nlohmann::json j = {{"x", c.in}};
        const std::vector<std::string> faults = ScenarioRunner::ExpandCatalogueNames(j, "$", c.catalogue);
        ASSERT_EQ(faults.size(), 1u);
        // rfind with position 0 tests for a prefix, so the message may go on after the part given
        // here.
        EXPECT_EQ(faults.front().rfind(c.fault, 0), 0u) << faults.front();
        EXPECT_EQ(j["x"], c.in) << "a faulty placeholder is left as it was";
    }
    // Without a catalogue a sound placeholder is left for the run to fill in.
    nlohmann::json j = {{"x", "{entry+1}"}};
    // With no catalogue only the form can be checked, so a null pointer is valid input and yields
    // no fault for a well-formed placeholder.
    EXPECT_TRUE(ScenarioRunner::ExpandCatalogueNames(j, "$", nullptr).empty());
    EXPECT_EQ(j["x"], "{entry+1}");
}

} // namespace
} // namespace app
