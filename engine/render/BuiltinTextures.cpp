/*
 * Computes small RGBA images that start as opaque white, overwriting only the bytes that differ.
 */
#include "engine/render/BuiltinTextures.h"

#include <algorithm>
#include <cmath>

namespace engine {

TexturePixels MakeWhitePixels() {
    return {4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)};
}

TexturePixels MakeCheckerPixels() {
    TexturePixels t{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // Integer division numbers the squares: x = 9, y = 0 gives 1 + 0, which is odd and so
            // grey.
            bool light = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t v = light ? 255 : 200;
            uint8_t* p = &t.rgba[(y * t.width + x) * 4];
            p[0] = p[1] = p[2] = v;
        }
    return t;
}

TexturePixels MakeRadialGradientPixels() {
    TexturePixels t{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
    const float half = t.width * 0.5f;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // Measuring from pixel centres keeps the blob symmetric: columns 31 and 32 lie equally
            // far from the middle.
            float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            // Without the clamp s would turn negative in the corners, and the curve below would
            // rise again there.
            float r = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
            float s = 1.0f - r;
            float alpha = s * s * (3.0f - 2.0f * s); // smoothstep: soft edge, no visible rim
            t.rgba[(y * t.width + x) * 4 + 3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    return t;
}

} // namespace engine
