#pragma once
// Glyph bitmaps packed into 8-bit coverage pages, rasterised the first time each glyph is asked
// for at a size bucket. Text is drawn from the bucket at or above its size, scaled down a little,
// so a handful of buckets serve every font size. Pages live on the CPU; the renderer uploads the
// pages that changed. Main thread only.

#include "engine/render/FontSet.h"
#include "engine/render/TextLayout.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

/// Where a glyph sits in the atlas. An empty glyph (a space) has page -1 and draws nothing.
struct AtlasGlyph {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0; ///< Pixel rectangle in the page.
    GlyphBox box;                            ///< Bitmap box at the bucket size, relative to the pen.
    int bucket = 0;                          ///< Pixel size it was rasterised at.
};

class GlyphAtlas {
  public:
    /// The rasterisation sizes, smallest first; text above the largest is scaled up.
    static constexpr int kBuckets[] = {10, 12, 14, 16, 18, 20, 22, 24, 28,  32,  36,
                                       40, 44, 48, 56, 64, 72, 80, 96, 112, 128, 160};

    explicit GlyphAtlas(const FontSet& fonts, int pageSize = 1024);

    /// The bucket used for text of `fontSize` pixels per em.
    [[nodiscard]] static int BucketFor(float fontSize);
    /// The glyph at `bucket`, rasterised into a page on first use.
    const AtlasGlyph& Get(GlyphRef glyph, int bucket);

    [[nodiscard]] int PageSize() const { return pageSize_; }
    [[nodiscard]] int PageCount() const { return static_cast<int>(pages_.size()); }
    /// pageSize x pageSize coverage bytes, row 0 at the top.
    [[nodiscard]] const std::vector<uint8_t>& PagePixels(int page) const { return pages_[page].pixels; }
    /// Whether the page changed since MarkClean (a new page starts dirty).
    [[nodiscard]] bool IsDirty(int page) const { return pages_[page].dirty; }
    void MarkClean(int page) { pages_[page].dirty = false; }
    /// Drops every glyph and page (after a font change).
    void Clear();

  private:
    struct Page {
        std::vector<uint8_t> pixels;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
        bool dirty = true;
    };
    bool Place(int width, int height, int& page, int& x, int& y);

    const FontSet& fonts_;
    int pageSize_;
    std::vector<Page> pages_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
};

/// A textured rectangle that draws one glyph: pixels in the layout's space, UVs in its page.
struct GlyphQuad {
    int page = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Color color;
};

/// Appends the quads that draw `layout` (empty glyphs such as spaces add none), rasterising
/// glyphs as needed. Glyphs drawn at their bucket size land on whole pixels, for crisp text.
void AppendGlyphQuads(const TextLayout& layout, GlyphAtlas& atlas, std::vector<GlyphQuad>& out);

} // namespace engine
