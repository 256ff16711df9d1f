/*
 * Flattens UI items into unindexed triangles plus texture ranges. Build walks the list once;
 * AddQuad and AddText each call Use before appending vertices, then recompute the last range's
 * count. That order matters, because Use records the current vertex total as the start of a new
 * range.
 */
#include "engine/render/UiMeshBuilder.h"

#include "engine/render/TextLayout.h"
#include "engine/render/UiGeometry.h"

namespace engine {

void UiMeshBuilder::Build(const std::vector<UiItem>& items, GlyphAtlas& atlas, const FontSet& fonts,
                          int whiteTexture) {
    vertices_.clear();
    ranges_.clear();
    for (const UiItem& item : items) {
        if (const auto* quad = std::get_if<UiQuad>(&item))
            AddQuad(*quad, whiteTexture);
        else
            AddText(std::get<UiText>(item), atlas, fonts);
    }
}

void UiMeshBuilder::Use(UiTextureRef texture) {
    const int first = static_cast<int>(vertices_.size());
    if (!ranges_.empty() && ranges_.back().texture == texture) return;
    if (!ranges_.empty() && ranges_.back().vertexCount == 0) {
        ranges_.back().texture = texture;
        return;
    }
    ranges_.push_back({texture, first, 0});
}

void UiMeshBuilder::AddQuad(const UiQuad& quad, int whiteTexture) {
    const ScreenRect& r = quad.rect;
    // Returning before Use means an invisible quad cannot split a range shared by its neighbours.
    if (r.width <= 0 || r.height <= 0 || quad.color.a <= 0) return;
    std::vector<Vec2> points = FillTriangles(quad.fill, quad.fillAmount, quad.fillOrigin, quad.clockwise);
    if (points.empty()) return;
    Use({false, quad.textureId < 0 ? whiteTexture : quad.textureId});
    const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Caps the radius at half the shorter side: a 100 by 40 quad asking for 30 gets 20.
    const float radius = std::min(quad.cornerRadius, std::min(r.width, r.height) * 0.5f);
    for (Vec2 p : points) {
        Vec2 screen{r.x + p.x * r.width, r.y + p.y * r.height};
        if (quad.rotationDeg != 0) screen = RotateOnScreen(screen, centre, quad.rotationDeg);
        // Texture and local coordinates come from the unrotated point and the whole rect, so a
        // partial fill is cut from the full rounded shape instead of being rounded again.
        vertices_.push_back({screen.x, screen.y, p.x, p.y, quad.color.r, quad.color.g, quad.color.b,
                             quad.color.a, (p.x - 0.5f) * r.width, (p.y - 0.5f) * r.height, r.width * 0.5f,
                             r.height * 0.5f, std::max(radius, 0.0f), 0.0f});
    }
    // Counting from the range's start also covers earlier items that share it.
    ranges_.back().vertexCount = static_cast<int>(vertices_.size()) - ranges_.back().firstVertex;
}

void UiMeshBuilder::AddText(const UiText& text, GlyphAtlas& atlas, const FontSet& fonts) {
    if (text.text.empty() || text.color.a <= 0) return;
    TextLayout layout = LayoutUiText(text, fonts);
    glyphScratch_.clear();
    AppendGlyphQuads(layout, atlas, glyphScratch_);
    for (const GlyphQuad& q : glyphScratch_) {
        // Chosen per glyph, since one text can span several atlas pages.
        Use({true, q.page});
        const Color& c = q.color;
        auto vertex = [&](float x, float y, float u, float v) {
            return UiVertex{x, y, u, v, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 1.0f};
        };
        UiVertex v00 = vertex(q.x0, q.y0, q.u0, q.v0), v10 = vertex(q.x1, q.y0, q.u1, q.v0);
        UiVertex v11 = vertex(q.x1, q.y1, q.u1, q.v1), v01 = vertex(q.x0, q.y1, q.u0, q.v1);
        // Two triangles split along the v00 to v11 diagonal.
        vertices_.insert(vertices_.end(), {v00, v10, v11, v00, v11, v01});
        ranges_.back().vertexCount = static_cast<int>(vertices_.size()) - ranges_.back().firstVertex;
    }
}

} // namespace engine
