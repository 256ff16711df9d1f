#include "game/levels/kit/EasyFirstPlay.h"

#include "engine/platform/PrefsStore.h"
#include "game/core/PlayersPrefs.h"

namespace game {

bool TakeEasyFirstPlay(const std::string& key) {
    engine::PrefsStore& store = PlayersPrefs::Store();
    if (store.HasKey(key)) return false;
    store.SetInt(key, 1);
    return true;
}

} // namespace game
