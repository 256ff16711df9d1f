#pragma once
// The optional argument of a clip event: nothing, an int, a float or a string. A receiver asks for
// the kind it takes; the conversions are lenient because data authors mix 2 and 2.0.

#include <string>

namespace engine {

struct AnimationEventArg {
    enum class Kind { None, Int, Float, String };

    Kind kind = Kind::None;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    static AnimationEventArg Int(int v) { return {Kind::Int, v, static_cast<float>(v), {}}; }
    static AnimationEventArg Float(float v) { return {Kind::Float, static_cast<int>(v), v, {}}; }
    static AnimationEventArg String(std::string v) { return {Kind::String, 0, 0, std::move(v)}; }

    [[nodiscard]] int AsInt() const { return kind == Kind::Float ? static_cast<int>(floatValue) : intValue; }
    [[nodiscard]] float AsFloat() const {
        return kind == Kind::Int ? static_cast<float>(intValue) : floatValue;
    }
    [[nodiscard]] const std::string& AsString() const { return stringValue; }
    bool operator==(const AnimationEventArg&) const = default;
};

} // namespace engine
