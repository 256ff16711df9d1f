/*
 * Keeps the build list and swaps the active scene, while a second, persistent scene lives on
 * through the swaps. Load calls only record a request; ApplyPendingSwitch carries it out, and
 * there the new scene is built before the old one is torn down. A background load is a timer held
 * in an AsyncLoad shared with the caller: the builder does not run until the switch itself.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/LifecycleInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

SceneManager::SceneManager() {
    // Both scenes are live from the start, so objects can be created and get their hooks before
    // anything is loaded.
    active_ = std::make_unique<Scene>("Untitled", -1, nextInstanceId_++);
    active_->live_ = true;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, nextInstanceId_++);
    persistent_->live_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    for (Entry& e : entries_) {
        // Registering a number again replaces its entry in place. Numbers must not be negative,
        // since a value below zero means no scene in IndexOf and pendingIndex_.
        if (e.buildIndex == buildIndex) {
            e = {buildIndex, std::move(name), std::move(builder)};
            return;
        }
    }
    entries_.push_back({buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const {
    for (const Entry& e : entries_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

int SceneManager::IndexOf(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e.buildIndex;
    return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
    const Entry* e = FindEntry(buildIndex);
    return e ? e->name : std::string();
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!FindEntry(buildIndex)) {
        Log::Errorf("LoadScene: no scene {} in the build list", buildIndex);
        return false;
    }
    if (background_) {
        // The caller may still hold this load, so it is marked before it is let go.
        background_->cancelled_ = true;
        background_.reset();
    }
    pendingIndex_ = buildIndex;
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Errorf("LoadScene: no scene named '{}' in the build list", name);
        return false;
    }
    return LoadScene(index);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex, bool allowActivation) {
    if (!FindEntry(buildIndex)) {
        Log::Errorf("LoadSceneAsync: no scene {} in the build list", buildIndex);
        return nullptr;
    }
    if (background_) background_->cancelled_ = true;
    background_ = std::make_shared<AsyncLoad>();
    background_->sceneIndex_ = buildIndex;
    background_->allowActivation_ = allowActivation;
    return background_;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name, bool allowActivation) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Errorf("LoadSceneAsync: no scene named '{}' in the build list", name);
        return nullptr;
    }
    return LoadSceneAsync(index, allowActivation);
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object.Root();
    if (root.GetScene() == persistent_.get() || root.IsDestroyed()) return;
    Scene* from = root.GetScene();
    if (!from) return;
    // Detaching hands over ownership of the whole tree. The object keeps its address, so the root
    // reference stays good after the move below.
    std::unique_ptr<SceneObject> owned = root.DetachFromParent();
    if (!owned) return;
    persistent_->roots_.push_back(std::move(owned));
    root.SetSceneRecursive(persistent_.get());
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    return {active_.get(), persistent_.get()};
}

SceneObject* SceneManager::FindObject(const std::string& path) const {
    for (Scene* s : LoadedScenes())
        if (SceneObject* o = s->Find(path)) return o;
    return nullptr;
}

Connection SceneManager::AddSwitchListener(std::function<void(Scene*, Scene*)> beforeUnload) {
    return beforeUnload_.Connect(std::move(beforeUnload));
}

Connection SceneManager::AddLoadedListener(std::function<void(Scene&)> afterLoad) {
    return afterLoad_.Connect(std::move(afterLoad));
}

Connection SceneManager::AddLoadFailedListener(std::function<void(const std::string&, int)> listener) {
    return loadFailed_.Connect(std::move(listener));
}

void SceneManager::AdvanceBackgroundLoads(double realDt) {
    if (!background_) return;
    background_->elapsed_ += realDt;
    // With the default 0.25 seconds, frames of 0.1 give a progress of 0.36, 0.72 and then 0.9, the
    // cap. With a duration of zero or less, the first advance reaches the cap.
    double t = backgroundLoadSeconds_ > 0 ? background_->elapsed_ / backgroundLoadSeconds_ : 1.0;
    background_->progress_ = static_cast<float>(std::min(0.9, 0.9 * t));
}

bool SceneManager::ApplyPendingSwitch() {
    int index = pendingIndex_;
    std::shared_ptr<AsyncLoad> load;
    // An immediate request goes first; a background load that is ready then waits for a later
    // frame.
    if (index < 0 && background_ && background_->progress_ >= 0.9f && background_->allowActivation_) {
        load = background_;
        index = load->sceneIndex_;
    }
    if (index < 0) return false;
    // Requests are cleared before switching, so a load asked for by a listener or hook during the
    // switch is kept for the next frame.
    pendingIndex_ = -1;
    if (load) background_.reset();
    SwitchTo(index);
    if (load) {
        load->progress_ = 1.0f;
        load->done_ = true;
    }
    return true;
}

void SceneManager::SwitchTo(int buildIndex) {
    const Entry* entry = FindEntry(buildIndex);
    if (!entry) return;
    // Build first: a scene that fails to build leaves the current one untouched.
    auto next = std::make_unique<Scene>(entry->name, entry->buildIndex, nextInstanceId_++);
    bool ok = true;
    try {
        // An entry without a builder counts as a success and gives an empty scene.
        ok = !entry->builder || entry->builder(*next);
    } catch (const std::exception& e) {
        Log::Errorf("scene '{}' failed to build: {}", entry->name, e.what());
        ok = false;
    } catch (...) {
        Log::Errorf("scene '{}' failed to build: unknown exception", entry->name);
        ok = false;
    }
    if (!ok) {
        Log::Errorf("scene '{}' was not loaded; staying in '{}'", entry->name, active_->Name());
        // A listener may add listeners or request another load.
        loadFailed_.Emit(entry->name, entry->buildIndex);
        return;
    }
    // Listeners see both scenes here: the old one not yet unloaded, the new one built but not yet
    // live.
    beforeUnload_.Emit(active_.get(), next.get());
    std::unique_ptr<Scene> old = std::move(active_);
    Lifecycle::UnloadScene(*old);
    // Flushed while the old Scene still exists, and before the new scene is activated.
    if (Runtime* rt = Runtime::CurrentOrNull()) Lifecycle::FlushDestroyed(*rt);
    old.reset();
    active_ = std::move(next);
    // Set before activation, since hooks run only for objects of live scenes.
    active_->live_ = true;
    Lifecycle::ActivateScene(*active_);
    Log::Infof("scene '{}' ({}) loaded", active_->Name(), active_->BuildIndex());
    afterLoad_.Emit(*active_);
}

void SceneManager::UnloadAll() {
    pendingIndex_ = -1;
    background_.reset();
    Lifecycle::UnloadScene(*active_);
    Lifecycle::UnloadScene(*persistent_);
    if (Runtime* rt = Runtime::CurrentOrNull()) Lifecycle::FlushDestroyed(*rt);
    // Only the objects go; both Scene instances stay, so ActiveScene and PersistentScene still
    // return valid references.
    active_->roots_.clear();
    persistent_->roots_.clear();
    SceneObject::HierarchyChanged();
}

} // namespace engine
