#pragma once
// The IK pass GenericIks and GenericIKNew share: the head looks at its marker, then each limb
// with a marker reaches for it (left hand, right hand, left foot, right foot).

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace game::detail {

template <class IkComponent>
void RunGenericIkPass(const IkComponent& c) {
    engine::Animator* animator = c.animator.Get();
    if (!c.ikActive || !animator) return;
    if (engine::SceneObject* head = c.HEAD_IK.Get()) {
        animator->SetLookAtWeight(1);
        animator->SetLookAtPosition(head->Position());
    }
    const struct {
        engine::AvatarIKGoal goal;
        engine::SceneObject* marker;
    } limbs[] = {
        {engine::AvatarIKGoal::LeftHand, c.leftHandIK.Get()},
        {engine::AvatarIKGoal::RightHand, c.rightHandIK.Get()},
        {engine::AvatarIKGoal::LeftFoot, c.leftFootIK.Get()},
        {engine::AvatarIKGoal::RightFoot, c.rightFootIK.Get()},
    };
    for (const auto& limb : limbs) {
        if (!limb.marker) continue;
        animator->SetIKPositionWeight(limb.goal, c.positionWeight);
        animator->SetIKRotationWeight(limb.goal, c.rotationWeight);
        animator->SetIKPosition(limb.goal, limb.marker->Position());
        animator->SetIKRotation(limb.goal, limb.marker->Rotation());
    }
}

} // namespace game::detail
