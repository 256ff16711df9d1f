/*
 * Checks two generated textures by reading their RGBA bytes directly: the gradient for its falloff
 * and symmetry, the checker for its period and brightness.
 */
#include "engine/render/BuiltinTextures.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

uint8_t Alpha(const TexturePixels& t, int x, int y) {
    // Rows are stored one after another, four bytes per pixel with alpha last. At width 64, pixel
    // (1, 0) has its alpha at byte 7.
    return t.rgba[(y * t.width + x) * 4 + 3];
}

TEST(BuiltinTextures, RadialGradientFadesFromTheCentreToNothingAtTheRim) {
    TexturePixels t = MakeRadialGradientPixels();
    ASSERT_EQ(t.rgba.size(), static_cast<size_t>(t.width * t.height * 4));
    // With an even width the middle lies between pixels c - 1 and c, so c - 10 and c + 9 are both
    // 9.5 pixels away from it.
    const int c = t.width / 2;
    EXPECT_GT(Alpha(t, c, c), 250);
    EXPECT_EQ(Alpha(t, 0, 0), 0);
    EXPECT_EQ(Alpha(t, t.width - 1, c), 0);
    for (int x = c; x + 1 < t.width; ++x)
        EXPECT_GE(Alpha(t, x, c), Alpha(t, x + 1, c)) << x;
    // Symmetric, so a blob shadow has no direction.
    EXPECT_EQ(Alpha(t, c - 10, c), Alpha(t, c + 9, c));
    for (size_t i = 0; i < t.rgba.size(); i += 4)
        EXPECT_EQ(t.rgba[i], 255); // white: tint decides the colour
}

TEST(BuiltinTextures, CheckerAlternatesTwoLightGreysInEightPixelSquares) {
    TexturePixels t = MakeCheckerPixels();
    auto red = [&](int x, int y) { return t.rgba[(y * t.width + x) * 4]; };
    EXPECT_EQ(red(0, 0), red(7, 7));
    EXPECT_NE(red(0, 0), red(8, 0));
    EXPECT_NE(red(0, 0), red(0, 8));
    // One square across and one down flips the shade twice, which restores it.
    EXPECT_EQ(red(0, 0), red(8, 8));
    std::set<uint8_t> values;
    for (size_t i = 0; i < t.rgba.size(); i += 4)
        values.insert(t.rgba[i]);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_GE(*values.begin(), 180); // light, so a tint still shows
}

} // namespace
} // namespace engine
