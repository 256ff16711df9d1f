#pragma once
// AnimationLibrary: clips and controllers by name, loaded once from a directory laid out as
// <dir>/clips/<name>.json and <dir>/controllers/<name>.json, or added in memory. A name that
// fails to load logs once and stays missing.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationLibrary {
  public:
    /// `directory` empty: DefaultDirectory().
    explicit AnimationLibrary(std::string directory = {});

    /// <AssetsDir()>/anim.
    static std::string DefaultDirectory();
    [[nodiscard]] const std::string& Directory() const { return directory_; }

    /// nullptr (logged once) when there is no such clip.
    std::shared_ptr<const AnimationClip> Clip(const std::string& name);
    std::shared_ptr<const AnimatorController> Controller(const std::string& name);

    /// In-memory assets replace files of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void AddController(std::shared_ptr<const AnimatorController> controller);

    /// Names of the JSON files under clips/ and controllers/, sorted.
    [[nodiscard]] std::vector<std::string> ClipFileNames() const;
    [[nodiscard]] std::vector<std::string> ControllerFileNames() const;

    /// Used when no AnimationSystem is installed in the current runtime.
    static AnimationLibrary& Fallback();

  private:
    std::string directory_;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

} // namespace engine
