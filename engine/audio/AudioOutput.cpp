/*
 * Forwards play and stop calls to the mixer and reports them to the subclass hooks. OnPlay runs
 * after the mixer because it needs the new id; the stop hooks run before the voices are released.
 */
#include "engine/audio/AudioOutput.h"

namespace engine {

AudioOutput::AudioOutput(int sampleRate) : mixer_(sampleRate) {}

AudioOutput::~AudioOutput() = default;

void AudioOutput::Update(float) {}

VoiceId AudioOutput::Play(const AudioClip& clip, const PlayParams& params) {
    VoiceId id = mixer_.Play(clip, params);
    OnPlay(clip, params, id);
    return id;
}

void AudioOutput::Stop(VoiceId id) {
    OnStop(id);
    mixer_.Stop(id);
}

void AudioOutput::StopAll() {
    OnStopAll();
    mixer_.StopAll();
}

void AudioOutput::OnPlay(const AudioClip&, const PlayParams&, VoiceId) {}
void AudioOutput::OnStop(VoiceId) {}
void AudioOutput::OnStopAll() {}

} // namespace engine
