/*
 * Checks how tagged text is split into styled runs and how UTF-8 bytes become code points. For
 * rich text, one parameterised test compares the parser's runs with a table of cases. A tag in
 * them either takes effect and disappears or stays in the text as typed, and styled stretches
 * without text make no run. The decoder has its own table of valid and broken sequences.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct ExpectedRun {
    std::string text;
    bool hasColor = false;
    // Compared only when hasColor is set; a run without a colour may hold any value here.
    Color color;
    bool bold = false;
};

// Plain means without a colour of its own; such a run can still be bold.
ExpectedRun Plain(std::string text, bool bold = false) {
    return {std::move(text), false, Color(), bold};
}
ExpectedRun Colored(std::string text, Color color, bool bold = false) {
    return {std::move(text), true, color, bold};
}

struct RichCase {
    const char* name;
    std::string input;
    std::vector<ExpectedRun> runs;
};

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

class RichTextParse : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
    const RichCase& c = GetParam();
    std::vector<TextRun> runs = ParseRichText(c.input);
    // A wrong count ends the test here, since the loop below uses one index for both lists.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(runs[i].text, c.runs[i].text);
        EXPECT_EQ(runs[i].bold, c.runs[i].bold);
        EXPECT_EQ(runs[i].hasColor, c.runs[i].hasColor);
        if (c.runs[i].hasColor) {
            // The tolerance is finer than one step of a hex channel, 1 / 255 or about 0.0039, so a
            // value one step off fails.
            EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-3f);
            EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-3f);
            EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-3f);
            EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-3f);
        }
    }
}

// Colours nest like a stack: closing the inner blue brings red back, not the default. Bold is kept
// apart from colour, so a run can have both. A close tag with nothing open does not split the text
// around it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        RichCase{"Plain", "plain text", {Plain("plain text")}},
        RichCase{"Bold", "a<b>b</b>c", {Plain("a"), Plain("b", true), Plain("c")}},
        RichCase{"Colour", "<color=#FF0000>red</color> x", {Colored("red", kRed), Plain(" x")}},
        RichCase{"LowercaseHex", "<color=#ff0000>red</color>", {Colored("red", kRed)}},
        RichCase{
            "ColourWithAlpha", "<color=#00FF0080>half</color>", {Colored("half", {0, 1, 0, 128 / 255.0f})}},
        RichCase{"BoldInsideColour",
                 "<color=#FF0000>r<b>rb</b></color>",
                 {Colored("r", kRed), Colored("rb", kRed, true)}},
        RichCase{"NestedColoursRestore",
                 "<color=#FF0000>a<color=#0000FF>b</color>c</color>",
                 {Colored("a", kRed), Colored("b", kBlue), Colored("c", kRed)}},
        RichCase{"UnclosedTagsRunToTheEnd",
                 "<b>bold <color=#0000FF>blue",
                 {Plain("bold ", true), Colored("blue", kBlue, true)}},
        RichCase{"UnmatchedCloseStaysAsText", "x</b>y</color>", {Plain("x</b>y</color>")}},
        RichCase{"BadColourStaysAsText", "<color=#GG0000>x", {Plain("<color=#GG0000>x")}},
        RichCase{"ShortHexStaysAsText", "<color=#F00>x", {Plain("<color=#F00>x")}},
        RichCase{"UnknownTagStaysAsText", "<i>x</i>", {Plain("<i>x</i>")}},
        RichCase{"LoneAngleBrackets", "a < b > c <", {Plain("a < b > c <")}},
        RichCase{"EmptyTagsMakeNoRuns", "<b></b><color=#FF0000></color>", {}},
        RichCase{"Utf8PassesThrough", "剩余次数: <b>3</b>", {Plain("剩余次数: "), Plain("3", true)}}),
    [](const ::testing::TestParamInfo<RichCase>& info) { return std::string(info.param.name); });

TEST(DecodeUtf8, DecodesEachSequenceLengthAndReplacesBadBytes) {
    struct Case {
        std::string text;
        char32_t codepoint;
        // The number of bytes consumed, which is where pos must stand afterwards.
        size_t length;
    } cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", U'é', 2},
        {"\xE5\x89\xA9", U'剩', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"\xFF", 0xFFFD, 1},
        {"\xE5\x89", 0xFFFD, 1},     // cut short
        {"\xE5\x41\x41", 0xFFFD, 1}, // continuation byte missing
    };
    // A broken sequence uses up one byte, however many its first byte promised. After \xE5\x41\x41
    // the replacement character comes first and decoding goes on at the first \x41, so no valid
    // text is swallowed and a loop over the string moves forward.
    for (const Case& c : cases) {
        size_t pos = 0;
        EXPECT_EQ(DecodeUtf8(c.text, pos), c.codepoint) << c.text;
        EXPECT_EQ(pos, c.length) << c.text;
    }
}

} // namespace
} // namespace engine
