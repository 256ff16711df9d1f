/*
 * Checks curve values against hand-worked numbers for each interpolation, then the ordering of
 * keys, the mapping of play time into a clip's length, and the codec that reads and writes keys as
 * scene data. Segments run between neighbouring keys, so both AddKey and the codec have to leave
 * the keys sorted by time, whatever order they arrive in.
 */
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurveCodec.h"
#include "engine/data/LoadContext.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// The mode goes on the first key only, because a segment is shaped by the interpolation of the key
// on its left.
AnimationCurve TwoKeys(CurveInterpolation mode) {
    Keyframe a{0, 0};
    a.interpolation = mode;
    return AnimationCurve({a, Keyframe{1, 10}});
}

struct Sample {
    const char* label;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesEachInterpolation) {
    Keyframe rising{0, 0};
    rising.interpolation = CurveInterpolation::Smooth;
    Keyframe mid{1, 10};
    mid.interpolation = CurveInterpolation::Smooth;
    // Automatic tangent at the middle key: (30 - 0) / (2 - 0) = 15; flat at the first key.
    const AnimationCurve smooth({rising, mid, Keyframe{2, 30}});
    // Only the tangents facing the segment are 10, the rise from 0 to 10 over one second; the
    // outer ones stay 0 and have no effect on it.
    Keyframe out{0, 0, 0, 10, true, CurveInterpolation::Smooth};
    Keyframe in{1, 10, 10, 0, true, CurveInterpolation::Smooth};
    // Tangents equal to the chord make a Hermite segment a straight line.
    const AnimationCurve explicitTangents({out, in});

    // Smooth at 0.5 gives 5 from the values and -0.125 * 15 from the tangent, so 3.125; at 1.5 it
    // is 20 + 0.125 * 15 = 21.875. Ease at 0.25 is 10 * (3 * 0.0625 - 2 * 0.015625) = 1.5625.
    const Sample samples[] = {
        {"linear quarter", TwoKeys(CurveInterpolation::Linear), 0.25f, 2.5f},
        {"step holds the left key", TwoKeys(CurveInterpolation::Step), 0.99f, 0.0f},
        {"step reaches the right key", TwoKeys(CurveInterpolation::Step), 1.0f, 10.0f},
        {"ease midpoint", TwoKeys(CurveInterpolation::Ease), 0.5f, 5.0f},
        {"ease quarter is smoothstep", TwoKeys(CurveInterpolation::Ease), 0.25f, 1.5625f},
        {"smooth with an automatic tangent", smooth, 0.5f, 3.125f},
        {"smooth passes through its keys", smooth, 1.0f, 10.0f},
        {"smooth second segment", smooth, 1.5f, 21.875f},
        {"explicit chord tangents are linear", explicitTangents, 0.25f, 2.5f},
    };
    for (const Sample& s : samples)
        EXPECT_NEAR(s.curve.Evaluate(s.time), s.expected, 1e-5f) << s.label;
}

TEST(AnimationCurveTest, ClampsOutsideItsKeysAndHandlesDegenerateCurves) {
    // The arguments are time and value pairs: 5 at time 1, then 7 at time 2.
    const AnimationCurve c = AnimationCurve::Linear(1, 5, 2, 7);
    EXPECT_EQ(c.Evaluate(-3), 5);
    EXPECT_EQ(c.Evaluate(0.5f), 5);
    EXPECT_EQ(c.Evaluate(2.5f), 7);
    EXPECT_EQ(AnimationCurve({Keyframe{0.3f, 4}}).Evaluate(9), 4) << "a single key is a constant";
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0) << "an empty curve reads 0";
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesAKeyAtTheSameTime) {
    AnimationCurve c;
    c.AddKey({1, 10});
    c.AddKey({0, 0});
    c.AddKey({2, 20});
    // Overwrites the 10 stored at time 1, so halfway between 0 and 4 the curve reads 2.
    c.AddKey({1, 4});
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_EQ(c.Keys()[0].time, 0);
    EXPECT_EQ(c.Keys()[1].value, 4);
    EXPECT_EQ(c.Keys()[2].time, 2);
    EXPECT_EQ(c.Evaluate(0.5f), 2);
}

TEST(AnimationCurveTest, ClipTimeWrapsWhenLoopingAndHoldsTheEndOtherwise) {
    AnimationClip clip;
    clip.length = 1;
    clip.loop = true;
    EXPECT_FLOAT_EQ(clip.LocalTime(2.25), 0.25f);
    EXPECT_FLOAT_EQ(clip.LocalTime(-0.25), 0.75f) << "reverse play wraps too";
    // An exact multiple of the length lands on the start of the next pass, not on the end of the
    // last one.
    EXPECT_FLOAT_EQ(clip.LocalTime(3.0), 0.0f);
    clip.loop = false;
    EXPECT_FLOAT_EQ(clip.LocalTime(2.25), 1.0f);
    EXPECT_FLOAT_EQ(clip.LocalTime(-1), 0.0f);
    clip.length = 0;
    EXPECT_FLOAT_EQ(clip.LocalTime(5), 0.0f) << "a zero-length clip is a still pose";
}

TEST(AnimationCurveTest, SceneDataReadsKeysInTimeOrderAndWritesThemBack) {
    // The later key is listed first, so reading has to sort; the written array is checked in time
    // order too.
    const json keys = json::parse(R"([{"time": 1, "value": 1, "inTangent": 0, "explicitTangents": true},
        {"time": 0, "value": 0, "interpolation": "Smooth", "outTangent": 3, "explicitTangents": true}])");
    AnimationCurve curve;
    LoadContext ctx;
    ASSERT_TRUE(Codec<AnimationCurve>::Read(keys, curve, ctx, JsonPath("animationCurve"))) << ctx.ErrorText();
    ASSERT_EQ(curve.Keys().size(), 2u);
    // Out of the first key at slope 3 into a flat last key: 1 - (1 - t)^3.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.875f, 1e-4f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    const json written = Codec<AnimationCurve>::Write(curve);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]["interpolation"], "Smooth");
    EXPECT_EQ(written[1]["time"], 1.0);
}

TEST(AnimationCurveTest, BadSceneDataNamesTheKeyAndKeepsTheCurve) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    LoadContext ctx;
    const json keys = json::parse(R"([{"time": 0, "value": 0}, {"time": 1, "interpolation": "Wobbly"}])");
    EXPECT_FALSE(Codec<AnimationCurve>::Read(keys, curve, ctx, JsonPath("animationCurve")));
    EXPECT_NE(ctx.ErrorText().find("animationCurve[1].interpolation"), std::string::npos) << ctx.ErrorText();
    // The first key was valid, so a half-finished read would leave a constant 0; reading 0.5 shows
    // that the old curve is untouched.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
}

} // namespace
} // namespace engine::test
