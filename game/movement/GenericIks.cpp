#include "game/movement/GenericIks.h"

#include "engine/data/Registry.h"
#include "game/movement/GenericIkPass.h"

namespace game {

void GenericIks::Start() {
    animator = GetComponent<engine::Animator>();
}

void GenericIks::OnAnimatorIK(int) {
    detail::RunGenericIkPass(*this);
}

MS_REGISTER(GenericIks) {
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
