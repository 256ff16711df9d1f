/*
 * Keeps one global pixel size and converts points against its value at the call, so points
 * converted before a resize are not adjusted.
 */
#include "engine/input/Screen.h"

#include "engine/core/StaticState.h"

#include <algorithm>

namespace engine {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
} // namespace

MS_STATIC_RESET(Screen, [] {
    g_width = Screen::kDefaultWidth;
    g_height = Screen::kDefaultHeight;
});

int Screen::Width() {
    return g_width;
}

int Screen::Height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

Vec2 Screen::TopLeftToTouch(Vec2 p) {
    // On a screen 960 pixels high, y 200 becomes 760 and 760 becomes 200.
    return {p.x, static_cast<float>(g_height) - p.y};
}

Vec2 Screen::NormalizedToTouch(Vec2 n) {
    return {n.x * static_cast<float>(g_width), n.y * static_cast<float>(g_height)};
}

} // namespace engine
