/*
 * Invokes the OnCollision event when the colliding object carries the tag "Player", and ignores
 * other collisions.
 */
#include "game/interaction/OnCollisionEnterInMe.h"

#include "engine/physics/Collision.h"
#include "engine/data/Registry.h"

namespace game {

void OnCollisionEnterInMe::OnCollisionEnter(engine::Collision& collision) {
    if (collision.object && collision.object->tag == "Player") OnCollision.Invoke();
}

MS_REGISTER(OnCollisionEnterInMe) { r.MS_FIELD(OnCollision); }

} // namespace game
