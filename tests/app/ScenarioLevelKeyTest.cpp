// The "level" key of a scenario reads the start-up scene's catalogue of the game's own assets
// (in this executable, whose asset library is the game's).

#include "app/ScenarioRunner.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

namespace fs = std::filesystem;

std::string Joined(const ScenarioReport& r) {
    std::string s;
    for (const auto& l : r.lines) s += l + "\n";
    return s;
}

TEST(ScenarioLevelKeyTest, TheLevelKeySavesTheFirstMatchingCatalogueEntryOrRefusesTheFile) {
    engine::test::AllowErrorLine(""); // the game's own error lines are the scenario's business
    struct Case {
        const char* level;
        int exitCode;
        const char* line; ///< expected in the report; empty: none
    };
    // The shipped catalogue: baby-raise variants 0, 1, 2, 1, 0, 2.
    const Case cases[] = {
        {R"({"scene": 3, "variant": 2})", 0, ""},
        {R"({"scene": 3, "variant": 7})", 2, "$.level: no catalogue entry with scene 3 and variant 7"},
        {R"({"scene": 42, "variant": 0})", 2, "$.level: no catalogue entry with scene 42 and variant 0"},
        {R"({"scene": "3"})", 2, "$.level.scene: expected a whole number >= 0"},
    };
    const fs::path file = fs::temp_directory_path() / "milestones-level-key-scenario.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::ofstream(file) << R"({"prefs": {"PolicyShown": 1, "CurrentLevel": 0}, "level": )" << c.level
                            << R"(, "steps": [{"frames": 2}, {"expect": {"prefs": {"CurrentLevel": 2}}}]})";
        ScenarioReport r = ScenarioRunner::RunFile(file.string());
        EXPECT_EQ(r.exitCode, c.exitCode) << Joined(r);
        if (*c.line) {
            EXPECT_NE(Joined(r).find(c.line), std::string::npos) << Joined(r);
        }
    }
    fs::remove(file);
}

} // namespace
} // namespace app
