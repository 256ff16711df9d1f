#pragma once
// PointerEvent: one raw pointer happening from a source (mouse, touch screen, script), queued
// between frames and turned into touch phases at the next frame's input phase.

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

enum class PointerSource : uint8_t { Mouse, Finger, Script };
enum class PointerAction : uint8_t { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerSource source = PointerSource::Script;
    /// The source's own id for the pointer (an SDL finger id, the script's finger id; 0 for the
    /// mouse). For the script source it is also the fingerId asked for.
    int64_t id = 0;
    PointerAction action = PointerAction::Down;
    /// Pixels, origin at the bottom-left of the screen, like Touch::position (unused by Cancel).
    Vec2 position;
    constexpr bool operator==(const PointerEvent&) const = default;
};

} // namespace engine
