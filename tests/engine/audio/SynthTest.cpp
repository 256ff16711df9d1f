/*
 * Exercises the synthesiser from recipe to sound: JSON text becomes a SoundRecipe, Synth::Render
 * turns that into an AudioClip, and the samples are then measured. Exact checks cover frame counts
 * and silence. Loudness is judged by peak or RMS, and pitch by zero crossings, over short windows
 * of the clip. The windows mostly keep clear of note edges, ramps and pitch steps, so moving a
 * time in a recipe usually means moving its windows too.
 */
#include "engine/audio/Synth.h"

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace engine {
namespace {

using test::Peak;
using test::Rms;
using test::Window;
using test::ZeroCrossingHz;

constexpr int kRate = AudioClip::kSampleRate;

// "t" ends up as the clip's name and "t.json" as the source that warnings quote; tests below check
// for both.
AudioClip RenderText(const std::string& json) {
    return Synth::Render(SoundRecipe::FromText(json, "t", "t.json"));
}

// A one-layer recipe around the given layer fields.
AudioClip RenderLayer(const std::string& fields) {
    // The fields are spliced inside the layer's braces, so callers pass comma-separated members
    // without outer braces.
    return RenderText(R"({"layers": [{)" + fields + "}]}");
}

// The estimate is only as fine as the number of cycles in the window: 20 ms of 200 Hz holds just
// four, hence the wider tolerances on short windows.
float HzAt(const AudioClip& clip, float from, float to) {
    return ZeroCrossingHz(Window(clip, from, to), kRate);
}

// A layer ends at start + duration, so 0.3 + 0.4 gives 0.7 s. For notes each token takes one step,
// rests and holds included: 8 tokens of 0.05 s last 0.4 s, and a gate does not shorten that. An
// explicit "length" wins in both directions, padding 0.2 s to 1.0 or cutting it to 0.1.
TEST(SynthTest, ClipLastsUntilTheEndOfItsLongestLayer) {
    struct Case {
        std::string json;
        float seconds;
    };
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 0.25}]})", 0.25f},
        {R"({"layers": [{"wave": "sine", "frequency": 440, "start": 0.1, "duration": 0.2}]})", 0.3f},
        {R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 0.2},
                        {"wave": "noise", "start": 0.3, "duration": 0.4}]})",
         0.7f},
        {R"({"layers": [{"wave": "square", "notes": "C5 . E5 - - . G5 .", "step": 0.05}]})", 0.4f},
        {R"({"layers": [{"wave": "square", "notes": ["C5 . E5 -", "- . G5 ."], "step": 0.05, "gate": 0.5}]})",
         0.4f},
        {R"({"length": 1.0, "layers": [{"wave": "sine", "frequency": 440, "duration": 0.2}]})", 1.0f},
        {R"({"length": 0.1, "layers": [{"wave": "sine", "frequency": 440, "duration": 0.2}]})", 0.1f},
    };
    for (const Case& c : cases) {
        AudioClip clip = RenderText(c.json);
        EXPECT_EQ(clip.FrameCount(), std::lround(c.seconds * kRate)) << c.json;
        EXPECT_NEAR(clip.LengthSeconds(), c.seconds, 1e-4f) << c.json;
        EXPECT_EQ(clip.Name(), "t");
    }
}

TEST(SynthTest, AmplitudeFollowsTheEnvelope) {
    // 1 kHz sine: a 4 ms window holds four cycles, so its peak is the envelope level there.
    AudioClip clip = RenderLayer(R"("wave": "sine", "frequency": 1000, "duration": 0.5, "volume": 0.8,
                                    "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.1})");
    struct Case {
        float t;
        float level;
    };
    // The level climbs to 1 at 0.1 s, falls to 0.5 at 0.2 s, holds until the release begins at 0.4
    // s and reaches zero at 0.5 s. At 0.45 s half the release is done, so 0.5 has become 0.25.
    const Case cases[] = {{0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f}, {0.3f, 0.5f}, {0.45f, 0.25f}};
    // Within 2 ms the attack moves the level by 0.02, or 0.016 after the 0.8 volume, which the
    // 0.02 tolerance covers.
    for (const Case& c : cases)
        EXPECT_NEAR(Peak(Window(clip, c.t - 0.002f, c.t + 0.002f)), 0.8f * c.level, 0.02f) << "t=" << c.t;
    EXPECT_EQ(clip.Samples().front(), 0.0f);
    EXPECT_LT(Peak(Window(clip, 0.499f, 0.5f)), 0.01f);
    EXPECT_LT(Peak(Window(clip, 0.0f, 0.005f)), 0.05f);
}

TEST(SynthTest, SweepStartsAndEndsAtItsFrequencies) {
    struct Case {
        const char* curve;
        float mid; // Hz halfway through a 200 -> 800 Hz sweep
    };
    // The exponential curve passes the geometric mean, sqrt(200 * 800) = 400, and the linear one
    // the arithmetic mean, 500.
    for (const Case& c : {Case{"exp", 400.0f}, Case{"linear", 500.0f}}) {
        SCOPED_TRACE(c.curve);
        AudioClip clip = RenderLayer(std::string(R"("wave": "sine", "duration": 1.0,
                                                    "frequency": {"from": 200, "to": 800, "curve": ")") +
                                     c.curve + R"("})");
        // The linear sweep gains 12 Hz in these 20 ms and so averages about 206 Hz; 5% leaves room
        // for that.
        EXPECT_NEAR(HzAt(clip, 0.0f, 0.02f), 200.0f, 200.0f * 0.05f);
        EXPECT_NEAR(HzAt(clip, 0.48f, 0.52f), c.mid, c.mid * 0.03f);
        EXPECT_NEAR(HzAt(clip, 0.98f, 1.0f), 800.0f, 800.0f * 0.05f);
    }
    AudioClip down =
        RenderLayer(R"("wave": "triangle", "duration": 0.5, "frequency": {"from": 1200, "to": 300})");
    EXPECT_NEAR(HzAt(down, 0.0f, 0.02f), 1200.0f, 1200.0f * 0.04f);
    EXPECT_NEAR(HzAt(down, 0.48f, 0.5f), 300.0f, 300.0f * 0.06f);
}

TEST(SynthTest, NotesSoundAtTheirPitch) {
    struct Case {
        std::string fields;
        float hz;
    };
    // Pitches are equal-tempered from A4 = 440, so C5 is 440 * 2^(3/12) = 523.25. The hold in "A5
    // -" stretches one note over two 0.1 s steps, filling the same window as the 0.2 s notes. "x"
    // names no pitch and plays the layer's own frequency.
    const Case cases[] = {
        {R"("wave": "sine", "notes": "A4", "step": 0.2)", 440.0f},
        {R"("wave": "sine", "notes": "A5 -", "step": 0.1)", 880.0f},
        {R"("wave": "triangle", "notes": "E4", "step": 0.2)", 329.63f},
        {R"("wave": "sine", "notes": "x", "step": 0.2, "frequency": 300)", 300.0f},
        {R"("wave": "saw", "notes": "C5", "step": 0.2, "lowpass": 800)", 523.25f},
    };
    for (const Case& c : cases) {
        AudioClip clip = RenderLayer(c.fields);
        EXPECT_NEAR(HzAt(clip, 0.02f, 0.18f), c.hz, c.hz * 0.01f) << c.fields;
    }
}

TEST(SynthTest, SilentWhereNothingSounds) {
    // Compares with exact zero rather than a threshold, so even a faint leftover from a
    // neighbouring note fails.
    auto allZero = [](std::span<const float> s) {
        for (float x : s)
            if (x != 0.0f) return false;
        return true;
    };
    AudioClip delayed = RenderLayer(R"("wave": "square", "frequency": 440, "start": 0.2, "duration": 0.2)");
    EXPECT_TRUE(allZero(Window(delayed, 0.0f, 0.2f)));
    EXPECT_GT(Rms(Window(delayed, 0.25f, 0.35f)), 0.3f);

    AudioClip rest = RenderLayer(R"("wave": "square", "notes": "C5 . C5", "step": 0.1)");
    EXPECT_GT(Rms(Window(rest, 0.01f, 0.09f)), 0.3f);
    EXPECT_TRUE(allZero(Window(rest, 0.1f, 0.2f)));
    EXPECT_GT(Rms(Window(rest, 0.21f, 0.29f)), 0.3f);

    // With a gate of 0.5 each 0.1 s step sounds for its first 0.05 s and is silent for the rest.
    AudioClip staccato = RenderLayer(R"("wave": "square", "notes": "C5 C5", "step": 0.1, "gate": 0.5)");
    EXPECT_TRUE(allZero(Window(staccato, 0.05f, 0.1f)));
    EXPECT_TRUE(allZero(Window(staccato, 0.15f, 0.2f)));
    EXPECT_GT(Rms(Window(staccato, 0.11f, 0.14f)), 0.3f);

    // Zero volume silences the samples but must keep the clip's full length.
    AudioClip quiet = RenderLayer(R"("wave": "saw", "frequency": 440, "duration": 0.1, "volume": 0)");
    EXPECT_EQ(quiet.FrameCount(), std::lround(0.1 * kRate));
    EXPECT_TRUE(allZero(quiet.Samples()));
}

TEST(SynthTest, WaveShapes) {
    // A low square at duty 0.25 is high a quarter of the time.
    AudioClip square = RenderLayer(R"("wave": "square", "frequency": 100, "duty": 0.25, "duration": 0.5,
                                      "envelope": {"attack": 0, "release": 0})");
    int high = 0;
    // 100 Hz for 0.5 s is 50 whole cycles, so no partial cycle skews the share of high samples.
    for (float x : square.Samples())
        high += x > 0.0f;
    EXPECT_NEAR(static_cast<float>(high) / square.FrameCount(), 0.25f, 0.01f);

    // Every wave stays within its volume and actually sounds; the pitched ones at their pitch.
    for (const char* wave : {"sine", "square", "triangle", "saw", "noise"}) {
        AudioClip clip = RenderLayer(std::string(R"("wave": ")") + wave +
                                     R"(", "frequency": 220, "duration": 0.3, "volume": 0.5)");
        EXPECT_LE(Peak(clip.Samples()), 0.5f * 1.05f) << wave;
        EXPECT_GT(Rms(Window(clip, 0.05f, 0.25f)), 0.1f) << wave;
        // Noise has no pitch to measure; its frequency sets how often a new random value is drawn.
        if (std::string(wave) != "noise") {
            EXPECT_NEAR(HzAt(clip, 0.05f, 0.25f), 220.0f, 3.0f) << wave;
        }
    }
}

TEST(SynthTest, NoiseIsRepeatablePerSeedAndHoldsAtItsRate) {
    const std::string base = R"("wave": "noise", "duration": 0.2)";
    AudioClip a = RenderLayer(base + R"(, "seed": 5)");
    AudioClip b = RenderLayer(base + R"(, "seed": 5)");
    AudioClip c = RenderLayer(base + R"(, "seed": 6)");
    // The three-iterator std::equal reads as many samples from the second clip as the first has,
    // so the lengths must match before it runs.
    ASSERT_EQ(a.FrameCount(), b.FrameCount());
    EXPECT_TRUE(std::equal(a.Samples().begin(), a.Samples().end(), b.Samples().begin()));
    EXPECT_FALSE(std::equal(a.Samples().begin(), a.Samples().end(), c.Samples().begin()));

    // With a frequency, noise holds each random value for 1/frequency s (in the sustained part).
    AudioClip held = RenderLayer(
        R"("wave": "noise", "frequency": 1000, "duration": 1.0, "envelope": {"attack": 0, "release": 0})");
    // The set collapses repeats, leaving one entry per held value: about 1000 for 1 s at 1000 Hz.
    // Attack and release are zero because a ramp would scale one held value into many distinct
    // ones.
    std::set<float> values(held.Samples().begin(), held.Samples().end());
    EXPECT_NEAR(static_cast<float>(values.size()), 1000.0f, 10.0f);
}

TEST(SynthTest, ArpeggioAndVibratoMovePitch) {
    // Twelve semitones double 440 to 880, and seven give 440 * 2^(7/12) = 659.26. The fourth step
    // wraps round to offset 0.
    AudioClip arp = RenderLayer(
        R"("wave": "sine", "frequency": 440, "duration": 0.4, "arpeggio": {"semitones": [0, 12, 7], "step": 0.1})");
    EXPECT_NEAR(HzAt(arp, 0.01f, 0.09f), 440.0f, 5.0f);
    EXPECT_NEAR(HzAt(arp, 0.11f, 0.19f), 880.0f, 9.0f);
    EXPECT_NEAR(HzAt(arp, 0.21f, 0.29f), 659.26f, 7.0f);
    EXPECT_NEAR(HzAt(arp, 0.31f, 0.39f), 440.0f, 5.0f);

    // One semitone of vibrato at 2 Hz: pitch peaks a quarter period in and dips at three quarters.
    AudioClip vib = RenderLayer(
        R"("wave": "sine", "frequency": 440, "duration": 0.5, "vibrato": {"rate": 2, "depth": 1})");
    // The period is 0.5 s, so the peak falls at 0.125 s, the middle of this window. At the
    // window's edges the bend is still about 0.95 semitone, so the average clears 0.9.
    EXPECT_GT(HzAt(vib, 0.10f, 0.15f), 440.0f * std::exp2(0.9f / 12.0f));
    EXPECT_LT(HzAt(vib, 0.35f, 0.40f), 440.0f * std::exp2(-0.9f / 12.0f));
}

TEST(SynthTest, LowpassDarkensTheSound) {
    // High frequencies show up in the sample-to-sample differences.
    auto roughness = [](const AudioClip& clip) {
        double sum = 0.0;
        auto s = clip.Samples();
        for (size_t i = 1; i < s.size(); ++i)
            sum += std::fabs(s[i] - s[i - 1]);
        return sum / static_cast<double>(s.size());
    };
    AudioClip open = RenderLayer(R"("wave": "noise", "duration": 0.3)");
    AudioClip dark = RenderLayer(R"("wave": "noise", "duration": 0.3, "lowpass": 300)");
    EXPECT_LT(roughness(dark), roughness(open) * 0.1);
    // A clip that is merely quiet would also score low on roughness, so this shows that the filter
    // left some sound.
    EXPECT_GT(Rms(dark.Samples()), 0.02f);
}

TEST(SynthTest, TooLoudRecipeIsScaledIntoRangeWithAWarning) {
    LogCapture log;
    // Two identical squares in phase add up to about twice full scale. The lower bound on the peak
    // shows that the sum is scaled to just under 1, not turned down further.
    AudioClip clip = RenderText(R"({"layers": [
        {"wave": "square", "frequency": 100, "duration": 0.2, "volume": 1},
        {"wave": "square", "frequency": 100, "duration": 0.2, "volume": 1}]})");
    EXPECT_LE(Peak(clip.Samples()), 1.0f);
    EXPECT_GT(Peak(clip.Samples()), 0.95f);
    EXPECT_EQ(log.Count("t.json: peaks at"), 1);
}

TEST(SynthTest, RecipeWithoutLayersGivesAnEmptyClip) {
    // Built directly instead of from JSON, so this covers the renderer alone.
    SoundRecipe none;
    none.name = "nothing";
    AudioClip clip = Synth::Render(none);
    EXPECT_TRUE(clip.Empty());
    EXPECT_EQ(clip.Name(), "nothing");
}

} // namespace
} // namespace engine
