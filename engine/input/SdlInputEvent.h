#pragma once
// SdlInputEvent: the few fields of an SDL event that input needs, copied out as plain data by
// SdlInputBackend so that the mapping to pointer events (SdlInputMapper) needs no SDL.

#include <cstdint>

namespace engine {

struct SdlInputEvent {
    enum class Kind : uint8_t {
        Other,
        MouseDown,
        MouseUp,
        MouseMotion,
        FingerDown,
        FingerMotion,
        FingerUp,
        Resized
    };
    Kind kind = Kind::Other;
    int button = 0;        ///< Mouse down/up: 1 left, 2 middle, 3 right.
    bool leftHeld = false; ///< Mouse motion: the left button is held.
    /// Mouse event that SDL made up from a finger, or finger event made up from the mouse: the
    /// real event arrives too, so these are dropped.
    bool synthetic = false;
    float x = 0, y = 0; ///< Mouse: window coordinates, origin at the top-left.
    int64_t fingerId = 0;
    float nx = 0, ny = 0;      ///< Finger: 0..1 across the window, origin at the top-left.
    int width = 0, height = 0; ///< Resized: the window size in window coordinates.
};

} // namespace engine
