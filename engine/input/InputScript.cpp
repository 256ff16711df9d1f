/*
 * Turns scripted pointer calls into events tagged with the Script source and posts them to the
 * shared queue, so they take the same path as mouse and finger input. Normalised and top-left
 * points become touch pixels at the call, with the screen size of that moment.
 */
#include "engine/input/InputScript.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {
void PostScript(int fingerId, PointerAction action, Vec2 position) {
    InputSystem::Post({PointerSource::Script, fingerId, action, position});
}
} // namespace

void InputScript::Down(int fingerId, float x, float y) {
    PostScript(fingerId, PointerAction::Down, {x, y});
}

void InputScript::Move(int fingerId, float x, float y) {
    PostScript(fingerId, PointerAction::Move, {x, y});
}

void InputScript::Up(int fingerId, float x, float y) {
    PostScript(fingerId, PointerAction::Up, {x, y});
}

void InputScript::Cancel(int fingerId) {
    // The tracker ignores the position of a cancel and keeps the last one seen.
    PostScript(fingerId, PointerAction::Cancel, {});
}

void InputScript::DownNormalized(int fingerId, float nx, float ny) {
    PostScript(fingerId, PointerAction::Down, Screen::NormalizedToTouch({nx, ny}));
}

void InputScript::MoveNormalized(int fingerId, float nx, float ny) {
    PostScript(fingerId, PointerAction::Move, Screen::NormalizedToTouch({nx, ny}));
}

void InputScript::UpNormalized(int fingerId, float nx, float ny) {
    PostScript(fingerId, PointerAction::Up, Screen::NormalizedToTouch({nx, ny}));
}

void InputScript::Tap(int fingerId, float x, float y) {
    // The tracker holds the Up back while the touch is in its Began frame, so both can be posted
    // together.
    Down(fingerId, x, y);
    Up(fingerId, x, y);
}

void InputScript::TapTopLeft(int fingerId, Vec2 topLeftPixels) {
    const Vec2 p = Screen::TopLeftToTouch(topLeftPixels);
    Tap(fingerId, p.x, p.y);
}

} // namespace engine
