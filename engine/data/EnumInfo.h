#pragma once
// EnumInfo: the names of a registered enum's values (see MS_REGISTER_ENUM in Registry.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EnumInfo {
  public:
    struct Value {
        std::string name;
        int64_t value = 0;
    };

    EnumInfo(std::string name, std::vector<Value> values)
        : name_(std::move(name)), values_(std::move(values)) {}

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] const std::vector<Value>& Values() const { return values_; }
    /// The value named `name`, if any.
    [[nodiscard]] std::optional<int64_t> ValueOf(std::string_view name) const;
    /// The name of `value`, or nullptr when no registered value has it.
    [[nodiscard]] const std::string* NameOf(int64_t value) const;
    /// "BrideMakeOver, StageDecor, ..." for error lines.
    [[nodiscard]] std::string NameList() const;

  private:
    std::string name_;
    std::vector<Value> values_;
};

} // namespace engine
