// sound_preview: renders a sound recipe to a 16-bit mono WAV file so a designer can listen to it.
//
//   sound_preview assets/sounds/cash.json [out.wav]
//
// Prints the clip's length, peak and RMS. Exits with 1 when the recipe logged an error line (a
// layer was skipped or the sound is silent) or the file could not be written.

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

void PutU32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
}

void PutU16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}

bool WriteWav(const std::string& path, const engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(clip.FrameCount()) * 2;
    const uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
    out.write("RIFF", 4);
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16); // fmt chunk size
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, rate);
    PutU32(out, rate * 2); // bytes per second
    PutU16(out, 2);        // bytes per frame
    PutU16(out, 16);       // bits per sample
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (float s : clip.Samples()) {
        long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: sound_preview <recipe.json> [out.wav]\n");
        return 2;
    }
    const std::string recipePath = argv[1];
    engine::LogCapture log;
    engine::AudioClip clip = engine::Synth::Render(engine::SoundRecipe::LoadFile(recipePath));
    const std::string wavPath = argc == 3 ? argv[2] : clip.Name() + ".wav";

    float peak = 0.0f;
    double sumSquares = 0.0;
    for (float s : clip.Samples()) {
        peak = std::max(peak, std::fabs(s));
        sumSquares += static_cast<double>(s) * s;
    }
    const double rms = clip.Empty() ? 0.0 : std::sqrt(sumSquares / clip.FrameCount());
    if (!WriteWav(wavPath, clip)) {
        engine::Log::Errorf("{}: cannot write the file", wavPath);
        return 1;
    }
    std::printf("%s: %.3f s, peak %.3f, rms %.3f -> %s\n", clip.Name().c_str(), clip.LengthSeconds(), peak,
                rms, wavPath.c_str());
    int errors = 0;
    for (const engine::LogLine& line : log.Lines())
        errors += line.level == engine::LogLevel::Error;
    return errors > 0 ? 1 : 0;
}
