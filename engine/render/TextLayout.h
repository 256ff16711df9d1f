#pragma once
// Text layout without a GPU: rich-text runs become positioned glyphs with line breaks, wrapping
// and alignment. The renderer draws these layouts; UI code can measure with the same numbers.
//
// Wrapping is greedy: a line breaks at the last opportunity before the text passes the width
// (after spaces, and between CJK characters except before closing punctuation); a word longer
// than the whole width breaks between characters. Trailing spaces of a wrapped line are dropped.

#include "engine/core/Math.h"
#include "engine/render/FontSet.h"
#include "engine/render/RenderFrame.h"

#include <string_view>
#include <vector>

namespace engine {

struct PlacedGlyph {
    GlyphRef glyph;
    char32_t codepoint = 0;
    Vec2 pen;           ///< Pen position on the baseline, in pixels from the layout's origin (y down).
    float fontSize = 0; ///< Pixels per em.
    Color color;        ///< Final colour: tag colour or the text's, times the text's alpha.
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float width = 0;    ///< Without trailing spaces.
    float baseline = 0; ///< y of the baseline from the layout's origin.
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    Vec2 size;          ///< Widest line by the height of all lines; zero for empty text.
    float fontSize = 0; ///< The size used (smaller than asked after a best fit).
};

struct TextLayoutOptions {
    float fontSize = 32.0f;
    float maxWidth = 0; ///< Wrap width in pixels; 0 = break only at newlines.
    float boxWidth = 0; ///< Width the lines are aligned in; 0 = the widest line.
    TextAlignH alignH = TextAlignH::Left;
    Color color = Color::White();
};

/// Lays out `text` (rich-text tags allowed) with its first line's top at y = 0.
[[nodiscard]] TextLayout LayoutText(std::string_view text, const TextLayoutOptions& options,
                                    const FontSet& fonts = DefaultFonts());

/// Lays out a UI text inside its rect, in screen pixels: wrapping, both alignments, best fit.
[[nodiscard]] TextLayout LayoutUiText(const UiText& text, const FontSet& fonts = DefaultFonts());

/// Size of `text` at `fontSize`: widest line by the height of all lines; wraps at `maxWidth`
/// when it is above 0. Zero when the fonts are missing.
[[nodiscard]] Vec2 MeasureText(std::string_view text, float fontSize, float maxWidth = 0,
                               const FontSet& fonts = DefaultFonts());

} // namespace engine
