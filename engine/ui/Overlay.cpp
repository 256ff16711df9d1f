/*
 * Collects immediate drawing calls in one shared list until TakeItems hands them over in draw
 * order. Each call is stored as a finished quad or text item beside its depth, which serves only
 * for sorting.
 */
#include "engine/ui/Overlay.h"

#include "engine/core/StaticState.h"
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

namespace {
struct Pending {
    int depth;
    UiDrawItem item;
};
std::vector<Pending> g_pending;
} // namespace

// Drops calls still waiting at a static reset, so they are not drawn after it.
MS_STATIC_RESET(Overlay, [] { g_pending.clear(); });

void Overlay::DrawTexture(const Rect& rect, const std::string& textureName, Color color, int depth) {
    UiDrawQuad q;
    q.rect = rect;
    q.texture = textureName;
    q.color = color;
    g_pending.push_back({depth, std::move(q)});
}

void Overlay::Label(const Rect& rect, const std::string& text, float fontSize, Color color,
                    TextAnchor alignment, int depth) {
    UiDrawText t;
    t.rect = rect;
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    g_pending.push_back({depth, std::move(t)});
}

int Overlay::ScreenWidth() {
    return Screen::Width();
}

int Overlay::ScreenHeight() {
    return Screen::Height();
}

std::vector<UiDrawItem> Overlay::TakeItems() {
    // Descending depth puts the lowest last, on top: calls at 0, -5, 0 come out as 0, 0, -5. The
    // sort must be stable to keep the two zeros in call order.
    std::stable_sort(g_pending.begin(), g_pending.end(),
                     [](const Pending& a, const Pending& b) { return a.depth > b.depth; });
    std::vector<UiDrawItem> out;
    out.reserve(g_pending.size());
    for (auto& p : g_pending)
        out.push_back(std::move(p.item));
    // The items were moved from, so the entries left here hold no usable content.
    g_pending.clear();
    return out;
}

size_t Overlay::PendingCount() {
    return g_pending.size();
}

} // namespace engine
