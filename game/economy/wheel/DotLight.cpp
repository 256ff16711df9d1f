/*
 * Registers the renderer reference through which FortuneWheel::SetLight changes the sprite.
 */
#include "game/economy/wheel/DotLight.h"

#include "engine/data/Registry.h"

namespace game {

MS_REGISTER(DotLight) {
    r.MS_FIELD(spRend);
}

} // namespace game
