// The asset checker's cross-check of the level catalogue: every entry of a GameController's
// AllLevelsData must name a scene of the build list and, as LevelNo, one of that scene's
// LevelManager variants. The game copes at run time (it skips an entry whose scene or variant is
// missing), but a shipped catalogue must not need it.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetRules.h"
#include "engine/data/Registry.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace game {

namespace {

template <class T>
std::vector<const T*> ComponentsIn(const engine::Scene& scene) {
    std::vector<const T*> out;
    for (const auto& root : scene.Roots())
        for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

std::string SceneTypeName(SceneType type) {
    const engine::EnumInfo* names = engine::Registry::FindEnum("SceneType");
    for (const auto& v : names ? names->Values() : std::vector<engine::EnumInfo::Value>{})
        if (v.value == static_cast<int>(type)) return v.name;
    return std::to_string(static_cast<int>(type));
}

void CheckCatalogue(const std::vector<engine::CheckedScene>& scenes, const engine::AssetReport& report) {
    for (const engine::CheckedScene& holder : scenes)
        for (const GameController* gc : ComponentsIn<GameController>(*holder.scene))
            for (size_t i = 0; i < gc->AllLevelsData.size(); ++i) {
                const Level& entry = gc->AllLevelsData[i];
                const int number = static_cast<int>(entry.levelType);
                const std::string at = fmt::format("{}: {}/GameController.AllLevelsData[{}]", holder.file,
                                                   gc->GetObject().name, i);
                const engine::CheckedScene* target = nullptr;
                for (const engine::CheckedScene& s : scenes)
                    if (s.buildIndex == number) target = &s;
                if (!target) {
                    report(fmt::format("{}: scene {} ({}) is not in the build list (or does not load)", at,
                                       number, SceneTypeName(entry.levelType)));
                    continue;
                }
                const std::vector<const LevelManager*> managers = ComponentsIn<LevelManager>(*target->scene);
                if (managers.empty()) {
                    report(fmt::format("{}: scene {} '{}' has no LevelManager to hold variant {}", at, number,
                                       target->name, entry.LevelNo));
                    continue;
                }
                const int variants = static_cast<int>(managers.front()->LevelVarients.size());
                if (entry.LevelNo < 0 || entry.LevelNo >= variants)
                    report(fmt::format("{}.LevelNo: {} is not a variant of scene {} '{}' ({} variants)", at,
                                       entry.LevelNo, number, target->name, variants));
            }
}

[[maybe_unused]] const bool kRegistered = engine::AssetRules::Add("level catalogue", CheckCatalogue);

} // namespace

} // namespace game
