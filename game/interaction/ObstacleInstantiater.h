#pragma once
// Places one random obstacle of its variations under spawnParent on its first frame.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace game {

class ObstacleInstantiater : public engine::Component {
    MS_COMPONENT(ObstacleInstantiater)
  public:
    engine::Ref<engine::SceneObject> spawnParent;
    std::vector<engine::Ref<engine::SceneObject>> obstacleVariations;

    void Start() override;
};

} // namespace game
