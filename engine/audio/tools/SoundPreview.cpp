// sound_preview: renders a sound recipe to a 16-bit mono WAV file so a designer can listen to it.
//
//   sound_preview assets/sounds/cash.json [out.wav]
//
// Prints the clip's length, peak and RMS. Exits with 1 when the recipe logged an error line (a
// layer was skipped or the sound is silent) or the file could not be written.

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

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
    if (!engine::WriteWav(wavPath, clip)) {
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
