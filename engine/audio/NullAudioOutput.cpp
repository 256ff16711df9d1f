#include "engine/audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NullAudioOutput::Update(float dt) {
    if (!(dt > 0.0f)) return;
    // A minute is longer than any clip, so a huge step (a debugger pause) loses nothing audible.
    pendingFrames_ += std::min(static_cast<double>(dt), 60.0) * Mixer().SampleRate();
    double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    MutableMixer().Advance(static_cast<int>(whole));
}

} // namespace engine
