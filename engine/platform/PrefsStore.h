#pragma once
// The key-value store that keeps the player's progress between runs: 32-bit ints and texts under
// string keys. A key holds one value of one type; setting the other type replaces it.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    /// The int under `key`, or `fallback` when the key is missing or holds a text.
    [[nodiscard]] virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback) const = 0;
    /// Stores an int under `key`, replacing any value of either type.
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    /// The text under `key`, or `fallback` when the key is missing or holds an int.
    [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    /// Stores a text under `key`, replacing any value of either type.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// Whether `key` holds a value of either type.
    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    /// Removes `key` and its value; a missing key is not an error.
    virtual void DeleteKey(std::string_view key) = 0;
    /// Saves every value to storage before returning; false when that failed (already logged).
    virtual bool Flush() = 0;

    /// Called once per frame with the real (unscaled) seconds since the previous call; saves a
    /// changed store about one second after its first unsaved change.
    virtual void Tick(double realSeconds) = 0;
    /// Called when the game switches scenes; saves when something changed.
    virtual void NotifySceneSwitch() = 0;
    /// Called when the app goes to the background, where the OS may kill it; saves when changed.
    virtual void NotifyPause() = 0;
    /// Called when the app quits; saves when changed.
    virtual void NotifyQuit() = 0;
};

} // namespace engine
