/*
 * Flattens rich text into one item per character, splits the items into lines, then places a glyph
 * for each item that a line keeps. Lines are index ranges into the item list, so colours and fonts
 * may change in mid-line without affecting wrapping. UI text goes through the same layout,
 * possibly at several sizes, and is then moved into its rectangle. Measuring also runs the full
 * layout, so its numbers agree with what is drawn.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/RichText.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The ranges take in kana, fullwidth forms and Hangul syllables, so Korean text may also break
// inside a word.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must stay on the line of the character before it.
bool IsNoBreakBefore(char32_t c) {
    static constexpr char32_t kList[] = {U'.',  U',',  U'!',  U'?',  U':',  U';',  U')',  U']',  U'}',  U'%',
                                         U'、', U'。', U'，', U'．', U'：', U'；', U'！', U'？', U'）', U'」',
                                         U'』', U'】', U'〕', U'〉', U'》', U'ー', U'…',  U'～'};
    return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

// A newline has an item too, with no advance, so that paragraphs can be found by scanning the
// list.
struct Item {
    char32_t cp = 0;
    GlyphRef glyph;
    Color color;
    float advance = 0;
    bool space = false;
    bool newline = false;
    bool breakBefore = false;
};

std::vector<Item> BuildItems(std::string_view text, const TextLayoutOptions& options, const FontSet& fonts) {
    std::vector<Item> items;
    for (const TextRun& run : ParseRichText(text)) {
        Color color = options.color;
        // A tag replaces the colour but only scales the alpha, so fading the whole text fades
        // tagged parts too: 0.5 in the tag and 0.5 in the options give 0.25.
        if (run.hasColor) color = {run.color.r, run.color.g, run.color.b, run.color.a * options.color.a};
        size_t pos = 0;
        while (pos < run.text.size()) {
            char32_t cp = DecodeUtf8(run.text, pos);
            // Dropping carriage returns makes CRLF count as one line break.
            if (cp == U'\r') continue;
            Item item;
            item.cp = cp;
            item.color = color;
            if (cp == U'\n') {
                item.newline = true;
            } else if (cp == U'\t') {
                // A tab is a fixed four spaces wide, not aligned to tab stops, and allows a break
                // after it like a space.
                item.space = true;
                item.glyph = fonts.FindGlyph(U' ', run.bold);
                item.advance = 4 * fonts.Advance(item.glyph, options.fontSize);
            } else {
                item.space = cp == U' ' || cp == 0x3000;
                item.glyph = fonts.FindGlyph(cp, run.bold);
                item.advance = fonts.Advance(item.glyph, options.fontSize);
            }
            items.push_back(item);
        }
    }
    // Done once all runs are joined, because the neighbour that decides a break may belong to
    // another run. In "ab cd" only the c is marked; spaces never are, so they stay at the end of
    // the line before.
    for (size_t i = 1; i < items.size(); ++i) {
        const Item& prev = items[i - 1];
        Item& cur = items[i];
        cur.breakBefore = !cur.space && !cur.newline && !prev.newline && !IsNoBreakBefore(cur.cp) &&
                          (prev.space || IsCjk(cur.cp) || IsCjk(prev.cp));
    }
    return items;
}

} // namespace

TextLayout LayoutText(std::string_view text, const TextLayoutOptions& options, const FontSet& fonts) {
    TextLayout layout;
    layout.fontSize = options.fontSize;
    // These cases return no lines and a zero size, though fontSize is already set.
    if (!fonts.IsLoaded() || text.empty() || options.fontSize <= 0) return layout;
    std::vector<Item> items = BuildItems(text, options, fonts);
    if (items.empty()) return layout;

    const float size = options.fontSize;
    const LineMetrics metrics = fonts.Metrics(size);
    auto kern = [&](int a, int b) { return fonts.Kerning(items[a].glyph, items[b].glyph, size); };

    struct Span {
        int start, end; // [start, end) into items, without the newline
        float width;    // without trailing spaces
    };
    std::vector<Span> spans;
    const int count = static_cast<int>(items.size());
    int paragraphStart = 0;
    while (paragraphStart <= count) {
        int paragraphEnd = paragraphStart;
        while (paragraphEnd < count && !items[paragraphEnd].newline)
            ++paragraphEnd;

        int start = paragraphStart;
        // The body runs at least once, so a blank paragraph still yields an empty line: "a\n\nb"
        // gives three.
        do {
            int end = paragraphEnd;
            int lastBreak = -1;
            float width = 0;
            for (int i = start; i < paragraphEnd; ++i) {
                if (i > start && items[i].breakBefore) lastBreak = i;
                float advance = items[i].advance + (i > start ? kern(i - 1, i) : 0.0f);
                // Spaces may overhang the limit, and the first item of a line is always accepted,
                // so every pass advances even when one character is too wide. With advances of 10,
                // no kerning and a limit of 35, "aa bb" reaches 30 after the space; the first b
                // would make 40, so the line ends before it with a visible width of 20.
                if (options.maxWidth > 0 && !items[i].space && i > start &&
                    width + advance > options.maxWidth + 0.01f) {
                    // Without an earlier opportunity the line is cut right here, even before
                    // closing punctuation.
                    end = lastBreak > start ? lastBreak : i;
                    break;
                }
                width += advance;
            }
            int visibleEnd = end;
            while (visibleEnd > start && items[visibleEnd - 1].space)
                --visibleEnd;
            // Summed afresh because the running width may include trailing spaces and characters
            // past the chosen break. The first item takes no kerning, as its predecessor is on
            // another line.
            float visibleWidth = 0;
            for (int i = start; i < visibleEnd; ++i)
                visibleWidth += items[i].advance + (i > start ? kern(i - 1, i) : 0.0f);
            // Only a wrapped line loses its trailing spaces; a paragraph's own end keeps them.
            spans.push_back({start, end == paragraphEnd ? end : visibleEnd, visibleWidth});
            start = end;
        } while (start < paragraphEnd);

        if (paragraphEnd >= count) break;
        paragraphStart = paragraphEnd + 1;
        if (paragraphStart == count) {
            spans.push_back({count, count, 0}); // text ending in a newline has an empty last line
            break;
        }
    }

    float widest = 0;
    for (const Span& s : spans)
        widest = std::max(widest, s.width);
    const float box = options.boxWidth > 0 ? options.boxWidth : widest;
    const float alignFactor = options.alignH == TextAlignH::Left     ? 0.0f
                              : options.alignH == TextAlignH::Center ? 0.5f
                                                                     : 1.0f;
    for (size_t l = 0; l < spans.size(); ++l) {
        const Span& s = spans[l];
        TextLine line;
        line.firstGlyph = static_cast<int>(layout.glyphs.size());
        line.width = s.width;
        line.baseline = metrics.ascent + static_cast<float>(l) * metrics.lineHeight;
        // A line wider than the box gets a negative start unless left-aligned: width 140 centred
        // in 100 starts at -20.
        float x = (box - s.width) * alignFactor;
        for (int i = s.start; i < s.end; ++i) {
            // Must add the same kerning as the width sum above, or centred and right-aligned lines
            // would drift.
            if (i > s.start) x += kern(i - 1, i);
            layout.glyphs.push_back({items[i].glyph, items[i].cp, {x, line.baseline}, size, items[i].color});
            x += items[i].advance;
        }
        line.glyphCount = static_cast<int>(layout.glyphs.size()) - line.firstGlyph;
        layout.lines.push_back(line);
    }
    layout.size = {widest, static_cast<float>(spans.size()) * metrics.lineHeight};
    return layout;
}

TextLayout LayoutUiText(const UiText& text, const FontSet& fonts) {
    TextLayoutOptions options;
    options.fontSize = text.fontSize;
    options.maxWidth = text.wrap ? text.rect.width : 0.0f;
    options.boxWidth = text.rect.width;
    options.alignH = text.alignH;
    options.color = text.color;

    auto fits = [&](const TextLayout& l) {
        // Width is checked only without wrapping, since wrapping already limits it; half a pixel
        // of overflow is tolerated.
        return l.size.y <= text.rect.height + 0.5f && (text.wrap || l.size.x <= text.rect.width + 0.5f);
    };
    TextLayout layout = LayoutText(text.text, options, fonts);
    if (text.bestFit && !fits(layout) && text.fontSize > 1) {
        // Largest whole pixel size that fits; 1 px when nothing does.
        int lo = 1, hi = static_cast<int>(std::ceil(text.fontSize)) - 1;
        TextLayout best;
        bool found = false;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            options.fontSize = static_cast<float>(mid);
            TextLayout candidate = LayoutText(text.text, options, fonts);
            if (fits(candidate)) {
                best = std::move(candidate);
                found = true;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (!found) {
            options.fontSize = 1.0f;
            best = LayoutText(text.text, options, fonts);
        }
        layout = std::move(best);
    }

    // Negative when the text is too tall, so middle alignment overflows equally at top and bottom:
    // 60 in a height of 40 starts 10 above the rectangle.
    float free = text.rect.height - layout.size.y;
    float offsetY = text.alignV == TextAlignV::Top      ? 0.0f
                    : text.alignV == TextAlignV::Middle ? free * 0.5f
                                                        : free;
    // Only the rectangle's x is added, because the horizontal alignment is already in the pen
    // positions.
    Vec2 offset{text.rect.x, text.rect.y + offsetY};
    for (PlacedGlyph& g : layout.glyphs)
        g.pen = g.pen + offset;
    for (TextLine& line : layout.lines)
        line.baseline += offset.y;
    return layout;
}

Vec2 MeasureText(std::string_view text, float fontSize, float maxWidth, const FontSet& fonts) {
    TextLayoutOptions options;
    options.fontSize = fontSize;
    options.maxWidth = maxWidth;
    return LayoutText(text, options, fonts).size;
}

} // namespace engine
