#pragma once
// One asset-checker rule per component type that can tell what its scene lacks:
//
//   const int kSceneCheck = AddSceneDataCheck<CashStackInteraction>();
//
// Every T in a scene checked (active or not) reports its SceneDataProblems(), called with the
// scene's pickups when it takes them.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/CheckAllAssets.h"
#include "game/interaction/PickUp.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

/// Every pickup in `scene`, active or not, in scene order.
std::vector<const PickUp*> ScenePickups(const engine::Scene& scene);

/// What every T in `scene` (active or not) reports, given the scene's pickups when its
/// SceneDataProblems takes them.
template <class T>
std::vector<std::string> SceneDataProblemsOf(const engine::Scene& scene) {
    if constexpr (requires(const T& t, const std::vector<const PickUp*>& p) { t.SceneDataProblems(p); }) {
        std::vector<std::string> problems;
        const std::vector<const T*> found = engine::SceneComponents<T>(scene);
        if (found.empty()) return problems;
        const std::vector<const PickUp*> pickups = ScenePickups(scene);
        for (const T* t : found)
            for (std::string& p : t->SceneDataProblems(pickups)) problems.push_back(std::move(p));
        return problems;
    } else {
        return engine::ComponentSceneProblems<T>(scene);
    }
}

/// Adds SceneDataProblemsOf<T> to the asset checker's scene checks; returns its id.
template <class T>
int AddSceneDataCheck() {
    return engine::AddSceneCheck(&SceneDataProblemsOf<T>);
}

} // namespace game
