/*
 * Runs CheckAllAssets over fixture folders and matches the lines it reports, and the count it
 * returns, against the faults each folder is known to hold. Check gathers both results for the
 * asset tests. Scene checks added by a test stay registered until removed by id, so the test that
 * adds one also removes it. The last test covers how AssetsDir picks its folder, and changes a
 * process-wide environment variable while it runs.
 */
#include "DataTestSupport.h"
#include "TestComponents.h"

#include "engine/core/Scene.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/CheckAllAssets.h"
#include "SourceDir.h"

#include <gmock/gmock.h>

#include <cstdlib>

using ::testing::HasSubstr;

namespace engine::test {
namespace {

std::vector<std::string> Check(const std::string& dir, int& count) {
    std::vector<std::string> lines;
    count = CheckAllAssets(dir, [&](const std::string& line) { lines.push_back(line); });
    return lines;
}

// The count starts at -1, so the 0 must come from the check itself.
TEST(AssetCheckTest, ACleanFolderHasNoErrors) {
    int count = -1;
    const auto lines = Check(Fixture("assets"), count);
    EXPECT_EQ(count, 0);
    EXPECT_THAT(lines, ::testing::IsEmpty());
}

TEST(AssetCheckTest, EveryFaultOfABrokenFolderIsReportedOnce) {
    int count = -1;
    const auto lines = Check(Fixture("broken"), count);
    // These are substrings, and their order here need not match the order of the report.
    const char* expected[] = {
        "templates/bad_field.json: components[0].hitz: unknown field 'hitz' of Counter",
        "templates/loop_b.json: template: template 'loop_a' includes itself (loop_a -> loop_b -> loop_a)",
        "templates/loop_a.json: template: template 'loop_b' has errors",
        "scenes/build.json: [1].index: index 0 is used twice (also at [0])",
        "scenes/build.json: [2].file: no scene file",
        "broken_level.json: objects[0].components[0].m_MaxXPosition: expected a number, got a string",
        "broken_level.json: objects[1].components[0].type: unknown component type 'Nope'",
        "broken_level.json: objects[2].components[0].target: no object with id 'ghost'",
        "broken_level.json: objects[3].template: template 'bad_field' has errors",
        "broken_level.json: objects[4].id: duplicate id 'player'",
        "broken_level.json: objects[4].components[0].lane: unknown Lane 'Up'",
        "malformed.json: malformed JSON",
        "renamed.json: scene: the file names scene 'SomethingElse' but is loaded as 'Renamed'",
        "other.json: Shelf/ShortStack: Stack.bills has 0 entries, needs at least 2",
    };
    for (const char* e : expected)
        EXPECT_THAT(lines, ::testing::Contains(HasSubstr(e))) << e;
    // Contains alone would accept a fault reported twice or an extra line. With all 14 texts
    // found, equal totals rule out both.
    EXPECT_EQ(count, static_cast<int>(std::size(expected)));
    EXPECT_EQ(lines.size(), std::size(expected));
}

TEST(AssetCheckTest, AddedSceneChecksRunOnEverySceneThatLoaded) {
    std::vector<std::string> checked;
    // Each string a check returns becomes one error line, so one string for each of three scenes
    // gives a count of 3.
    const int id = AddSceneCheck([&](const Scene& scene) {
        checked.push_back(scene.Name());
        return std::vector<std::string>{"roots: " + std::to_string(scene.Roots().size())};
    });
    int count = -1;
    const auto clean = Check(Fixture("assets"), count);
    EXPECT_EQ(checked.size(), 3u) << "the clean folder's three scenes";
    EXPECT_EQ(count, 3);
    for (const std::string& line : clean) EXPECT_THAT(line, HasSubstr(": roots: "));
    // A scene whose file has errors is not checked further: its data is not what the game loads.
    const auto broken = Check(Fixture("broken"), count);
    // The check captures a local by reference, so it must be removed before this test ends.
    RemoveSceneCheck(id);
    for (const std::string& line : broken) EXPECT_THAT(line, ::testing::Not(HasSubstr("broken_level.json: roots")));
    count = -1;
    EXPECT_THAT(Check(Fixture("assets"), count), ::testing::IsEmpty()) << "a removed check no longer runs";
}

TEST(AssetCheckTest, AMissingFolderIsAnError) {
    int count = -1;
    const auto lines = Check(Fixture("no_such_folder"), count);
    EXPECT_EQ(count, 1);
    EXPECT_THAT(lines, ::testing::ElementsAre(HasSubstr("not a folder")));
}

TEST(AssetsDirTest, TheEnvironmentOverridesTheSourceFolder) {
    const char* saved = std::getenv("MILESTONES_ASSETS");
    // Copied because setenv and unsetenv may invalidate the pointer getenv returned.
    const std::string keep = saved ? saved : "";
    ::setenv("MILESTONES_ASSETS", "/tmp/elsewhere", 1);
    EXPECT_EQ(AssetsDir(), "/tmp/elsewhere");
    ::unsetenv("MILESTONES_ASSETS");
    EXPECT_EQ(AssetsDir(), std::string(MS_SOURCE_DIR) + "/assets");
    // If the variable was unset at the start, the unsetenv above has already restored that state.
    if (saved) ::setenv("MILESTONES_ASSETS", keep.c_str(), 1);
}

} // namespace
} // namespace engine::test
