/*
 * Turns one SDL event at a time into at most one WindowEvent, with the return value telling
 * whether there is one to handle. Mouse positions and window sizes are multiplied by the stored
 * pixel scale, so SetPixelScale must be current before Translate runs; finger positions bypass it.
 * The only other state kept between events is the background flag, which merges app and window
 * notifications into strictly alternating background and foreground events.
 */
#include "engine/render/SdlEventTranslator.h"

#include <cmath>

namespace engine {

// A zero, negative or NaN factor falls back to 1, so coordinates never collapse to 0 or change
// sign. With a factor of 2, a mouse x of 150 is reported as 300.
void SdlEventTranslator::SetPixelScale(float sx, float sy) {
    scaleX_ = sx > 0 ? sx : 1.0f;
    scaleY_ = sy > 0 ? sy : 1.0f;
}

Key SdlEventTranslator::MapKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    default:
        break;
    }
    // The three range mappings need F1 to F12, Num0 to Num9 and A to Z to be consecutive in Key,
    // as they are in SDL. SDLK_c is SDLK_a + 2, so it becomes Key::A + 2.
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    return Key::Unknown;
}

bool SdlEventTranslator::Translate(const SDL_Event& event, WindowEvent& out) {
    // The reset happens before the event is examined, so `out` loses its old contents even when
    // the result is false.
    out = WindowEvent{};
    auto pixelX = [&](int x) { return static_cast<int>(std::lround(x * scaleX_)); };
    auto pixelY = [&](int y) { return static_cast<int>(std::lround(y * scaleY_)); };
    // Minimising and the app notification can both announce the same change; whichever comes first
    // flips the flag and the second is swallowed.
    auto toBackground = [&] {
        if (inBackground_) return false;
        inBackground_ = true;
        out.type = WindowEventType::AppBackground;
        return true;
    };
    auto toForeground = [&] {
        if (!inBackground_) return false;
        inBackground_ = false;
        out.type = WindowEventType::AppForeground;
        return true;
    };

    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        out.type = WindowEventType::Quit;
        return true;
    case SDL_APP_DIDENTERBACKGROUND:
        return toBackground();
    case SDL_APP_DIDENTERFOREGROUND:
        return toForeground();
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.type = WindowEventType::Resized;
            out.width = pixelX(event.window.data1);
            out.height = pixelY(event.window.data2);
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
            return toBackground();
        case SDL_WINDOWEVENT_RESTORED:
            return toForeground();
        default:
            return false;
        }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) return false;
        out.type = event.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp;
        out.x = pixelX(event.button.x);
        out.y = pixelY(event.button.y);
        out.button = event.button.button;
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        out.type = WindowEventType::MouseMove;
        out.x = pixelX(event.motion.x);
        out.y = pixelY(event.motion.y);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.type = event.type == SDL_FINGERDOWN ? WindowEventType::FingerDown
                   : event.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                                : WindowEventType::FingerMove;
        // SDL gives touch positions as fractions of the window, so they go to nx and ny, and x and
        // y stay at their defaults.
        out.nx = event.tfinger.x;
        out.ny = event.tfinger.y;
        out.fingerId = static_cast<int64_t>(event.tfinger.fingerId);
        return true;
    case SDL_KEYDOWN:
        out.type = WindowEventType::KeyDown;
        // A key without an engine name is still reported, as Key::Unknown.
        out.key = MapKey(event.key.keysym.sym);
        out.repeat = event.key.repeat != 0;
        return true;
    default:
        return false;
    }
}

} // namespace engine
