/*
 * Picks one entry of obstacleVariations at random when it starts and creates a copy of it, under
 * its own object if no spawnParent is set.
 */
#include "game/interaction/ObstacleInstantiater.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Registry.h"

namespace game {

void ObstacleInstantiater::Start() {
    if (obstacleVariations.empty()) {
        engine::Log::Warningf("ObstacleInstantiater on {}: no obstacle variations", GetObject().Path());
        return;
    }
    // Range must leave out its upper bound for the index to be valid: three variations give 0, 1
    // or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(obstacleVariations.size()));
    engine::SceneObject* variation = obstacleVariations[static_cast<size_t>(pick)].Get();
    if (!variation) return;
    engine::SceneObject* parent = spawnParent.Get();
    engine::Instantiate(*variation, parent ? parent : &GetObject());
}

MS_REGISTER(ObstacleInstantiater) {
    r.MS_FIELD(spawnParent)
        .MS_FIELD(obstacleVariations);
}

} // namespace game
