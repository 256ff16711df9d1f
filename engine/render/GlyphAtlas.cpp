/*
 * Packs glyph bitmaps into square pages and turns laid-out text into textured quads.
 * AppendGlyphQuads chooses a size bucket for each glyph and calls Get, which returns the cached
 * entry or measures, places and rasterises a new one. Place fills pages in shelves, left to right
 * and top to bottom. Entries refer to pages by index, so the two are cleared together.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/core/Log.h"

#include <cassert>
#include <cmath>

namespace engine {

namespace {

constexpr int kPadding = 1; // keeps linear filtering from bleeding between neighbours

// Face in the top 8 bits, bucket in the next 24, index in the low 32: bold glyph 5 at bucket 16 is
// 0x0100001000000005.
uint64_t Key(GlyphRef glyph, int bucket) {
    return (static_cast<uint64_t>(glyph.face) << 56) | (static_cast<uint64_t>(bucket) << 32) |
           static_cast<uint32_t>(glyph.index);
}

} // namespace

// Only a reference to the fonts is kept, so they must outlive the atlas.
GlyphAtlas::GlyphAtlas(const FontSet& fonts, int pageSize) : fonts_(fonts), pageSize_(pageSize) {
    assert(pageSize > 2 * kPadding);
}

int GlyphAtlas::BucketFor(float fontSize) {
    for (int b : kBuckets)
        if (fontSize <= static_cast<float>(b)) return b;
    return kBuckets[std::size(kBuckets) - 1];
}

void GlyphAtlas::Clear() {
    pages_.clear();
    glyphs_.clear();
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    const int w = width + kPadding, h = height + kPadding;
    // Rejecting glyphs too big for an empty page here guarantees that the last tryPage, on a fresh
    // page, succeeds.
    if (w + kPadding > pageSize_ || h + kPadding > pageSize_) return false;
    auto tryPage = [&](Page& p) {
        // On a 1024 page with the cursor at 1000, a glyph 30 wide needs 1000 + 31 + 1 = 1032 and
        // starts a new shelf.
        if (p.cursorX + w + kPadding > pageSize_) { // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + h + kPadding > pageSize_) return false;
        x = p.cursorX + kPadding;
        y = p.shelfY + kPadding;
        p.cursorX += w;
        p.shelfHeight = std::max(p.shelfHeight, h);
        return true;
    };
    // Only the newest page is tried; gaps in earlier pages stay unused.
    if (!pages_.empty() && tryPage(pages_.back())) {
        page = PageCount() - 1;
        return true;
    }
    Page fresh;
    fresh.pixels.assign(static_cast<size_t>(pageSize_) * pageSize_, 0);
    pages_.push_back(std::move(fresh));
    page = PageCount() - 1;
    return tryPage(pages_.back());
}

const AtlasGlyph& GlyphAtlas::Get(GlyphRef glyph, int bucket) {
    // The entry is stored before it is filled, so blank and oversized glyphs are remembered with
    // page -1 and the warning comes once. References stay valid until Clear, even as the map
    // grows.
    auto [it, inserted] = glyphs_.try_emplace(Key(glyph, bucket));
    AtlasGlyph& g = it->second;
    if (!inserted) return g;
    g.bucket = bucket;
    g.box = fonts_.Box(glyph, static_cast<float>(bucket));
    const int w = g.box.x1 - g.box.x0, h = g.box.y1 - g.box.y0;
    if (w <= 0 || h <= 0) return g;
    int page = -1, x = 0, y = 0;
    if (!Place(w, h, page, x, y)) {
        Log::Warningf("Text: glyph {} of {}x{} px does not fit an atlas page", glyph.index, w, h);
        return g;
    }
    // Taken after Place, which may add a page and move the others in memory.
    Page& p = pages_[page];
    fonts_.Rasterize(glyph, static_cast<float>(bucket), &p.pixels[static_cast<size_t>(y) * pageSize_ + x], w,
                     h, pageSize_);
    p.dirty = true;
    g.page = page;
    g.x = x;
    g.y = y;
    g.width = w;
    g.height = h;
    return g;
}

} // namespace engine

namespace engine {

void AppendGlyphQuads(const TextLayout& layout, GlyphAtlas& atlas, std::vector<GlyphQuad>& out) {
    const float inv = 1.0f / static_cast<float>(atlas.PageSize());
    for (const PlacedGlyph& pg : layout.glyphs) {
        const int bucket = GlyphAtlas::BucketFor(pg.fontSize);
        const AtlasGlyph& g = atlas.Get(pg.glyph, bucket);
        if (g.page < 0) continue;
        // Text of 15 pixels uses bucket 16 and is scaled by 0.9375.
        const float k = pg.fontSize / static_cast<float>(bucket);
        float penX = pg.pen.x, penY = pg.pen.y;
        if (std::fabs(k - 1.0f) < 1e-4f) {
            penX = std::round(penX);
            penY = std::round(penY);
        }
        GlyphQuad q;
        q.page = g.page;
        q.x0 = penX + static_cast<float>(g.box.x0) * k;
        q.y0 = penY + static_cast<float>(g.box.y0) * k;
        q.x1 = q.x0 + static_cast<float>(g.width) * k;
        q.y1 = q.y0 + static_cast<float>(g.height) * k;
        q.u0 = static_cast<float>(g.x) * inv;
        q.v0 = static_cast<float>(g.y) * inv;
        q.u1 = static_cast<float>(g.x + g.width) * inv;
        q.v1 = static_cast<float>(g.y + g.height) * inv;
        q.color = pg.color;
        out.push_back(q);
    }
}

} // namespace engine
