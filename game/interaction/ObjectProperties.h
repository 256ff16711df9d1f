#pragma once
// The store's pairing of 3D preview objects with their buttons, for one item group.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace game {

struct ObjectProperties {
    std::vector<engine::Ref<engine::SceneObject>> _3dObject;
    std::vector<engine::Ref<engine::SceneObject>> _buttonsObject;
};

} // namespace game
