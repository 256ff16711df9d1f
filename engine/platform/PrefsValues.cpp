/*
 * Keeps ints and texts in one sorted map, one value per key. Both setters go through Set, which,
 * like Erase, reports whether the map really changed, so callers can skip needless saves. Lookups
 * take the string_view directly; a key string is built only on insertion.
 */
#include "engine/platform/PrefsValues.h"

namespace engine {

std::int32_t PrefsValues::GetInt(std::string_view key, std::int32_t fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    // Null when the key holds a text, so a type mismatch yields the fallback rather than an
    // exception.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : fallback;
}

std::string PrefsValues::GetString(std::string_view key, std::string_view fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(fallback);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

bool PrefsValues::Has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

bool PrefsValues::SetInt(std::string_view key, std::int32_t value) { return Set(key, PrefsValue(value)); }

bool PrefsValues::SetString(std::string_view key, std::string_view value) {
    return Set(key, PrefsValue(std::in_place_type<std::string>, value));
}

bool PrefsValues::Erase(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool PrefsValues::Set(std::string_view key, PrefsValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
        return true;
    }
    // Variants of different types compare unequal, so writing the text "5" over the int 5 counts
    // as a change.
    if (it->second == value) return false;
    it->second = std::move(value);
    return true;
}

} // namespace engine
