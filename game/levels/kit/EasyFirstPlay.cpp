/*
 * Uses the presence of a preferences key as a flag that can be taken once.
 */
#include "game/levels/kit/EasyFirstPlay.h"

#include "engine/platform/PrefsStore.h"

namespace game {

bool TakeEasyFirstPlay(engine::PrefsStore& store, const std::string& key) {
    if (store.HasKey(key)) return false;
    store.SetInt(key, 1);
    return true;
}

} // namespace game
