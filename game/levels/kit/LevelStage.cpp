/*
 * Registers the static resets that empty the main camera Ref and zero the needle stop.
 */
#include "game/levels/kit/FinishNeedle.h"
#include "game/levels/kit/LevelStage.h"

#include "engine/core/StaticState.h"

namespace game {

MS_STATIC_RESET(LevelStage, [] { LevelStage::mainCamera = {}; });
MS_STATIC_RESET(FinishNeedle, [] { FinishNeedle::stop = 0; });

} // namespace game
