#include "game/movement/InputManager_Steer.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

void InputManager_Steer::Awake() {
    InputManager_Steer* current = s_Instance.Get();
    if (current && &current->GetObject() != &GetObject()) {
        engine::Destroy(&GetObject());
        return;
    }
    s_Instance = this;
}

void InputManager_Steer::OnEnable() { HoldTrackedTouches(true); }

void InputManager_Steer::OnDisable() { HoldTrackedTouches(false); }

MS_STATIC_RESET(InputManager_Steer, [] { InputManager_Steer::s_Instance = {}; });

MS_REGISTER(InputManager_Steer) {
    r.MS_STATIC(s_Instance)
        .MS_FIELD(m_InputSensitivity)
        .MS_FIELD(m_HasInput)
        .MS_FIELD(m_InputPosition)
        .MS_FIELD(m_PreviousInputPosition);
}

} // namespace game
