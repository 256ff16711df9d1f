#pragma once

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// A check of a loaded scene against what its components' code relies on beyond field types (an
/// array as long as the ids that index it, a reference that must be set). One line per problem.
using SceneCheck = std::function<std::vector<std::string>(const Scene& scene)>;

/// Adds a check that CheckAllAssets runs on every scene file that loaded without errors; returns
/// its id for RemoveSceneCheck. Game code adds its checks from static initialisers.
int AddSceneCheck(SceneCheck check);
void RemoveSceneCheck(int id);

/// Every T in `scene`, inactive ones included, in scene order.
template <class T>
std::vector<const T*> SceneComponents(const Scene& scene) {
    std::vector<const T*> found;
    for (const auto& root : scene.Roots())
        for (const T* component : root->template GetComponentsInChildren<T>(true)) found.push_back(component);
    return found;
}

/// What every T in `scene` (inactive ones included) reports through `T::SceneDataProblems()`.
template <class T>
std::vector<std::string> ComponentSceneProblems(const Scene& scene) {
    std::vector<std::string> problems;
    for (const T* component : SceneComponents<T>(scene))
        for (std::string& p : component->SceneDataProblems()) problems.push_back(std::move(p));
    return problems;
}

/// The common case: a check of ComponentSceneProblems<T>.
template <class T>
int AddComponentSceneCheck() {
    return AddSceneCheck(&ComponentSceneProblems<T>);
}

/// Validates an assets folder in one run: registration problems, every template
/// (<dir>/templates/*.json), the build list (<dir>/scenes/build.json) and every scene file
/// (<dir>/scenes/*.json) with the added scene checks and the registered minimum length of every list field of the
/// components in each scene. Each error goes to `report` (default: an error log line). Returns the
/// number of errors. Knows only the component types linked into the program.
int CheckAllAssets(const std::string& assetsDir, const std::function<void(const std::string&)>& report = {});

} // namespace engine
