/*
 * Keeps sounds by name, either as parsed recipes in pending_ or as finished clips in clips_, with
 * a name in at most one of the two maps. LoadFolder and Add hold to that by erasing the name from
 * the other map, and Get moves a recipe across on its first request. Names depends on this to list
 * no sound twice.
 */
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/WavFile.h"

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

int AudioLibrary::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // A failed step sets ec and ends the loop. A listing that breaks off midway therefore returns
    // 0 and loads none of the files found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && (it->path().extension() == ".json" || it->path().extension() == ".wav"))
            files.push_back(it->path());
    if (ec) {
        Log::Errorf("{}: cannot list the sound folder ({}); no sounds loaded", folder, ec.message());
        return 0;
    }
    // Sorted so that load order (and so the order of any log lines) is the same on every machine.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        if (file.extension() == ".wav") {
            std::string error;
            if (auto clip = ReadWav(file.string(), file.stem().string(), &error))
                Add(std::move(*clip));
            else
                Log::Errorf("{}; the sound is left out", error);
            continue;
        }
        SoundRecipe recipe = SoundRecipe::LoadFile(file.string());
        std::string name = recipe.name;
        // Get looks in clips_ first, so a clip left there would hide the new recipe. References
        // that Get returned for the old clip end here.
        clips_.erase(name);
        pending_.insert_or_assign(std::move(name), std::move(recipe));
    }
    Log::Infof("audio: {} sounds loaded from {}", files.size(), folder);
    return static_cast<int>(files.size());
}

void AudioLibrary::Add(AudioClip clip) {
    std::string name = clip.Name();
    pending_.erase(name);
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

const AudioClip& AudioLibrary::Get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    if (auto p = pending_.find(name); p != pending_.end()) {
        const SoundRecipe& recipe = p->second;
        AudioClip clip = synthesis_ ? Synth::Render(recipe)
                                    : AudioClip::Silent(recipe.name, Synth::FrameCount(recipe), AudioClip::kSampleRate,
                                                        recipe.loop);
        // The insert must come before the erase, because p->first is still needed as the key. Map
        // entries don't move, so the returned reference survives later insertions of other names.
        auto made = clips_.insert_or_assign(p->first, std::move(clip)).first;
        pending_.erase(p);
        return made->second;
    }
    if (reportedMissing_.insert(std::string(name)).second)
        Log::Errorf("audio: no sound named \"{}\"; playing nothing", name);
    return empty_;
}

bool AudioLibrary::Has(std::string_view name) const {
    return clips_.contains(name) || pending_.contains(name);
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_)
        names.push_back(name);
    for (const auto& [name, recipe] : pending_)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
