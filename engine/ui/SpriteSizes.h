#pragma once
// SpriteSizes: the pixel size of each named sprite, filled by whoever loads textures (the
// renderer glue), read by Image::SetNativeSize and preserveAspect. Asset data, so it outlives
// runtimes; tests clear it.

#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace engine {

class SpriteSizes {
  public:
    static void Set(const std::string& name, Vec2 pixelSize);
    [[nodiscard]] static std::optional<Vec2> Find(const std::string& name);
    static void Clear();
};

} // namespace engine
