#pragma once
// The sandwich player's input from the classic touch interface: it follows touch 0 (began starts
// the drag, moved updates it, ended or cancelled stops it); extra fingers are ignored.

#include "game/levels/sandwich/SandwichInputAdapter.h"

namespace game {

/// Classic touches.
class InputManagerSandwichLegacy
    : public OneAdapterPerScene<InputManagerSandwichLegacy, SandwichInputAdapter> {
    MS_COMPONENT(InputManagerSandwichLegacy)
  public:
    // A finger held while input was off must lift and touch again, or its first move would be
    // measured from where it was before.
    void OnDisable() override { m_HasInput = false; }

  protected:
    void ReadTouches() override { ReadFirstClassicTouch(); }
};

} // namespace game
