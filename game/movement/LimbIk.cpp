/*
 * Turns scene markers into look-at and limb goals on the animator, each time the IK pass calls in.
 * Markers are read afresh on each call, so moving ones are followed.
 */
#include "game/movement/LimbIk.h"

#include "engine/anim/Animator.h"
#include "engine/data/Registry.h"

namespace game {

void LimbIk::OnAnimatorIK(int) {
    engine::Animator* a = animator.Get();
    if (!ikActive || !a) return;
    if (engine::SceneObject* head = HEAD_IK.Get()) {
        // The head uses full weight; positionWeight and rotationWeight apply to the limbs only.
        a->SetLookAtWeight(1);
        a->SetLookAtPosition(head->Position());
    }
    const struct {
        engine::AvatarIKGoal goal;
        engine::SceneObject* marker;
    } limbs[] = {
        {engine::AvatarIKGoal::LeftHand, leftHandIK.Get()},
        {engine::AvatarIKGoal::RightHand, rightHandIK.Get()},
        {engine::AvatarIKGoal::LeftFoot, leftFootIK.Get()},
        {engine::AvatarIKGoal::RightFoot, rightFootIK.Get()},
    };
    for (const auto& limb : limbs) {
        // A limb without a marker is skipped, not zeroed: its weights in the animator stay as last
        // set.
        if (!limb.marker) continue;
        a->SetIKPositionWeight(limb.goal, positionWeight);
        a->SetIKRotationWeight(limb.goal, rotationWeight);
        a->SetIKPosition(limb.goal, limb.marker->Position());
        a->SetIKRotation(limb.goal, limb.marker->Rotation());
    }
}

MS_REGISTER(LimbIk) {
    r.MS_FIELD(animator)
        .MS_FIELD(ikActive)
        .MS_FIELD(positionWeight)
        .MS_FIELD(rotationWeight)
        .MS_FIELD(leftHandIK)
        .MS_FIELD(rightHandIK)
        .MS_FIELD(leftFootIK)
        .MS_FIELD(rightFootIK)
        .MS_FIELD(HEAD_IK);
}

} // namespace game
