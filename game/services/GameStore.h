#pragma once
// The prefs store of the running game, for the services (the player's own keys and their meaning
// live with PlayersPrefs in game/core, which reads and writes through this same store).

#include <string>

namespace engine {
class PrefsStore;
}

namespace game {

/// The running game's store; a memory store when no runtime has one, so calls before start-up
/// never crash.
engine::PrefsStore& GameStore();

/// The saved "CurrentLevel": the 0-based catalogue index of the next level (0 when absent).
int SavedCurrentLevel();

} // namespace game
