#pragma once
// CameraTarget: the marker on the player that the camera rig frames. Put it on a small object of
// its own under the character: a second marker destroys its own object.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class CameraTarget : public engine::Component {
    MS_COMPONENT(CameraTarget)
  public:
    static inline engine::Ref<CameraTarget> s_Instance;
    engine::Ref<engine::SceneObject> m_Transform;

    void Awake() override;

    /// The marker's position plus (0, 1, 0).
    [[nodiscard]] engine::Vec3 GetPlayerTop() const;
    /// Takes its transform again.
    void Initialize();
};

} // namespace game
