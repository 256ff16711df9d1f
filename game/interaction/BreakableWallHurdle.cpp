/*
 * The player's entry places and activates the baby, then plays the wall's clip. BreakWall and Fall
 * carry out the later stages and are registered by name so that they can be called from outside
 * the code. An unset baby or a piece without a body is passed over and the rest still runs.
 */
#include "game/interaction/BreakableWallHurdle.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/movement/PlayerController.h"

namespace game {

void BreakableWallHurdle::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().tag != "Player") return;
    if (engine::SceneObject* baby = wallHitBaby.Get()) {
        // The baby breaks through right in front of the player: only its x follows the player.
        if (PlayerController* player = PlayerController::Instance()) {
            engine::Vec3 p = baby->Position();
            p.x = player->GetObject().Position().x;
            baby->SetPosition(p);
        }
        // Activated only after the move, so the baby does not appear at its old x first.
        baby->SetActive(true);
    }
    if (auto* anim = GetComponent<engine::ClipPlayer>()) anim->Play();
}

void BreakableWallHurdle::BreakWall() {
    // Clearing isKinematic hands each piece over to the physics simulation.
    for (auto& piece : wallPieces)
        if (engine::SceneObject* o = piece.Get())
            if (auto* body = o->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
}

void BreakableWallHurdle::Fall() {
    if (engine::SceneObject* baby = wallHitBaby.Get())
        if (auto* animator = baby->GetComponent<engine::Animator>()) animator->SetBool("fall", true);
}

MS_REGISTER(BreakableWallHurdle) {
    r.MS_FIELD(wallHitBaby)
        .MS_FIELD(wallPieces)
        .MS_METHOD(BreakWall)
        .MS_METHOD(Fall);
}

} // namespace game
