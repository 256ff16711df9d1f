#pragma once
// Where the game keeps what must survive between runs (prefs, logs).

#include <string>

namespace engine {

/// $XDG_DATA_HOME/milestones, else $HOME/.local/share/milestones; created when missing (a failure
/// is logged and the path still returned, so saves report their own errors).
std::string DefaultDataDir();

} // namespace engine
