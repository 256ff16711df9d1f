#include "game/interaction/TriggerDelay.h"

#include "engine/data/Registry.h"

namespace game {

void TriggerDelay::OnEnable() {
    CallAfter("TriggerFunction", Delay, [this] { TriggerFunction.Invoke(); });
}

MS_REGISTER(TriggerDelay) {
    r.Field("Delay", &TriggerDelay::Delay).Field("TriggerFunction", &TriggerDelay::TriggerFunction);
}

} // namespace game
