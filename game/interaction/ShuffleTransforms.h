#pragma once
// Swaps the places of two objects (a good and a bad pickup) with even odds on its first frame.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class ShuffleTransforms : public engine::Component {
    MS_COMPONENT(ShuffleTransforms)
  public:
    engine::Ref<engine::SceneObject> transformA;
    engine::Ref<engine::SceneObject> transformB;

    void Start() override;
    void ShufflePositionsRandomly();
};

} // namespace game
