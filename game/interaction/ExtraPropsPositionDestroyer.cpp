/*
 * The comparison is strict: a prop at exactly 177 stays visible, one at 177.5 is hidden.
 */
#include "game/interaction/ExtraPropsPositionDestroyer.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"

namespace game {

void ExtraPropsPositionDestroyer::OnEnable() {
    if (GetObject().Position().z > kMaxTrackZ) GetObject().SetActive(false);
}

MS_REGISTER(ExtraPropsPositionDestroyer) {}

} // namespace game
