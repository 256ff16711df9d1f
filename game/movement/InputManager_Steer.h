#pragma once
// InputManager_Steer: steering from the tracked-touch interface, which it switches on while it is
// enabled. It steers only while exactly one finger is down: the first such frame measures from
// where the finger is (so a touch already down when the adapter wakes is picked up), no finger
// or a second finger stops steering until a single finger remains.

#include "game/movement/SteerInputAdapter.h"

namespace game {

class InputManager_Steer : public OneAdapterPerScene<InputManager_Steer> {
    MS_COMPONENT(InputManager_Steer)
  public:
    void OnEnable() override { HoldTrackedTouches(true); }
    void OnDisable() override { HoldTrackedTouches(false); }

  protected:
    void ReadTouches() override { ReadSingleTrackedTouch(); }
};

} // namespace game
