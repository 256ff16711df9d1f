#pragma once
// Window and input events as plain data, free of SDL types, as Window::PollEvents reports them.

#include <cstdint>

namespace engine {

// clang-format off
enum class Key : uint16_t {
    Unknown,
    Escape, Space, Enter, Tab, Backspace,
    Left, Right, Up, Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};
// clang-format on

enum class WindowEventType : uint8_t {
    Quit,      ///< The user closed the window (or the OS asked the app to quit).
    Resized,   ///< width/height: the new drawable size in pixels.
    MouseDown, ///< x/y in drawable pixels from the top-left; button 1 left, 2 middle, 3 right.
    MouseMove,
    MouseUp,
    FingerDown, ///< nx/ny: position normalised to 0..1 from the top-left; fingerId.
    FingerMove,
    FingerUp,
    KeyDown,       ///< key; repeat is set for auto-repeats of a held key.
    AppBackground, ///< The app went to the background (or the window was minimised).
    AppForeground, ///< The app came back after an AppBackground.
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int button = 0;
    float nx = 0, ny = 0;
    int64_t fingerId = 0;
    Key key = Key::Unknown;
    bool repeat = false;
};

} // namespace engine
