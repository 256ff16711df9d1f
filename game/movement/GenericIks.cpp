/*
 * Supplies the inherited IK pass with the animator found on its own object.
 */
#include "game/movement/GenericIks.h"

#include "engine/anim/Animator.h"
#include "engine/data/Registry.h"

namespace game {

void GenericIks::Start() {
    animator = GetComponent<engine::Animator>();
}

MS_REGISTER(GenericIks) {
    r.Base<LimbIk>();
}

} // namespace game
