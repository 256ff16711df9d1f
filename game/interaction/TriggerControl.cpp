/*
 * Turns the player's entry into a scene event and hides the mesh afterwards, until ReEnableTrigger
 * shows it again.
 */
#include "game/interaction/TriggerControl.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

void TriggerControl::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().tag != "Player") return;
    OnTriggerEnterEvent.Invoke();
    if (engine::SceneObject* mesh = TriggerMesh.Get()) mesh->SetActive(false);
}

void TriggerControl::ReEnableTrigger() {
    // OnTriggerEnter leaves the collider enabled, so this matters only when something else has
    // disabled it.
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(true);
    if (engine::SceneObject* mesh = TriggerMesh.Get()) mesh->SetActive(true);
}

MS_REGISTER(TriggerControl) {
    r.MS_FIELD(TriggerMesh)
        .MS_FIELD(OnTriggerEnterEvent)
        .MS_METHOD(ReEnableTrigger);
}

} // namespace game
