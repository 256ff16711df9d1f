/*
 * Snaps the object onto the target's ground position each frame, without smoothing, and leaves it
 * in place while the target is unset.
 */
#include "game/levels/babyraise/BabyChasePos.h"

#include "engine/data/Registry.h"

namespace game {

void BabyChasePos::Update() {
    engine::SceneObject* goal = target.Get();
    if (!goal) return;
    const engine::Vec3 to = goal->Position();
    const engine::Vec3 self = GetObject().Position();
    GetObject().SetPosition({to.x, self.y, to.z});
}

MS_REGISTER(BabyChasePos) { r.MS_FIELD(target); }

} // namespace game
