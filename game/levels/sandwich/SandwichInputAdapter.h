#pragma once
// The sandwich level's input adapters hand the drag to PlayerControllerSandwich instead of the
// steering controller; they read touches as the steering adapters do (tracked touches: exactly
// one finger steers, a second one ends the drag; classic touches: touch 0, extra fingers ignored).

#include "engine/core/Ref.h"
#include "game/movement/SteerInputAdapter.h"

namespace game {

class SandwichInputAdapter : public SteerInputAdapter {
  protected:
    [[nodiscard]] bool HasReceiver() const override;
    void Steer(float normalizedDeltaPosition) override;
    void CancelSteer() override;
};

} // namespace game
