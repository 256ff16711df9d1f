/*
 * Adds scale to the base glide through its two hooks: SaveStart records the starting scale and
 * Place blends from it.
 */
#include "game/interaction/MovetoTargetScaleGen.h"

#include "engine/data/Registry.h"

namespace game {

void MovetoTargetScaleGen::SaveStart() {
    TargetGlide::SaveStart();
    initialScale = GetObject().LocalScale();
}

void MovetoTargetScaleGen::Place(const engine::SceneObject& goal, float k) {
    TargetGlide::Place(goal, k);
    // A linear blend: from 1 to 3, k = 0.5 gives 2.
    if (AdoptScale) GetObject().SetLocalScale(initialScale + (goal.LocalScale() - initialScale) * k);
}

MS_REGISTER(MovetoTargetScaleGen) {
    r.Base<TargetGlide>().MS_FIELD(initialScale).MS_FIELD(AdoptScale);
}

} // namespace game
