/*
 * Keeps one marker reachable through s_Instance and derives the framing point from it.
 */
#include "game/movement/CameraTarget.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/StaticState.h"
#include "engine/data/Registry.h"

namespace game {

void CameraTarget::Awake() {
    CameraTarget* current = s_Instance.Get();
    if (current && current != this) {
        // The marker that registered first keeps the role.
        engine::Destroy(&GetObject());
        return;
    }
    s_Instance = this;
    m_Transform = &GetObject();
}

engine::Vec3 CameraTarget::GetPlayerTop() const {
    const engine::SceneObject* marker = m_Transform.Get();
    // Falls back to the component's own object, so a call before Awake or after the reference is
    // lost still gives a point.
    if (!marker) marker = &GetObject();
    return marker->Position() + engine::Vec3::Up();
}

void CameraTarget::Initialize() {
    m_Transform = &GetObject();
}

MS_STATIC_RESET(CameraTarget, [] { CameraTarget::s_Instance = {}; });

MS_REGISTER(CameraTarget) {
    r.MS_STATIC(s_Instance)
        .MS_FIELD(m_Transform)
        .MS_METHOD(Initialize);
}

} // namespace game
