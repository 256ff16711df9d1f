#pragma once

#include <functional>
#include <string>

namespace engine {

/// Validates an assets folder in one run: registration problems, every template
/// (<dir>/templates/*.json), the build list (<dir>/scenes/build.json) and every scene file
/// (<dir>/scenes/*.json). Each error goes to `report` (default: an error log line). Returns the
/// number of errors. Knows only the component types linked into the program.
int CheckAllAssets(const std::string& assetsDir, const std::function<void(const std::string&)>& report = {});

} // namespace engine
