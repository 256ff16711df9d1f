#pragma once
// A level as the game ships it: the real start-up scene, catalogue and level scene with their
// sounds, animations, UI and the headless services. OpenShippedLevel plays from the start-up
// scene into a level type's variant, found in the catalogue's play order wherever it stands, past
// the full-screen ad at the level's start; PlayShippedLevel also lets the level settle and finds
// the HUD, the runner and the variant's interactables.
//
//   class MyLevelPlayTest : public ShippedLevelFixture {
//       void Open(int variant) {
//           PlayShippedLevel(kMySceneNumber, variant);
//           if (HasFatalFailure()) return;
//           level = MyInteraction::Instance();
//           ASSERT_NE(level, nullptr);
//       }
//   };

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/BuildList.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/Services.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIController.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/movement/PlayerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game::test {

class ShippedLevelFixture : public ::testing::Test {
  protected:
    ShippedLevelFixture() {
        rt.SetService<engine::PrefsStore>(prefs);
        services = engine::Services::Install(rt, engine::ServicesConfig::Headless());
        engine::AudioSystem::Install(rt, std::make_shared<engine::NullAudioOutput>(), engine::AssetsDir() + "/sounds");
        engine::PhysicsWorld::Install(rt);
        engine::AnimationSystem::Install(rt, engine::AssetsDir() + "/anim");
        engine::UiSystem::Install(rt);
        EXPECT_TRUE(engine::BuildList::RegisterAll(rt.Scenes(), engine::AssetsDir()));
        prefs->SetInt("PolicyShown", 1);
    }

    /// Starts the game and plays into variant `variant` of the level scene `scene`; sets
    /// catalogueEntry and levelNumber (the analytics number, entry + 1).
    void OpenShippedLevel(int scene, int variant) {
        ASSERT_TRUE(rt.Scenes().LoadScene(0));
        rt.Step();
        ASSERT_EQ(rt.Scenes().ActiveScene().BuildIndex(), 0);
        GameController* gc = GameController::Instance();
        ASSERT_NE(gc, nullptr);
        catalogueEntry = -1;
        for (size_t i = 0; i < gc->AllLevelsData.size() && catalogueEntry < 0; ++i)
            if (static_cast<int>(gc->AllLevelsData[i].levelType) == scene && gc->AllLevelsData[i].LevelNo == variant)
                catalogueEntry = static_cast<int>(i);
        ASSERT_GE(catalogueEntry, 0) << "no catalogue entry for scene " << scene << " variant " << variant;
        levelNumber = catalogueEntry + 1;
        prefs->SetInt("CurrentLevel", catalogueEntry);
        for (int i = 0; i < 1800 && rt.Scenes().ActiveScene().BuildIndex() != scene; ++i) rt.Step();
        ASSERT_EQ(rt.Scenes().ActiveScene().BuildIndex(), scene);
        // A full-screen ad at the level's start holds the game; the level plays behind it.
        for (int i = 0; i < 60 * 30 && services.ShowingAd().has_value(); ++i) rt.Step();
        ASSERT_FALSE(services.ShowingAd().has_value());
    }

    /// OpenShippedLevel, then the level's first 30 frames; sets ui, pc and interactables.
    void PlayShippedLevel(int scene, int variant) {
        OpenShippedLevel(scene, variant);
        if (HasFatalFailure()) return;
        rt.RunFrames(30);
        ui = UIController::Instance();
        pc = PlayerController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(pc, nullptr);
        ASSERT_NE(LevelManager::Instance(), nullptr);
        ASSERT_EQ(LevelManager::Instance()->currentVarientId, variant);
        interactables = LevelManager::Instance()->currentVarient.levelInteractables.Get();
        ASSERT_NE(interactables, nullptr);
    }

    /// Moves the meter to `v` by the change that takes it there.
    void SetMeter(float v) {
        auto* meter = ProgressSliderController::Instance();
        ASSERT_NE(meter, nullptr);
        meter->UpdateSlider(v - meter->GetProgressValue());
    }

    /// How often the design event `event` was sent.
    [[nodiscard]] int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : services.analyticsLog->Names(engine::AnalyticsSink::Design)) n += e == event;
        return n;
    }

    engine::Runtime rt;
    std::shared_ptr<engine::MemoryPrefsStore> prefs = std::make_shared<engine::MemoryPrefsStore>();
    engine::Services services;
    int catalogueEntry = -1;
    int levelNumber = 0;
    UIController* ui = nullptr;
    PlayerController* pc = nullptr;
    engine::SceneObject* interactables = nullptr;
};

} // namespace game::test
