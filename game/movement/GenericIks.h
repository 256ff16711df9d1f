#pragma once
// GenericIks: poses the limbs and head of its object's animated character towards scene markers
// in the animator's IK pass. Takes the animator of its own object on its first frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Animator;
}

namespace game {

class GenericIks : public engine::Component {
    MS_COMPONENT(GenericIks)
  public:
    engine::Ref<engine::Animator> animator;
    bool ikActive = true;
    float positionWeight = 1;
    float rotationWeight = 1;
    engine::Ref<engine::SceneObject> leftHandIK;
    engine::Ref<engine::SceneObject> rightHandIK;
    engine::Ref<engine::SceneObject> leftFootIK;
    engine::Ref<engine::SceneObject> rightFootIK;
    engine::Ref<engine::SceneObject> HEAD_IK;

    void Start() override;
    void OnAnimatorIK(int layer) override;
};

} // namespace game
