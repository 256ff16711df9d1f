/*
 * Runs the recording, null and SDL outputs through the same calls: play a clip, change the volume,
 * stop it, and ask what is playing. They differ in what moves the voices: the recording output
 * moves them when the test calls Render, the null output when Update is given game time. For SDL
 * the test accepts a real device or the fallback to the null output, since it may run on a machine
 * without sound.
 */
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioMeasure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// All samples are equal, so peak and RMS both equal the value times the volumes and can be
// compared directly.
AudioClip Tone(const char* name, int frames, float value = 0.4f) {
    return AudioClip(name, std::vector<float>(static_cast<size_t>(frames), value));
}

// Volume changes are not entries of their own; they show up as the globalVolume stored with the
// calls that follow. Six calls are made here, and four are recorded.
TEST(RecordingAudioOutputTest, RecordsEachCallWithTheGlobalVolumeOfThatMoment) {
    RecordingAudioOutput out;
    AudioClip coin = Tone("cash", 1000);
    AudioClip music = Tone("music_level", 1000);

    VoiceId bed = out.Play(music, {0.6f, 1.0f, true});
    out.SetGlobalVolume(0.0f); // the player switched sound off
    VoiceId shot = out.Play(coin, {0.9f, 1.5f, false});
    out.Stop(bed);
    out.SetGlobalVolume(1.0f);
    out.StopAll();

    std::vector<AudioCall> calls = out.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::Play);
    EXPECT_EQ(calls[0].clip, "music_level");
    EXPECT_EQ(calls[0].id, bed);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.6f);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[0].globalVolume, 1.0f);

    EXPECT_EQ(calls[1].clip, "cash");
    EXPECT_EQ(calls[1].id, shot);
    EXPECT_FLOAT_EQ(calls[1].volume, 0.9f);
    EXPECT_FLOAT_EQ(calls[1].pitch, 1.5f);
    EXPECT_FALSE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].globalVolume, 0.0f);

    EXPECT_EQ(calls[2].kind, AudioCall::Kind::Stop);
    // Stop is given only an id, so the recorder has to look up which clip that id belonged to.
    EXPECT_EQ(calls[2].clip, "music_level");
    EXPECT_EQ(calls[2].id, bed);
    EXPECT_FLOAT_EQ(calls[2].globalVolume, 0.0f);

    EXPECT_EQ(calls[3].kind, AudioCall::Kind::StopAll);
    EXPECT_FLOAT_EQ(calls[3].globalVolume, 1.0f);

    ASSERT_EQ(out.PlaysOf("cash").size(), 1u);
    EXPECT_TRUE(out.PlaysOf("whoosh").empty());
    out.ClearCalls();
    EXPECT_TRUE(out.Calls().empty());
}

// The tone comes out at 0.4 x 0.5 = 0.2 for 300 frames and is silent from frame 300 on. The
// looping clip then plays four passes muted and four at full volume, which shows that muting does
// not end it.
TEST(RecordingAudioOutputTest, RendersWhatWouldBeHeard) {
    RecordingAudioOutput out;
    EXPECT_EQ(out.BackendName(), "recording");
    VoiceId id = out.Play(Tone("pop", 300), {0.5f, 1.0f, false});
    std::vector<float> left = test::LeftChannel(out.Render(500));
    ASSERT_EQ(left.size(), 500u);
    EXPECT_FLOAT_EQ(left[0], 0.2f);
    EXPECT_FLOAT_EQ(left[299], 0.2f);
    EXPECT_EQ(left[300], 0.0f);
    EXPECT_FALSE(out.IsPlaying(id));

    out.Play(Tone("music_meta", 100), {1.0f, 1.0f, true});
    out.SetGlobalVolume(0.0f);
    EXPECT_EQ(test::Peak(test::LeftChannel(out.Render(400))), 0.0f);
    out.SetGlobalVolume(1.0f);
    EXPECT_FLOAT_EQ(test::Rms(test::LeftChannel(out.Render(400))), 0.4f);
    // Update does not move voices here: the test alone decides how much audio has passed.
    out.Update(10.0f);
    EXPECT_EQ(out.Mixer().ActiveVoiceCount(), 1);
}

// At 44100 Hz, 4 ms is 176.4 frames. Two updates make 352.8, short of the clip's 441, and the
// third reaches 529.2 and ends the one-shot.
TEST(NullAudioOutputTest, VoicesAdvanceWithGameTime) {
    NullAudioOutput out;
    EXPECT_EQ(out.BackendName(), "null");
    // 441 frames = 10 ms; updates of 4 ms carry their fractions of a frame along.
    VoiceId shot = out.Play(Tone("click", 441));
    VoiceId loop = out.Play(Tone("music_level", 441), {1.0f, 1.0f, true});
    out.Update(0.004f);
    out.Update(0.004f);
    EXPECT_TRUE(out.IsPlaying(shot));
    out.Update(0.004f);
    EXPECT_FALSE(out.IsPlaying(shot));
    for (int i = 0; i < 1000; ++i)
        out.Update(1.0f / 60.0f);
    EXPECT_TRUE(out.IsPlaying(loop));
    // Neither a negative time step nor an enormous one may end the loop or upset the mixer.
    out.Update(-1.0f);
    out.Update(1e30f);
    EXPECT_TRUE(out.IsPlaying(loop));
    out.Stop(loop);
    EXPECT_EQ(out.Mixer().ActiveVoiceCount(), 0);
}

TEST(SdlAudioOutputTest, CreateGivesAWorkingOutputWithOrWithoutADevice) {
    // The capture must exist before Create, which writes the log line that is checked below.
    LogCapture log;
    std::unique_ptr<AudioOutput> out = SdlAudioOutput::Create();
    ASSERT_NE(out, nullptr);
    const std::string backend(out->BackendName());
    if (backend == "null") {
        EXPECT_EQ(log.Count("audio: no output device"), 1);
    } else {
        EXPECT_EQ(backend, "sdl");
        EXPECT_EQ(log.Count("audio: playing on"), 1);
    }
    out->SetGlobalVolume(0.0f); // stays inaudible on a developer's machine
    // A loop cannot run out on its own, so IsPlaying depends only on Stop, however fast a real
    // device consumes frames.
    VoiceId id = out->Play(Tone("beep", 44100), {1.0f, 1.0f, true});
    EXPECT_TRUE(out->IsPlaying(id));
    out->Stop(id);
    EXPECT_FALSE(out->IsPlaying(id));
    EXPECT_FLOAT_EQ(out->GlobalVolume(), 0.0f);
}

} // namespace
} // namespace engine
