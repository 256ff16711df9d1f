#pragma once
// Account keys and ad-unit identifiers are settings that must never reach a log line in full.

#include <string>
#include <string_view>

namespace engine {

/// `secret` with every character but the last four replaced: "****" + the last four; a secret of
/// four characters or fewer becomes "****" alone, so nothing of a short secret leaks.
[[nodiscard]] std::string MaskSecret(std::string_view secret);

} // namespace engine
