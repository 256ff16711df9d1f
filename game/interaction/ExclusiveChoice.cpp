#include "game/interaction/ExclusiveChoice.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

void ExclusiveChoice::OnDisable() {
    // Only this side switched off on its own means it was taken; the pair (or its variant) going
    // off, or the scene unloading, does not.
    engine::SceneObject& self = GetObject();
    engine::SceneObject* parent = self.Parent();
    if (!self.ActiveSelf() && parent && parent->ActiveInHierarchy()) LockOtherSides();
}

void ExclusiveChoice::OnTriggerEnter(engine::Collider& other) {
    // The contacts of a step are delivered one after the other, so the sides touched later in
    // the same step find their triggers already off.
    bool mine = false;
    for (engine::Collider* c : GetObject().GetComponents<engine::Collider>()) mine = mine || c->IsEnabled();
    if (mine && other.GetObject().tag == "Player") LockOtherSides();
}

void ExclusiveChoice::LockOtherSides() {
    for (const auto& side : OtherSides)
        if (engine::SceneObject* o = side.Get())
            for (engine::Collider* c : o->GetComponents<engine::Collider>()) c->SetEnabled(false);
}

MS_REGISTER(ExclusiveChoice) {
    r.MS_FIELD(OtherSides).MS_METHOD(LockOtherSides);
}

} // namespace game
