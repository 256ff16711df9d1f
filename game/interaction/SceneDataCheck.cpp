#include "game/interaction/SceneDataCheck.h"

namespace game {

std::vector<const PickUp*> ScenePickups(const engine::Scene& scene) {
    std::vector<const PickUp*> pickups;
    for (const auto& root : scene.Roots())
        for (const PickUp* p : root->GetComponentsInChildren<PickUp>(true)) pickups.push_back(p);
    return pickups;
}

} // namespace game
