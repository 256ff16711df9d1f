// libFuzzer target: the bytes are a sound recipe. Reading never crashes or throws, and whatever
// it accepts renders (at a low sample rate, to keep runs fast) to finite samples.

#include "FuzzSupport.h"

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <cmath>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::SoundRecipe recipe = engine::SoundRecipe::FromText(text, "fuzz", "fuzz.json");
    const engine::AudioClip clip = engine::Synth::Render(recipe, 1000);
    for (float s : clip.Samples())
        if (!std::isfinite(s)) fuzz::Fail("sound_recipe_fuzz", "a rendered sample is not finite");
    return 0;
}
