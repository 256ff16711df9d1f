#pragma once

#include "engine/data/LoadContext.h"

#include <string>

namespace engine {

/// Parses the JSON file at `path` into `out`; false with one line in `ctx` ("<path>: cannot be
/// read" or "<path>: malformed JSON: parse error at line 3, column 5: ...").
bool ReadJsonFile(const std::string& path, json& out, LoadContext& ctx);

} // namespace engine
