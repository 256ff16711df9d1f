/*
 * Starts the decoration's clip on request through the registered PlayAnim; an object without a
 * ClipPlayer stays still.
 */
#include "game/levels/sandwich/SandwichEndAnimation.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/data/Registry.h"

namespace game {

void SandwichEndAnimation::PlayAnim() {
    if (auto* anim = GetComponent<engine::ClipPlayer>()) anim->Play();
}

MS_REGISTER(SandwichEndAnimation) { r.MS_METHOD(PlayAnim); }

} // namespace game
