/*
 * Overwrites the baby-raise controller's curtain animator and bed with this component's own
 * references, so the last such component to start wins; without a controller it does nothing.
 */
#include "game/levels/babyraise/CurtainsReferanceManager.h"

#include "engine/anim/Animator.h"
#include "engine/data/Registry.h"
#include "game/levels/babyraise/BabyRaiseInteraction.h"

namespace game {

void CurtainsReferanceManager::Start() {
    BabyRaiseInteraction* level = BabyRaiseInteraction::Instance();
    if (!level) return;
    level->Curtain_Animator = Curtain_Animator;
    level->Bed = Bed;
}

MS_REGISTER(CurtainsReferanceManager) {
    r.MS_FIELD(Curtain_Animator)
        .MS_FIELD(Bed);
}

} // namespace game
