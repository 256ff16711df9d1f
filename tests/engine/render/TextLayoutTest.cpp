/*
 * Tests text measuring, line wrapping, alignment, best-fit sizing and glyph lookup, mostly on the
 * fonts that FontFixture supplies. Wrap limits are taken from MeasureText on the same fonts
 * instead of being fixed numbers, so a test states which characters fit and not how wide they are.
 * LayoutText is checked through its lines, which index into one shared glyph array. LayoutUiText
 * places the text inside a rectangle and may shrink it. The last tests load broken or missing font
 * files and check what still works.
 */
#include "engine/render/TextLayout.h"

#include "engine/core/Log.h"

#include "tests/engine/render/FontFixture.h"
#include "tests/support/TestLog.h"
#include "SourceDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::FontFixture;

// Rebuilds a line from the code points of its glyphs, found through firstGlyph and glyphCount.
// Characters that were given no glyph on the line, such as a space dropped at a wrap, are
// therefore absent. The at() call throws if the line does not exist.
std::u32string LineText(const TextLayout& layout, size_t line) {
    std::u32string s;
    const TextLine& l = layout.lines.at(line);
    for (int i = 0; i < l.glyphCount; ++i)
        s += layout.glyphs[l.firstGlyph + i].codepoint;
    return s;
}

std::vector<std::u32string> Lines(const TextLayout& layout) {
    std::vector<std::u32string> lines;
    for (size_t i = 0; i < layout.lines.size(); ++i)
        lines.push_back(LineText(layout, i));
    return lines;
}

// A maxWidth of 0 turns wrapping off, so that only newlines break the text.
TextLayout Wrapped(const FontSet& fonts, const std::string& text, float fontSize, float maxWidth) {
    TextLayoutOptions o;
    o.fontSize = fontSize;
    o.maxWidth = maxWidth;
    return LayoutText(text, o, fonts);
}

class TextMeasure : public FontFixture {};

TEST_F(TextMeasure, HeightCountsLinesAndWidthScalesWithSize) {
    const float lineHeight = Fonts().Metrics(32).lineHeight;
    ASSERT_GT(lineHeight, 32.0f); // DejaVu's line is taller than its em
    // Empty text has zero height, not the height of one line. A trailing newline, on the other
    // hand, opens a second, empty line that counts towards the height.
    EXPECT_EQ(MeasureText("", 32, 0, Fonts()), Vec2(0, 0));
    EXPECT_FLOAT_EQ(MeasureText("Hello", 32, 0, Fonts()).y, lineHeight);
    EXPECT_FLOAT_EQ(MeasureText("a\nb", 32, 0, Fonts()).y, 2 * lineHeight);
    EXPECT_FLOAT_EQ(MeasureText("a\n", 32, 0, Fonts()).y, 2 * lineHeight);
    const float w32 = MeasureText("Hello world", 32, 0, Fonts()).x;
    EXPECT_GT(w32, 100.0f);
    EXPECT_NEAR(MeasureText("Hello world", 64, 0, Fonts()).x, 2 * w32, 0.5f);
    // The widest line sets the width.
    EXPECT_FLOAT_EQ(MeasureText("Hi\nHello world", 32, 0, Fonts()).x, w32);
}

TEST_F(TextMeasure, TagsTakeNoSpaceAndBoldIsWider) {
    const float plain = MeasureText("Hello", 32, 0, Fonts()).x;
    // The tags split the word into several runs and include an empty bold pair, yet the width must
    // equal that of the plain word.
    EXPECT_FLOAT_EQ(MeasureText("<color=#FF0000>Hel</color><b></b>lo", 32, 0, Fonts()).x, plain);
    EXPECT_GT(MeasureText("<b>Hello</b>", 32, 0, Fonts()).x, plain + 1.0f);
}

TEST_F(TextMeasure, NeedsNoGraphicsContextAndMeasuresCjk) {
    // No window exists in this test: measuring works on the fonts alone.
    const Vec2 size = MeasureText("恭喜！！！ 你赢了", 40, 0, Fonts());
    // The bound is loose on purpose: at size 40 eight full-width characters take about 320 pixels,
    // and 240 is enough to show that they were really measured.
    EXPECT_GT(size.x, 8 * 30.0f); // eight full-width characters and a space
    EXPECT_GT(size.y, 40.0f);
}

class TextWrap : public FontFixture {};

TEST_F(TextWrap, BreaksAtTheLastSpaceThatFitsAndDropsTrailingSpaces) {
    const float fits = MeasureText("one two", 32, 0, Fonts()).x;
    // The extra pixel keeps rounding from pushing "two" to the next line, and is too little for
    // any part of "three".
    TextLayout layout = Wrapped(Fonts(), "one two three", 32, fits + 1);
    EXPECT_EQ(Lines(layout), (std::vector<std::u32string>{U"one two", U"three"}));
    // An exact match with the measured width shows that the space at the break is not counted. The
    // next check shows that it does not indent the following line either.
    EXPECT_FLOAT_EQ(layout.lines[0].width, fits);
    EXPECT_FLOAT_EQ(layout.glyphs[layout.lines[1].firstGlyph].pen.x, 0.0f);
    EXPECT_GT(layout.lines[1].baseline, layout.lines[0].baseline);
    EXPECT_EQ(layout.size.y, 2 * Fonts().Metrics(32).lineHeight);
}

TEST_F(TextWrap, WordLongerThanTheWidthBreaksBetweenCharacters) {
    const float four = MeasureText("abcd", 32, 0, Fonts()).x;
    // The limit holds "abcd" with half a pixel to spare, so ten letters split into 4, 4 and 2.
    // Other letters have other widths, so changing the text can move the breaks.
    TextLayout layout = Wrapped(Fonts(), "abcdefghij", 32, four + 0.5f);
    EXPECT_EQ(Lines(layout), (std::vector<std::u32string>{U"abcd", U"efgh", U"ij"}));
    for (const TextLine& line : layout.lines)
        EXPECT_LE(line.width, four + 0.5f);
}

TEST_F(TextWrap, CjkBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
    // The full-width characters used here are equally wide, so this one measurement gives a limit
    // of three characters for both texts.
    const float three = MeasureText("恭喜你", 32, 0, Fonts()).x;
    EXPECT_EQ(Lines(Wrapped(Fonts(), "恭喜你赢了", 32, three + 0.5f)),
              (std::vector<std::u32string>{U"恭喜你", U"赢了"}));
    // "！" may not start a line, so the character before it moves down with it.
    EXPECT_EQ(Lines(Wrapped(Fonts(), "你赢了！！", 32, three + 0.5f)),
              (std::vector<std::u32string>{U"你赢", U"了！！"}));
}

TEST_F(TextWrap, NewlinesAlwaysBreakAndNoWidthMeansNoWrap) {
    TextLayout layout = Wrapped(Fonts(), "a long line of text\nnext", 32, 0);
    EXPECT_EQ(Lines(layout), (std::vector<std::u32string>{U"a long line of text", U"next"}));
}

TEST_F(TextWrap, GlyphsCarryTheirRunColourTimesTheTextAlpha) {
    TextLayoutOptions o;
    // The tag replaces the colour but not the text's alpha: opaque red times 0.5 gives (1, 0, 0,
    // 0.5). After the closing tag the base green applies again.
    o.color = {0, 1, 0, 0.5f};
    TextLayout layout = LayoutText("<color=#FF0000>a</color>b", o, Fonts());
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(layout.glyphs[1].color, Color(0, 1, 0, 0.5f));
}

class UiTextLayout : public FontFixture {};

TEST_F(UiTextLayout, AlignsInsideTheRect) {
    const float width = MeasureText("Play", 32, 0, Fonts()).x;
    const float lineHeight = Fonts().Metrics(32).lineHeight;
    UiText text;
    text.rect = {100, 50, 300, 200};
    text.text = "Play";
    text.fontSize = 32;
    struct Case {
        TextAlignH h;
        TextAlignV v;
        // Expected left end and top of the line. The rect spans 100 to 400 across and 50 to 250
        // down, so right alignment starts at 400 - width and bottom alignment at 250 - lineHeight.
        float left, top;
    } cases[] = {
        {TextAlignH::Left, TextAlignV::Top, 100, 50},
        {TextAlignH::Center, TextAlignV::Middle, 100 + (300 - width) / 2, 50 + (200 - lineHeight) / 2},
        {TextAlignH::Right, TextAlignV::Bottom, 400 - width, 250 - lineHeight},
    };
    for (const Case& c : cases) {
        text.alignH = c.h;
        text.alignV = c.v;
        TextLayout layout = LayoutUiText(text, Fonts());
        ASSERT_FALSE(layout.glyphs.empty());
        EXPECT_NEAR(layout.glyphs[0].pen.x, c.left, 0.01f);
        // The baseline lies one ascent below the top of the line, so subtracting the ascent gives
        // the top edge to compare.
        EXPECT_NEAR(layout.lines[0].baseline - Fonts().Metrics(32).ascent, c.top, 0.01f);
    }
}

TEST_F(UiTextLayout, BestFitShrinksUntilTheTextFits) {
    UiText text;
    text.rect = {0, 0, 200, 60};
    text.text = "A rather long sentence that cannot fit in two lines at this size";
    text.fontSize = 40;
    // Without bestFit the asked size is kept even when the text runs out of the rect.
    TextLayout overflowing = LayoutUiText(text, Fonts());
    EXPECT_GT(overflowing.size.y, text.rect.height);
    EXPECT_EQ(overflowing.fontSize, 40.0f);

    text.bestFit = true;
    TextLayout fitted = LayoutUiText(text, Fonts());
    EXPECT_LT(fitted.fontSize, 40.0f);
    EXPECT_LE(fitted.size.y, text.rect.height + 0.5f);
    // The largest fitting size: one pixel more would not fit.
    text.bestFit = false;
    // Best fit is switched off first so that this size is used as given and not shrunk again.
    text.fontSize = fitted.fontSize + 1;
    EXPECT_GT(LayoutUiText(text, Fonts()).size.y, text.rect.height + 0.5f);
}

TEST_F(UiTextLayout, BestFitWithoutWrapAlsoFitsTheWidth) {
    UiText text;
    text.rect = {0, 0, 100, 100};
    text.text = "Wide single line";
    text.fontSize = 48;
    text.wrap = false;
    // With wrapping off, the text cannot get narrower by adding lines. At 48 it is far wider than
    // 100 pixels, so the size has to come down until the single line fits.
    text.bestFit = true;
    TextLayout fitted = LayoutUiText(text, Fonts());
    EXPECT_EQ(fitted.lines.size(), 1u);
    EXPECT_LE(fitted.size.x, 100.5f);
    EXPECT_LT(fitted.fontSize, 48.0f);
}

class GlyphLookup : public FontFixture {};

TEST_F(GlyphLookup, FallsBackToTheCjkFaceForGlyphsDejaVuLacks) {
    struct Case {
        char32_t cp;
        bool bold;
        // The face expected to supply the glyph. The CJK face serves bold and regular text alike,
        // while Latin letters, including the accented one, follow the bold flag.
        FontFace face;
    } cases[] = {
        {U'A', false, FontFace::Regular}, {U'A', true, FontFace::Bold},  {U'剩', false, FontFace::Cjk},
        {U'剩', true, FontFace::Cjk},     {U'！', false, FontFace::Cjk}, {U'é', true, FontFace::Bold},
    };
    for (const Case& c : cases) {
        GlyphRef g = Fonts().FindGlyph(c.cp, c.bold);
        // The cast makes a failure print the code point as a number.
        EXPECT_EQ(g.face, c.face) << static_cast<uint32_t>(c.cp);
        // Index 0 is a font's missing-glyph box, so any other index proves that the face has the
        // character.
        EXPECT_NE(g.index, 0) << static_cast<uint32_t>(c.cp);
        EXPECT_GT(Fonts().Advance(g, 32), 0.0f);
    }
    // Nothing has a private-use code point: the regular face's missing-glyph box stands in.
    EXPECT_EQ(Fonts().FindGlyph(0xF8FF0, false), (GlyphRef{FontFace::Regular, 0}));
}

TEST(FontSetMissing, MissingRegularFontLogsOnceAndDrawsNothing) {
    // All three files are missing, but an error is expected for the regular font alone, since
    // nothing can be drawn without it. The expectation has to be set before Load logs the line.
    test::ExpectErrorLine("regular font '/nonexistent/Regular.ttf' unusable");
    FontPaths paths;
    paths.regular = "/nonexistent/Regular.ttf";
    paths.bold = "/nonexistent/Bold.ttf";
    paths.cjk = "/nonexistent/Cjk.ttc";
    FontSet fonts;
    EXPECT_FALSE(fonts.Load(paths));
    EXPECT_FALSE(fonts.IsLoaded());
    EXPECT_EQ(MeasureText("Hello", 32, 0, fonts), Vec2(0, 0));
    TextLayoutOptions o;
    EXPECT_TRUE(LayoutText("Hello", o, fonts).glyphs.empty());
    UiText t;
    t.text = "Hello";
    t.rect = {0, 0, 100, 100};
    // Best fit searches for a size, so this also checks that the search ends when there are no
    // fonts to measure with.
    t.bestFit = true;
    EXPECT_TRUE(LayoutUiText(t, fonts).glyphs.empty());
}

TEST_F(GlyphLookup, MissingCjkFontIsAWarningAndCjkShowsTheMissingBox) {
    FontPaths paths;
    // Only the CJK path is replaced; the other two keep their defaults. Load still succeeds
    // because that face is optional.
    paths.cjk = "/nonexistent/Cjk.ttc";
    FontSet fonts;
    LogCapture log;
    EXPECT_TRUE(fonts.Load(paths));
    EXPECT_EQ(log.Count("CJK font '/nonexistent/Cjk.ttc' unusable"), 1);
    EXPECT_EQ(fonts.FindGlyph(U'剩', false), (GlyphRef{FontFace::Regular, 0}));
    // The missing-glyph box has an advance of its own, so the text keeps a width and does not
    // vanish from the layout.
    EXPECT_GT(MeasureText("剩", 32, 0, fonts).x, 0.0f);
}

TEST(FontSetMissing, FileThatIsNotAFontIsRejected) {
    test::ExpectErrorLine("not a TrueType font");
    FontPaths paths;
    // This file exists and can be read, so loading gets past opening it and fails on its content.
    paths.regular = MS_SOURCE_DIR "/engine/render/CMakeLists.txt";
    FontSet fonts;
    EXPECT_FALSE(fonts.Load(paths));
}

} // namespace
} // namespace engine
