#pragma once
// Checks across assets that only the game can make: after every scene has been loaded on its
// own, the asset checker hands the whole set to each registered rule (a level catalogue naming
// scenes and variants, say). A rule reports each fault as one line naming the file and the JSON
// path, as the loader does.
//
//   static const bool registered = engine::AssetRules::Add("level catalogue", CheckCatalogue);

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Scene;

/// One scene file as the checker loaded it.
struct CheckedScene {
    std::string file;    ///< as reported ("<assets>/scenes/startup.json")
    int buildIndex = -1; ///< its number in the build list; -1 when it is not listed
    std::string name;    ///< its name in the build list
    const Scene* scene = nullptr;
};

using AssetReport = std::function<void(const std::string&)>;
using AssetRule = std::function<void(const std::vector<CheckedScene>& scenes, const AssetReport& report)>;

class AssetRules {
  public:
    /// Registers `rule` under `name` (at static initialisation); returns true.
    static bool Add(std::string name, AssetRule rule);
    [[nodiscard]] static const std::vector<std::pair<std::string, AssetRule>>& All();
};

} // namespace engine
