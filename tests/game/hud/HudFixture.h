#pragma once
// The level HUD as the scenes place it (the hud_level template), in a runtime with the UI and
// animation layers, a memory prefs store and recording analytics.

#include "engine/anim/AnimationSystem.h"
#include "engine/data/AssetLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/UIController.h"
#include "tests/game/services/RewardTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace game::hudtest {

using rewardtest::RewardRuntimeTest;

class HudTest : public RewardRuntimeTest {
  protected:
    HudTest() {
        engine::UiSystem::Install(rt);
        engine::AnimationSystem::Install(rt);
    }

    static engine::SceneObject& Template() {
        engine::SceneObject* t = engine::AssetLibrary::Default().Template("hud_level");
        if (!t) throw std::runtime_error("hud_level template missing or broken");
        return *t;
    }

    /// A copy of the HUD in the active scene; its first frame runs with the next step.
    engine::SceneObject* SpawnHud() {
        root = engine::Instantiate(Template());
        return root;
    }
    /// The HUD copied into a scene being built (for scenes registered by number).
    static engine::SceneObject* BuildHud(engine::Scene& s) {
        return s.AdoptRoot(engine::CopyTree(Template()));
    }

    UIController& Ui() {
        UIController* ui = UIController::Instance();
        if (!ui) throw std::runtime_error("no UIController in the scene");
        return *ui;
    }
    /// An object of the HUD by its path under the template's root ("HUD/FailPanel").
    engine::SceneObject& At(const std::string& path) {
        engine::SceneObject* r = root ? root : rt.Scenes().ActiveScene().Find("LevelUI");
        engine::SceneObject* o = r ? r->Find(path) : nullptr;
        if (!o) throw std::runtime_error("no HUD object " + path);
        return *o;
    }
    /// Taps the button at `path` as a finished touch would; fails the test when it cannot be pressed.
    void Press(const std::string& path) {
        std::string why;
        EXPECT_TRUE(engine::UiSystem::Press(At(path), &why)) << path << ": " << why;
    }

    engine::SceneObject* root = nullptr;
};

} // namespace game::hudtest
