/*
 * Keeps the registered rules in a function-local static list, so that Add works from other files'
 * static initialisers whatever order they run in.
 */
#include "engine/data/AssetRules.h"

namespace engine {

namespace {
std::vector<std::pair<std::string, AssetRule>>& Rules() {
    static std::vector<std::pair<std::string, AssetRule>> rules;
    return rules;
}
} // namespace

bool AssetRules::Add(std::string name, AssetRule rule) {
    Rules().emplace_back(std::move(name), std::move(rule));
    return true;
}

const std::vector<std::pair<std::string, AssetRule>>& AssetRules::All() {
    return Rules();
}

} // namespace engine
