#pragma once
// GenericIKNew: like GenericIks, with its animator set in the scene instead of taken on the first
// frame. It sits on the animator's object, whose components receive the IK pass.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Animator;
}

namespace game {

class GenericIKNew : public engine::Component {
    MS_COMPONENT(GenericIKNew)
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

    /// Switches the limb placement on or off. Off also lets go of the limbs and the head: the
    /// animator keeps the last goals otherwise and would go on reaching for the old markers.
    void SetIkActive(bool on);

    void OnAnimatorIK(int layer) override;
};

} // namespace game
