#pragma once
// LimbIk: what GenericIks and GenericIKNew share. In the animator's IK pass the head looks at its
// marker, then each limb with a marker reaches for it (left hand, right hand, left foot, right
// foot), with the weights below. The two differ only in where the animator comes from.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Animator;
}

namespace game {

class LimbIk : public engine::Component {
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

    void OnAnimatorIK(int layer) override;
};

} // namespace game
