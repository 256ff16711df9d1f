/*
 * Caches clips and controllers by name, reading a file only when the name is not in the map yet.
 * Clip and Controller store what they load, while AddClip and AddController write straight into
 * the maps. A controller being loaded gets its clips through Clip, so it draws on the same cache
 * as direct requests.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/data/AssetsDir.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {
std::vector<std::string> JsonNames(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With ec, a directory that cannot be opened gives an empty list instead of an exception.
    // Subdirectories are not entered, and Walk.json yields Walk.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

AnimationLibrary::AnimationLibrary(std::string directory)
    : directory_(directory.empty() ? DefaultDirectory() : std::move(directory)) {}

std::string AnimationLibrary::DefaultDirectory() {
    return AssetsDir() + "/anim";
}

AnimationLibrary& AnimationLibrary::Fallback() {
    // Built on the first call, when its empty directory argument turns into DefaultDirectory().
    static AnimationLibrary library;
    return library;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    std::shared_ptr<const AnimationClip> clip =
        AnimationClip::Load(directory_ + "/clips/" + name + ".json", name);
    // A failed load stores nullptr too, so the next request finds the entry and does not read the
    // file again. AddClip can still replace it.
    clips_[name] = clip;
    return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& name) {
    auto it = controllers_.find(name);
    if (it != controllers_.end()) return it->second;
    std::shared_ptr<const AnimatorController> c =
        AnimatorController::Load(directory_ + "/controllers/" + name + ".json", name,
                                 [this](const std::string& clip) { return Clip(clip); });
    controllers_[name] = c;
    return c;
}

void AnimationLibrary::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip) clips_[clip->name] = std::move(clip);
}

void AnimationLibrary::AddController(std::shared_ptr<const AnimatorController> controller) {
    if (controller) controllers_[controller->name] = std::move(controller);
}

std::vector<std::string> AnimationLibrary::ClipFileNames() const {
    return JsonNames(directory_ + "/clips");
}

std::vector<std::string> AnimationLibrary::ControllerFileNames() const {
    return JsonNames(directory_ + "/controllers");
}

} // namespace engine
