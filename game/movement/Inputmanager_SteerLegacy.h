#pragma once
// Inputmanager_SteerLegacy: steering from the classic touch interface. It follows the first
// touch (lowest finger id) whenever one is down: the frame it begins starts steering, moves
// update the position, a resting finger changes nothing, the frame it ends or is cancelled stops
// steering. A touch that began while this object was inactive never steers; lift and touch again.

#include "game/movement/SteerInputAdapter.h"

namespace game {

class Inputmanager_SteerLegacy : public OneAdapterPerScene<Inputmanager_SteerLegacy> {
    MS_COMPONENT(Inputmanager_SteerLegacy)
  public:
    // A finger held while steering was taken away counts as one that began while inactive: it
    // must lift and touch again. Otherwise its first move afterwards would be measured from
    // where it was before the pause and throw the target across the track.
    void OnDisable() override { m_HasInput = false; }

  protected:
    void ReadTouches() override { ReadFirstClassicTouch(); }
};

} // namespace game
