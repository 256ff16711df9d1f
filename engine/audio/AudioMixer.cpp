/*
 * Plays sounds through a fixed array of voice slots. Play fills a slot and returns its id, the
 * setters find the voice again by that id, and Mix or Advance moves the playing voices on through
 * Run. A one-shot that reaches its end is only marked Finished; its buffer stays until Play reuses
 * the slot or StopAll clears it. Find, Release and Run take no lock themselves and expect the
 * caller to hold the mutex.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A NaN gain would spread into every output sample the voice is added to, so non-finite values
// become 0. There is no upper limit, since SoftClip tames loud sums.
float SafeVolume(float v) {
    return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}
// The floor above zero keeps the position moving forward; a negative step could take it below 0,
// where Run's cast to an index is invalid.
float SafePitch(float p) {
    return std::isfinite(p) ? Clamp(p, AudioMixer::kMinPitch, AudioMixer::kMaxPitch) : 1.0f;
}

// Linear up to the knee so ordinary mixes pass unchanged, then a tanh shoulder that meets the
// line with the same slope and never reaches 1: overlapping loud sounds saturate softly instead
// of wrapping or cracking.
float SoftClip(float x) {
    constexpr float kKnee = 0.8f;
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    // For x = 1.0 the tanh argument is 0.2 / 0.2 = 1, tanh(1) is about 0.762, and the result is
    // 0.8 + 0.2 * 0.762, about 0.952.
    float shaped = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0.0f ? -shaped : shaped;
}

} // namespace

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : AudioClip::kSampleRate) {}

// A slot keeps its old id after it finishes or is freed, so the id alone isn't enough and the
// state is tested too.
AudioMixer::Voice* AudioMixer::Find(uint32_t id) {
    if (id == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.id == id && (v.state == VoiceState::Playing || v.state == VoiceState::Paused)) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(uint32_t id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

// Frees the sample buffer here, on the game thread: the audio thread only marks voices finished.
void AudioMixer::Release(Voice& v) {
    v.state = VoiceState::Free;
    v.samples.reset();
}

VoiceId AudioMixer::Play(const AudioClip& clip, const PlayParams& params) {
    // Gives every started voice at least one frame, which Run needs for frames - 1 and for its
    // fmod by the length.
    if (clip.Empty()) return {};
    std::lock_guard lock(mutex_);
    Voice* slot = nullptr;
    for (Voice& v : voices_) {
        if (v.state == VoiceState::Free || v.state == VoiceState::Finished) {
            slot = &v;
            break;
        }
    }
    // The lower id was started earlier. Paused one-shots can be taken as well, and their old ids
    // then find nothing.
    if (!slot) {
        // Steal the oldest one-shot: it has played longest and is the least missed.
        for (Voice& v : voices_)
            if (!v.loop && (!slot || v.id < slot->id)) slot = &v;
        if (!slot) return {};
    }
    Release(*slot);
    slot->state = VoiceState::Playing;
    slot->id = nextId_++;
    // 0 stands for no voice, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    slot->samples = clip.SharedSamples();
    slot->frames = static_cast<size_t>(clip.FrameCount());
    slot->position = 0.0;
    // A 22050 Hz clip in a 44100 Hz mixer gets rate 0.5, so at pitch 1 each clip frame covers two
    // output frames.
    slot->rate = static_cast<double>(clip.SampleRate()) / static_cast<double>(sampleRate_);
    slot->volume = SafeVolume(params.volume);
    slot->pitch = SafePitch(params.pitch);
    slot->loop = params.loop;
    return {slot->id};
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id.value)) Release(*v);
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        Release(v);
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id.value)) v->state = paused ? VoiceState::Paused : VoiceState::Playing;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id.value);
    return v && v->state == VoiceState::Playing;
}

bool AudioMixer::IsPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id.value);
    return v && v->state == VoiceState::Paused;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id.value)) v->volume = SafeVolume(volume);
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id.value)) v->pitch = SafePitch(pitch);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id.value)) v->loop = loop;
}

void AudioMixer::SetGlobalVolume(float volume) {
    std::lock_guard lock(mutex_);
    globalVolume_ = std::isfinite(volume) ? Clamp01(volume) : 0.0f;
}

float AudioMixer::GlobalVolume() const {
    std::lock_guard lock(mutex_);
    return globalVolume_;
}

int AudioMixer::ActiveVoiceCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Voice& v : voices_)
        n += v.state == VoiceState::Playing || v.state == VoiceState::Paused;
    return n;
}

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    // Run adds each voice to what is already in the buffer, so it has to start from zero.
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    std::lock_guard lock(mutex_);
    Run(out, frames);
    for (int i = 0; i < frames * kChannels; ++i)
        out[i] = SoftClip(out[i]);
}

void AudioMixer::Advance(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    Run(nullptr, frames);
}

void AudioMixer::Run(float* out, int frames) {
    for (Voice& v : voices_) {
        if (v.state != VoiceState::Playing) continue;
        const float* s = v.samples ? v.samples->data() : nullptr;
        const double n = static_cast<double>(v.frames);
        const size_t last = v.frames - 1;
        const double step = v.rate * static_cast<double>(v.pitch);
        const float gain = v.volume * globalVolume_;
        if (!out || !s) {
            // With nothing to write, the position jumps a whole block at once. With step 1 and
            // blocks of 512, a 1000-frame loop goes 0, 512, 1024, and the check below wraps it to
            // 24.
            v.position += step * frames;
        } else {
            for (int i = 0; i < frames; ++i) {
                if (v.position >= n) {
                    if (!v.loop) break;
                    // fmod instead of subtracting n once, because a large step can pass a short
                    // clip several times: with n = 3, position 7.5 becomes 1.5.
                    v.position = std::fmod(v.position, n);
                }
                // Linear interpolation between neighbouring frames; past the end a loop reads its
                // start again and a one-shot fades into silence.
                const size_t at = static_cast<size_t>(v.position);
                const float frac = static_cast<float>(v.position - static_cast<double>(at));
                const float next = at < last ? s[at + 1] : (v.loop ? s[0] : 0.0f);
                // At position 10.25 with neighbouring samples 0.2 and 0.6, this gives 0.2 + 0.4 *
                // 0.25 = 0.3 before the gain.
                const float x = (s[at] + (next - s[at]) * frac) * gain;
                out[i * kChannels] += x;
                out[i * kChannels + 1] += x;
                v.position += step;
            }
        }
        // Checked again after the block, so a one-shot that ends exactly on the last frame
        // finishes now and not one block later.
        if (v.position >= n) {
            if (v.loop)
                v.position = std::fmod(v.position, n);
            else
                v.state = VoiceState::Finished;
        }
    }
}

} // namespace engine
