/*
 * Holds one current message and a log of all shown since the last clear. Show replaces the
 * message, Current expires it by the real-time clock when asked, and AppendDrawItems turns a live
 * one into a pill and text.
 */
#include "engine/ui/Toast.h"

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<ToastEntry> g_history;
bool g_hasCurrent = false;
ToastEntry g_current;
} // namespace

MS_STATIC_RESET(Toast, [] {
    g_history.clear();
    g_hasCurrent = false;
    g_current = {};
});

void Toast::Show(const std::string& text, float seconds) {
    // A negative duration becomes 0, so the toast has expired by the first Current() call yet
    // still enters the history.
    g_current = {text, std::max(0.0f, seconds), Time::RealTime()};
    g_hasCurrent = true;
    g_history.push_back(g_current);
}

const ToastEntry* Toast::Current() {
    if (!g_hasCurrent) return nullptr;
    // Expiry happens only on this read; the entry stays in g_current, with the flag marking it as
    // gone.
    if (Time::RealTime() >= g_current.shownAtRealTime + g_current.seconds) {
        g_hasCurrent = false;
        return nullptr;
    }
    return &g_current;
}

const std::vector<ToastEntry>& Toast::History() {
    return g_history;
}

void Toast::ClearHistory() {
    g_history.clear();
}

void Toast::AppendDrawItems(std::vector<UiDrawItem>& items) {
    const ToastEntry* t = Current();
    if (!t) return;
    // Proportions of the screen, so the pill looks the same on every size.
    const auto w = static_cast<float>(Screen::Width());
    const auto h = static_cast<float>(Screen::Height());
    const float pillH = h * 0.055f;
    const float pillW = w * 0.8f;
    // On a 1080 x 1920 screen the pill is 864 x 105.6 at x 108, y 1584, its bottom edge at 88% of
    // the height.
    const Rect pill{(w - pillW) * 0.5f, h * 0.88f - pillH, pillW, pillH};

    UiDrawQuad q;
    q.rect = pill;
    q.color = Color{0.1f, 0.1f, 0.1f, 0.85f};
    // Half the height as radius makes the ends semicircles.
    q.cornerRadius = pillH * 0.5f;
    // Added before the text, since later items draw on top.
    items.emplace_back(std::move(q));

    UiDrawText text;
    // Inset by the corner radius at both ends, which keeps the text off the rounded parts.
    text.rect = Rect{pill.x + pillH * 0.5f, pill.y, pill.width - pillH, pill.height};
    text.text = t->text;
    text.fontSize = pillH * 0.45f;
    text.color = Color::White();
    text.alignment = TextAnchor::MiddleCenter;
    text.wrap = false;
    text.bestFit = true;
    items.emplace_back(std::move(text));
}

} // namespace engine
