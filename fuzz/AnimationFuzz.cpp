// libFuzzer target: the bytes are an animation clip (first byte even) or an animator controller
// (odd), read from a file as the game reads them. Loading never crashes or throws; a clip that
// loads is sampled across its length.

#include "FuzzSupport.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

#include <memory>
#include <vector>

namespace {
std::shared_ptr<const engine::AnimationClip> Resolve(const std::string& name) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = 1.0f;
    return clip;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string path = fuzz::ScratchDir("animation_fuzz") + "/anim.json";
    fuzz::WriteFile(path, data + 1, size - 1);
    if (data[0] % 2 == 0) {
        if (auto clip = engine::AnimationClip::Load(path, "Fuzz")) {
            std::vector<const engine::AnimationEvent*> events;
            clip->EventsBetween(0, 3.0 * clip->length + 0.5, true, events);
            for (const engine::ClipCurve& c : clip->curves)
                for (float t = 0; t <= clip->length; t += clip->length / 8 + 0.01f) (void)c.curve.Evaluate(t);
        }
    } else {
        (void)engine::AnimatorController::Load(path, "Fuzz", Resolve);
    }
    return 0;
}
