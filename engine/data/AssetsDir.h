#pragma once

#include <string>

namespace engine {

/// The assets folder: $MILESTONES_ASSETS if set, else <source dir>/assets when it exists
/// (development builds), else "assets" next to the executable.
std::string AssetsDir();

} // namespace engine
