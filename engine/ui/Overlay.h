#pragma once
// Overlay: immediate-mode drawing for OnGUI hooks (debug readouts, simple HUD bits). Calls made
// during a frame are collected and drawn that frame on top of every canvas except the "overlay"
// canvases. Rects are screen pixels, origin at the top-left; font sizes are pixels.
//
// Depth works as in common immediate-mode GUIs: LOWER depth draws LATER, on top, so depth -1000
// is above depth 0; calls with equal depth keep their call order.

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

#include <string>
#include <vector>

namespace engine {

class Overlay {
  public:
    /// A textured rectangle (empty name: the plain colour).
    static void DrawTexture(const Rect& rect, const std::string& textureName, Color color = Color::White(),
                            int depth = 0);
    static void Label(const Rect& rect, const std::string& text, float fontSize = 24.0f,
                      Color color = Color::White(), TextAnchor alignment = TextAnchor::UpperLeft,
                      int depth = 0);
    [[nodiscard]] static int ScreenWidth();
    [[nodiscard]] static int ScreenHeight();

    /// This frame's calls in draw order, emptying the collection (the UI system does this).
    [[nodiscard]] static std::vector<UiDrawItem> TakeItems();
    [[nodiscard]] static size_t PendingCount();
};

} // namespace engine
