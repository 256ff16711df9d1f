/*
 * Holds the single loader table, built on first use, that Assets' templates share.
 */
#include "engine/data/Assets.h"

namespace engine {

std::unordered_map<std::type_index, std::shared_ptr<void>>& Assets::Loaders() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> loaders;
    return loaders;
}

} // namespace engine
