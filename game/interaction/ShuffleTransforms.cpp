/*
 * Exchanges the positions of two referenced objects when a random draw gives 0, and otherwise
 * leaves both where they are.
 */
#include "game/interaction/ShuffleTransforms.h"

#include "engine/core/Random.h"
#include "engine/data/Registry.h"

namespace game {

void ShuffleTransforms::Start() { ShufflePositionsRandomly(); }

void ShuffleTransforms::ShufflePositionsRandomly() {
    if (engine::Random::Range(0, 2) != 0) return;
    engine::SceneObject* a = transformA.Get();
    engine::SceneObject* b = transformB.Get();
    if (!a || !b) return;
    // Saved before a is moved; without it b would be given its own position back.
    const engine::Vec3 pa = a->Position();
    a->SetPosition(b->Position());
    b->SetPosition(pa);
}

MS_REGISTER(ShuffleTransforms) {
    r.MS_FIELD(transformA)
        .MS_FIELD(transformB)
        .MS_METHOD(ShufflePositionsRandomly);
}

} // namespace game
