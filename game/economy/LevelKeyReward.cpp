#include "game/economy/LevelKeyReward.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/economy/KeyManager.h"

namespace game {

void LevelKeyReward::OnEnable() {
    // The screen may be shown again in the same level (a flow that waits for the player).
    if (granted) return;
    granted = true;
    if (KeyManager* chest = KeyManager::Instance())
        chest->AddKey();
    else
        engine::Log::Warning("LevelKeyReward: no key chest in this scene; no key for this level");
}

MS_REGISTER(LevelKeyReward) {
    r.MS_STATE(granted);
}

} // namespace game
