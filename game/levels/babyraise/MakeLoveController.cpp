/*
 * Start launches a sequence that waits out LifeTime and only then looks up the steer controller,
 * so steering returns only if one exists at that moment.
 */
#include "game/levels/babyraise/MakeLoveController.h"

#include "engine/data/Registry.h"
#include "game/movement/SteerController.h"

namespace game {

void MakeLoveController::Start() { StartSequence(MakeLove(), "MakeLove"); }

engine::TimedSequence MakeLoveController::MakeLove() {
    co_await engine::WaitForRealSeconds(LifeTime);
    if (SteerController* steer = SteerController::Instance()) steer->EnableSteerControl();
}

MS_REGISTER(MakeLoveController) { r.MS_FIELD(LifeTime); }

} // namespace game
