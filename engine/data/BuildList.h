#pragma once
// BuildList: assets/scenes/build.json, the numbered list of scenes the game can load:
//   [{"index": 0, "name": "Startup", "file": "startup.json"}, {"index": 1, "name": "MetaGame", ...}]
// Files are relative to the scenes folder. The game finds its meta scene by name ("MetaGame").

#include "engine/core/SceneManager.h"
#include "engine/data/LoadContext.h"

#include <string>
#include <vector>

namespace engine {

class AssetLibrary;

struct BuildListEntry {
    int index = 0;
    std::string name;
    std::string file; // as written, relative to <assets>/scenes
};

class BuildList {
  public:
    /// <assetsDir>/scenes/build.json.
    [[nodiscard]] static std::string PathIn(const std::string& assetsDir);
    /// Reads and checks a build list (unique indices and names, existing files); the good
    /// entries land in `out`, every problem in `ctx`. False when there was any.
    static bool Read(const std::string& path, std::vector<BuildListEntry>& out, LoadContext& ctx);
    /// Registers every scene of <assetsDir>/scenes/build.json with a JSON builder. Problems are
    /// logged; false when there was any (the good entries are registered anyway).
    static bool RegisterAll(SceneManager& scenes, const std::string& assetsDir,
                            AssetLibrary* library = nullptr);
};

} // namespace engine
