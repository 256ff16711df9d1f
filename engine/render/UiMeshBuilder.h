#pragma once
// Turns the frame's UI list into one vertex stream and a few draw ranges, on the CPU. Items keep
// their list order; consecutive items that use the same texture share one range, so a screen of
// plain quads and text in one font size costs a couple of draw calls.

#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderFrame.h"

#include <vector>

namespace engine {

/// What a range samples: a registry texture (by id) or a glyph atlas page.
struct UiTextureRef {
    bool glyphPage = false;
    int index = 0;
    constexpr bool operator==(const UiTextureRef&) const = default;
};

struct UiVertex {
    float x, y; ///< Screen pixels.
    float u, v;
    float r, g, b, a;
    float localX, localY; ///< Offset from the quad centre before rotation, for rounded corners.
    float halfWidth, halfHeight;
    float cornerRadius;
    float coverage; ///< 1: the texture is glyph coverage (alpha only); 0: an RGBA texture.
};

struct UiRange {
    UiTextureRef texture;
    int firstVertex = 0;
    int vertexCount = 0;
};

class UiMeshBuilder {
  public:
    /// Replaces the vertices and ranges with those of `items`. Texture id -1 becomes
    /// `whiteTexture`.
    void Build(const std::vector<UiItem>& items, GlyphAtlas& atlas, const FontSet& fonts, int whiteTexture);

    [[nodiscard]] const std::vector<UiVertex>& Vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<UiRange>& Ranges() const { return ranges_; }

  private:
    void AddQuad(const UiQuad& quad, int whiteTexture);
    void AddText(const UiText& text, GlyphAtlas& atlas, const FontSet& fonts);
    void Use(UiTextureRef texture);

    std::vector<UiVertex> vertices_;
    std::vector<UiRange> ranges_;
    std::vector<GlyphQuad> glyphScratch_;
};

} // namespace engine
