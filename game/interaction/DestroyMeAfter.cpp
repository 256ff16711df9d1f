/*
 * Hands the object and its delay to the engine in Start and keeps no timer of its own.
 */
#include "game/interaction/DestroyMeAfter.h"

#include "engine/core/Lifecycle.h"
#include "engine/data/Registry.h"

namespace game {

void DestroyMeAfter::Start() { engine::Destroy(&GetObject(), lifeTime); }

MS_REGISTER(DestroyMeAfter) { r.MS_FIELD(lifeTime); }

} // namespace game
