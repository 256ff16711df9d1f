/*
 * Keeps one process-wide table from sprite name to pixel size.
 */
#include "engine/ui/SpriteSizes.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::string, Vec2>& Sizes() {
    // Built on first use, so it exists even for calls made during static initialisation.
    static std::unordered_map<std::string, Vec2> sizes;
    return sizes;
}
} // namespace

void SpriteSizes::Set(const std::string& name, Vec2 pixelSize) {
    Sizes()[name] = pixelSize;
}

std::optional<Vec2> SpriteSizes::Find(const std::string& name) {
    // Looks up without operator[], which would insert unknown names.
    auto it = Sizes().find(name);
    if (it == Sizes().end()) return std::nullopt;
    return it->second;
}

void SpriteSizes::Clear() {
    Sizes().clear();
}

} // namespace engine
