/*
 * Reacts to the player's trigger contact by showing the effect and handing the blocks over to the
 * physics simulation.
 */
#include "game/interaction/LegoBlocksHurdle.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

void LegoBlocksHurdle::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().tag != "Player") return;
    if (engine::SceneObject* effect = fx.Get()) effect->SetActive(true);
    // A kinematic body ignores forces, so the stack stands until this.
    for (auto& body : rb)
        if (engine::Rigidbody* b = body.Get()) b->isKinematic = false;
}

MS_REGISTER(LegoBlocksHurdle) { r.MS_FIELD(fx).MS_FIELD(rb); }

} // namespace game
