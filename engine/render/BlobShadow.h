#pragma once
// Soft round shadows under characters and pickups: a flat sprite of the built-in radial
// gradient lying on the ground, cheap and good enough for a casual game seen from above.

#include "engine/render/RenderFrame.h"

namespace engine {

/// A dark blob of `diameter` lying flat (facing up) at `groundPoint`, lifted a hair above the
/// ground so that it does not flicker against it.
[[nodiscard]] SpriteDraw MakeBlobShadow(Vec3 groundPoint, float diameter, float opacity = 0.35f);

} // namespace engine
