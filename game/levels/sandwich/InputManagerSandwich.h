#pragma once
// The sandwich player's input from the tracked-touch interface, which it switches on while it is
// enabled: exactly one finger steers; none, or a second one, ends the drag.

#include "game/levels/sandwich/SandwichInputAdapter.h"

namespace game {

/// Tracked touches, switched on while the adapter is enabled.
class InputManagerSandwich : public OneAdapterPerScene<InputManagerSandwich, SandwichInputAdapter> {
    MS_COMPONENT(InputManagerSandwich)
  public:
    void OnEnable() override { HoldTrackedTouches(true); }
    void OnDisable() override { HoldTrackedTouches(false); }

  protected:
    void ReadTouches() override { ReadSingleTrackedTouch(); }
};

} // namespace game
