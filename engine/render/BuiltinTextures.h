#pragma once
// Pixels of the textures every game gets for free, generated in code: plain white, a light
// checker for placeholder surfaces, and a soft radial gradient for blob shadows and glows.

#include <cstdint>
#include <vector>

namespace engine {

struct TexturePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; ///< Row 0 at the top.
};

/// Opaque white, 4 x 4.
[[nodiscard]] TexturePixels MakeWhitePixels();
/// 8 x 8 squares of white and light grey over 64 x 64, so a tint shows on both.
[[nodiscard]] TexturePixels MakeCheckerPixels();
/// White whose alpha falls smoothly from 1 at the centre to 0 at the inscribed circle, 64 x 64.
[[nodiscard]] TexturePixels MakeRadialGradientPixels();

} // namespace engine
