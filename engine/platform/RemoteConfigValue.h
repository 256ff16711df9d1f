#pragma once
// One remote-configuration value as the game reads it: as a bool, string, number or long, with
// where it came from. Every value has a string form (true/false, decimal numbers, the text);
// the other readings parse that form, so "1" and true read as the bool true, "2" as false.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using RemoteValue = std::variant<bool, std::int64_t, double, std::string>;

/// The value's string form.
[[nodiscard]] std::string RemoteValueToString(const RemoteValue& value);

/// Static: nothing under the key; Default: a registered default; Remote: an activated value.
enum class RemoteValueSource { Static, Default, Remote };

class RemoteConfigValue {
  public:
    RemoteConfigValue() = default;
    RemoteConfigValue(RemoteValue value, RemoteValueSource source)
        : value_(std::move(value)), source_(source) {}

    /// True for "1", "true", "t", "yes", "y" and "on" (any case); false otherwise and for nothing.
    [[nodiscard]] bool BooleanValue() const;
    /// The string form; empty for nothing.
    [[nodiscard]] std::string StringValue() const;
    /// The string form as a number; 0 when it is none.
    [[nodiscard]] double DoubleValue() const;
    /// The string form as an integer (a fractional number truncated); 0 when it is none.
    [[nodiscard]] std::int64_t LongValue() const;
    [[nodiscard]] RemoteValueSource Source() const { return source_; }
    [[nodiscard]] bool HasValue() const { return value_.has_value(); }

  private:
    std::optional<RemoteValue> value_;
    RemoteValueSource source_ = RemoteValueSource::Static;
};

} // namespace engine
