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

void ExclusiveChoice::LockOtherSides() {
    for (const auto& side : OtherSides)
        if (engine::SceneObject* o = side.Get())
            for (engine::Collider* c : o->GetComponents<engine::Collider>()) c->SetEnabled(false);
}

MS_REGISTER(ExclusiveChoice) {
    r.MS_FIELD(OtherSides).MS_METHOD(LockOtherSides);
}

} // namespace game
