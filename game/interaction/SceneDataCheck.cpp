/*
 * Forwards the pickup query to the engine's component lookup for PickUp.
 */
#include "game/interaction/SceneDataCheck.h"

namespace game {

std::vector<const PickUp*> ScenePickups(const engine::Scene& scene) {
    return engine::SceneComponents<PickUp>(scene);
}

} // namespace game
