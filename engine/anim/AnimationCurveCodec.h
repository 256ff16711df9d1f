#pragma once
// Codec<AnimationCurve>: a curve as scene data, a list of keys in time order:
//   [{"time": 0, "value": 0, "interpolation": "Ease"}, {"time": 1, "value": 1}]
// Keys without "interpolation" are Linear; "inTangent" / "outTangent" with "explicitTangents"
// shape Smooth segments.

#include "engine/anim/AnimationCurve.h"
#include "engine/data/Codec.h"

namespace engine {

template <>
struct Codec<AnimationCurve> {
    static bool Read(const json& value, AnimationCurve& out, LoadContext& ctx, const JsonPath& at) {
        std::vector<Keyframe> keys;
        if (!Codec<std::vector<Keyframe>>::Read(value, keys, ctx, at)) return false;
        out = AnimationCurve(std::move(keys));
        return true;
    }
    static json Write(const AnimationCurve& curve) { return Codec<std::vector<Keyframe>>::Write(curve.Keys()); }
    static std::string Name() { return "AnimationCurve"; }
};

} // namespace engine
