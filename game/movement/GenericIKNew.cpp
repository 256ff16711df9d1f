#include "game/movement/GenericIKNew.h"

#include "engine/anim/Animator.h"
#include "engine/data/Registry.h"
#include "game/movement/GenericIkPass.h"

namespace game {

void GenericIKNew::SetIkActive(bool on) {
    ikActive = on;
    if (on) return;
    if (engine::Animator* a = animator.Get()) {
        for (engine::AvatarIKGoal goal : {engine::AvatarIKGoal::LeftHand, engine::AvatarIKGoal::RightHand,
                                          engine::AvatarIKGoal::LeftFoot, engine::AvatarIKGoal::RightFoot}) {
            a->SetIKPositionWeight(goal, 0);
            a->SetIKRotationWeight(goal, 0);
        }
        a->SetLookAtWeight(0);
    }
}

void GenericIKNew::OnAnimatorIK(int) {
    detail::RunGenericIkPass(*this);
}

MS_REGISTER(GenericIKNew) {
    r.MS_FIELD(animator)
        .MS_FIELD(ikActive)
        .MS_FIELD(positionWeight)
        .MS_FIELD(rotationWeight)
        .MS_FIELD(leftHandIK)
        .MS_FIELD(rightHandIK)
        .MS_FIELD(leftFootIK)
        .MS_FIELD(rightFootIK)
        .MS_FIELD(HEAD_IK)
        .MS_METHOD(SetIkActive);
}

} // namespace game
