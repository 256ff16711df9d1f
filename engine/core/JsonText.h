#pragma once
// Parsing JSON text that comes from outside the program. Never throws and never recurses: the
// nesting depth is bounded (the library's copies, dumps and comparisons recurse), numbers that
// do not fit a double are reported instead of escaping as exceptions, and a text holding NUL
// bytes is named as such rather than as a syntax error.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

/// Deeper than any file the game reads (scenes reach about 20) and shallow enough that the
/// library's recursive operations stay far from the stack limit.
inline constexpr int kMaxJsonDepth = 512;

struct JsonTextOptions {
    int maxDepth = kMaxJsonDepth;
    /// Put before the library's syntax message ("not valid JSON: ", "malformed JSON: ").
    std::string_view syntaxPrefix = "not valid JSON: ";
};

/// Parses `text` into `out`. On failure `out` is null and `error` one phrase such as
/// "not valid JSON: parse error at line 3, column 5: ...", "a number out of range: number
/// overflow parsing '1e999' at byte 20", "nested deeper than 512 levels at values.Deep[0][0]…",
/// "only NUL bytes (1024 bytes)" or "a NUL byte at offset 17".
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error, const JsonTextOptions& options = {});

} // namespace engine
