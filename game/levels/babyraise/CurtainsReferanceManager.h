#pragma once
// Binds a level variant's own curtains and bed into the baby-raise controller on its first
// frame, so the curtain scene plays on the variant being run.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Animator;
}

namespace game {

class CurtainsReferanceManager : public engine::Component {
    MS_COMPONENT(CurtainsReferanceManager)
  public:
    /// States "CurtainClose" and "CurtainOpen".
    engine::Ref<engine::Animator> Curtain_Animator;
    engine::Ref<engine::SceneObject> Bed;

    void Start() override;
};

} // namespace game
