/*
 * Builds a whole playable level from code and gives tests short calls to drive it. The constructor
 * installs services and registers the scene builder; Open() then loads the scene, which runs
 * Build(), and steps a few frames so components can start. Build() fills the shared struct L with
 * pointers to what it made, and the test bodies read and change the level through L. The builder
 * steps depend on each other: the player needs the level manager, and the stairs and the final boy
 * need the player's BabyRaiseInteraction. After each load L describes the new scene, so pointers a
 * test copied out of it earlier must not be used again.
 */
#pragma once
// A baby-raise level built in code for the level tests: the recorded runtime with recording
// haptics and physics, a game controller with a small catalogue, the sound manager, the HUD
// panels and meter, the level manager with its main camera, and the player
// rig (steering root, character with the common and the baby-raise controllers) carrying the mom,
// the partners, the baby in its three places, an outfit per state and the staircase pieces.
// The level is registered as scene 3 so a test can load it again (a restart).

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetRef.h"
#include "engine/physics/Physics.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/SimulatedDesignAnalytics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SettingsController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/interaction/PickUp.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/interaction/RotateAroundY.h"
#include "game/levels/babyraise/BabyRaiseInteraction.h"
#include "game/levels/babyraise/CurtainsReferanceManager.h"
#include "game/levels/stairs/FinalBoyInteraction.h"
#include "game/levels/stairs/TakeStairsDown.h"
#include "game/movement/CameraManagerRunner.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/movement/runnerController.h"
#include "game/services/ABTestController.h"
#include "game/services/Data_GF.h"
#include "tests/game/interaction/ScenePieces.h"
#include "tests/support/RecordedRuntimeTest.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

using Obj = engine::SceneObject;

// Shared by the player, both male partners, the stage models and the stair partners. InputVertical
// is the one parameter they need; the run tests read it to see whether a partner is walking (1.25)
// or standing (0).
inline std::shared_ptr<engine::AnimatorController> WalkerController() {
    return Controller("Walker", {{"InputVertical", engine::AnimatorParameterType::Float}}, {"Idle"});
}
inline std::shared_ptr<engine::AnimatorController> BabyController() {
    using T = engine::AnimatorParameterType;
    // The parameter and state names are part of the contract: tests look them up by string, for
    // example CrawlWalk after the curtain scene, so a renamed entry must change here and there
    // together.
    return Controller("Baby",
                      {{"CryWalk", T::Bool}, {"CrawlWalk", T::Bool}, {"NormalWalk", T::Bool}, {"HappyWalk", T::Bool},
                       {"InputVertical", T::Float}},
                      {"Walk", "Idle", "IdleStand"});
}
// Used for the final boy and also for the Girl3XKisser object, so both answer to the same happy
// and weep flags.
inline std::shared_ptr<engine::AnimatorController> BoyController() {
    using T = engine::AnimatorParameterType;
    return Controller("Boy", {{"InputVertical", T::Float}, {"happy", T::Bool}, {"weep", T::Bool}}, {"Idle"});
}

/// The pieces of one loaded level; pointers into the live scene.
struct BabyLevel {
    // Services and HUD
    SoundManager* sound = nullptr;
    GameController* gc = nullptr;
    UIController* ui = nullptr;
    ProgressSliderController* meter = nullptr;
    LevelManager* lm = nullptr;
    Obj* mainCamera = nullptr;
    // Player
    Obj* root = nullptr;
    SteerController* steer = nullptr;
    // Glides the rig to the track centre. Tests read its enabled flag as the sign that steering
    // has been taken from the player.
    MovetoTargetGeneric* steerMover = nullptr;
    Obj* character = nullptr;
    PlayerController* pc = nullptr;
    runnerController* runner = nullptr;
    PlayerInteractionController* pic = nullptr;
    RotateAroundY* swirl = nullptr;
    BabyRaiseInteraction* br = nullptr;
    // Mom, partners and baby
    Obj* mom = nullptr;
    engine::Animator* momAnim = nullptr;
    // One of these becomes currentMale at the first male pickup: the good one for a positive
    // pickup, the bad one for a negative one.
    Obj *maleGood = nullptr, *maleBad = nullptr;
    engine::Animator *maleGoodAnim = nullptr, *maleBadAnim = nullptr;
    Obj* baby = nullptr;
    engine::Animator* babyAnim = nullptr;
    MovetoTargetGeneric* babyMover = nullptr;
    // The lap and car objects are the baby's other two places; they start hidden, and carModel is
    // a child of babyInCar.
    Obj *babyInLap = nullptr, *babyInCar = nullptr, *carModel = nullptr, *loveHearts = nullptr;
    // Curtain scene (bound through the variant's manager)
    Obj *curtains = nullptr, *bed = nullptr;
    engine::Animator* curtainAnim = nullptr;
    // Outfits: [state] mom and baby, one object each
    Obj* momOutfit[5] = {};
    // Same index as momOutfit, kStateTitles and kStateColors: 0 is evil, 2 is neutral and 4 is
    // angel.
    Obj* babyOutfit[5] = {};
    // Staircase
    std::vector<Obj*> stages, puffs, partners;
    // takeDowns, takeDownPieces and stairMovers are filled in one loop, so index i in each belongs
    // to the same group.
    std::vector<TakeStairsDown*> takeDowns;
    std::vector<Obj*> takeDownPieces;            // ToDeactivate of each take-down
    std::vector<MovetoTargetGeneric*> stairMovers; // AllStairs of each take-down
    Obj *choicesCam = nullptr, *stair4XOff = nullptr;
    // Final boy
    Obj* boy = nullptr;
    FinalBoyInteraction* boyScene = nullptr;
    MovetoTargetGeneric* boyMover = nullptr;
    engine::Animator* boyAnim = nullptr;
    engine::CapsuleCollider* boyCapsule = nullptr;
    Obj *pos2 = nullptr, *pos3 = nullptr, *pos5 = nullptr, *boyCam = nullptr, *kissHearts = nullptr;
    Obj *girl5 = nullptr, *win2 = nullptr, *win3 = nullptr, *win5 = nullptr, *boyMesh = nullptr;
    engine::Animator* girl3 = nullptr;
    // In the order dance, kiss, kick, cuddle.
    Obj* actions[4] = {};
};

// Ordered from worst to best; the index is the state number used throughout the fixture. For
// example, a revive leaves the meter at 0.4 and the test expects title 2, "OKAY MOM".
inline const char* kStateTitles[5] = {"EVIL MOM", "BAD MOM", "OKAY MOM", "GOOD MOM", "ANGEL MOM"};
// Same order as kStateTitles. The last colour has alpha 0.9 where the others have 1, so a
// comparison that skips alpha would miss part of it.
inline const engine::Color kStateColors[5] = {
    {0.2f, 0.1f, 0.3f, 1}, {0.9f, 0.3f, 0.2f, 1}, {1, 0.8f, 0.2f, 1}, {0.3f, 0.8f, 0.3f, 1}, {0.5f, 0.8f, 1, 0.9f}};

// Derived tests set variant and stageCount first and then call Open(), because the scene is built
// from those values during the load. Changing them later has no effect until the next load.
class BabyRaiseTest : public engine::test::RecordedRuntimeTest {
  protected:
    BabyRaiseTest() {
        // The haptics member has its initializer, so it already exists when this body runs. The
        // runtime and the fixture share it, which lets tests count the impacts the game asked for.
        rt.SetService<engine::Haptics>(haptics);
        engine::PhysicsWorld::Install(rt);
        // This flag is static and outlives a single test, so it is set for each fixture rather
        // than relying on what an earlier test left behind.
        SettingsController::isVibrationOn = true;
        // The name must stay equal to the string given to IdleMom_Animator in BuildPlayer(). The
        // controller declares carrybaby like the mom's own one, so the flag exists in both.
        engine::AnimationLibrary::Fallback().AddController(
            Controller("test_IdleMom", {{"carrybaby", engine::AnimatorParameterType::Bool}}, {"Idle"}));
        // The callback captures the fixture and not a copy of its settings, so each load of scene
        // 3 reads the current variant and stageCount and refills L. This is also how a plain
        // LoadScene(3) in a test acts as a restart.
        rt.Scenes().Register(3, "Level_BabyRaise", [this](engine::Scene& s) {
            Build(s);
            return true;
        });
    }

    /// Loads the level (again) and runs its first frames.
    void Open() {
        // Stored before the load so that code reading the preference while the scene starts finds
        // the same index as the variant being built.
        prefs->SetInt("CurrentLevel", variant);
        ASSERT_TRUE(rt.Scenes().LoadScene(3));
        // Objects exist once the load returns, but their components still need frames to start and
        // bind to each other.
        Frames(3);
    }

    Obj* Make(engine::Scene& s, const std::string& name, Obj* parent = nullptr) { return s.CreateObject(name, parent); }

    void Build(engine::Scene& s) {
        // Clears the pointers and also empties the vectors. BuildStairs() appends to them, so
        // without this a second load would leave pointers to the old scene at the front and
        // L.stages[0] would be stale.
        L = BabyLevel{};
        // Start-up singletons survive reloads: made once.
        if (!GameController::Instance()) {
            Obj* g = Make(s, "GameController");
            L.gc = g->AddComponent<GameController>();
            // One entry per variant built in BuildVariants(), numbered 0 to 2.
            L.gc->AllLevelsData.resize(3);
            for (int i = 0; i < 3; ++i) {
                L.gc->AllLevelsData[static_cast<size_t>(i)].levelType = SceneType::BabyRaise;
                L.gc->AllLevelsData[static_cast<size_t>(i)].LevelNo = i;
            }
        } else {
            // L has just been cleared, so on a reload the pointer has to be fetched again from the
            // surviving instance.
            L.gc = GameController::Instance();
        }
        if (!SoundManager::GetInstance()) {
            SoundManager* sm = AddSoundManager(s);
            // These short clip names are what tests pass to Plays(), for example "fail" and "bad".
            sm->GoodPickUpSfx = Clip("good");
            sm->BadPickUpSfx = Clip("bad");
            sm->FailSfx = Clip("fail");
            sm->DressChangeSfx = Clip("dress");
            sm->MetaBuildDone = Clip("builddone");
            sm->HurdleHitSfx = Clip("hurdle");
            L.sound = sm;
        } else {
            L.sound = SoundManager::GetInstance();
        }

        // HUD and meter
        Obj* canvas = Make(s, "Canvas");
        L.ui = canvas->AddComponent<UIController>();
        // Each panel is given its starting visibility here, so a test that sees a panel change is
        // seeing the game's doing. For instance NormalBtns starts on and ReviveBtns off, and a
        // failure swaps them.
        auto panel = [&](const char* name, bool on) {
            Obj* p = Make(s, name, canvas);
            p->SetActive(on);
            return p;
        };
        L.ui->InitInstPanel = panel("InitInstPanel", true);
        L.ui->FailPanel = panel("FailPanel", false);
        L.ui->NormalBtns = panel("NormalBtns", true);
        L.ui->ReviveBtns = panel("ReviveBtns", false);
        L.ui->CompletePanel = panel("CompletePanel", false);
        L.ui->XFinishSliderPanel = panel("XFinishSliderPanel", false);
        L.ui->ChooseActionPanel = panel("ChooseActionPanel", false);
        L.ui->RestartBtn = panel("RestartBtn", true);
        L.ui->LevelProgressPanel = panel("LevelProgressPanel", true);
        L.ui->Cashpanel = panel("Cashpanel", true);
        Obj* meterPanel = panel("PlayerProgressPanel", true);
        L.ui->playerProgressPanel = meterPanel;
        auto* slider = meterPanel->AddComponent<engine::Slider>();
        auto* fill = Make(s, "Fill", meterPanel)->AddComponent<engine::Image>();
        // The slider and the progress controller are given the same image, so the fill amount and
        // the state colour end up on one object.
        slider->fillImage = fill;
        auto* title = Make(s, "Title", meterPanel)->AddComponent<engine::Text>();
        L.meter = meterPanel->AddComponent<ProgressSliderController>();
        L.meter->ProgressSlider = slider;
        L.meter->FillImg = fill;
        L.meter->FillTitleTxt = title;

        // Camera and level manager
        L.mainCamera = Make(s, "MainCamera");
        L.mainCamera->AddComponent<engine::Camera>();
        L.mainCamera->AddComponent<CameraManagerRunner>();
        Obj* lmObj = Make(s, "LevelManager");
        L.lm = lmObj->AddComponent<LevelManager>();
        // AddChoice() gives its pickups this same level type; keep the two in step.
        L.lm->currentLevelType = LevelType::BabyRaise;
        L.lm->MainCamera = L.mainCamera;

        BuildPlayer(s);
        BuildVariants(s);
        BuildStairs(s);
        BuildFinalBoy(s);
    }

    void BuildPlayer(engine::Scene& s) {
        L.root = Make(s, "Player");
        L.lm->Player = L.root;
        auto* body = L.root->AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, so physics does not push or drop the rig and its position
        // stays under the control of scripts and tests.
        body->isKinematic = true;
        body->useGravity = false;
        Obj* input = Make(s, "SteerInput", L.root);
        input->SetActive(false);
        L.steer = L.root->AddComponent<SteerController>();
        L.steer->SteerInputManager = input;
        L.steer->m_MaxXPosition = 2.5f;
        // Made without a parent, so the centre stays where it is while the rig moves towards it.
        Obj* center = Make(s, "TrackCentre");
        L.steerMover = L.root->AddComponent<MovetoTargetGeneric>();
        L.steerMover->target = center;
        // Half a second; tests wait 0.6 s after a failure so the glide is over before they look at
        // the fail panel.
        L.steerMover->timeToLerp = 0.5f;
        // Off until the game starts a glide; otherwise the rig would be pulled to the centre from
        // the first frames.
        L.steerMover->SetEnabled(false);

        L.character = Make(s, "Character", L.root);
        L.character->tag = "Player";
        // This trigger sphere on the character is what touches pickups and stops, which is why
        // WalkTo() moves the character and not the root.
        auto* trigger = L.character->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.4f;
        L.runner = L.character->AddComponent<runnerController>();
        // The fixture builds no ground for the runner to follow.
        L.runner->followGround = false;
        L.pc = L.character->AddComponent<PlayerController>();
        L.pc->runnerController = L.runner;
        L.pc->playerAnimator = AddAnimator(L.character, WalkerController());
        Obj* model = Make(s, "Model", L.character);
        L.swirl = model->AddComponent<RotateAroundY>();
        L.pic = L.character->AddComponent<PlayerInteractionController>();
        L.pic->MakeMeSwirl = L.swirl;
        L.br = L.character->AddComponent<BabyRaiseInteraction>();
        BabyRaiseInteraction& b = *L.br;

        L.mom = Make(s, "Mom", L.character);
        L.momAnim = AddAnimator(L.mom, Controller("Mom", {{"carrybaby", engine::AnimatorParameterType::Bool}}, {"Idle"}));
        b.Mom = L.mom;
        b.Mom_Animator = L.momAnim;
        b.IdleMom_Animator = "test_IdleMom";
        // Mom outfits hang under the mom, while baby outfits hang under the character and not
        // under the baby object. One object per state is enough to tell which outfit is shown.
        for (int i = 0; i < 5; ++i) {
            L.momOutfit[i] = Make(s, std::string("MomOutfit") + kStateTitles[i], L.mom);
            L.babyOutfit[i] = Make(s, std::string("BabyOutfit") + kStateTitles[i], L.character);
        }
        // The lists below must follow the index order of the title and colour tables, since tests
        // look outfits, titles and colours up by the same number.
        b.Evil_GetupItems = {L.momOutfit[0]};
        b.Bad_GetupItems = {L.momOutfit[1]};
        b.Neutral_GetupItems = {L.momOutfit[2]};
        b.Good_GetupItems = {L.momOutfit[3]};
        b.Angel_GetupItems = {L.momOutfit[4]};
        b.Evil_Baby_GetupItems = {L.babyOutfit[0]};
        b.Bad_Baby_GetupItems = {L.babyOutfit[1]};
        b.Neutral_Baby_GetupItems = {L.babyOutfit[2]};
        b.Good_Baby_GetupItems = {L.babyOutfit[3]};
        b.Angel_Baby_GetupItems = {L.babyOutfit[4]};
        b.Evil_fillColor = kStateColors[0];
        b.Bad_fillColor = kStateColors[1];
        b.Neutral_fillColor = kStateColors[2];
        b.Good_fillColor = kStateColors[3];
        b.Angel_fillColor = kStateColors[4];
        b.Evil_Title = kStateTitles[0];
        b.Bad_Title = kStateTitles[1];
        b.Neutral_Title = kStateTitles[2];
        b.Good_Title = kStateTitles[3];
        b.Angel_Title = kStateTitles[4];

        L.maleGood = Make(s, "MaleGood", L.character);
        L.maleGoodAnim = AddAnimator(L.maleGood, WalkerController());
        L.maleGood->SetActive(false);
        L.maleBad = Make(s, "MaleBad", L.character);
        L.maleBadAnim = AddAnimator(L.maleBad, WalkerController());
        L.maleBad->SetActive(false);
        b.MaleGood = L.maleGood;
        b.MaleGood_Animator = L.maleGoodAnim;
        b.MaleBad = L.maleBad;
        b.MaleBad_Animator = L.maleBadAnim;

        L.baby = Make(s, "Baby", L.character);
        // The baby starts 0.8 to the side and BabySpot is the target of its mover. Both are
        // children of the character, so they travel along with the run.
        L.baby->SetLocalPosition({0.8f, 0, 0});
        L.babyAnim = AddAnimator(L.baby, BabyController());
        Obj* babySpot = Make(s, "BabySpot", L.character);
        L.babyMover = L.baby->AddComponent<MovetoTargetGeneric>();
        L.babyMover->target = babySpot;
        L.babyMover->timeToLerp = 0.5f;
        L.babyMover->SetEnabled(false);
        b.Baby = L.baby;
        b.BabyAnimator = L.babyAnim;
        L.babyInLap = Make(s, "BabyInLap", L.mom);
        L.babyInLap->SetActive(false);
        b.BabyInLap = L.babyInLap;
        L.babyInCar = Make(s, "BabyInCar", L.character);
        L.babyInCar->SetActive(false);
        // Left active itself; its parent starts inactive, so the model appears together with the
        // car.
        L.carModel = Make(s, "BabyCarModel", L.babyInCar);
        b.BabyInCar = L.babyInCar;
        b.BabyCarModel = L.carModel;
        L.loveHearts = Make(s, "LoveHearts", L.character);
        L.loveHearts->SetActive(false);
        b.LoveHearts = L.loveHearts;
        // One starting meter value per variant. With variant 0 the meter starts at 0.5, so a first
        // pickup of +0.1 is expected to read 0.6.
        b.LevelViseinitialHealths = {0.5f, 0.3f, 0.7f};
    }

    /// One variant with its curtains and bed, bound through the manager on its first frame.
    void BuildVariants(engine::Scene& s) {
        // All variants are built so the level manager has a real choice, but L keeps only the
        // curtains and bed of the chosen one. A variant outside 0 to 2 would leave those pointers
        // null.
        for (int v = 0; v < 3; ++v) {
            Obj* inter = Make(s, "Interactables" + std::to_string(v));
            // Each set starts inactive, the chosen one included; the choice is passed to the level
            // manager through currentVarientId.
            inter->SetActive(false);
            Obj* start = Make(s, "Start" + std::to_string(v));
            LevelVarient var;
            var.levelInteractables = inter;
            var.playerPosition = start;
            L.lm->LevelVarients.push_back(var);
            Obj* curtains = Make(s, "Curtains", inter);
            // The state names show how far the curtain scene has come: tests see Open at first,
            // CurtainClose after about 2 s, and CurtainOpen once the baby is born.
            auto* anim = AddAnimator(curtains, Controller("Curtain", {}, {"Open", "CurtainClose", "CurtainOpen"}));
            Obj* bed = Make(s, "Bed", inter);
            auto* mgr = inter->AddComponent<CurtainsReferanceManager>();
            mgr->Curtain_Animator = anim;
            mgr->Bed = bed;
            if (v == variant) {
                L.curtains = curtains;
                L.curtainAnim = anim;
                L.bed = bed;
            }
        }
        L.lm->currentVarientId = variant;
    }

    void BuildStairs(engine::Scene& s) {
        BabyRaiseInteraction& b = *L.br;
        // Stage i and puff i are appended together, so equal indices form a pair. With the default
        // of 4, stage 0 is visible, stages 1 to 3 are hidden and all four puffs are off.
        for (int i = 0; i < stageCount; ++i) {
            Obj* stage = Make(s, "Stage" + std::to_string(i), L.character);
            AddAnimator(stage, WalkerController());
            if (i > 0) stage->SetActive(false);
            L.stages.push_back(stage);
            b.StairGrownUps.push_back(stage);
            Obj* puff = Make(s, "Puff" + std::to_string(i), L.character);
            puff->SetActive(false);
            L.puffs.push_back(puff);
            b.GrowUpPuffParticles.push_back(puff);
        }
        for (int i = 0; i < 3; ++i) {
            Obj* partner = Make(s, "Partner" + std::to_string(i));
            // Partners wait at z 10, 20 and 30 on x 3, and each spot has the same z on x 1, so an
            // enabled mover brings a partner 2 units sideways towards the track.
            partner->SetPosition({3.0f, 0, 10.0f * (i + 1)});
            AddAnimator(partner, WalkerController());
            Obj* spot = Make(s, "PartnerSpot" + std::to_string(i));
            spot->SetPosition({1.0f, 0, 10.0f * (i + 1)});
            auto* mover = partner->AddComponent<MovetoTargetGeneric>();
            mover->target = spot;
            mover->timeToLerp = 0.5f;
            mover->SetEnabled(false);
            L.partners.push_back(partner);
            b.StairPartners.push_back(partner);

            Obj* group = Make(s, "TakeDown" + std::to_string(i));
            auto* down = group->AddComponent<TakeStairsDown>();
            Obj* above = Make(s, "StairsAbove" + std::to_string(i), group);
            Obj* piece = Make(s, "StairPiece" + std::to_string(i), group);
            Obj* pieceGoal = Make(s, "StairPieceGoal" + std::to_string(i), group);
            // The goal lies 3 units below the origin, so a test can recognise a lowered piece by
            // its falling height.
            pieceGoal->SetPosition({0, -3, 0});
            auto* pieceMover = piece->AddComponent<MovetoTargetGeneric>();
            pieceMover->target = pieceGoal;
            pieceMover->SetEnabled(false);
            // Each group gets one object to hide and one mover to start, the least that shows both
            // effects of a take-down.
            down->ToDeactivate = {above};
            down->AllStairs = {pieceMover};
            L.takeDowns.push_back(down);
            L.takeDownPieces.push_back(above);
            L.stairMovers.push_back(pieceMover);
            b.TakeStairsDowns.push_back(down);
        }
        L.choicesCam = Make(s, "ChoicesShowCam");
        L.choicesCam->AddComponent<engine::Camera>();
        L.choicesCam->SetActive(false);
        b.ChoicesShowCam = L.choicesCam;
        L.stair4XOff = Make(s, "Stair4XToOff");
        b.Stair4XToOff = L.stair4XOff;
    }

    void BuildFinalBoy(engine::Scene& s) {
        Obj* holder = Make(s, "StairTop");
        // Placed at z 500, far beyond the pickups of the run tests, which use z 10 to 60, so the
        // finale does not interfere with them.
        holder->SetPosition({0, 5, 500});
        L.boy = Make(s, "FinalAdultBoy", holder);
        L.boy->SetLocalPosition({0, 0, 0});
        L.boyAnim = AddAnimator(L.boy, BoyController());
        auto* body = L.boy->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        L.boyCapsule = L.boy->AddComponent<engine::CapsuleCollider>();
        // The capsule, the mover and the scene component all start disabled, so the boy touches
        // nothing and stays put until the finale switches them on.
        L.boyCapsule->SetEnabled(false);
        L.boyMover = L.boy->AddComponent<MovetoTargetGeneric>();
        // No target is set here, unlike the other movers: there are three possible end places, and
        // one has to be assigned before the mover is of use.
        L.boyMover->timeToLerp = 0.5f;
        L.boyMover->SetEnabled(false);
        L.boyScene = L.boy->AddComponent<FinalBoyInteraction>();
        L.boyScene->SetEnabled(false);
        FinalBoyInteraction& f = *L.boyScene;
        L.boyMesh = Make(s, "BoyMesh", L.boy);
        f.BoyMeshes = {L.boyMesh};
        // Makes two objects at one point: the marker, which is returned, and a separate trigger
        // tagged FinishInteraction that marks the arrival. The places lie 6 units left, 6 units
        // right and 8 units ahead of the boy, so their triggers stay apart.
        auto place = [&](const char* name, engine::Vec3 at) {
            Obj* p = Make(s, name);
            p->SetPosition(at);
            Obj* trig = Make(s, std::string(name) + "Trigger");
            trig->tag = "FinishInteraction";
            trig->SetPosition(at);
            trig->AddComponent<engine::BoxCollider>()->isTrigger = true;
            return p;
        };
        L.pos2 = place("BoyFinalPos_2X", {-6, 5, 500});
        L.pos3 = place("BoyFinalPos_3X", {6, 5, 500});
        L.pos5 = place("BoyFinalPos_5X", {0, 5, 508});
        f.BoyFinalPos_2X = L.pos2;
        f.BoyFinalPos_3X = L.pos3;
        f.BoyFinalPos_5X = L.pos5;
        L.boyCam = Make(s, "FinalBoyCam");
        L.boyCam->SetActive(false);
        f.FinalBoyCam = L.boyCam;
        Obj* girl = Make(s, "Girl3XKisser");
        L.girl3 = AddAnimator(girl, BoyController());
        f.Girl3XKisser = L.girl3;
        // For objects the finale is expected to reveal; Girl5X is made with Make() instead because
        // she is visible from the start.
        auto off = [&](const char* name) {
            Obj* o = Make(s, name);
            o->SetActive(false);
            return o;
        };
        L.kissHearts = off("KissHearts");
        L.girl5 = Make(s, "Girl5X");
        L.win2 = off("WinParticle_2X");
        L.win3 = off("WinParticle_3X");
        L.win5 = off("WinParticle_5X");
        f.KissHearts = L.kissHearts;
        f.Girl5X = L.girl5;
        f.WinParticle_2X = L.win2;
        f.WinParticle_3X = L.win3;
        f.WinParticle_5X = L.win5;
        const char* names[4] = {"Dance", "Kiss", "Kick", "Cuddle"};
        // The index order of names must match the four assignments below.
        for (int i = 0; i < 4; ++i) L.actions[i] = off(names[i]);
        f.ChooseAction_Dance = L.actions[0];
        f.ChooseAction_Kiss = L.actions[1];
        f.ChooseAction_Kick = L.actions[2];
        f.ChooseAction_Cuddle = L.actions[3];
        // Links the finale back to the player's interaction, which is why BuildPlayer() has to run
        // first.
        L.br->FinalAdultBoy = L.boy;
    }

    // [SECTION] Driving the level

    void Frames(int n = 1) { rt.RunFrames(n); }
    void Seconds(double s) { rt.RunSeconds(s); }

    /// A trigger tagged `tag` across the track at `z`, far from the player.
    Obj* AddTrigger(const std::string& tag, float z) { return AddTrackTrigger(rt.Scenes().ActiveScene(), tag, z); }
    /// A choice pickup of `kind` changing the meter by `delta`.
    Obj* AddChoice(BabyRaisePickUpType kind, float delta, ObjectType type, float z) {
        // Added to the active scene, so call it after Open(). No frame runs before the type and
        // kind are set below, so the pickup is complete before anything can touch it.
        PickUp* p = AddChoicePickup(rt.Scenes().ActiveScene(), delta, type, z);
        p->levelType = LevelType::BabyRaise;
        p->babyRaisePickUpType = kind;
        // Returns the owning object so that a test can check ActiveSelf(): false means taken, true
        // means left on the track.
        return &p->GetObject();
    }
    /// Puts the character on `z` and steps until the physics has seen it there.
    void WalkTo(float z, int frames = 3) {
        // Keeps x and y and jumps straight to z. The frames that follow let physics report the
        // contact; checks made without them would still see the old state.
        const engine::Vec3 p = L.character->Position();
        L.character->SetPosition({p.x, p.y, z});
        Frames(frames);
    }
    /// Sets the meter to `v` without side effects on the mom (as a start value would).
    void SetMeter(float v) {
        // Writes the value directly instead of going through ChangeMomState(), so setting a low
        // value does not itself decide a failure. Tests set 0.1 and then apply -0.05 twice to
        // reach the empty meter through the game's own path.
        L.meter->Meter().Set(v);
    }
    // The value is a sum of float steps, so compare it with a small tolerance; 0.5 plus 0.1 need
    // not equal 0.6 exactly.
    float Meter() const { return L.meter->GetProgressValue(); }
    bool BabyBool(const char* name) const { return L.babyAnim->GetBool(name); }
    // Compares all four channels within 0.0001 to absorb float rounding. Alpha counts too: 0.9
    // against 1 is a mismatch even when red, green and blue agree.
    static bool SameColor(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
               std::abs(a.a - b.a) < 1e-4f;
    }

    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();

    /// Set before Open(): the variant played and the number of stage models.
    int variant = 0;
    // Read in BuildStairs() during the load, for both the stage models and their puffs.
    int stageCount = 4;
    // Empty until Open() has run, and overwritten by each load.
    BabyLevel L;
};

} // namespace game::test
