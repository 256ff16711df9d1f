#pragma once
// Every sound of the game, read from the recipes of a folder and served by name. A recipe is
// parsed when the folder is loaded (so its mistakes are reported then) and synthesised the first
// time its clip is asked for; with synthesis off (an output that is never heard) a clip has the
// sound's length and no samples. Used from the game thread only.

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioLibrary {
  public:
    /// Renders every "*.json" recipe directly in `folder` into a clip named after its file,
    /// replacing clips of the same name; returns how many files were read. A missing folder logs
    /// one error line. Bad recipes log their own lines and give silent clips.
    int LoadFolder(const std::string& folder);
    /// Off: clips are silent stand-ins of the right length, never synthesised.
    void SetSynthesis(bool on) { synthesis_ = on; }
    /// Adds or replaces a clip under its own name.
    void Add(AudioClip clip);
    /// The clip called `name`; an unknown name logs one error line (once per name) and gives an
    /// empty clip, which plays nothing.
    [[nodiscard]] const AudioClip& Get(std::string_view name) const;
    [[nodiscard]] bool Has(std::string_view name) const;
    /// Clip names in alphabetical order.
    [[nodiscard]] std::vector<std::string> Names() const;

  private:
    mutable std::map<std::string, AudioClip, std::less<>> clips_;
    mutable std::map<std::string, SoundRecipe, std::less<>> pending_; // parsed, not yet synthesised
    bool synthesis_ = true;
    mutable std::set<std::string, std::less<>> reportedMissing_;
    AudioClip empty_;
};

} // namespace engine
