#pragma once
// Scenes of the level loop built in code: a start-up scene (0) with the game controller and its
// catalogue, and level scenes (3 and 4) with a level manager, a player, a camera and variants.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIController.h"
#include "tests/game/core/GameFixture.h"

#include <string>
#include <vector>

namespace game::test {

/// Records the player's world position at each of its first hooks.
class PlacementProbe : public engine::Component {
    MS_COMPONENT(PlacementProbe)
  public:
    bool awoken = false, enabled = false, started = false;
    engine::Vec3 atAwake{}, atEnable{}, atStart{};
    void Awake() override {
        awoken = true;
        atAwake = GetObject().Position();
    }
    void OnEnable() override {
        if (enabled) return;
        enabled = true;
        atEnable = GetObject().Position();
    }
    void Start() override {
        started = true;
        atStart = GetObject().Position();
    }
};

/// The start of variant `i` in the test level scenes.
inline engine::Vec3 VariantStart(int i) {
    return {2.0f * static_cast<float>(i) - 2.0f, 0.0f, 10.0f + 5.0f * i};
}
inline constexpr engine::Vec3 kPlayerSaved{0, 0, 0};
inline constexpr engine::Vec3 kCameraSaved{0, 4, -7};

/// A level HUD with what the loop touches: title and level-number texts, cash text, the
/// level-complete panel (inactive, with its controller) and the rating prompt (inactive).
inline UIController* AddHud(engine::Scene& s) {
    engine::SceneObject* canvas = s.CreateObject("Canvas");
    auto* ui = canvas->AddComponent<UIController>();
    ui->levelTitleTxt = s.CreateObject("LevelTitle", canvas)->AddComponent<engine::Text>();
    ui->levelNoTitleTxt = s.CreateObject("LevelNo", canvas)->AddComponent<engine::Text>();
    ui->CashValue = s.CreateObject("Cash", canvas)->AddComponent<engine::Text>();
    engine::SceneObject* complete = s.CreateObject("CompletePanel", canvas);
    complete->SetActive(false);
    complete->AddComponent<LevelCompleteController>()->LevelRewards = {50};
    ui->CompletePanel = complete;
    engine::SceneObject* rate = s.CreateObject("RateUsPanel", canvas);
    rate->SetActive(false);
    ui->RateUsPanel = rate;
    return ui;
}

/// The level loop's scenes on a game world.
class LevelWorld : public GameWorld {
  public:
    /// Scene 0 with a game controller whose catalogue is `catalogue`.
    void AddStartup(std::vector<Level> catalogue) {
        AddScene(0, "Startup", [catalogue](engine::Scene& s) {
            s.CreateObject("GameController")->AddComponent<GameController>()->AllLevelsData = catalogue;
        });
    }
    /// A level scene with three variants; `extra` adds objects (a HUD, a fader...).
    void AddLevel(int index, const std::string& name = "Level",
                  std::function<void(engine::Scene&)> extra = {}) {
        AddScene(index, name, [name, extra](engine::Scene& s) {
            engine::SceneObject* managerObj = s.CreateObject("LevelManager");
            auto* lm = managerObj->AddComponent<LevelManager>();
            lm->LevelTitle = name;
            engine::SceneObject* player = s.CreateObject("Player");
            player->SetPosition(kPlayerSaved);
            player->AddComponent<PlacementProbe>();
            engine::SceneObject* camera = s.CreateObject("Main Camera");
            camera->SetPosition(kCameraSaved);
            camera->SetEulerAngles({20, 0, 0});
            engine::SceneObject* marker = s.CreateObject("PlayerInitPos");
            lm->Player = player;
            lm->MainCamera = camera;
            lm->Player_InitPosRef = marker;
            lm->currentVarientId = 2; // the value the scene was saved with
            for (int i = 0; i < 3; ++i) {
                engine::SceneObject* root = s.CreateObject("Variant" + std::to_string(i));
                engine::SceneObject* start = s.CreateObject("Start", root);
                start->SetPosition(VariantStart(i));
                engine::SceneObject* interactables = s.CreateObject("Interactables", root);
                interactables->SetActive(false);
                lm->LevelVarients.push_back(LevelVarient{interactables, start});
            }
            if (extra) extra(s);
        });
    }
    GameController* Controller() { return GameController::Instance(); }
    LevelManager* Manager() { return LevelManager::Instance(); }
    engine::SceneObject* Find(const std::string& path) { return Active().Find(path); }
    std::string TextOf(const std::string& path) {
        engine::SceneObject* o = Find(path);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    /// Loads the saved level through the controller and runs the level's first frame.
    void PlaySavedLevel() {
        Controller()->LoadLevel();
        ASSERT_TRUE(StepUntilSwitch());
        rt.Step();
    }
};

class LevelFlowTest : public ::testing::Test, public LevelWorld {};

} // namespace game::test
