#include "game/movement/Inputmanager_SteerLegacy.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

void Inputmanager_SteerLegacy::Awake() {
    Inputmanager_SteerLegacy* current = s_Instance.Get();
    if (current && &current->GetObject() != &GetObject()) {
        engine::Destroy(&GetObject());
        return;
    }
    s_Instance = this;
}

void Inputmanager_SteerLegacy::OnDisable() {
    // A finger held while steering was taken away counts as one that began while inactive: it
    // must lift and touch again. Otherwise its first move afterwards would be measured from
    // where it was before the pause and throw the target across the track.
    m_HasInput = false;
}

MS_STATIC_RESET(Inputmanager_SteerLegacy, [] { Inputmanager_SteerLegacy::s_Instance = {}; });

MS_REGISTER(Inputmanager_SteerLegacy) {
    r.MS_STATIC(s_Instance)
        .MS_FIELD(m_InputSensitivity)
        .MS_FIELD(m_HasInput)
        .MS_FIELD(m_InputPosition)
        .MS_FIELD(m_PreviousInputPosition);
}

} // namespace game
