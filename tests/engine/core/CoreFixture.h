/*
 * Gives each test its own Runtime and helpers for building objects in its active scene. Recorder
 * components append their hook calls to one shared journal, which a test reads to check which
 * hooks ran and in what order.
 */
#pragma once
// A runtime with a journal that test components write their hook calls into.

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

// The static inside an inline function is one vector for the whole program. It outlives each test,
// so SetUp empties it, and a test that runs several scenarios must clear it in between.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

/// Writes "<label>.<Hook>" for every lifecycle hook.
class Recorder : public Component {
    MS_COMPONENT(Recorder)
  public:
    std::string label = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void Note(const std::string& hook) { Journal().push_back(label + "." + hook); }
};

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Journal().clear(); }
    Scene& Active() { return rt.Scenes().ActiveScene(); }
    SceneObject* Make(const std::string& name, SceneObject* parent = nullptr) {
        return Active().CreateObject(name, parent);
    }
    Recorder* AddRecorder(SceneObject* o, const std::string& label) {
        // Set the label before the hooks run.
        auto r = std::make_unique<Recorder>();
        r->label = label;
        return static_cast<Recorder*>(o->AttachComponent(std::move(r)));
    }
    std::vector<std::string> TakeJournal() {
        // Copies before clearing, because Journal() hands out a reference to the shared vector.
        auto j = Journal();
        Journal().clear();
        return j;
    }

    Runtime rt;
};

} // namespace engine::test
