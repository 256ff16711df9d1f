/*
 * Checks the mixer by feeding it clips with known samples and comparing the rendered floats with
 * values worked out by hand. Most tests build a fresh AudioMixer, start clips with Play, pull
 * frames through the Mix helper and then ask about the returned VoiceId. Calls on one mixer build
 * on each other, because each Mix or Advance moves its voices on, so the order and frame counts
 * inside a test matter. The last test instead drives one mixer from two threads and checks only
 * that the output stays finite and in range.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A constant signal makes the gain readable straight from the output: any sample is the value
// times the volumes, wherever the voice has got to.
AudioClip Constant(float value, int frames, const char* name = "dc") {
    return AudioClip(name, std::vector<float>(static_cast<size_t>(frames), value));
}

// Each frame has its own value, so an output sample shows which clip position was read. With 100
// frames, frame 1 is 0.005 and frame 99 is 0.495, low enough that the tests can expect the samples
// back unchanged.
AudioClip Ramp(int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = 0.5f * static_cast<float>(i) / static_cast<float>(frames);
    return AudioClip("ramp", std::move(s));
}

std::vector<float> Mix(AudioMixer& mixer, int frames) {
    // The buffer starts at 123 rather than zero, so a frame that Mix leaves unwritten fails the
    // silence and level checks instead of passing as silence.
    std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::kChannels, 123.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

// Frames with any sound on either channel.
int SoundingFrames(const std::vector<float>& stereo) {
    // Samples are compared with exact zero, so the count is a voice's length only if its clip has
    // no zero samples. That is why the length tests use Constant and not Ramp, whose first frame
    // is 0.
    int n = 0;
    for (size_t i = 0; i < stereo.size(); i += 2)
        n += stereo[i] != 0.0f || stereo[i + 1] != 0.0f;
    return n;
}

// The two volumes multiply with the sample: 0.5 x 0.5 x 0.5 gives 0.125. The loop looks at both
// channels, so a mono clip has to arrive equally loud on left and right.
TEST(AudioMixerTest, VoiceAndGlobalVolumeScaleTheMix) {
    struct Case {
        float voice;
        float global;
        float expected;
    };
    const Case cases[] = {{1.0f, 1.0f, 0.5f},   {0.5f, 1.0f, 0.25f}, {1.0f, 0.5f, 0.25f},
                          {0.5f, 0.5f, 0.125f}, {1.0f, 0.0f, 0.0f},  {0.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        AudioMixer mixer;
        mixer.SetGlobalVolume(c.global);
        EXPECT_FLOAT_EQ(mixer.GlobalVolume(), c.global);
        VoiceId id = mixer.Play(Constant(0.5f, 1000), {c.voice, 1.0f, false});
        std::vector<float> out = Mix(mixer, 100);
        for (float x : out)
            ASSERT_FLOAT_EQ(x, c.expected) << "voice " << c.voice << " global " << c.global;
        // Muted voices keep running, so sound switched back on resumes mid-clip, not from the start.
        EXPECT_TRUE(mixer.IsPlaying(id));
    }
}

TEST(AudioMixerTest, VolumeChangesApplyToPlayingVoices) {
    AudioMixer mixer;
    VoiceId id = mixer.Play(Constant(0.5f, 1000));
    mixer.SetVolume(id, 0.2f);
    EXPECT_FLOAT_EQ(Mix(mixer, 10)[0], 0.1f);
    mixer.SetGlobalVolume(0.0f);
    for (float x : Mix(mixer, 10))
        EXPECT_EQ(x, 0.0f);
    mixer.SetGlobalVolume(1.0f);
    mixer.SetVolume(id, -3.0f);
    EXPECT_EQ(Mix(mixer, 10)[0], 0.0f);
    mixer.SetVolume(id, NAN);
    EXPECT_EQ(Mix(mixer, 10)[0], 0.0f);
    mixer.SetGlobalVolume(7.0f);
    EXPECT_FLOAT_EQ(mixer.GlobalVolume(), 1.0f);
    mixer.SetGlobalVolume(-1.0f);
    EXPECT_FLOAT_EQ(mixer.GlobalVolume(), 0.0f);
}

// Silence still takes time: 60 mixed frames and 40 advanced ones use up the 100-frame clip. The
// looping one is 20 frames into its third pass after 120 frames. A clip with no frames gets no
// voice at all, and Play returns an invalid id.
TEST(AudioMixerTest, SilentClipPlaysForItsLengthAndIsHeardAsSilence) {
    AudioMixer mixer;
    VoiceId id = mixer.Play(AudioClip::Silent("stand-in", 100));
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_EQ(SoundingFrames(Mix(mixer, 60)), 0);
    EXPECT_TRUE(mixer.IsPlaying(id));
    mixer.Advance(40);
    EXPECT_FALSE(mixer.IsPlaying(id));

    PlayParams looping;
    looping.loop = true;
    VoiceId loop = mixer.Play(AudioClip::Silent("bed", 50), looping);
    mixer.Advance(120);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.Play(AudioClip::Silent("nothing", 0)).Valid());
}

// The block is longer than the clip, so the voice ends inside it: frames 0 to 99 sound, and 100 to
// 149 must be written as zero.
TEST(AudioMixerTest, OneShotEndsAndFreesItsVoice) {
    AudioMixer mixer;
    VoiceId id = mixer.Play(Constant(0.25f, 100));
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.ActiveVoiceCount(), 1);
    std::vector<float> out = Mix(mixer, 150);
    EXPECT_EQ(SoundingFrames(out), 100);
    for (int i = 100; i < 150; ++i)
        EXPECT_EQ(out[static_cast<size_t>(i) * 2], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);

    // Ending exactly on a buffer boundary frees the voice right away too.
    VoiceId exact = mixer.Play(Constant(0.25f, 64));
    Mix(mixer, 64);
    EXPECT_FALSE(mixer.IsPlaying(exact));
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

// Ten passes of 100 frames are mixed in one call, so output frame i must equal clip frame i % 100.
// That leaves the voice at a pass boundary, and after the loop is turned off exactly 100 more
// frames end it.
TEST(AudioMixerTest, LoopWrapsAndKeepsPlaying) {
    AudioMixer mixer;
    AudioClip ramp = Ramp(100);
    VoiceId id = mixer.Play(ramp, {1.0f, 1.0f, true});
    std::vector<float> out = Mix(mixer, 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_FLOAT_EQ(out[static_cast<size_t>(i) * 2], ramp.Samples()[static_cast<size_t>(i % 100)]) << i;
    EXPECT_TRUE(mixer.IsPlaying(id));
    // Turning the loop off lets it finish the current pass and end.
    mixer.SetLoop(id, false);
    Mix(mixer, 100);
    EXPECT_FALSE(mixer.IsPlaying(id));

    // Between the last frame and the first, a resampled loop blends the two instead of dropping
    // to zero (which would click once per pass).
    AudioMixer slow;
    // At pitch 0.5 the read position moves half a frame per output frame. Output 7 reads position
    // 3.5, between the last sample and the first, and output 8 reads position 4, which wraps to 0.
    slow.Play(AudioClip("steps", {0.2f, 0.3f, 0.4f, 0.5f}), {1.0f, 0.5f, true});
    std::vector<float> half = Mix(slow, 9);
    EXPECT_FLOAT_EQ(half[7 * 2], 0.35f); // halfway from 0.5 back to 0.2
    EXPECT_FLOAT_EQ(half[8 * 2], 0.2f);
}

// Pitch is the step through the clip, so 1000 frames last 1000 / pitch output frames. At 0.5 the
// last one reads position 999.5, beyond the final sample, and must still sound for the count to
// reach 2000.
TEST(AudioMixerTest, PitchResamplesAndScalesDuration) {
    struct Case {
        float pitch;
        int sounding;
    };
    for (const Case& c : {Case{1.0f, 1000}, Case{2.0f, 500}, Case{0.5f, 2000}, Case{4.0f, 250}}) {
        AudioMixer mixer;
        VoiceId id = mixer.Play(Constant(0.3f, 1000), {1.0f, c.pitch, false});
        EXPECT_EQ(SoundingFrames(Mix(mixer, 3000)), c.sounding) << "pitch " << c.pitch;
        EXPECT_FALSE(mixer.IsPlaying(id));
    }
    // Half speed reads between the frames: interpolated values lie halfway.
    AudioMixer mixer;
    AudioClip ramp = Ramp(100);
    mixer.Play(ramp, {1.0f, 0.5f, false});
    // Output frame 2 reads position 1.0 and gives sample 1 itself. Frame 3 reads 1.5, halfway
    // between 0.005 and 0.01, which is 0.0075.
    std::vector<float> out = Mix(mixer, 20);
    EXPECT_FLOAT_EQ(out[2 * 2], ramp.Samples()[1]);
    EXPECT_NEAR(out[3 * 2], (ramp.Samples()[1] + ramp.Samples()[2]) / 2.0f, 1e-6f);
    // A clip recorded at half the mixer's rate lasts twice as many mixer frames.
    AudioMixer fast(AudioClip::kSampleRate);
    fast.Play(AudioClip("slow", std::vector<float>(100, 0.3f), AudioClip::kSampleRate / 2));
    EXPECT_EQ(SoundingFrames(Mix(fast, 400)), 200);
}

// The voices add up far beyond full scale, yet the output must stay within 1 and still be loud.
// The negative mixer checks the same for the other sign: four voices of -0.6 sum to -2.4 and must
// land between -1 and -0.9.
TEST(AudioMixerTest, LoudOverlapIsSoftClippedWithinRange) {
    AudioMixer mixer;
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i)
        mixer.Play(Constant(i % 2 ? 1.0f : 0.9f, 500), {2.0f, 1.0f, false});
    std::vector<float> loud = Mix(mixer, 100);
    for (float x : loud) {
        EXPECT_LE(std::fabs(x), 1.0f);
        EXPECT_GT(x, 0.95f);
    }
    AudioMixer negative;
    for (int i = 0; i < 4; ++i)
        negative.Play(Constant(-0.6f, 500));
    for (float x : Mix(negative, 100)) {
        EXPECT_GE(x, -1.0f);
        EXPECT_LT(x, -0.9f);
    }
    // Just above the knee the curve keeps rising: louder input never gives quieter output.
    AudioMixer a, b;
    a.Play(Constant(0.85f, 10));
    b.Play(Constant(0.9f, 10));
    float qa = Mix(a, 1)[0], qb = Mix(b, 1)[0];
    EXPECT_LT(qa, qb);
    EXPECT_LT(qb, 0.9f);
}

// A paused voice is neither playing nor finished: IsPlaying is false, but it still counts as
// active and holds its slot. Mixing 2000 frames during the pause uses up none of its clip.
TEST(AudioMixerTest, StopPauseAndStaleIds) {
    AudioMixer mixer;
    AudioClip clip = Constant(0.5f, 1000);
    VoiceId a = mixer.Play(clip);
    VoiceId b = mixer.Play(clip, {0.5f, 1.0f, false});
    EXPECT_NE(a, b);
    mixer.Stop(a);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_FLOAT_EQ(Mix(mixer, 10)[0], 0.25f); // only b is left

    mixer.SetPaused(b, true);
    EXPECT_FALSE(mixer.IsPlaying(b));
    EXPECT_TRUE(mixer.IsPaused(b));
    EXPECT_EQ(mixer.ActiveVoiceCount(), 1);
    EXPECT_EQ(SoundingFrames(Mix(mixer, 2000)), 0);
    mixer.SetPaused(b, false);
    // Paused voices keep their place: 990 frames were left at the pause.
    EXPECT_EQ(SoundingFrames(Mix(mixer, 2000)), 990);

    // Slots are reused but ids are not: an old id does not touch the newer sound in its slot.
    VoiceId c = mixer.Play(clip);
    mixer.Stop(a);
    mixer.Stop(b);
    // Voices a and b have both ended by now, so these calls must do nothing. If a's id still
    // reached a slot taken over by c, c would be stopped or muted and the 0.5 below would be lost.
    mixer.SetVolume(a, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(c));
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.5f);

    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
    EXPECT_FALSE(mixer.Play(AudioClip()).Valid());
    EXPECT_FALSE(mixer.IsPlaying(VoiceId{}));
}

// The loop is the oldest voice here, so eviction by age alone would take it. The extra clip has to
// replace shots[0], the oldest one-shot, and leave the next one alone. When all voices are loops
// there is nothing to replace, and Play returns an invalid id.
TEST(AudioMixerTest, FullMixerReplacesTheOldestOneShotButNeverALoop) {
    AudioMixer mixer;
    AudioClip clip = Constant(0.01f, 1000);
    VoiceId music = mixer.Play(clip, {1.0f, 1.0f, true});
    std::vector<VoiceId> shots;
    for (int i = 1; i < AudioMixer::kMaxVoices; ++i)
        shots.push_back(mixer.Play(clip));
    EXPECT_EQ(mixer.ActiveVoiceCount(), AudioMixer::kMaxVoices);
    VoiceId extra = mixer.Play(clip);
    EXPECT_TRUE(mixer.IsPlaying(extra));
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(shots[0]));
    EXPECT_TRUE(mixer.IsPlaying(shots[1]));

    AudioMixer loops;
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i)
        loops.Play(clip, {1.0f, 1.0f, true});
    EXPECT_FALSE(loops.Play(clip).Valid());
}

// Advance counts frames as Mix does, without an output buffer: after 999 of 1000 frames the
// one-shot still plays, and one more ends it.
TEST(AudioMixerTest, AdvanceMovesVoicesWithoutSound) {
    AudioMixer mixer;
    VoiceId shot = mixer.Play(Constant(0.5f, 1000));
    VoiceId loop = mixer.Play(Constant(0.5f, 1000), {1.0f, 1.0f, true});
    mixer.Advance(999);
    EXPECT_TRUE(mixer.IsPlaying(shot));
    mixer.Advance(1);
    EXPECT_FALSE(mixer.IsPlaying(shot));
    mixer.Advance(100000);
    EXPECT_TRUE(mixer.IsPlaying(loop));
}

// The game thread starts and changes voices while the device thread mixes; run under the
// sanitizer preset this catches unguarded state, and the output must stay valid throughout.
TEST(AudioMixerTest, GameAndAudioThreadsShareTheMixer) {
    AudioMixer mixer;
    AudioClip clip = Constant(0.2f, 300);
    std::atomic<bool> done{false};
    // The audio thread only records a bad sample here; the check follows after the join.
    std::atomic<bool> badSample{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        std::vector<float> out(256 * AudioMixer::kChannels);
        // Both conditions must be met before the thread leaves, so at least 100 blocks are mixed
        // even if the game loop finishes first.
        while (!done.load() || blocks.load() < 100) {
            mixer.Mix(out.data(), 256);
            for (float x : out)
                if (!std::isfinite(x) || std::fabs(x) > 1.0f) badSample = true;
            ++blocks;
        }
    });
    std::vector<VoiceId> ids;
    for (int i = 0; i < 3000; ++i) {
        // Pitches cycle through 0.5, 1.5, 2.5 and 3.5, and every seventh voice loops. Far more
        // clips are started than there are slots, so voices keep being replaced while others are
        // mixed.
        ids.push_back(mixer.Play(clip, {0.5f, 0.5f + static_cast<float>(i % 4), i % 7 == 0}));
        // Half the current index picks an older id, whose voice may have ended or been replaced.
        // Stale ids are thus used while the other thread mixes.
        mixer.SetVolume(ids[static_cast<size_t>(i) / 2], 0.3f);
        if (i % 3 == 0) mixer.Stop(ids[static_cast<size_t>(i) / 3]);
        if (i % 5 == 0) mixer.SetGlobalVolume(static_cast<float>(i % 10) / 10.0f);
        (void)mixer.IsPlaying(ids.back());
    }
    // This has to come before the join, or the audio thread would never leave its loop.
    done = true;
    audio.join();
    EXPECT_FALSE(badSample.load());
    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

} // namespace
} // namespace engine
