#pragma once
// The game's fonts: a regular and a bold face, and a CJK face that supplies the glyphs the other
// two lack. Loading reads the font files into memory; no GL context is needed, so UI code can
// measure text anywhere. Main thread only.
//
// A missing regular face is logged once and leaves the set empty: text then measures as nothing
// and draws nothing. A missing bold or CJK face is logged once too; bold then falls back to
// regular, and glyphs missing from every face show as the regular face's missing-glyph box.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct FontPaths {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    int cjkIndex = 0; ///< Which font of a .ttc collection.
};

enum class FontFace : uint8_t { Regular, Bold, Cjk };
inline constexpr int kFontFaceCount = 3;

/// A glyph of one face; index 0 is that face's missing-glyph box.
struct GlyphRef {
    FontFace face = FontFace::Regular;
    int index = 0;
    constexpr bool operator==(const GlyphRef&) const = default;
};

/// Vertical metrics of the regular face at one font size, in pixels (y down from the line top).
struct LineMetrics {
    float ascent = 0;     ///< Line top to baseline.
    float descent = 0;    ///< Baseline to the lowest descender (positive).
    float lineHeight = 0; ///< Baseline to baseline.
};

/// A glyph's bitmap box relative to its pen position on the baseline, in pixels, y down.
struct GlyphBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class FontSet {
  public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    /// Loads every face (replacing what was loaded); true when at least the regular face loaded.
    bool Load(const FontPaths& paths = {});
    /// Whether text can be measured and drawn (the regular face is there).
    [[nodiscard]] bool IsLoaded() const;
    [[nodiscard]] bool HasFace(FontFace face) const;

    /// The glyph for `codepoint`: from the bold face when `bold` and present, else regular, else
    /// the CJK face; the regular missing-glyph box when no face has it.
    [[nodiscard]] GlyphRef FindGlyph(char32_t codepoint, bool bold) const;
    /// Horizontal advance of a glyph at `pixelSize` pixels per em.
    [[nodiscard]] float Advance(GlyphRef glyph, float pixelSize) const;
    /// Kerning between two glyphs of the same face (0 across faces).
    [[nodiscard]] float Kerning(GlyphRef left, GlyphRef right, float pixelSize) const;
    [[nodiscard]] LineMetrics Metrics(float pixelSize) const;
    /// The bitmap box of a glyph rasterised at `pixelSize`.
    [[nodiscard]] GlyphBox Box(GlyphRef glyph, float pixelSize) const;
    /// Rasterises a glyph at `pixelSize` into an 8-bit coverage bitmap whose size matches Box();
    /// `stride` is the distance between rows of `out`.
    void Rasterize(GlyphRef glyph, float pixelSize, uint8_t* out, int width, int height, int stride) const;

  private:
    struct Face;
    static std::unique_ptr<Face> LoadFace(const std::string& path, int index, std::string& error);
    std::unique_ptr<Face> faces_[kFontFaceCount];
    const Face* FaceFor(FontFace face) const;
};

/// The fonts at the default paths, loaded on first use and shared by MeasureText and the renderer.
FontSet& DefaultFonts();

} // namespace engine
