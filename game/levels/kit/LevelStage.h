#pragma once
// What the level manager publishes about the level scene for code below it (the kit's helpers):
// its main camera. Empty outside a level scene.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

struct LevelStage {
    static inline engine::Ref<engine::SceneObject> mainCamera;
};

} // namespace game
