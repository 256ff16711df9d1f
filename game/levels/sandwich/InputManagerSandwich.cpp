#include "game/levels/sandwich/InputManagerSandwich.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

void InputManagerSandwich::Awake() {
    // One adapter of this kind per scene: a later one removes its own object.
    InputManagerSandwich* current = s_Instance.Get();
    if (current && &current->GetObject() != &GetObject()) {
        engine::Destroy(&GetObject());
        return;
    }
    s_Instance = this;
}

MS_STATIC_RESET(InputManagerSandwich, [] { InputManagerSandwich::s_Instance = {}; });

MS_REGISTER(InputManagerSandwich) {
    r.MS_STATIC(s_Instance)
        .MS_FIELD(m_InputSensitivity)
        .MS_FIELD(m_HasInput)
        .MS_FIELD(m_InputPosition)
        .MS_FIELD(m_PreviousInputPosition);
}

} // namespace game
