#pragma once
// WAV files: the sound designer's recorded clips load beside the recipes, and the preview tool
// writes recipes out to listen to. 8- and 16-bit PCM, mono or stereo (mixed down to mono); other
// sample rates are resampled to the mixer's rate.

#include "engine/audio/AudioClip.h"

#include <optional>
#include <string>

namespace engine {

/// The clip in `path` named `name`; nullopt with `error` set when the file is not a PCM WAV.
std::optional<AudioClip> ReadWav(const std::string& path, const std::string& name, std::string* error = nullptr);
/// Writes `clip` as 16-bit mono PCM; false when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClip& clip);

} // namespace engine
