#pragma once
// A sound recipe: the editable description of a synthesised sound, read from a small JSON file in
// assets/sounds/. A recipe is a list of layers that the Synth renders and sums into one clip.
//
// A layer is either one tone (an oscillator with a frequency sweep over `duration`) or a note
// sequence (space-separated tokens, one per `step` seconds) for jingles and music loops. The
// format is described for designers in assets/sounds/README.md.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// A value that moves from `from` to `to` over a tone; geometric by default because pitch and
/// filter cutoffs are heard on a log scale.
struct Sweep {
    float from = 0.0f;
    float to = 0.0f;
    bool exponential = true;

    [[nodiscard]] bool Active() const { return from > 0.0f; }
    /// The value at `u` in [0, 1] along the tone.
    [[nodiscard]] float At(float u) const;
};

/// Attack/decay/sustain/release in seconds (sustain is a level in [0, 1]). The release ramp ends
/// exactly at the end of the tone, so every tone finishes at zero and never clicks.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;

    /// Level at time `t` into a tone lasting `length` seconds.
    [[nodiscard]] float LevelAt(float t, float length) const;
};

/// Periodic pitch wobble: `depth` in semitones, `rate` in Hz.
struct Vibrato {
    float rate = 0.0f;
    float depth = 0.0f;
};

/// Rapid cycling through semitone offsets above the tone's pitch, `step` seconds each.
struct Arpeggio {
    std::vector<float> semitones;
    float step = 0.0f;
};

/// One tone of a note sequence, times relative to the layer start. `frequency` 0 means "use the
/// layer's frequency sweep" (the "x" token, for drums and effects).
struct SequenceNote {
    float start = 0.0f;
    float length = 0.0f;
    float frequency = 0.0f;
};

struct SoundLayer {
    Wave wave = Wave::Sine;
    float start = 0.0f;    ///< Delay before the layer sounds, seconds.
    float duration = 0.0f; ///< Length of the single tone; for a sequence, steps x step.
    Sweep frequency;       ///< Hz; for noise an optional sample-and-hold rate (0: white noise).
    float volume = 1.0f;
    float duty = 0.5f; ///< Square wave pulse width in (0, 1).
    Envelope envelope;
    Vibrato vibrato;
    Arpeggio arpeggio;
    Sweep lowpass;                   ///< One-pole low-pass cutoff in Hz; inactive when from == 0.
    std::vector<SequenceNote> notes; ///< Non-empty: the layer is a note sequence.
    float step = 0.0f;               ///< Seconds per sequence token.
    float gate = 1.0f;               ///< Fraction of each note that sounds, for staccato.
    uint32_t seed = 1;               ///< Noise seed, so renders are repeatable.
};

struct SoundRecipe {
    std::string name;    ///< Clip name: the file name without extension.
    std::string source;  ///< Where it was read from, for log lines.
    float volume = 1.0f; ///< Master gain over all layers.
    float length = 0.0f; ///< Fixed clip length in seconds (music loops); 0: the end of the last layer.
    bool loop = false;   ///< Hint that the clip is meant to loop (music beds).
    std::vector<SoundLayer> layers;

    /// Longest a recipe may last; longer data is rejected rather than allocated.
    static constexpr float kMaxSeconds = 60.0f;

    /// Reads a recipe from parsed JSON. A bad layer logs one error line naming `source` and the
    /// JSON path and is skipped; a bad recipe-level field logs one line and yields no layers.
    static SoundRecipe FromJson(const nlohmann::json& json, std::string name, std::string source);
    /// Reads a recipe from a JSON text; unparsable text logs one error line and yields no layers.
    static SoundRecipe FromText(std::string_view text, std::string name, std::string source);
    /// Reads a recipe file, named after the file's stem; unreadable files log one line.
    static SoundRecipe LoadFile(const std::string& path);

    /// Frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; nullopt when not a note.
    static std::optional<float> NoteFrequency(std::string_view note);
    /// Parses a wave name ("sine", "square", "triangle", "saw", "noise").
    static std::optional<Wave> ParseWave(std::string_view name);
};

} // namespace engine
