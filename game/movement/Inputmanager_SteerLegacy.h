#pragma once
// Inputmanager_SteerLegacy: steering from the classic touch interface. It follows the first
// touch (lowest finger id) whenever one is down: the frame it begins starts steering, moves
// update the position, a resting finger changes nothing, the frame it ends or is cancelled stops
// steering. A touch that began while this object was inactive never steers; lift and touch again.

#include "engine/core/Ref.h"
#include "game/movement/SteerInputAdapter.h"

namespace game {

class Inputmanager_SteerLegacy : public SteerInputAdapter {
    MS_COMPONENT(Inputmanager_SteerLegacy)
  public:
    /// The adapter in use; a later one destroys its own object.
    static inline engine::Ref<Inputmanager_SteerLegacy> s_Instance;
    [[nodiscard]] static Inputmanager_SteerLegacy* Instance() { return s_Instance.Get(); }

    void Awake() override;
    void OnDisable() override;

  protected:
    void ReadTouches() override { ReadFirstClassicTouch(); }
};

} // namespace game
