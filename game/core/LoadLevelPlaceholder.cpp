/*
 * Waits for the configured delay after Start, then has the game controller load the saved level;
 * without a controller it logs an error and loads nothing.
 */
#include "game/core/LoadLevelPlaceholder.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/core/GameController.h"

namespace game {

void LoadLevelPlaceholder::Start() {
    CallAfter("LoadSavedLevel", delay, [this] { LoadSavedLevel(); });
}

void LoadLevelPlaceholder::LoadSavedLevel() {
    if (GameController* gc = GameController::Instance())
        gc->LoadLevel();
    else
        engine::Log::Error("LoadLevelPlaceholder: no GameController in the start-up scene; nothing to load");
}

MS_REGISTER(LoadLevelPlaceholder) {
    r.MS_FIELD(delay)
        .MS_METHOD(LoadSavedLevel);
}

} // namespace game
