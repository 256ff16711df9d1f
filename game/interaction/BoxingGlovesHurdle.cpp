#include "game/interaction/BoxingGlovesHurdle.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {

// The naughty-baby level's controller is not part of every build; it is reached by its
// registered name, on the entering collider's object or its children, and skipped when absent.
void TurnOffChaseBabyOn(engine::SceneObject& player) {
    const engine::TypeInfo* type = engine::Registry::Find("NaughtyBabyInteraction");
    if (!type || !type->IsComponent()) return;
    for (engine::Component* c : player.GetComponentsInChildren<engine::Component>()) {
        if (!type->Is(*c)) continue;
        std::string error;
        if (!type->InvokeMethod(*c, "TurnOffChaseBaby", nullptr, &error))
            engine::Log::Errorf("BoxingGlovesHurdle: NaughtyBabyInteraction.TurnOffChaseBaby: {}", error);
        return;
    }
}

} // namespace

void BoxingGlovesHurdle::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().tag != "Player") return;
    if (engine::SceneObject* g = gloves.Get())
        if (auto* anim = g->GetComponent<engine::ClipPlayer>()) anim->Play();
    TurnOffChaseBabyOn(other.GetObject());
}

MS_REGISTER(BoxingGlovesHurdle) { r.MS_FIELD(gloves); }

} // namespace game
