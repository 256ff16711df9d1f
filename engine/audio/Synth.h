#pragma once
// Renders sound recipes into PCM clips. Rendering is deterministic: the same recipe always gives
// the same samples, noise included, so tests and designers hear the same thing every time.

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class Synth {
  public:
    /// Renders every layer of `recipe` and sums them into a mono clip named after the recipe.
    /// A recipe without layers gives an empty (silent) clip; one that would clip is scaled down
    /// with a warning line naming its source.
    static AudioClip Render(const SoundRecipe& recipe, int sampleRate = AudioClip::kSampleRate);
    /// The number of frames Render gives for `recipe`, without rendering it.
    static int FrameCount(const SoundRecipe& recipe, int sampleRate = AudioClip::kSampleRate);

    /// Adds one layer into `out` (mono, `sampleRate` frames per second); samples past the end of
    /// `out` are dropped.
    static void RenderLayer(const SoundLayer& layer, std::vector<float>& out, int sampleRate);
};

} // namespace engine
