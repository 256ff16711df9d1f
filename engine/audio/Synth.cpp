/*
 * Renders a SoundRecipe into one sample per frame. Render() sizes a zeroed buffer with
 * FrameCount(), lets RenderLayer() add each layer to it, then applies the master volume and limits
 * the peak. RenderLayer() splits a layer into tones, and RenderTone() sums them into the buffer,
 * so overlapping sounds mix. The tones of a layer share one NoiseSource, so repeated hits draw
 * fresh noise while the whole render stays repeatable.
 */
#include "engine/audio/Synth.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {

// Small xorshift generator: the noise must be repeatable per layer, independent of the game's
// random stream.
struct NoiseSource {
    uint32_t state;
    // Xorshift can never leave state 0, so seed 0 is replaced by 1. The multiplier is odd, so no
    // other seed wraps round to 0 in 32 bits.
    explicit NoiseSource(uint32_t seed) : state(seed ? seed * 2654435761u : 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// PolyBLEP correction: rounds the jumps of square and saw waves over one sample so that high
// notes do not alias into harsh inharmonic whistles.
float PolyBlep(float phase, float dt) {
    // Goes from -1 to 0 in the sample after a jump; the branch below goes from 0 to 1 in the
    // sample before it. A saw at phase 0 thus becomes -1 - (-1) = 0, the middle of its jump. With
    // dt 0 neither branch divides.
    if (phase < dt) {
        float t = phase / dt;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - dt) {
        float t = (phase - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct Tone {
    float start = 0.0f;  // seconds from the start of the clip
    float length = 0.0f; // sounding length, seconds
    Sweep frequency;
};

// Renders one tone of a layer: oscillator, optional low-pass, envelope.
void RenderTone(const SoundLayer& layer, const Tone& tone, NoiseSource& noise, std::vector<float>& out,
                int sampleRate) {
    const float sr = static_cast<float>(sampleRate);
    const long first = std::lround(tone.start * sr);
    const long count = std::lround(tone.length * sr);
    float phase = 0.0f;
    float held = noise.Next();
    float holdPhase = 0.0f;
    float filtered = 0.0f;
    for (long k = 0; k < count; ++k) {
        const long index = first + k;
        if (index < 0) continue;
        // A fixed recipe length may be shorter than its layers; whatever runs past the buffer is
        // cut off.
        if (index >= static_cast<long>(out.size())) break;
        const float t = static_cast<float>(k) / sr;
        const float u = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.0f;

        float hz = tone.frequency.Active() ? tone.frequency.At(u) : 0.0f;
        if (!layer.arpeggio.semitones.empty()) {
            size_t n = layer.arpeggio.semitones.size();
            // With offsets {0, 4, 7} and step 0.05, t = 0.12 picks entry 2, a factor of 2^(7/12)
            // or about 1.5, and t = 0.16 is back at entry 0.
            size_t i = static_cast<size_t>(t / layer.arpeggio.step) % n;
            hz *= std::exp2(layer.arpeggio.semitones[i] / 12.0f);
        }
        if (layer.vibrato.depth > 0.0f && layer.vibrato.rate > 0.0f)
            hz *= std::exp2(layer.vibrato.depth * std::sin(2.0f * kPi * layer.vibrato.rate * t) / 12.0f);
        // Above Nyquist a tone can only alias; keep it just below.
        hz = std::min(hz, sr * 0.45f);
        const float dt = hz / sr;

        float v = 0.0f;
        switch (layer.wave) {
        case Wave::Sine:
            v = std::sin(2.0f * kPi * phase);
            break;
        case Wave::Triangle:
            v = 1.0f - 4.0f * std::fabs(phase - 0.5f);
            break;
        case Wave::Saw:
            v = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
            break;
        case Wave::Square: {
            v = phase < layer.duty ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            // Shifts the phase so that the falling edge, at phase = duty, lands on 0, where
            // PolyBlep() expects a jump.
            v -= PolyBlep(std::fmod(phase + 1.0f - layer.duty, 1.0f), dt);
            break;
        }
        case Wave::Noise:
            if (hz <= 0.0f) {
                v = noise.Next();
            } else {
                // Sample-and-hold: a lower rate gives a darker, grainier noise.
                holdPhase += dt;
                if (holdPhase >= 1.0f) {
                    holdPhase -= std::floor(holdPhase);
                    held = noise.Next();
                }
                v = held;
            }
            break;
        }
        // Adding up steps, instead of computing the phase from t, keeps the wave unbroken while a
        // sweep or vibrato changes hz.
        phase += dt;
        phase -= std::floor(phase);

        if (layer.lowpass.Active()) {
            float cutoff = std::min(layer.lowpass.At(u), sr * 0.45f);
            // A cutoff of 1000 Hz at 44100 Hz gives about 0.13, so each sample closes 13% of the
            // gap to the input.
            float a = 1.0f - std::exp(-2.0f * kPi * cutoff / sr);
            filtered += a * (v - filtered);
            v = filtered;
        }
        out[static_cast<size_t>(index)] += layer.volume * layer.envelope.LevelAt(t, tone.length) * v;
    }
}

} // namespace

void Synth::RenderLayer(const SoundLayer& layer, std::vector<float>& out, int sampleRate) {
    NoiseSource noise(layer.seed);
    if (layer.notes.empty()) {
        RenderTone(layer, {layer.start, layer.duration, layer.frequency}, noise, out, sampleRate);
        return;
    }
    for (const SequenceNote& note : layer.notes) {
        Sweep hz = note.frequency > 0.0f ? Sweep{note.frequency, note.frequency, true} : layer.frequency;
        RenderTone(layer, {layer.start + note.start, note.length, hz}, noise, out, sampleRate);
    }
}

int Synth::FrameCount(const SoundRecipe& recipe, int sampleRate) {
    if (recipe.layers.empty()) return 0;
    // A length above zero wins even over longer layers. Otherwise the latest end counts: layers
    // ending at 0.3 and 0.5 s give 22050 frames at 44100 Hz.
    float length = recipe.length;
    if (length <= 0.0f)
        for (const SoundLayer& layer : recipe.layers)
            length = std::max(length, layer.start + layer.duration);
    length = std::min(length, SoundRecipe::kMaxSeconds);
    return static_cast<int>(std::lround(length * static_cast<float>(sampleRate)));
}

AudioClip Synth::Render(const SoundRecipe& recipe, int sampleRate) {
    if (recipe.layers.empty()) return AudioClip(recipe.name, {}, sampleRate);
    std::vector<float> samples(static_cast<size_t>(FrameCount(recipe, sampleRate)), 0.0f);
    for (const SoundLayer& layer : recipe.layers)
        RenderLayer(layer, samples, sampleRate);

    // Measured after the master volume, so the check sees the final level. A peak of 1.6 turns a
    // sample of 0.8 into 0.5, while clips peaking at 1 or less are not raised.
    float peak = 0.0f;
    for (float& s : samples) {
        s *= recipe.volume;
        peak = std::max(peak, std::fabs(s));
    }
    if (peak > 1.0f) {
        Log::Warningf("{}: peaks at {:.2f}; scaled down to fit, lower the layer volumes", recipe.source,
                      peak);
        for (float& s : samples)
            s /= peak;
    }
    return AudioClip(recipe.name, std::move(samples), sampleRate, recipe.loop);
}

} // namespace engine
