// The asset checker cross-checks the level catalogue against the build list and each scene's
// variants, naming the entry's index.

#include "engine/data/AssetsDir.h"
#include "engine/data/CheckAllAssets.h"
#include "tests/support/TestLog.h"
#include "SourceDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(CatalogueCheckTest, AnEntryOutsideTheBuildListOrItsScenesVariantsFailsNamingItsIndex) {
    engine::test::AllowErrorLine("");
    const fs::path source = fs::path(MS_SOURCE_DIR) / "assets";
    // One directory per process: several checkouts run this test at once on a shared machine.
    const fs::path dir = fs::temp_directory_path() / ("milestones-catalogue-check-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(source, dir, fs::copy_options::recursive);

    std::vector<std::string> clean;
    EXPECT_EQ(engine::CheckAllAssets(dir.string(), [&](const std::string& l) { clean.push_back(l); }), 0)
        << (clean.empty() ? "" : clean.front());

    const fs::path startup = dir / "scenes" / "startup.json";
    nlohmann::json doc;
    std::ifstream(startup) >> doc;
    auto& catalogue = doc["objects"][0]["overrides"]["children"]["LevelFlow0_GameController"]["components"]
                         ["GameController"]["AllLevelsData"];
    ASSERT_TRUE(catalogue.is_array());
    // Scene 6 unbuilt: out of the copy's build list, and its own entries out of every play order.
    const fs::path build = dir / "scenes" / "build.json";
    nlohmann::json scenes;
    std::ifstream(build) >> scenes;
    for (auto it = scenes.begin(); it != scenes.end();) it = (*it)["index"] == 6 ? scenes.erase(it) : it + 1;
    std::ofstream(build) << scenes.dump(2);
    for (auto& flow : doc["objects"][0]["overrides"]["children"]) {
        auto& list = flow["components"]["GameController"]["AllLevelsData"];
        for (auto it = list.begin(); it != list.end();) it = (*it)["levelType"] == "Career" ? list.erase(it) : it + 1;
    }
    catalogue[1] = {{"levelType", "Career"}, {"LevelNo", 0}};    // scene 6: not built
    catalogue[2] = {{"levelType", "BabyRaise"}, {"LevelNo", 7}}; // three variants
    std::ofstream(startup) << doc.dump(2);

    std::vector<std::string> lines;
    engine::CheckAllAssets(dir.string(), [&](const std::string& l) { lines.push_back(l); });
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    EXPECT_NE(all.find("GameController.AllLevelsData[1]: scene 6 (Career) is not in the build list"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("GameController.AllLevelsData[2].LevelNo: 7 is not a variant of scene 3 'Level_BabyRaise' (3 "
                       "variants)"),
              std::string::npos)
        << all;
    EXPECT_EQ(lines.size(), 2u) << all;
    fs::remove_all(dir);
}

} // namespace
} // namespace app
