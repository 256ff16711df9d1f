/*
 * Splits marked-up strings into styled runs and reads UTF-8 one code point at a time.
 * ParseRichText makes a single pass, gathering characters in a buffer and closing it into a run
 * whenever a tag changes the style. Open colours form a stack and bold is a depth count, so
 * closing a nested tag brings back the outer style. No state is kept between calls.
 */
#include "engine/render/RichText.h"

#include <optional>

namespace engine {

namespace {

// Takes exactly 6 or 8 digits, without the #. With 8, the last byte is alpha: FF000080 gives
// colour FF0000 and alpha 128/255, about 0.5.
std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : hex) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    if (hex.size() == 6) return Color::FromHex(value);
    Color c = Color::FromHex(value >> 8);
    c.a = (value & 0xFF) / 255.0f;
    return c;
}

} // namespace

// `pos` must be below text.size(), as the first byte is read unchecked. A bad lead byte, a cut-off
// sequence or a wrong continuation byte moves `pos` by just one, so a caller's loop still advances
// and can pick up at the next valid character.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || pos + extra >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    if (extra == 0) {
        ++pos;
        return b0;
    }
    // The mask keeps the lead byte's payload bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t cp = b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    int boldDepth = 0;
    std::string current;

    // Must run before a tag changes the style, since the run takes the style in force at this
    // moment.
    auto flush = [&] {
        if (current.empty()) return;
        TextRun run;
        run.text = std::move(current);
        run.hasColor = !colors.empty();
        if (run.hasColor) run.color = colors.back();
        run.bold = boldDepth > 0;
        runs.push_back(std::move(run));
        current.clear();
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else if (tag == "/color" && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else if (tag.starts_with("color=#")) {
                    if (auto c = ParseHexColor(tag.substr(7))) {
                        flush();
                        colors.push_back(*c);
                    } else {
                        handled = false;
                    }
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

} // namespace engine
