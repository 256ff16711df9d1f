/*
 * Plays the object's clip on a player entry and uses allowTrigger as a latch: an entry clears it,
 * an exit sets it again.
 */
#include "game/interaction/TriggerControlTree.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

void TriggerControlTree::Start() {
    // Replaces whatever reference the scene data held.
    animComp = GetComponent<engine::ClipPlayer>();
    allowTrigger = true;
}

void TriggerControlTree::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().tag != "Player") return;
    // The player carries several colliders: only the first entry of a pass plays.
    if (allowTrigger) TriggerAction();
    // Cleared after the first entry, so further colliders of the same pass find it false.
    allowTrigger = false;
}

void TriggerControlTree::OnTriggerExit(engine::Collider& other) {
    if (other.GetObject().tag == "Player") allowTrigger = true;
}

void TriggerControlTree::TriggerAction() {
    if (engine::ClipPlayer* anim = animComp.Get()) anim->Play();
}

MS_REGISTER(TriggerControlTree) {
    r.MS_FIELD(animComp)
        .MS_FIELD(allowTrigger)
        .MS_METHOD(TriggerAction);
}

} // namespace game
