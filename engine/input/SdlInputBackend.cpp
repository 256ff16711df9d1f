/*
 * Copies each SDL event into plain data, lets the mapper interpret it, and passes the result to
 * Screen for a resize or to the input queue for a pointer event. Pointer positions are mapped with
 * the screen size current at that moment, so events need to be fed in the order they arrive.
 */
#include "engine/input/SdlInputBackend.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

#include <SDL.h>

namespace engine {

SdlInputEvent SdlInputBackend::Extract(const SDL_Event& event) {
    using Kind = SdlInputEvent::Kind;
    SdlInputEvent e;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        e.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
        e.button = event.button.button;
        // SDL gives mouse events made from touches this id; unmarked, one finger would count as
        // two pointers.
        e.synthetic = event.button.which == SDL_TOUCH_MOUSEID;
        e.x = static_cast<float>(event.button.x);
        e.y = static_cast<float>(event.button.y);
        break;
    case SDL_MOUSEMOTION:
        e.kind = Kind::MouseMotion;
        e.leftHeld = (event.motion.state & SDL_BUTTON_LMASK) != 0;
        e.synthetic = event.motion.which == SDL_TOUCH_MOUSEID;
        e.x = static_cast<float>(event.motion.x);
        e.y = static_cast<float>(event.motion.y);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        e.kind = event.type == SDL_FINGERDOWN     ? Kind::FingerDown
                 : event.type == SDL_FINGERMOTION ? Kind::FingerMotion
                                                  : Kind::FingerUp;
        e.synthetic = event.tfinger.touchId == SDL_MOUSE_TOUCHID;
        e.fingerId = static_cast<int64_t>(event.tfinger.fingerId);
        e.nx = event.tfinger.x;
        e.ny = event.tfinger.y;
        break;
    case SDL_WINDOWEVENT:
        // Other window events stay Kind::Other, so Feed returns false for them.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            e.kind = Kind::Resized;
            e.width = event.window.data1;
            e.height = event.window.data2;
        }
        break;
    default:
        break;
    }
    return e;
}

bool SdlInputBackend::Feed(const SDL_Event& event) {
    const SdlInputEvent e = Extract(event);
    if (auto size = mapper_.MapScreenSize(e)) {
        Screen::SetSize(size->width, size->height);
        return true;
    }
    if (auto p = mapper_.MapPointer(e, {Screen::Width(), Screen::Height()})) {
        InputSystem::Post(*p);
        return true;
    }
    // Input events that the mapper drops, such as a right click or a synthetic event, end here
    // too.
    return false;
}

} // namespace engine
