/*
 * Plays the door's clip when a collider whose object is tagged Player enters; an unset door or one
 * without a clip player is ignored.
 */
#include "game/interaction/DoorHurdleScript.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

void DoorHurdleScript::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().tag != "Player") return;
    if (engine::SceneObject* d = door.Get())
        if (auto* anim = d->GetComponent<engine::ClipPlayer>()) anim->Play();
}

MS_REGISTER(DoorHurdleScript) { r.MS_FIELD(door); }

} // namespace game
