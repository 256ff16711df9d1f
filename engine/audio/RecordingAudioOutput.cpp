/*
 * Keeps an ordered log that the OnPlay, OnStop and OnStopAll hooks append to, and hands out copies
 * of it, so a caller can go on reading a result while more calls arrive. mutex_ guards the log
 * alone: each hook reads the global volume before locking, and Render() mixes without the lock.
 */
#include "engine/audio/RecordingAudioOutput.h"

#include <algorithm>

namespace engine {

std::vector<AudioCall> RecordingAudioOutput::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<AudioCall> RecordingAudioOutput::PlaysOf(const std::string& clip) const {
    std::lock_guard lock(mutex_);
    std::vector<AudioCall> plays;
    for (const AudioCall& c : calls_)
        if (c.kind == AudioCall::Kind::Play && c.clip == clip) plays.push_back(c);
    return plays;
}

void RecordingAudioOutput::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

std::vector<float> RecordingAudioOutput::Render(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * AudioMixer::kChannels, 0.0f);
    MutableMixer().Mix(out.data(), frames);
    return out;
}

void RecordingAudioOutput::OnPlay(const AudioClip& clip, const PlayParams& params, VoiceId id) {
    float global = GlobalVolume();
    std::lock_guard lock(mutex_);
    calls_.push_back(
        {AudioCall::Kind::Play, clip.Name(), id, params.volume, params.pitch, params.loop, global});
}

void RecordingAudioOutput::OnStop(VoiceId id) {
    float global = GlobalVolume();
    std::lock_guard lock(mutex_);
    // An id that is not valid, or whose Play entry was removed by ClearCalls(), leaves the name
    // empty. If several Play entries carry the id, the newest one wins.
    AudioCall call{AudioCall::Kind::Stop, "", id, 1.0f, 1.0f, false, global};
    // The clip name comes from the Play that returned this id, so tests can say "music stopped".
    for (const AudioCall& c : calls_)
        if (c.kind == AudioCall::Kind::Play && id.Valid() && c.id == id) call.clip = c.clip;
    calls_.push_back(call);
}

void RecordingAudioOutput::OnStopAll() {
    float global = GlobalVolume();
    std::lock_guard lock(mutex_);
    calls_.push_back({AudioCall::Kind::StopAll, "", {}, 1.0f, 1.0f, false, global});
}

} // namespace engine
