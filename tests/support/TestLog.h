#pragma once
// Error lines logged during a test fail it unless the test declared them expected.

#include <string>

namespace engine::test {

/// Declares that an error line containing `text` is expected in the current test; the test then
/// fails if no such line was logged.
void ExpectErrorLine(const std::string& text);

/// Allows error lines containing `text` without requiring one.
void AllowErrorLine(const std::string& text);

} // namespace engine::test
