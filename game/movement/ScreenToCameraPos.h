#pragma once
// ScreenToCameraPos: each time it is enabled, moves its object to its target's x and y, keeping
// its own z.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class ScreenToCameraPos : public engine::Component {
    MS_COMPONENT(ScreenToCameraPos)
  public:
    engine::Ref<engine::SceneObject> target;

    void OnEnable() override;
};

} // namespace game
