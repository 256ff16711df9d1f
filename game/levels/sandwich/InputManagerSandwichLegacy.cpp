#include "game/levels/sandwich/InputManagerSandwichLegacy.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

void InputManagerSandwichLegacy::Awake() {
    // One adapter of this kind per scene: a later one removes its own object.
    InputManagerSandwichLegacy* current = s_Instance.Get();
    if (current && &current->GetObject() != &GetObject()) {
        engine::Destroy(&GetObject());
        return;
    }
    s_Instance = this;
}

MS_STATIC_RESET(InputManagerSandwichLegacy, [] { InputManagerSandwichLegacy::s_Instance = {}; });

MS_REGISTER(InputManagerSandwichLegacy) {
    r.MS_STATIC(s_Instance)
        .MS_FIELD(m_InputSensitivity)
        .MS_FIELD(m_HasInput)
        .MS_FIELD(m_InputPosition)
        .MS_FIELD(m_PreviousInputPosition);
}

} // namespace game
