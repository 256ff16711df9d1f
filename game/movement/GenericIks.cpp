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
    r.Field("animator", &GenericIks::animator)
        .Field("ikActive", &GenericIks::ikActive)
        .Field("positionWeight", &GenericIks::positionWeight)
        .Field("rotationWeight", &GenericIks::rotationWeight)
        .Field("leftHandIK", &GenericIks::leftHandIK)
        .Field("rightHandIK", &GenericIks::rightHandIK)
        .Field("leftFootIK", &GenericIks::leftFootIK)
        .Field("rightFootIK", &GenericIks::rightFootIK)
        .Field("HEAD_IK", &GenericIks::HEAD_IK);
}

} // namespace game
