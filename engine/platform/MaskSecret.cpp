/*
 * Masks a secret behind a fixed-width prefix, so the result does not show how long a longer secret
 * was.
 */
#include "engine/platform/MaskSecret.h"

namespace engine {

std::string MaskSecret(std::string_view secret) {
    constexpr size_t kShown = 4;
    if (secret.size() <= kShown) return "****";
    // For example, "abcdefgh" becomes "****efgh".
    return "****" + std::string(secret.substr(secret.size() - kShown));
}

} // namespace engine
