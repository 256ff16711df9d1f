/*
 * Plays the clip player on its own object when a collider tagged Player enters; without a clip
 * player the contact has no effect.
 */
#include "game/interaction/FinishCarActivater.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

void FinishCarActivater::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().tag != "Player") return;
    if (auto* anim = GetComponent<engine::ClipPlayer>()) anim->Play();
}

MS_REGISTER(FinishCarActivater) {}

} // namespace game
