/*
 * Aligns the object with its target in x and y on enable only; later target movement is not
 * followed.
 */
#include "game/movement/ScreenToCameraPos.h"

#include "engine/data/Registry.h"

namespace game {

void ScreenToCameraPos::OnEnable() {
    const engine::SceneObject* anchor = target.Get();
    if (!anchor) return;
    const engine::Vec3 to = anchor->Position();
    GetObject().SetPosition({to.x, to.y, GetObject().Position().z});
}

MS_REGISTER(ScreenToCameraPos) {
    r.MS_FIELD(target);
}

} // namespace game
