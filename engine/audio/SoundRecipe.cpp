/*
 * Turns sound JSON into a SoundRecipe and answers bad fields with log lines. LoadFile() hands its
 * text to FromText(), which hands the parsed JSON to FromJson(), which reads each entry of
 * "layers" through ReadLayer(). The helpers look at objects through a Fields view and throw
 * BadField at the first unusable value; FromJson() catches it, so a fault in a layer costs that
 * layer and a fault at the top level costs the whole sound. Sweep::At() and Envelope::LevelAt()
 * evaluate the finished values later, sample by sample.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/core/FileText.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace engine {

using nlohmann::json;

// Holds the end values outside [0, 1]. The geometric form moves by equal ratios and needs both
// ends above zero; otherwise the straight line is used. From 880 to 220 the midpoint is 880 *
// 0.25^0.5 = 440, while the linear curve gives 550.
float Sweep::At(float u) const {
    u = Clamp01(u);
    if (from == to) return from;
    if (exponential && from > 0.0f && to > 0.0f) return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

// A stage of zero length is never entered, so neither division can be by zero. With attack 0.1,
// decay 0.1, sustain 0.5, release 0.2 and length 1, t = 0.15 gives 0.75 and t = 0.9 gives 0.5 *
// 0.5 = 0.25.
float Envelope::LevelAt(float t, float length) const {
    if (t < 0.0f || t >= length) return 0.0f;
    float level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    else
        level = sustain;
    // Multiplying by the release ramp (instead of starting it from a note-off level) keeps the
    // curve continuous even when the stages overlap on a very short tone.
    if (release > 0.0f) level *= Clamp01((length - t) / release);
    return level;
}

std::optional<Wave> SoundRecipe::ParseWave(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

// Takes a letter in either case, an optional # or b, an optional minus and exactly one octave
// digit. "Bb3" gives 11 - 1 = 10, then MIDI (3 + 1) * 12 + 10 = 58, so 440 * 2^(-11/12), about 233
// Hz.
std::optional<float> SoundRecipe::NoteFrequency(std::string_view note) {
    if (note.size() < 2 || note.size() > 4) return std::nullopt;
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitoneOfLetter[letter - 'A'];
    size_t i = 1;
    // An accidental may cross the octave: "Cb4" starts from -1 and gives MIDI 59, the same pitch
    // as "B3".
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= note.size()) return std::nullopt;
    bool negative = note[i] == '-';
    if (negative) ++i;
    // The length test comes first so that "C-", with nothing after the minus, is turned down
    // before note[i] is read.
    if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return std::nullopt;
    int octave = (note[i] - '0') * (negative ? -1 : 1);
    int midi = (octave + 1) * 12 + semitone; // C4 = 60, A4 = 69
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

namespace {

// A field that cannot be used; carries the JSON path so the log line can point at it.
struct BadField {
    std::string path;
    std::string message;
};

std::string ShowPath(const std::string& path) {
    return path.empty() ? "/" : path;
}

// Reads the fields of one JSON object, checking types and ranges; unknown keys are most likely
// typos of a designer, so they are reported (as warnings: the default value still applies).
class Fields {
  public:
    // Keeps a reference to `j`, which must outlive this object. An unknown key is only logged, but
    // a value that is not an object throws, so the lookups below can count on having one.
    Fields(const json& j, std::string path, std::initializer_list<std::string_view> known,
           const std::string& source)
        : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) throw BadField{ShowPath(path_), "expected an object"};
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool isKnown = it.key() == "comment";
            for (std::string_view k : known)
                isKnown = isKnown || it.key() == k;
            if (!isKnown) Log::Warningf("{}: {}: unknown key ignored", source, PathOf(it.key()));
        }
    }

    [[nodiscard]] bool Has(std::string_view key) const { return j_.contains(key); }
    // Call only after Has(): for a missing key at() throws the JSON library's own exception, which
    // the BadField handlers do not catch. String() has the same precondition.
    [[nodiscard]] const json& Get(std::string_view key) const { return j_.at(key); }
    [[nodiscard]] std::string PathOf(std::string_view key) const { return path_ + "/" + std::string(key); }

    // A missing key yields `fallback` without a range check, so it may lie outside [min, max]. A
    // key that is present but wrong throws and never falls back.
    [[nodiscard]] float Number(std::string_view key, float fallback, float min, float max) const {
        if (!Has(key)) return fallback;
        return CheckNumber(Get(key), PathOf(key), min, max);
    }

    [[nodiscard]] bool Bool(std::string_view key, bool fallback) const {
        if (!Has(key)) return fallback;
        if (!Get(key).is_boolean()) throw BadField{PathOf(key), "expected true or false"};
        return Get(key).get<bool>();
    }

    [[nodiscard]] std::string String(std::string_view key) const {
        if (!Get(key).is_string()) throw BadField{PathOf(key), "expected a string"};
        return Get(key).get<std::string>();
    }

    static float CheckNumber(const json& v, const std::string& path, float min, float max) {
        if (!v.is_number()) throw BadField{path, "expected a number"};
        double d = v.get<double>();
        // Written as a negated "inside" test so that a NaN, which fails every comparison, is
        // turned down too.
        if (!(d >= min && d <= max)) throw BadField{path, fmt::format("{} is outside [{}, {}]", d, min, max)};
        return static_cast<float>(d);
    }

  private:
    const json& j_;
    std::string path_;
};

// A sweep is a plain number (constant) or {"from", "to", "curve": "exp" | "linear"}.
Sweep ReadSweep(const Fields& f, std::string_view key, float min, float max, const std::string& source) {
    const json& v = f.Get(key);
    std::string path = f.PathOf(key);
    if (v.is_number()) {
        float x = Fields::CheckNumber(v, path, min, max);
        return {x, x, true};
    }
    if (!v.is_object()) throw BadField{path, "expected a number or {\"from\", \"to\"}"};
    Fields s(v, path, {"from", "to", "curve"}, source);
    if (!s.Has("from")) throw BadField{path + "/from", "missing"};
    // Without "curve" the sweep stays exponential, and without "to" it is constant at "from". Both
    // uses in ReadLayer() pass a minimum above zero, so an accepted sweep is Active() and its ends
    // suit the exponential curve.
    Sweep sweep;
    sweep.from = s.Number("from", 0.0f, min, max);
    sweep.to = s.Number("to", sweep.from, min, max);
    if (s.Has("curve")) {
        std::string curve = s.String("curve");
        if (curve == "linear")
            sweep.exponential = false;
        else if (curve != "exp")
            throw BadField{s.PathOf("curve"), "expected \"exp\" or \"linear\", got \"" + curve + "\""};
    }
    return sweep;
}

constexpr float kMinHz = 1.0f;
constexpr float kMaxHz = 20000.0f;

// Tokens, one per step: a note name, "x" (a hit at the layer's own frequency), "." (rest) or
// "-" (hold the previous note one more step).
// "notes" is one string, or an array of strings (one per bar, for readability) read in order.
std::string NotesText(const Fields& f) {
    const json& v = f.Get("notes");
    if (v.is_string()) return v.get<std::string>();
    if (!v.is_array()) throw BadField{f.PathOf("notes"), "expected a string or an array of strings"};
    std::string text;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string())
            throw BadField{f.PathOf("notes") + "/" + std::to_string(i), "expected a string"};
        // The space keeps bars apart: "C4" followed by "E4" must not join into "C4E4".
        text += v[i].get<std::string>() + " ";
    }
    return text;
}

// The result has entries for sounding notes only, so `tokens` reports the full count, trailing
// rests included. With step 0.2 and gate 0.5, "C4 - . x" gives a note at 0 lasting 0.1 + 0.1 =
// 0.2, a hit at 0.6 lasting 0.1, and 4 tokens.
std::vector<SequenceNote> ReadNotes(const Fields& f, float step, float gate, const std::string& path,
                                    int& tokens) {
    std::istringstream in(NotesText(f));
    std::vector<SequenceNote> notes;
    // True while the previous token was a note or a hold. A "-" at the start or after a rest has
    // nothing to extend, and notes.back() relies on that check.
    bool holding = false;
    int index = 0;
    for (std::string token; in >> token; ++index) {
        float at = static_cast<float>(index) * step;
        if (token == ".") {
            holding = false;
        } else if (token == "-") {
            if (!holding) throw BadField{path, fmt::format("token {} \"-\" holds no note", index + 1)};
            notes.back().length += step * gate;
        } else if (token == "x") {
            notes.push_back({at, step * gate, 0.0f});
            holding = true;
        } else if (auto hz = SoundRecipe::NoteFrequency(token)) {
            if (*hz < kMinHz || *hz > kMaxHz)
                throw BadField{path,
                               fmt::format("token {} \"{}\" is out of hearing range", index + 1, token)};
            notes.push_back({at, step * gate, *hz});
            holding = true;
        } else {
            throw BadField{path,
                           fmt::format("token {} \"{}\" is not a note (C5, F#4, Bb3), \"x\", \".\" or \"-\"",
                                       index + 1, token)};
        }
    }
    // Catches an empty string, a blank one and an empty array alike, since each leaves the loop
    // without a token.
    if (index == 0) throw BadField{path, "no tokens"};
    tokens = index;
    return notes;
}

SoundLayer ReadLayer(const json& j, const std::string& path, uint32_t index, const std::string& source) {
    Fields f(j, path,
             {"wave", "start", "duration", "frequency", "volume", "duty", "envelope", "vibrato", "arpeggio",
              "lowpass", "notes", "step", "gate", "seed"},
             source);
    SoundLayer layer;
    if (!f.Has("wave")) throw BadField{f.PathOf("wave"), "missing"};
    std::string wave = f.String("wave");
    auto parsed = SoundRecipe::ParseWave(wave);
    if (!parsed)
        throw BadField{f.PathOf("wave"),
                       "unknown wave \"" + wave + "\" (sine, square, triangle, saw, noise)"};
    layer.wave = *parsed;
    layer.start = f.Number("start", 0.0f, 0.0f, SoundRecipe::kMaxSeconds);
    layer.volume = f.Number("volume", 1.0f, 0.0f, 4.0f);
    layer.duty = f.Number("duty", 0.5f, 0.01f, 0.99f);
    // The default differs per layer so that two noise layers do not get the same samples. It
    // follows the position in the JSON array: the third entry has index 2 and gets seed 3, and
    // moving it changes its noise. A fraction in a given seed is cut off.
    layer.seed = static_cast<uint32_t>(f.Number("seed", static_cast<float>(index + 1), 1.0f, 1e6f));
    if (f.Has("frequency")) layer.frequency = ReadSweep(f, "frequency", kMinHz, kMaxHz, source);

    if (f.Has("envelope")) {
        Fields e(f.Get("envelope"), f.PathOf("envelope"), {"attack", "decay", "sustain", "release"}, source);
        layer.envelope.attack = e.Number("attack", layer.envelope.attack, 0.0f, SoundRecipe::kMaxSeconds);
        layer.envelope.decay = e.Number("decay", layer.envelope.decay, 0.0f, SoundRecipe::kMaxSeconds);
        layer.envelope.sustain = e.Number("sustain", layer.envelope.sustain, 0.0f, 1.0f);
        layer.envelope.release = e.Number("release", layer.envelope.release, 0.0f, SoundRecipe::kMaxSeconds);
    }
    if (f.Has("vibrato")) {
        Fields v(f.Get("vibrato"), f.PathOf("vibrato"), {"rate", "depth"}, source);
        // RenderTone() needs both values above zero, so a vibrato that names just one of them is
        // accepted and has no effect.
        layer.vibrato.rate = v.Number("rate", 0.0f, 0.0f, 100.0f);
        layer.vibrato.depth = v.Number("depth", 0.0f, 0.0f, 24.0f);
    }
    if (f.Has("arpeggio")) {
        Fields a(f.Get("arpeggio"), f.PathOf("arpeggio"), {"semitones", "step"}, source);
        // Both fields are required: RenderTone() takes an empty list as no arpeggio, and it
        // divides by `step`, so zero must not get through.
        if (!a.Has("semitones") || !a.Get("semitones").is_array() || a.Get("semitones").empty())
            throw BadField{a.PathOf("semitones"), "expected a non-empty array of numbers"};
        const json& semis = a.Get("semitones");
        for (size_t i = 0; i < semis.size(); ++i)
            layer.arpeggio.semitones.push_back(Fields::CheckNumber(
                semis[i], a.PathOf("semitones") + "/" + std::to_string(i), -48.0f, 48.0f));
        if (!a.Has("step")) throw BadField{a.PathOf("step"), "missing"};
        layer.arpeggio.step = a.Number("step", 0.0f, 0.001f, SoundRecipe::kMaxSeconds);
    }
    if (f.Has("lowpass")) layer.lowpass = ReadSweep(f, "lowpass", 10.0f, kMaxHz, source);

    if (f.Has("notes")) {
        if (!f.Has("step")) throw BadField{f.PathOf("step"), "missing (seconds per note token)"};
        if (f.Has("duration"))
            Log::Warningf("{}: {}: ignored, a note sequence lasts its tokens x step", source,
                          f.PathOf("duration"));
        layer.step = f.Number("step", 0.0f, 0.001f, SoundRecipe::kMaxSeconds);
        layer.gate = f.Number("gate", 1.0f, 0.01f, 1.0f);
        int tokens = 0;
        layer.notes = ReadNotes(f, layer.step, layer.gate, f.PathOf("notes"), tokens);
        // Counted from the tokens and not from the last note's end, so closing rests keep their
        // time in a loop: 16 tokens of 0.125 s last 2 s even when the final ones are ".".
        layer.duration = static_cast<float>(tokens) * layer.step;
        // Frequency 0 can only come from "x", because named notes below kMinHz were turned down.
        // Such a hit needs the layer's sweep, except on a noise layer, where having no frequency
        // selects white noise.
        bool needsOwnFrequency = false;
        for (const SequenceNote& n : layer.notes)
            needsOwnFrequency = needsOwnFrequency || n.frequency == 0.0f;
        if (needsOwnFrequency && !layer.frequency.Active() && layer.wave != Wave::Noise)
            throw BadField{f.PathOf("frequency"), "missing, needed by the \"x\" notes"};
    } else {
        if (!f.Has("duration")) throw BadField{f.PathOf("duration"), "missing"};
        layer.duration = f.Number("duration", 0.0f, 0.001f, SoundRecipe::kMaxSeconds);
        if (!layer.frequency.Active() && layer.wave != Wave::Noise)
            throw BadField{f.PathOf("frequency"), "missing"};
    }
    // The start has its own limit above, but the sum can still pass it: start 20 with 100 tokens
    // of 0.5 s ends at 70 s.
    if (layer.start + layer.duration > SoundRecipe::kMaxSeconds)
        throw BadField{path, fmt::format("ends at {} s, past the {} s limit", layer.start + layer.duration,
                                         SoundRecipe::kMaxSeconds)};
    return layer;
}

SoundRecipe Silent(std::string name, std::string source) {
    SoundRecipe silent;
    silent.name = std::move(name);
    silent.source = std::move(source);
    return silent;
}

} // namespace

// Reads the top-level fields first, where a fault discards everything, then gives each layer its
// own try block. If all layers fail, the recipe keeps its volume, length and loop flag but has no
// layers, and Synth::Render() makes an empty clip of it.
SoundRecipe SoundRecipe::FromJson(const json& j, std::string name, std::string source) {
    SoundRecipe recipe;
    recipe.name = std::move(name);
    recipe.source = std::move(source);
    try {
        Fields root(j, "", {"volume", "length", "loop", "layers"}, recipe.source);
        recipe.volume = root.Number("volume", 1.0f, 0.0f, 4.0f);
        recipe.length = root.Number("length", 0.0f, 0.0f, kMaxSeconds);
        recipe.loop = root.Bool("loop", false);
        if (!root.Has("layers")) throw BadField{"/layers", "missing"};
        if (!root.Get("layers").is_array() || root.Get("layers").empty())
            throw BadField{"/layers", "expected a non-empty array of layers"};
    } catch (const BadField& bad) {
        Log::Errorf("{}: {}: {}; the sound is silent", recipe.source, bad.path, bad.message);
        return Silent(std::move(recipe.name), std::move(recipe.source));
    }
    const json& layers = j.at("layers");
    for (size_t i = 0; i < layers.size(); ++i) {
        std::string path = "/layers/" + std::to_string(i);
        try {
            recipe.layers.push_back(ReadLayer(layers[i], path, static_cast<uint32_t>(i), recipe.source));
        } catch (const BadField& bad) {
            Log::Errorf("{}: {}: {}; layer skipped", recipe.source, bad.path, bad.message);
        }
    }
    return recipe;
}

SoundRecipe SoundRecipe::FromText(std::string_view text, std::string name, std::string source) {
    json j;
    if (std::string error; !ParseJsonText(text, j, error)) {
        Log::Errorf("{}: {}; the sound is silent", source, error);
        return Silent(std::move(name), std::move(source));
    }
    return FromJson(j, std::move(name), std::move(source));
}

SoundRecipe SoundRecipe::LoadFile(const std::string& path) {
    // Taken from the path before the file is read, so an unreadable "sounds/jump.json" still
    // yields a silent recipe named "jump".
    std::string name = std::filesystem::path(path).stem().string();
    FileText file = ReadFileText(path);
    if (!file.Ok()) {
        Log::Errorf("{}: cannot read the file ({}); the sound is silent", path, file.problem);
        return Silent(std::move(name), path);
    }
    return FromText(file.text, std::move(name), path);
}

} // namespace engine
