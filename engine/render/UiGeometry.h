#pragma once
// The shapes behind UI quads, as pure functions: which part of a quad a fill shows, and the
// on-screen rotation. Points are in the quad's unit square, (0, 0) top-left to (1, 1)
// bottom-right, which is also the texture coordinate of that point.

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

#include <vector>

namespace engine {

/// Triangles (three points each) covering the visible part of a quad with this fill; none when
/// the amount is 0 or less, the whole square when the fill is None or the amount 1 or more.
/// Radial360 sweeps from the middle of the origin edge around the centre.
[[nodiscard]] std::vector<Vec2> FillTriangles(UiFill fill, float amount, int origin, bool clockwise);

/// `point` turned about `centre` by `degrees`, counter-clockwise as seen on a y-down screen.
[[nodiscard]] Vec2 RotateOnScreen(Vec2 point, Vec2 centre, float degrees);

} // namespace engine
