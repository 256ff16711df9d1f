/*
 * Checks how JSON text becomes an animation clip and how a clip reports the events that a stretch
 * of play time crosses. The parsing tests feed inline JSON through one helper, then inspect the
 * curves and events or match broken input to the error line it must log. An expected line is
 * registered before the call that logs it. Loading is driven with paths that cannot yield a clip
 * and must return null, whereas damaged entries in readable JSON still give a clip. The interval
 * tests fill in a clip by hand and query it with play time that is not wrapped.
 */
#include "engine/anim/AnimationClip.h"

#include "tests/support/TestLog.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace engine::test {
namespace {

// The text must be well-formed JSON, since nlohmann's parse throws on a syntax error before any
// clip code runs. The last argument only labels the data: expected error lines begin with it.
std::shared_ptr<AnimationClip> Parse(const std::string& text) {
    return AnimationClip::FromJson(nlohmann::json::parse(text), "Test", "clips/Test.json");
}

TEST(AnimationClipTest, ReadsCurvesVectorKeysEventsAndDefaults) {
    // The three JSON curves give five entries in the order they are listed: rotation takes 0 to 2,
    // active is 3 and float:Blink is 4. The indices below rely on that order.
    auto clip = Parse(R"({
      "loop": true, "relative": true, "interpolation": "smooth",
      "curves": [
        {"path": "ArmL", "property": "rotation", "keys": [[0, [10, 20, 30]], [0.5, [0, 0, 0]]]},
        {"path": "Spark", "property": "active", "keys": [[0, 1], [0.25, 0]]},
        {"property": "float:Blink", "relative": false, "keys": [{"t": 0, "v": 0, "interpolation": "step"}, {"t": 0.75, "v": 1}]}
      ],
      "events": [{"time": 0.5, "function": "B", "float": 1.5}, {"time": 0.1, "function": "A", "int": 3},
                 {"time": 0.6, "function": "C", "string": "hi"}, {"time": 0.7, "function": "D"}]
    })");
    EXPECT_TRUE(clip->loop);
    // The JSON gives no length. The last key lies at 0.75 and the last event at 0.7, so here the
    // key decides.
    EXPECT_FLOAT_EQ(clip->length, 0.75f) << "length defaults to the last key or event";
    ASSERT_EQ(clip->curves.size(), 5u) << "a vector property is three curves";
    EXPECT_EQ(clip->curves[0].channel, ClipChannel::RotationX);
    EXPECT_EQ(clip->curves[2].channel, ClipChannel::RotationZ);
    EXPECT_FLOAT_EQ(clip->curves[2].curve.Evaluate(0), 30);
    // The rotation curve sets neither relative nor an interpolation itself, so it takes both from
    // the top level of the clip.
    EXPECT_TRUE(clip->curves[0].relative);
    EXPECT_EQ(clip->curves[0].curve.Keys()[0].interpolation, CurveInterpolation::Smooth);
    EXPECT_EQ(clip->curves[3].channel, ClipChannel::Active);
    EXPECT_EQ(clip->curves[3].curve.Keys()[0].interpolation, CurveInterpolation::Step)
        << "activation never blends";
    EXPECT_FALSE(clip->curves[3].relative) << "activation is never relative";
    EXPECT_EQ(clip->curves[4].channel, ClipChannel::Property);
    EXPECT_EQ(clip->curves[4].property, "Blink");
    EXPECT_FALSE(clip->curves[4].relative) << "nor is a property";
    // The key at 0 steps, so 0 holds until 0.75; a linear segment would read about 0.67 here.
    EXPECT_FLOAT_EQ(clip->curves[4].curve.Evaluate(0.5f), 0) << "per-key step";

    // The JSON lists B, A, C, D at 0.5, 0.1, 0.6 and 0.7, so the indices used from here on are
    // those of the sorted list.
    std::vector<std::string> order;
    for (const AnimationEvent& e : clip->events)
        order.push_back(e.function);
    EXPECT_THAT(order, ElementsAre("A", "B", "C", "D")) << "events are sorted by time";
    EXPECT_EQ(clip->events[0].arg, AnimationEventArg::Int(3));
    EXPECT_EQ(clip->events[1].arg.AsFloat(), 1.5f);
    EXPECT_EQ(clip->events[2].arg.AsString(), "hi");
    EXPECT_EQ(clip->events[3].arg.kind, AnimationEventArg::Kind::None);
}

struct BadClip {
    const char* json;
    const char* errorLine; // file and JSON path of the one line it logs
    // Counts entries after vector properties are split, so a surviving position, rotation or scale
    // would count as three.
    size_t curvesLeft;
    size_t eventsLeft;
};

TEST(AnimationClipTest, BadDataLogsTheFileAndPathAndKeepsTheRest) {
    // Damage stays local: an unknown property costs its own curve, a bad key leaves the curve
    // standing if another key is good, and an unknown interpolation costs no curve at all. A curve
    // without a usable key is dropped.
    const BadClip cases[] = {
        {R"({"curves": [{"path": "A", "property": "wobble", "keys": [[0, 1]]},
                        {"property": "position.x", "keys": [[0, 1]]}]})",
         "clips/Test.json: curves[0].property: unknown property 'wobble'", 1, 0},
        {R"({"curves": [{"property": "position.x", "keys": [[0, "x"], [1, 2]]}]})",
         "clips/Test.json: curves[0].keys[0]: expected a number value", 1, 0},
        {R"({"curves": [{"property": "scale", "keys": [[0, [1, 1]]]}]})",
         "clips/Test.json: curves[0].keys[0]: expected an [x, y, z] value", 0, 0},
        {R"({"curves": [{"property": "position.x", "interpolation": "bouncy", "keys": [[0, 1]]}]})",
         "clips/Test.json: curves[0].interpolation: unknown interpolation 'bouncy'", 1, 0},
        {R"({"curves": [{"property": "position.x", "keys": []}]})",
         "clips/Test.json: curves[0].keys: a curve needs at least one key", 0, 0},
        {R"({"events": [{"time": 0.1}, {"time": 0.2, "function": "Ok"}]})",
         "clips/Test.json: events[0].function: expected a non-empty string", 0, 1},
        {R"({"length": 1, "events": [{"time": 2, "function": "Late"}]})",
         "clips/Test.json: events: event 'Late' lies after the clip's end", 0, 1},
        {R"({"loop": "yes"})", "clips/Test.json: loop: expected true or false", 0, 0},
        {R"({"events": [{"time": 0, "function": "F", "int": 1, "string": "s"}]})",
         "clips/Test.json: events[0]: an event takes one of int, float or string", 0, 1},
    };
    for (const BadClip& c : cases) {
        ExpectErrorLine(c.errorLine);
        auto clip = Parse(c.json);
        ASSERT_NE(clip, nullptr) << c.json;
        EXPECT_EQ(clip->curves.size(), c.curvesLeft) << c.json;
        EXPECT_EQ(clip->events.size(), c.eventsLeft) << c.json;
    }
}

TEST(AnimationClipTest, LateEventMovesToTheEndAndLoadingAMissingFileFails) {
    ExpectErrorLine("lies after the clip's end");
    auto clip = Parse(R"({"length": 1, "events": [{"time": 2, "function": "Late"}]})");
    // The event at 2 is pulled back to the length of 1 instead of being dropped, so play can still
    // cross it.
    EXPECT_FLOAT_EQ(clip->events[0].time, 1.0f);
    ExpectErrorLine("cannot read the animation clip 'Nope'");
    EXPECT_EQ(AnimationClip::Load("/nonexistent/Nope.json", "Nope"), nullptr);
}

TEST(AnimationClipTest, AFileTheParserRefusesFailsToLoadWithALineNamingWhy) {
    const std::string path = ::testing::TempDir() + "clip_refused.json";
    struct Case {
        // An owning string, because the texts are assembled at run time and one consists of NUL
        // bytes, at which a C string would end.
        std::string text;
        const char* error;
    };
    // 1e999 is valid JSON grammar but exceeds a double's range of about 1.8e308, and 100,000
    // nested arrays go far beyond the 512 levels allowed.
    const std::vector<Case> cases = {
        {R"({"length": 1e999})", "a number out of range"},
        {R"({"length": 1, "curves": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than 512 levels at curves[0]"},
        {std::string(64, '\0'), "only NUL bytes (64 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        {
            // The inner scope closes and flushes the stream before Load reads the path. Truncation
            // removes the previous case's text, and binary mode keeps the bytes unchanged.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.text;
        }
        ExpectErrorLine(path + ": " + c.error);
        EXPECT_EQ(AnimationClip::Load(path, "Refused"), nullptr);
    }
    ExpectErrorLine("cannot read the animation clip 'Dir' (a directory, not a file)");
    EXPECT_EQ(AnimationClip::Load(::testing::TempDir(), "Dir"), nullptr);
    std::remove(path.c_str());
}

// Joins the function names in the order they are returned, so a lost, repeated or misplaced
// crossing shows up in one string comparison.
std::string Crossed(const AnimationClip& clip, double from, double to, bool includeFrom) {
    std::vector<const AnimationEvent*> out;
    clip.EventsBetween(from, to, includeFrom, out);
    std::string s;
    for (const AnimationEvent* e : out)
        s += e->function;
    return s;
}

TEST(AnimationClipTest, EventsBetweenCountsEveryCrossingOnceInOrder) {
    AnimationClip clip;
    clip.length = 1;
    // Times exact in binary, so the interval ends compare exactly.
    clip.events = {{0, "z", {}}, {0.125f, "a", {}}, {0.5f, "b", {}}, {0.875f, "c", {}}, {1.0f, "e", {}}};
    struct Case {
        bool loop;
        // Play time keeps counting over loops: with a length of 1, 2.2 means 0.2 into the third
        // pass.
        double from, to;
        bool includeFrom;
        const char* expected;
    };
    // For 0.8 to 2.2 the first pass gives c and e, the second z, a, b, c and e, and the third z
    // and a. The end of one pass and the start of the next fall on the same instant, yet both
    // events are reported.
    const Case cases[] = {
        {false, 0, 0.3, true, "za"},          // a state that just started includes its start time
        {false, 0, 0.3, false, "a"},          // afterwards the start is exclusive
        {false, 0.125, 0.5, false, "b"},      // the end is inclusive
        {false, 0.5, 5, false, "ce"},         // a clip that does not loop crosses its end once
        {false, 1, 5, false, ""},             // and nothing after it
        {false, 0.3, 0.3, false, ""},         // no time passed
        {true, 0.8, 2.2, false, "cezabceza"}, // two wraps in one step: each crossing once
        {true, 0.95, 1.05, false, "ez"},      // an event at the very end and one at the start
        {true, 0.4, 0.2, false, ""},          // reverse play crosses nothing
    };
    for (const Case& c : cases) {
        clip.loop = c.loop;
        EXPECT_EQ(Crossed(clip, c.from, c.to, c.includeFrom), c.expected)
            << (c.loop ? "loop " : "once ") << c.from << ".." << c.to;
    }
}

TEST(AnimationClipTest, ContiguousStepsOfALoopFireEachEventOncePerLoop) {
    AnimationClip clip;
    clip.length = 1;
    clip.loop = true;
    clip.events = {{0.1f, "a", {}}, {0.5f, "b", {}}, {0.9f, "c", {}}};
    int counts[3] = {0, 0, 0};
    double t = 0;
    bool first = true;
    for (int frame = 0; frame < 100; ++frame) { // 7.0 s in 0.07 s steps
        std::vector<const AnimationEvent*> out;
        // Each step starts at the very sum the previous one ended on, so the intervals neither
        // overlap nor leave gaps. Because 0.07 does not divide 1, wraps fall inside steps, such as
        // the one from 0.98 to 1.05.
        clip.EventsBetween(t, t + 0.07, first, out);
        first = false;
        t += 0.07;
        for (const AnimationEvent* e : out)
            ++counts[e->function[0] - 'a'];
    }
    EXPECT_EQ(counts[0], 7);
    EXPECT_EQ(counts[1], 7);
    EXPECT_EQ(counts[2], 7);
}

} // namespace
} // namespace engine::test
