/*
 * Follows glyphs from font lookup through the atlas to the quads that draw them. Get rasterises a
 * glyph on first use and returns its page and rectangle, and Coverage sums the pixels there to
 * show that something was really drawn. Each fixture test builds its own atlas, so page counts and
 * dirty flags start fresh.
 */
#include "engine/render/GlyphAtlas.h"

#include "tests/engine/render/FontFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using test::FontFixture;

TEST(GlyphAtlasBucket, PicksTheSmallestBucketAtOrAboveTheSize) {
    struct Case {
        float size;
        // Sizes below the smallest bucket round up to it, so 4 gives 10, and 10.5 is already past
        // 10 and gives 12. Above the largest bucket the result stays at 160, even for 500.
        int bucket;
    } cases[] = {{4, 10}, {10, 10}, {10.5f, 12}, {33, 36}, {128, 128}, {129, 160}, {500, 160}};
    for (const Case& c : cases)
        EXPECT_EQ(GlyphAtlas::BucketFor(c.size), c.bucket) << c.size;
}

class GlyphAtlasTest : public FontFixture {
  protected:
    // Sum of the coverage inside a glyph's rectangle.
    static int Coverage(const GlyphAtlas& atlas, const AtlasGlyph& g) {
        int sum = 0;
        // A page holds one coverage value per pixel, in rows of PageSize() values.
        const auto& px = atlas.PagePixels(g.page);
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x)
                sum += px[static_cast<size_t>(y) * atlas.PageSize() + x];
        return sum;
    }
};

TEST_F(GlyphAtlasTest, RasterisesOnFirstUseAndReusesTheSlot) {
    GlyphAtlas atlas(Fonts());
    EXPECT_EQ(atlas.PageCount(), 0);
    const GlyphRef a = Fonts().FindGlyph(U'A', false);
    const AtlasGlyph first = atlas.Get(a, 32);
    ASSERT_EQ(first.page, 0);
    EXPECT_GT(first.width, 10);
    EXPECT_GT(first.height, 15);
    EXPECT_LT(first.box.y0, 0); // above the baseline
    // 5100 in total, as much ink as 20 fully covered pixels.
    EXPECT_GT(Coverage(atlas, first), 255 * 20);
    EXPECT_TRUE(atlas.IsDirty(0));
    // Clears the flag set by the first draw, so the next IsDirty check shows whether the repeated
    // Get drew again.
    atlas.MarkClean(0);

    const AtlasGlyph again = atlas.Get(a, 32);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    EXPECT_FALSE(atlas.IsDirty(0)); // nothing new was drawn

    const AtlasGlyph bigger = atlas.Get(a, 64);
    // Twice the size should nearly double the height. Asking for only half as much again leaves
    // room for rounding: a height of 24 must grow past 36.
    EXPECT_GT(bigger.height, first.height * 3 / 2);
    EXPECT_TRUE(atlas.IsDirty(0));

    // A space has no pixels and takes no room.
    EXPECT_EQ(atlas.Get(Fonts().FindGlyph(U' ', false), 32).page, -1);
}

TEST_F(GlyphAtlasTest, GlyphsNeverOverlapAndSpillIntoNewPages) {
    // Pages of 128 pixels a side are too small for 35 glyphs at size 48, which forces further
    // pages.
    GlyphAtlas atlas(Fonts(), 128);
    std::vector<AtlasGlyph> placed;
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        placed.push_back(atlas.Get(Fonts().FindGlyph(c, false), 48));
    for (char32_t c : std::u32string(U"剩余次数恭喜你赢了"))
        placed.push_back(atlas.Get(Fonts().FindGlyph(c, false), 48));
    EXPECT_GT(atlas.PageCount(), 1);
    for (size_t i = 0; i < placed.size(); ++i) {
        const AtlasGlyph& a = placed[i];
        // Stops at page -1, the mark of a glyph without pixels, before Coverage uses it as a page
        // index.
        ASSERT_GE(a.page, 0) << i;
        EXPECT_LE(a.x + a.width, 128);
        EXPECT_LE(a.y + a.height, 128);
        EXPECT_GT(Coverage(atlas, a), 0) << i;
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const AtlasGlyph& b = placed[j];
            // Positions are relative to a page, so equal coordinates on different pages do not
            // collide.
            if (a.page != b.page) continue;
            // Touching edges count as apart: a glyph at x 0 with width 20 may have a neighbour at
            // x 20.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

TEST_F(GlyphAtlasTest, QuadsLandOnWholePixelsAtBucketSizeAndScaleBetweenBuckets) {
    GlyphAtlas atlas(Fonts());
    TextLayoutOptions o;
    o.fontSize = 32;
    TextLayout layout = LayoutText("Hi there", o, Fonts());
    // Without this shift the pen might already sit on whole pixels, and the rounding checks would
    // prove nothing.
    layout.glyphs[0].pen.x += 0.3f; // off the pixel grid
    std::vector<GlyphQuad> atBucket;
    AppendGlyphQuads(layout, atlas, atBucket);
    ASSERT_EQ(atBucket.size(), 7u); // the space draws nothing
    for (const GlyphQuad& q : atBucket) {
        EXPECT_FLOAT_EQ(q.x0, std::round(q.x0));
        EXPECT_FLOAT_EQ(q.y0, std::round(q.y0));
    }

    o.fontSize = 30; // drawn from the 32 px bucket, scaled by 30/32
    std::vector<GlyphQuad> scaled;
    AppendGlyphQuads(LayoutText("Hi there", o, Fonts()), atlas, scaled);
    ASSERT_EQ(scaled.size(), atBucket.size());
    // A quad 24 pixels tall at size 32 must be 22.5 tall at size 30, so heights between buckets
    // are not rounded.
    EXPECT_NEAR(scaled[0].y1 - scaled[0].y0, (atBucket[0].y1 - atBucket[0].y0) * 30.0f / 32.0f, 1e-3f);
    // Same glyph, same bucket: the same atlas texels.
    EXPECT_EQ(scaled[0].u0, atBucket[0].u0);
    EXPECT_EQ(scaled[0].v1, atBucket[0].v1);
}

} // namespace
} // namespace engine
