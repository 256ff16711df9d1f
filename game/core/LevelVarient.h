#pragma once
// One layout of a level scene: its pickups/obstacles/finish root and the player's start.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

struct LevelVarient {
    /// Inactive in the saved scene; activated when this variant is chosen.
    engine::Ref<engine::SceneObject> levelInteractables;
    /// Where the player starts (its world position; the rotation is left alone).
    engine::Ref<engine::SceneObject> playerPosition;
};

} // namespace game
