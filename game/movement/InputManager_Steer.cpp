#include "game/movement/InputManager_Steer.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"
#include "engine/input/TrackedTouches.h"

#include <vector>

namespace game {

void InputManager_Steer::Awake() {
    InputManager_Steer* current = s_Instance.Get();
    if (current && &current->GetObject() != &GetObject()) {
        engine::Destroy(&GetObject());
        return;
    }
    s_Instance = this;
}

void InputManager_Steer::OnEnable() {
    if (m_HoldsTrackedTouches) return;
    engine::TrackedTouches::Enable();
    m_HoldsTrackedTouches = true;
}

void InputManager_Steer::OnDisable() {
    if (!m_HoldsTrackedTouches) return;
    engine::TrackedTouches::Disable();
    m_HoldsTrackedTouches = false;
}

void InputManager_Steer::ReadTouches() {
    // A touch in the frame it ends is listed too; only fingers still on the glass count.
    const engine::TrackedTouch* single = nullptr;
    int down = 0;
    const std::vector<engine::TrackedTouch> touches = engine::TrackedTouches::ActiveTouches();
    for (const engine::TrackedTouch& t : touches) {
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
        ++down;
        single = &t;
    }
    if (down != 1) {
        m_HasInput = false;
        return;
    }
    const engine::Vec3 position{single->screenPosition.x, single->screenPosition.y, 0};
    // The first frame of a single finger measures from where it is: delta 0, however long it
    // has been down.
    if (!m_HasInput) m_PreviousInputPosition = position;
    m_InputPosition = position;
    m_HasInput = true;
}

MS_STATIC_RESET(InputManager_Steer, [] { InputManager_Steer::s_Instance = {}; });

MS_REGISTER(InputManager_Steer) {
    r.MS_STATIC(s_Instance)
        .MS_FIELD(m_InputSensitivity)
        .MS_FIELD(m_HasInput)
        .MS_FIELD(m_InputPosition)
        .MS_FIELD(m_PreviousInputPosition);
}

} // namespace game
