/*
 * Connects scene components to the audio output of the current runtime. A source remembers one
 * voice: Play replaces it, Stop and OnDisable end it, and one-shots are started without being
 * tracked. Install sets up what this rests on: a filled library, a loader that turns clip names
 * into its clips, and a frame-end update of the output. With no runtime or output, playback calls
 * do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace engine {

AudioOutput* AudioSource::Output() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->GetService<AudioOutput>() : nullptr;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    AudioOutput* out = Output();
    if (!out) return;
    // Runs before the clip is checked, so calling Play with a missing or empty clip still silences
    // the previous sound.
    if (voice_.Valid()) out->Stop(voice_);
    voice_ = {};
    const AudioClip* c = clip.Get();
    if (!c || c->Empty()) return;
    voice_ = out->Play(*c, PlayParams{volume, pitch, loop});
}

void AudioSource::Stop() {
    if (AudioOutput* out = Output(); out && voice_.Valid()) out->Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const {
    AudioOutput* out = Output();
    return out && voice_.Valid() && out->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    AudioOutput* out = Output();
    const AudioClip* c = oneShot.Get();
    if (!out || !c || c->Empty()) return;
    // The returned id is dropped, so Stop, disabling the source and later SetVolume calls don't
    // reach this sound. A volume of 0.5 with a scale of 0.5 plays at 0.25.
    out->Play(*c, PlayParams{volume * volumeScale, pitch, false});
}

void AudioSource::SetVolume(float v) {
    // Stored even when nothing is playing, so the next Play starts with it.
    volume = v;
    if (AudioOutput* out = Output(); out && voice_.Valid()) out->SetVolume(voice_, v);
}

void AudioListener::SetVolume(float v) {
    if (AudioOutput* out = AudioSource::Output()) out->SetGlobalVolume(v);
}

float AudioListener::Volume() {
    AudioOutput* out = AudioSource::Output();
    return out ? out->GlobalVolume() : 1.0f;
}

namespace {

// The clip loader belongs to the runtime that installed the library: once that runtime is gone, a
// later one without audio keeps its clip names unresolved instead of asking a library that is gone.
struct ClipLoaderRegistration {
    std::shared_ptr<void> loader;
    explicit ClipLoaderRegistration(std::shared_ptr<void> l) : loader(std::move(l)) {}
    ClipLoaderRegistration(const ClipLoaderRegistration&) = delete;
    ClipLoaderRegistration& operator=(const ClipLoaderRegistration&) = delete;
    ~ClipLoaderRegistration() { Assets::RemoveLoader<AudioClip>(loader); }
};

} // namespace

void AudioSystem::Install(Runtime& runtime, std::shared_ptr<AudioOutput> output, const std::string& soundsDir) {
    auto library = std::make_shared<AudioLibrary>();
    // Nothing is heard through the null output: its clips need their lengths only.
    library->SetSynthesis(!output || output->BackendName() != "null");
    library->LoadFolder(soundsDir);
    runtime.SetService<AudioLibrary>(library);
    std::weak_ptr<AudioLibrary> weak = library;
    runtime.SetService<ClipLoaderRegistration>(std::make_shared<ClipLoaderRegistration>(
        Assets::RegisterLoader<AudioClip>([weak](const std::string& name) -> std::shared_ptr<const AudioClip> {
            auto lib = weak.lock();
            // Has is asked first because Get would log an error and return its empty clip for an
            // unknown name, where the loader answers null.
            if (!lib || !lib->Has(name)) return nullptr;
            // Points at the clip but shares ownership of the library, so whoever holds the clip
            // keeps the whole library alive.
            return std::shared_ptr<const AudioClip>(lib, &lib->Get(name));
        })));
    // Taken before the move below empties output. The frame-end system calls through this plain
    // pointer, so the output must live as long as that system runs.
    AudioOutput* raw = output.get();
    runtime.SetService<AudioOutput>(std::move(output));
    runtime.AddSystem(SystemPhase::FrameEnd, "audio", [raw] { raw->Update(Time::UnscaledDeltaTime()); });
}

MS_REGISTER(AudioSource) {
    r.MS_FIELD(clip)
        .MS_FIELD(volume)
        .MS_FIELD(pitch)
        .MS_FIELD(loop)
        .MS_FIELD(playOnAwake)
        .MS_METHOD(Play)
        .MS_METHOD(Stop);
}

} // namespace engine
