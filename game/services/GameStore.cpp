/*
 * Looks the prefs store up on every call, so a store registered later takes over from the
 * in-memory fallback.
 */
#include "game/services/GameStore.h"

#include "engine/core/Runtime.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PrefsStore.h"

namespace game {

engine::PrefsStore& GameStore() {
    if (engine::Runtime* rt = engine::Runtime::CurrentOrNull())
        if (engine::PrefsStore* s = rt->GetService<engine::PrefsStore>()) return *s;
    // Values written here are not carried over to the runtime's store.
    static engine::MemoryPrefsStore fallback;
    return fallback;
}

int SavedCurrentLevel() {
    return GameStore().GetInt("CurrentLevel", 0);
}

} // namespace game
