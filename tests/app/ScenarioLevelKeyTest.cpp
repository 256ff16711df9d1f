// The "level" key of a scenario reads the start-up scene's catalogue of the game's own assets
// (in this executable, whose asset library is the game's).

#include "app/ScenarioRunner.h"
#include "tests/support/TestLog.h"
#include "SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {
namespace {

namespace fs = std::filesystem;

// Puts the report into one string, so that a search need not know which line holds the message and
// a failure prints the whole report.
std::string Joined(const ScenarioReport& r) {
    std::string s;
    for (const auto& l : r.lines) s += l + "\n";
    return s;
}

// The shipped catalogue of level flow 0 as scene numbers and variants, read from the start-up scene.
std::vector<std::pair<int, int>> ShippedCatalogue() {
    // Translates the levelType names of the asset into the scene numbers used in scenario files.
    // The lookup below uses at(), which throws on a name missing from this table, so a new level
    // type has to be added here.
    const std::map<std::string, int> scenes = {{"BrideMakeOver", 1}, {"StageDecor", 2}, {"BabyRaise", 3},
                                               {"BabyMakeOver", 4}, {"NaughtyBaby", 5}, {"Career", 6},
                                               {"Propose", 7}, {"CashStack", 8}, {"Sandwich", 9},
                                               {"BabyDressUp", 10}};
    nlohmann::json doc;
    std::ifstream(fs::path(MS_SOURCE_DIR) / "assets/scenes/startup.json") >> doc;
    std::vector<std::pair<int, int>> out;
    // A key missing on this path yields a null value, and looping over null does nothing. A moved
    // catalogue therefore comes back empty, which the tests notice when their lookup returns -1.
    for (const auto& e : doc["objects"][0]["overrides"]["children"]["LevelFlow0_GameController"]["components"]
                            ["GameController"]["AllLevelsData"])
        out.emplace_back(scenes.at(e["levelType"].get<std::string>()), e["LevelNo"].get<int>());
    return out;
}

// Returns the lowest index when a scene and variant pair occurs more than once, which is the entry
// the "level" key must pick too, and -1 when there is none.
int FirstIndexOf(const std::vector<std::pair<int, int>>& catalogue, int scene, int variant) {
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i] == std::make_pair(scene, variant)) return static_cast<int>(i);
    return -1;
}

TEST(ScenarioLevelKeyTest, TheLevelKeySavesTheFirstMatchingCatalogueEntryOrRefusesTheFile) {
    engine::test::AllowErrorLine(""); // the game's own error lines are the scenario's business
    struct Case {
        const char* level;
        int exitCode;
        const char* line; ///< expected in the report; empty: none
    };
    const std::vector<std::pair<int, int>> catalogue = ShippedCatalogue();
    // Taken from the shipped catalogue instead of being written as a number, so reordering the
    // levels does not break the test.
    const int babyRaise2 = FirstIndexOf(catalogue, 3, 2);
    // Without this stop, -1 would be written into the scenario as the expected level.
    ASSERT_GE(babyRaise2, 0);
    // A well-formed pair that is not in the catalogue is reported at "$.level", while a value of
    // the wrong type is reported at the member itself, "$.level.scene". Both refuse the file with
    // exit code 2.
    const Case cases[] = {
        {R"({"scene": 3, "variant": 2})", 0, ""},
        {R"({"scene": 3, "variant": 7})", 2, "$.level: no catalogue entry with scene 3 and variant 7"},
        {R"({"scene": 42, "variant": 0})", 2, "$.level: no catalogue entry with scene 42 and variant 0"},
        {R"({"scene": "3"})", 2, "$.level.scene: expected a whole number >= 0"},
    };
    const fs::path file = fs::temp_directory_path() / "milestones-level-key-scenario.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The prefs ask for level 0 while the expectation names the index of the "level" entry, so
        // the key has to win over the saved value. The temporary stream closes at the end of this
        // statement, so the file is complete before RunFile reads it.
        std::ofstream(file) << R"({"prefs": {"PolicyShown": 1, "CurrentLevel": 0}, "level": )" << c.level
                            << R"(, "steps": [{"frames": 2}, {"expect": {"prefs": {"CurrentLevel": )" << babyRaise2
                            << "}}}]}";
        ScenarioReport r = ScenarioRunner::RunFile(file.string());
        EXPECT_EQ(r.exitCode, c.exitCode) << Joined(r);
        if (*c.line) {
            EXPECT_NE(Joined(r).find(c.line), std::string::npos) << Joined(r);
        }
    }
    fs::remove(file);
}

TEST(ScenarioLevelKeyTest, TheLastEntryAndPlaceholdersFollowTheShippedCatalogue) {
    engine::test::AllowErrorLine("");
    const std::vector<std::pair<int, int>> catalogue = ShippedCatalogue();
    // An empty catalogue would give -1 here, but the assertion on sandwich2 below then ends the
    // test first.
    const int last = static_cast<int>(catalogue.size()) - 1;
    const int sandwich2 = FirstIndexOf(catalogue, 9, 2);
    ASSERT_GE(sandwich2, 0);
    struct Case {
        std::string level, expect;
        int exitCode;
    };
    // Exit code 1 means the file was accepted and its expectation did not hold; 2 means the file
    // was refused. "{entry last}" and "{entry}" agree when the level is "last", while "{entry+1}"
    // wraps round to 0 and so must fail. "first" is no accepted value for the key, although "last"
    // is.
    const Case cases[] = {
        {R"("last")", R"({"CurrentLevel": )" + std::to_string(last) + "}", 0},
        {R"("last")", R"({"CurrentLevel": "{entry last}"})", 0},
        {R"("last")", R"({"CurrentLevel": "{entry}"})", 0},
        // The entry after the last is the first: what completing it saves.
        {R"("last")", R"({"CurrentLevel": "{entry+1}"})", 1},
        {R"({"scene": 9, "variant": 2})", R"({"CurrentLevel": )" + std::to_string(sandwich2) + "}", 0},
        {R"({"scene": 9, "variant": 2})", R"({"CurrentLevel": "{level}"})", 1}, // the level number is one more than the index
        {R"({"scene": 9, "variant": 2})", R"({"CurrentLevel": "{entry 9/3}"})", 2},
        {R"("first")", R"({"CurrentLevel": 0})", 2},
    };
    const fs::path file = fs::temp_directory_path() / "milestones-level-placeholder-scenario.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level + " " + c.expect);
        // No CurrentLevel is given in the prefs, so the saved index the expectation sees has to
        // come from the "level" key.
        std::ofstream(file) << R"({"prefs": {"PolicyShown": 1}, "level": )" << c.level
                            << R"(, "steps": [{"frames": 2}, {"expect": {"prefs": )" << c.expect << "}}]}";
        ScenarioReport r = ScenarioRunner::RunFile(file.string());
        EXPECT_EQ(r.exitCode, c.exitCode) << Joined(r);
    }
    fs::remove(file);
}

} // namespace
} // namespace app
