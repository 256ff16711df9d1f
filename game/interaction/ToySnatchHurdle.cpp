/*
 * Answers the player's entry by showing the optional smoke and passing the toy to a ToySnatcher
 * found on the player.
 */
#include "game/interaction/ToySnatchHurdle.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

void ToySnatchHurdle::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& player = other.GetObject();
    if (player.tag != "Player") return;
    if (engine::SceneObject* smoke = smokeFx.Get()) smoke->SetActive(true);
    engine::SceneObject* t = toy.Get();
    if (!t) return;
    // ToySnatcher is not itself a component type, so the search walks the components and tests
    // each with a cast.
    for (engine::Component* c : player.GetComponentsInChildren<engine::Component>(true))
        if (auto* snatcher = dynamic_cast<ToySnatcher*>(c)) {
            snatcher->SpawnThisToy(*t);
            return;
        }
}

MS_REGISTER(ToySnatchHurdle) { r.MS_FIELD(toy).MS_FIELD(smokeFx); }

} // namespace game
