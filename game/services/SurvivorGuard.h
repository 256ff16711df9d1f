#pragma once
// One-of-a-kind services survive scene loads; loading the start-up scene again must not double
// them. A later copy finds the survivor on creation and removes its own object.

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

/// True (and `self`'s object destroyed) when another active T already survives scene loads.
template <class T>
bool DestroyIfSurvivorExists(T& self) {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    if (!rt) return false;
    const engine::Scene* persistent = &rt->Scenes().PersistentScene();
    for (T* other : engine::FindObjectsOfType<T>()) {
        if (other == &self || other->IsDestroyed() || other->GetObject().GetScene() != persistent) continue;
        engine::Log::Infof("{}: one already survives scene loads; removing the copy of the reloaded scene",
                           self.TypeName());
        engine::Destroy(&self.GetObject());
        return true;
    }
    return false;
}

} // namespace game
