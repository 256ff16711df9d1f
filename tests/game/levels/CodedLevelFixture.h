#pragma once
// A steered level scene built in code, registered under its build index so a test loads it (and
// loads it again, as a restart does): the recorded runtime with physics, and builders for the
// pieces such a scene has. The level's own Build calls them in scene order and adds its
// controller, props and extra HUD between them; nothing is built that the level does not ask for.
//
//   class MyLevelTest : public CodedLevelFixture {
//       MyLevelTest() : CodedLevelFixture(kMyScene, "Level_Mine") {}
//       void Build(engine::Scene& s) override {
//           AddStartUp(s, {Level{SceneType::Mine, 0}});
//           Obj* canvas = AddHud(s);
//           AddMeter(s, canvas);
//           AddMainCamera(s);
//           AddLevelManager(s, LevelType::Mine);
//           level = AddSteeredPlayer(s, MyController())->AddComponent<MyInteraction>();
//           level->finishCamera = AddFinishCamera(s);
//       }
//   };

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRef.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/movement/CameraManagerRunner.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "tests/game/interaction/ScenePieces.h"
#include "tests/support/RecordedRuntimeTest.h"

#include <memory>
#include <string>
#include <vector>

namespace game::test {

class CodedLevelFixture : public engine::test::RecordedRuntimeTest {
  protected:
    using Obj = engine::SceneObject;

    CodedLevelFixture(int buildIndex, const std::string& sceneName) : buildIndex_(buildIndex) {
        engine::PhysicsWorld::Install(rt);
        rt.Scenes().Register(buildIndex, sceneName, [this](engine::Scene& s) {
            Build(s);
            return true;
        });
    }

    /// Builds the level into `s`; called on every load.
    virtual void Build(engine::Scene& s) = 0;

    /// Loads the level of catalogue entry `variant` (entry n plays variant n).
    void Open() {
        prefs->SetInt("CurrentLevel", variant);
        ASSERT_TRUE(rt.Scenes().LoadScene(buildIndex_));
        rt.RunFrames(3);
    }

    Obj* Make(engine::Scene& s, const std::string& name, Obj* parent = nullptr) { return s.CreateObject(name, parent); }
    Obj* Off(engine::Scene& s, const std::string& name, Obj* parent) {
        Obj* o = Make(s, name, parent);
        o->SetActive(false);
        return o;
    }

    // [SECTION] Builders, in scene order

    /// What the start-up scene leaves alive, made on the first load only: the game controller with
    /// `catalogue`, and the sound manager with the win, fail, good and bad clips.
    void AddStartUp(engine::Scene& s, std::vector<Level> catalogue) {
        if (!GameController::Instance()) {
            auto* gc = Make(s, "GameController")->AddComponent<GameController>();
            gc->AllLevelsData = std::move(catalogue);
        }
        if (!SoundManager::GetInstance()) {
            SoundManager* sm = AddSoundManager(s);
            sm->WinSfx = ShortClip("win");
            sm->FailSfx = ShortClip("fail");
            sm->GoodPickUpSfx = ShortClip("good");
            sm->BadPickUpSfx = ShortClip("bad");
        }
    }
    /// The canvas with the UIController and its fail panel (the normal buttons hidden, the revive
    /// ones shown); returns the canvas.
    Obj* AddHud(engine::Scene& s) {
        Obj* canvas = Make(s, "Canvas");
        ui = canvas->AddComponent<UIController>();
        ui->FailPanel = Off(s, "FailPanel", canvas);
        ui->NormalBtns = Off(s, "NormalBtns", ui->FailPanel.Get());
        ui->ReviveBtns = Make(s, "ReviveBtns", ui->FailPanel.Get());
        return canvas;
    }
    /// The meter on `canvas`: its slider, fill image and title.
    void AddMeter(engine::Scene& s, Obj* canvas) {
        Obj* meterPanel = Make(s, "Meter", canvas);
        meter = meterPanel->AddComponent<ProgressSliderController>();
        meter->ProgressSlider = meterPanel->AddComponent<engine::Slider>();
        meter->FillImg = fill = Make(s, "Fill", meterPanel)->AddComponent<engine::Image>();
        meter->FillTitleTxt = title = Make(s, "Title", meterPanel)->AddComponent<engine::Text>();
    }
    /// The main camera with the runner's camera rig.
    void AddMainCamera(engine::Scene& s) {
        mainCamera = Make(s, "MainCamera");
        camera = mainCamera->AddComponent<engine::Camera>();
        rig = mainCamera->AddComponent<CameraManagerRunner>();
    }
    /// The level manager of `type` with the main camera and two variants, each its hidden
    /// interactables and a start.
    void AddLevelManager(engine::Scene& s, LevelType type) {
        lm = Make(s, "LevelManager")->AddComponent<LevelManager>();
        lm->currentLevelType = type;
        lm->MainCamera = mainCamera;
        for (int v = 0; v < 2; ++v) {
            LevelVarient var;
            var.levelInteractables = Off(s, "Interactables" + std::to_string(v), nullptr);
            var.playerPosition = Make(s, "Start" + std::to_string(v));
            lm->LevelVarients.push_back(var);
        }
    }
    /// The player: a kinematic "Player" root steered to the track's centre, carrying "Character"
    /// (tagged "Player") with the PlayerController and an animator of `controller`; returns the
    /// character, where the level's controller goes.
    Obj* AddSteeredPlayer(engine::Scene& s, std::shared_ptr<engine::AnimatorController> controller) {
        Obj* root = Make(s, "Player");
        lm->Player = root;
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        steer = root->AddComponent<SteerController>();
        steer->SteerInputManager = Off(s, "SteerInput", root);
        auto* mover = root->AddComponent<MovetoTargetGeneric>();
        mover->target = Make(s, "TrackCentre");
        mover->SetEnabled(false);
        character = Make(s, "Character", root);
        character->tag = "Player";
        pc = character->AddComponent<PlayerController>();
        anim = character->AddComponent<engine::Animator>();
        anim->SetController(std::move(controller));
        pc->playerAnimator = anim;
        return character;
    }
    /// The camera the ending switches to, saved inactive.
    Obj* AddFinishCamera(engine::Scene& s) {
        finishCam = Off(s, "FinishCam", nullptr);
        Make(s, "Camera", finishCam)->AddComponent<engine::Camera>()->depth = 2;
        return finishCam;
    }

    /// Set before Open(): the catalogue entry played.
    int variant = 0;

    UIController* ui = nullptr;
    ProgressSliderController* meter = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* title = nullptr;
    engine::Camera* camera = nullptr;
    CameraManagerRunner* rig = nullptr;
    LevelManager* lm = nullptr;
    SteerController* steer = nullptr;
    PlayerController* pc = nullptr;
    engine::Animator* anim = nullptr;
    Obj *mainCamera = nullptr, *character = nullptr, *finishCam = nullptr;

  private:
    int buildIndex_;
};

} // namespace game::test
