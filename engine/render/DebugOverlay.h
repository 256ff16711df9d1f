#pragma once
// The developer overlay (toggled by the app with F3): frame time and draw statistics in a small
// translucent box at the top-left, appended to a frame's UI so that it draws over everything.

#include "engine/render/RenderFrame.h"

#include <string>
#include <vector>

namespace engine {

struct DebugOverlayInfo {
    float frameMs = 0;                   ///< Duration of the last frame.
    DrawStats stats;                     ///< Usually the previous frame's Renderer::LastStats().
    std::vector<std::string> extraLines; ///< Shown below the built-in lines, as given.
};

/// The overlay's text, one entry per line: "frame 16.6 ms (60 fps)  draw calls 12", then
/// triangles, items and culled meshes, then the extra lines.
[[nodiscard]] std::vector<std::string> DebugOverlayLines(const DebugOverlayInfo& info);

/// Appends the overlay (a box, then its text) to `frame.ui`, sized for the screen height.
void AppendDebugOverlay(RenderFrame& frame, const DebugOverlayInfo& info, int screenWidth, int screenHeight);

} // namespace engine
