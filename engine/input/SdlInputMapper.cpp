/*
 * Decides which input events count and converts their coordinates, keeping no state but the pixel
 * scale. Mouse positions and window sizes are multiplied by that scale; finger positions are
 * fractions of the window and use the screen size instead.
 */
#include "engine/input/SdlInputMapper.h"

#include <cmath>

namespace engine {

namespace {
constexpr int kLeftButton = 1;
} // namespace

void SdlInputMapper::SetPixelScale(float sx, float sy) {
    scaleX_ = sx > 0 ? sx : 1.0f;
    scaleY_ = sy > 0 ? sy : 1.0f;
}

std::optional<PointerEvent> SdlInputMapper::MapPointer(const SdlInputEvent& e, ScreenSize screen) const {
    using Kind = SdlInputEvent::Kind;
    if (e.synthetic) return std::nullopt;
    const auto h = static_cast<float>(screen.height);
    // With scale 2 and height 960, window y 100 becomes 960 - 200 = 760.
    const Vec2 mouse{e.x * scaleX_, h - e.y * scaleY_};
    // With height 960, ny 0.25 becomes 0.75 * 960 = 720.
    const Vec2 finger{e.nx * static_cast<float>(screen.width), (1.0f - e.ny) * h};
    switch (e.kind) {
    case Kind::MouseDown:
        if (e.button != kLeftButton) return std::nullopt;
        return PointerEvent{PointerSource::Mouse, 0, PointerAction::Down, mouse};
    case Kind::MouseUp:
        if (e.button != kLeftButton) return std::nullopt;
        return PointerEvent{PointerSource::Mouse, 0, PointerAction::Up, mouse};
    case Kind::MouseMotion:
        // Hovering is no touch, so motion counts only during a left-button drag.
        if (!e.leftHeld) return std::nullopt;
        return PointerEvent{PointerSource::Mouse, 0, PointerAction::Move, mouse};
    case Kind::FingerDown:
        return PointerEvent{PointerSource::Finger, e.fingerId, PointerAction::Down, finger};
    case Kind::FingerMotion:
        return PointerEvent{PointerSource::Finger, e.fingerId, PointerAction::Move, finger};
    case Kind::FingerUp:
        return PointerEvent{PointerSource::Finger, e.fingerId, PointerAction::Up, finger};
    case Kind::Resized:
    case Kind::Other:
        break;
    }
    return std::nullopt;
}

std::optional<ScreenSize> SdlInputMapper::MapScreenSize(const SdlInputEvent& e) const {
    if (e.kind != SdlInputEvent::Kind::Resized || e.width <= 0 || e.height <= 0) return std::nullopt;
    // Rounds to the nearest pixel: 333 at scale 1.5 is 499.5 and gives 500, where a plain cast
    // would give 499.
    return ScreenSize{static_cast<int>(std::lround(e.width * scaleX_)),
                      static_cast<int>(std::lround(e.height * scaleY_))};
}

} // namespace engine
