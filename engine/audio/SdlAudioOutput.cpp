#include "engine/audio/SdlAudioOutput.h"

#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

namespace engine {

std::unique_ptr<AudioOutput> SdlAudioOutput::Create() {
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    std::string why;
    if (output->Open(why)) return output;
    Log::Infof("audio: no output device ({}); sounds are silent", why);
    return std::make_unique<NullAudioOutput>();
}

bool SdlAudioOutput::Open(std::string& why) {
    // The subsystem is reference counted by SDL, so this coexists with the platform layer's init.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = Mixer().SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 512; // ~12 ms at 44.1 kHz: short enough for taps to feel immediate
    want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the device really runs at, so the mixer can
    // always produce float stereo at its own rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return false;
    }
    bufferFrames_ = have.samples;
    SDL_PauseAudioDevice(device_, 0);
    Log::Infof("audio: playing on \"{}\" at {} Hz, {} frames per buffer", SDL_GetCurrentAudioDriver(),
               have.freq, have.samples);
    return true;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    output->MutableMixer().Mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace engine
