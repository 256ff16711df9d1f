#pragma once
// UiDrawList: what the UI draws in one frame, as plain data in draw order (later items on top).
// Screen pixels with the origin at the top-left. It mirrors the renderer's UI items, except that
// textures are named (the renderer maps names to its texture ids), the nine text alignments are
// one enum (split into horizontal and vertical when translating), there is no rotation, and
// each item names the UI object that made it.
//
// Order of `items`: canvases by sortOrder (lower first), then the immediate overlay (OnGUI
// drawing) by depth, then "overlay" canvases (the offline panel), then the toast.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// Fill origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top; Radial360
/// 0 = bottom, 1 = right, 2 = top, 3 = left (the renderer's convention).
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct UiDrawQuad {
    Rect rect;
    Color color = Color::White(); ///< Final colour: base x cross-fade tint x button state x group alpha.
    std::string texture;          ///< Sprite / texture name; empty = plain colour.
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f; ///< Clamped to 0..1.
    int fillOrigin = 0;
    bool clockwise = true;
    float cornerRadius = 0.0f; ///< Pixels.
    Handle source;             ///< The UI object that made it; null for overlay and toast items.
};

/// Text is UTF-8 with <color=#RRGGBB> and <b> tags passed through; the renderer wraps it in the rect.
struct UiDrawText {
    Rect rect;
    std::string text;
    float fontSize = 32.0f; ///< Pixels (the canvas scale already applied).
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    Handle source;
};

using UiDrawItem = std::variant<UiDrawQuad, UiDrawText>;

/// A text label in the world (Label3D), drawn facing the camera.
struct UiWorldLabel {
    Vec3 position;
    std::string text;
    float worldHeight = 0.5f;
    Color color = Color::White();
    Handle source;
};

struct UiDrawList {
    std::vector<UiDrawItem> items;
    std::vector<UiWorldLabel> worldLabels;
};

} // namespace engine
