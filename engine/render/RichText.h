#pragma once
// The rich-text subset of UI and label strings: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>
// and <b> ... </b>, nestable. Anything else that looks like a tag (an unknown tag, a bad colour,
// a closing tag with nothing open) stays in the text as written; tags left open run to the end.

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A stretch of text with one style. Runs come out in text order; empty runs are not produced.
struct TextRun {
    std::string text;      ///< UTF-8, tags removed.
    bool hasColor = false; ///< Whether a colour tag applies (else the text's own colour does).
    Color color;
    bool bold = false;
};

[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view text);

/// Decodes one UTF-8 code point at `pos` and advances it; invalid bytes decode to U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

} // namespace engine
