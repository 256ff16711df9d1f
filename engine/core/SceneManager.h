#pragma once
// The build list and scene loading. One scene is active at a time, plus the persistent scene
// that holds the objects marked to survive scene loads.
//
// Loads are immediate (the switch happens at the end of the current frame; the rest of the
// current call goes on) or in the background: the progress rises to 0.9 and waits there until
// activation is allowed, then the switch happens at the end of that frame. A new request
// replaces a pending background load; an immediate load cancels a pending background load.
// A switch destroys every object of the old scene, then builds and activates the new one.

#include "engine/core/Scene.h"
#include "engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Fills a fresh, not yet live scene. Returns false (having logged why) when it cannot.
using SceneBuilder = std::function<bool(Scene&)>;

class AsyncLoad {
  public:
    /// 0 to 0.9 while loading, 0.9 while waiting for activation, 1 once switched.
    [[nodiscard]] float Progress() const { return progress_; }
    [[nodiscard]] bool IsDone() const { return done_; }
    /// Cancelled by a later request, or the scene failed to build.
    [[nodiscard]] bool IsCancelled() const { return cancelled_; }
    [[nodiscard]] bool AllowsActivation() const { return allowActivation_; }
    /// Lets the load switch once it is ready. Idempotent.
    void AllowActivation(bool allow = true) { allowActivation_ = allow; }
    [[nodiscard]] int SceneIndex() const { return sceneIndex_; }

  private:
    friend class SceneManager;
    int sceneIndex_ = -1;
    float progress_ = 0;
    double elapsed_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
    bool cancelled_ = false;
};

class SceneManager {
  public:
    SceneManager();
    ~SceneManager();

    // [SECTION] Build list
    void Register(int buildIndex, std::string name, SceneBuilder builder);
    [[nodiscard]] int IndexOf(const std::string& name) const; // -1 if unknown
    [[nodiscard]] std::string NameOf(int buildIndex) const;   // "" if unknown
    [[nodiscard]] int SceneCountInBuild() const { return static_cast<int>(entries_.size()); }

    // [SECTION] Loading
    /// Switches at the end of the frame. False (logged) for an unknown scene.
    bool LoadScene(int buildIndex);
    bool LoadScene(const std::string& name);
    /// Loads in the background; nullptr (logged) for an unknown scene.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex, bool allowActivation = true);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name, bool allowActivation = true);
    /// Seconds of real time a background load takes to reach 0.9.
    void SetBackgroundLoadSeconds(double s) { backgroundLoadSeconds_ = s; }
    [[nodiscard]] bool IsSwitchPending() const { return pendingIndex_ >= 0; }

    // [SECTION] Loaded scenes
    [[nodiscard]] Scene& ActiveScene() const { return *active_; }
    [[nodiscard]] Scene& PersistentScene() const { return *persistent_; }
    /// Moves the root of `object` into the persistent scene (marking a child marks its root).
    void DontDestroyOnLoad(SceneObject& object);
    /// Active scene first, then the persistent one.
    [[nodiscard]] std::vector<Scene*> LoadedScenes() const;
    /// By a path from a root, in the loaded scenes; nullptr when none.
    [[nodiscard]] SceneObject* FindObject(const std::string& path) const;

    /// Called before the old scene is destroyed, while the Connection is kept.
    Connection AddSwitchListener(std::function<void(Scene* oldScene, Scene* newScene)> beforeUnload);
    /// Called once the new scene is active.
    Connection AddLoadedListener(std::function<void(Scene& newScene)> afterLoad);
    /// Called (after the error line) when a scene fails to build and the active one stays.
    Connection AddLoadFailedListener(std::function<void(const std::string& sceneName, int buildIndex)> listener);

    // [SECTION] Engine side (called by the frame loop)
    void AdvanceBackgroundLoads(double realDt);
    /// Performs a pending switch; returns true if one happened.
    bool ApplyPendingSwitch();
    /// Destroys every loaded scene (at shutdown).
    void UnloadAll();

  private:
    struct Entry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    const Entry* FindEntry(int buildIndex) const;
    void SwitchTo(int buildIndex);

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int nextInstanceId_ = 1;
    int pendingIndex_ = -1;
    std::shared_ptr<AsyncLoad> background_;
    double backgroundLoadSeconds_ = 0.25;
    Signal<Scene*, Scene*> beforeUnload_{"scene switch listener"};
    Signal<Scene&> afterLoad_{"scene loaded listener"};
    Signal<const std::string&, int> loadFailed_{"scene load-failed listener"};
};

} // namespace engine
