/*
 * Converts a remote value to text and derives the boolean, floating-point and integer readings
 * from that text, so a value reads alike whether it was stored typed or as a string. An absent
 * value becomes empty text, which reads as false or 0.
 */
#include "engine/platform/RemoteConfigValue.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

std::string RemoteValueToString(const RemoteValue& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

bool RemoteConfigValue::BooleanValue() const {
    std::string text = StringValue();
    // The unsigned char parameter matters: tolower is undefined for a negative char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "1" || text == "true" || text == "t" || text == "yes" || text == "y" || text == "on";
}

std::string RemoteConfigValue::StringValue() const {
    return value_ ? RemoteValueToString(*value_) : std::string();
}

double RemoteConfigValue::DoubleValue() const {
    const std::string text = StringValue();
    double out = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Trailing text rejects the whole value: "12px" gives 0, not 12.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return out;
}

std::int64_t RemoteConfigValue::LongValue() const {
    const std::string text = StringValue();
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // Integers are parsed directly because a double cannot hold each one above 2^53 exactly.
    if (error == std::errc() && end == text.data() + text.size()) return whole;
    const double d = DoubleValue();
    // Outside the range the cast is undefined; such a value reads as 0 like any other non-number.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
    // Drops the fraction toward zero: "2.9" stops the integer parse at the point, then 2.9 becomes
    // 2.
    return static_cast<std::int64_t>(d);
}

} // namespace engine
