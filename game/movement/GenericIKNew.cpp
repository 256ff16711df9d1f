#include "game/movement/GenericIKNew.h"

#include "engine/data/Registry.h"
#include "game/movement/GenericIkPass.h"

namespace game {

void GenericIKNew::OnAnimatorIK(int) {
    detail::RunGenericIkPass(*this);
}

MS_REGISTER(GenericIKNew) {
    r.Field("animator", &GenericIKNew::animator)
        .Field("ikActive", &GenericIKNew::ikActive)
        .Field("positionWeight", &GenericIKNew::positionWeight)
        .Field("rotationWeight", &GenericIKNew::rotationWeight)
        .Field("leftHandIK", &GenericIKNew::leftHandIK)
        .Field("rightHandIK", &GenericIKNew::rightHandIK)
        .Field("leftFootIK", &GenericIKNew::leftFootIK)
        .Field("rightFootIK", &GenericIKNew::rightFootIK)
        .Field("HEAD_IK", &GenericIKNew::HEAD_IK);
}

} // namespace game
