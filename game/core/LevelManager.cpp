#include "game/core/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"
#include "engine/platform/DesignAnalytics.h"
#include "game/core/Fading.h"
#include "game/core/GameController.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/UIController.h"
#include "game/levels/kit/LevelStage.h"
#include "game/services/AdsManager.h"

#include <string>

namespace game {

namespace {

// [SECTION] Calls into the HUD, ads and analytics; each skips when its component is absent.

void SetHudTitle(const std::string& title) {
    if (UIController* ui = UIController::Instance()) ui->SetLevelTitle(title);
}

void SetHudLevelNumber(const std::string& text) {
    if (UIController* ui = UIController::Instance())
        if (engine::Text* label = ui->levelNoTitleTxt.Get()) label->text = text;
}

void InitialiseAnalytics() {
    // The start-up scene normally does this; a level opened directly has to.
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    if (engine::DesignAnalytics* design = rt ? rt->GetService<engine::DesignAnalytics>() : nullptr)
        if (!design->IsInitialized()) design->Initialize();
}

void ShowBanner() {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowBanner();
}

} // namespace

void LevelManager::Awake() {
    LevelStage::mainCamera = MainCamera;
    // Hidden until placed, so none of the player's components run before it stands on its start.
    if (engine::SceneObject* player = Player.Get()) player->SetActive(false);
}

void LevelManager::Start() {
    LevelStage::mainCamera = MainCamera;
    if (Fading* fader = Fading::Instance()) fader->BeginFade(-1);
    SetHudTitle(LevelTitle);

    const bool hasController = GameController::Instance() != nullptr;
    if (!hasController) InitialiseAnalytics();
    const int index = ChooseVarientIndex();
    if (index >= 0) {
        currentVarientId = index;
        currentVarient = LevelVarients[static_cast<size_t>(index)];
    }

    SetHudLevelNumber("Level " + std::to_string(PlayersPrefs::GetLevelNumberToShow()));
    if (index >= 0) PlacePlayer();
    ShowBanner();
}

int LevelManager::ChooseVarientIndex() {
    if (LevelVarients.empty()) {
        engine::Log::Error("LevelManager: the scene has no level variants; the player stays hidden");
        return -1;
    }
    int wanted = currentVarientId;
    GameController* gc = GameController::Instance();
    if (gc) wanted = gc->GetLevelInfo(gc->GetCheckedCurrentLevel()).LevelNo;
    const int variants = static_cast<int>(LevelVarients.size());
    const bool exists = wanted >= 0 && wanted < variants;
    if (gc && exists) gc->EntryPlayable();
    // The next entry's scene is on its way; this one shows nobody meanwhile.
    if (gc && !exists && gc->SkipEntryWithoutVariant(wanted, variants)) return -1;
    if (!exists) {
        engine::Log::Warningf(
            "LevelManager: variant {} does not exist in this scene ({} variants); playing variant 0", wanted,
            LevelVarients.size());
        return 0;
    }
    return wanted;
}

void LevelManager::PlacePlayer() {
    engine::SceneObject* player = Player.Get();
    engine::SceneObject* start = currentVarient.playerPosition.Get();
    if (!player) {
        engine::Log::Error("LevelManager: Player is not set");
        return;
    }
    // The camera rides along as the player's child so it keeps its offset from it.
    engine::SceneObject* camera = MainCamera.Get();
    engine::SceneObject* cameraParent = camera ? camera->Parent() : nullptr;
    if (camera) camera->SetParent(player, true);

    player->SetActive(false);
    if (start) {
        player->SetPosition(start->Position());
        if (engine::SceneObject* marker = Player_InitPosRef.Get()) marker->SetPosition(start->Position());
    } else {
        engine::Log::Warning(
            "LevelManager: the variant has no playerPosition; the player starts where it stands");
    }
    if (engine::SceneObject* interactables = currentVarient.levelInteractables.Get())
        interactables->SetActive(true);
    player->SetActive(true);

    // Back where it was (a root, or its rig), keeping its new world pose.
    if (camera && !camera->IsDestroyed()) camera->SetParent(cameraParent, true);
}

MS_REGISTER(LevelManager) {
    r.MS_FIELD(currentLevelType)
        .MS_FIELD(LevelTitle)
        .MS_FIELD(Player)
        .MS_FIELD(Player_InitPosRef)
        .MS_FIELD(MainCamera)
        .MS_FIELD(currentVarientId)
        .MS_FIELD(LevelVarients)
        .MS_FIELD(currentVarient)
        .MS_STATIC(_instance);
}

MS_STATIC_RESET(LevelManager, [] { LevelManager::_instance = {}; });

} // namespace game
