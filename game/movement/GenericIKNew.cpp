/*
 * Adds an on/off switch to the inherited IK pass, clearing the animator's weights when switched
 * off.
 */
#include "game/movement/GenericIKNew.h"

#include "engine/anim/Animator.h"
#include "engine/data/Registry.h"

namespace game {

void GenericIKNew::SetIkActive(bool on) {
    ikActive = on;
    // Switching on needs nothing more: the next IK pass sets the weights again for each marker
    // present.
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

MS_REGISTER(GenericIKNew) {
    r.Base<LimbIk>().MS_METHOD(SetIkActive);
}

} // namespace game
