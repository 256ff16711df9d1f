#pragma once
// SceneLoader: builds JSON scene files into scenes.
//
//   {"scene": "Level_BabyRaise", "objects": [<object or template entries, see ObjectTreeReader.h>]}
//
// A scene with any error does not load: the builder logs every error and returns false, and the
// scene manager keeps the current scene. Object ids stay available per loaded scene (FindById)
// for the scenario runner.

#include "engine/core/SceneManager.h"
#include "engine/data/LoadContext.h"

#include <string>
#include <string_view>

namespace engine {

class AssetLibrary;

class SceneLoader {
  public:
    /// Templates come from `library` (the default library when nullptr).
    explicit SceneLoader(AssetLibrary* library = nullptr);

    /// Builds `doc` into `scene`, a fresh scene that is not live. Every error goes to `ctx`;
    /// false when there was any (the caller discards the scene). When the scene has a name, the
    /// document's "scene" must match it.
    bool Load(const json& doc, Scene& scene, LoadContext& ctx);
    /// The same from a file (name the file in `ctx`).
    bool LoadFile(const std::string& path, Scene& scene, LoadContext& ctx);

    /// The object with that id ("id" or "id/child/path") in a scene built from JSON, or nullptr.
    [[nodiscard]] static SceneObject* FindById(const Scene& scene, std::string_view id);

  private:
    AssetLibrary& library_;
};

/// A builder for SceneManager::Register that loads the scene file at `path` on every load.
SceneBuilder MakeJsonSceneBuilder(std::string path, AssetLibrary* library = nullptr);

} // namespace engine
