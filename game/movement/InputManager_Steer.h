#pragma once
// InputManager_Steer: steering from the tracked-touch interface, which it switches on while it is
// enabled. It steers only while exactly one finger is down: the first such frame measures from
// where the finger is (so a touch already down when the adapter wakes is picked up), no finger
// or a second finger stops steering until a single finger remains.

#include "engine/core/Ref.h"
#include "game/movement/SteerInputAdapter.h"

namespace game {

class InputManager_Steer : public SteerInputAdapter {
    MS_COMPONENT(InputManager_Steer)
  public:
    /// The adapter in use; a later one destroys its own object.
    static inline engine::Ref<InputManager_Steer> s_Instance;

    [[nodiscard]] static InputManager_Steer* Instance() { return s_Instance.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void ReadTouches() override { ReadSingleTrackedTouch(); }
};

} // namespace game
