#pragma once
// The values of a prefs store: what both the in-memory and the file store keep, and what a save
// writes out. Copyable so a save can work on a snapshot.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefsValue = std::variant<std::int32_t, std::string>;

class PrefsValues {
  public:
    using Map = std::map<std::string, PrefsValue, std::less<>>;

    /// The int under `key`, or `fallback` when it is missing or holds a text.
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
    /// The text under `key`, or `fallback` when it is missing or holds an int.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback) const;
    /// Whether `key` holds a value.
    [[nodiscard]] bool Has(std::string_view key) const;

    /// Stores an int; true when that changed anything (so an identical write does not force a save).
    bool SetInt(std::string_view key, std::int32_t value);
    /// Stores a text; true when that changed anything.
    bool SetString(std::string_view key, std::string_view value);
    /// Removes `key`; true when it was there.
    bool Erase(std::string_view key);

    /// Every key with its value, in key order.
    [[nodiscard]] const Map& Entries() const { return entries_; }
    /// How many keys hold a value.
    [[nodiscard]] std::size_t Size() const { return entries_.size(); }

    friend bool operator==(const PrefsValues&, const PrefsValues&) = default;

  private:
    bool Set(std::string_view key, PrefsValue value);

    Map entries_;
};

} // namespace engine
