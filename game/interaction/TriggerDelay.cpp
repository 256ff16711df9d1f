/*
 * Each enabling schedules TriggerFunction through CallAfter, even when Delay is 0.
 */
#include "game/interaction/TriggerDelay.h"

#include "engine/data/Registry.h"

namespace game {

void TriggerDelay::OnEnable() {
    CallAfter("TriggerFunction", Delay, [this] { TriggerFunction.Invoke(); });
}

MS_REGISTER(TriggerDelay) {
    r.MS_FIELD(Delay).MS_FIELD(TriggerFunction);
}

} // namespace game
