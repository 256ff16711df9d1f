#include "game/interaction/ToySnatchHurdle.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

void ToySnatchHurdle::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().tag != "Player") return;
    if (engine::SceneObject* smoke = smokeFx.Get()) smoke->SetActive(true);
    // NAUGHTY-BABY HAND-OVER: NaughtyBabyInteraction::SpawnThisToy(toy) on the entering collider's
    // object or its children. That controller is not in the build yet, and a scene object cannot
    // be passed through a registered call, so the toy stays where it is until it is.
}

MS_REGISTER(ToySnatchHurdle) { r.MS_FIELD(toy).MS_FIELD(smokeFx); }

} // namespace game
