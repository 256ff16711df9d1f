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

const fs::path kFixtures = fs::path(MS_SOURCE_DIR) / "tests/app/fixtures";

class ScenarioRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("MILESTONES_ASSETS", (kFixtures / "assets").c_str(), 1);
        engine::test::AllowErrorLine(""); // the game's own error lines are the scenario's business
    }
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

TEST_F(ScenarioRunnerTest, WrongExpectationsFailWithTheStepAndWhatWasSeen) {
    ScenarioReport r = ScenarioRunner::RunFile((kFixtures / "scenarios/fail.json").string());
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 2u) << Joined(r) << "the failed until ends the run";
    EXPECT_EQ(r.lines[0], "step 2 (expect): text of 'CountText' is \"5\"");
    EXPECT_NE(r.lines[1].find("step 4 (until): not true after 0.5 s: scene is 'Start' (0)"), std::string::npos)
        << r.lines[1];
}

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
    };
    for (const auto& [text, error] : huge) {
        fs::path file = fs::temp_directory_path() / "milestones-huge-scenario.json";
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
    for (const auto& [text, error] : refused) {
        SCOPED_TRACE(error);
        std::ofstream(broken, std::ios::trunc) << text;
        ScenarioReport bad = ScenarioRunner::RunFile(broken.string());
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_NE(Joined(bad).find(error), std::string::npos) << Joined(bad);
    }
    fs::remove(broken);
}

} // namespace
} // namespace app
