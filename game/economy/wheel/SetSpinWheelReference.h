#pragma once
// Hands the HUD the panel its spin button opens.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class SetSpinWheelReference : public engine::Component {
    MS_COMPONENT(SetSpinWheelReference)
  public:
    engine::Ref<engine::SceneObject> SpinWheelPanel;

    void Start() override;
};

} // namespace game
