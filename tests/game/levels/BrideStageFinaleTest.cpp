// The wedding-stage finale shared by the bride make-over and the stage decor, built in code: the
// judgment of the stored meter, the happy ending with its drawn or chosen action, the unhappy
// ending's timing, and that every step of the ending happens once per run.

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Registry.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/SimulatedDesignAnalytics.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/levels/bridestage/BrideMakeOverFinishController.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/movement/CameraManagerRunner.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/services/ABTestController.h"
#include "tests/game/interaction/ScenePieces.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::test {
namespace {

using Obj = engine::SceneObject;
using Stage = BrideMakeOverFinishController;

/// A balloon group as the rides will bring it: only its operation matters here.
class StageTestBalloons : public engine::Component {
    MS_COMPONENT(StageTestBalloons)
  public:
    // Counts calls, so a second release in the same run shows up as 2.
    int freed = 0;
    void FreeAllBalloons() { ++freed; }
};
// The stage cannot name a type that is private to this test, so the operation is registered to be
// found through the registry.
MS_REGISTER(StageTestBalloons) { r.MS_METHOD(FreeAllBalloons); }

/// The level being played: its outcome latch, and the action choice passed on as a level does.
class StageTestLevel : public LevelInteraction<StageTestLevel> {
    MS_COMPONENT(StageTestLevel)
  public:
    // The HUD's choice reaches the stage through the level being played. Both overrides forward to
    // the stage's static functions, and the returned flag tells whether the choice was accepted.
    bool StoreChosenAction(int actionID) override { return BrideMakeOverFinishController::StoreChosenAction(actionID); }
    void PlayChosenAction() override { BrideMakeOverFinishController::PlayChosenAction(); }
};
MS_REGISTER(StageTestLevel) { r.MS_STATIC(_instance); }

// The position in this list is the action id: 0 dance, 1 kiss, 2 kick, 3 cuddle. The shown
// objects, the places and the controller names "Act" plus name are all built in this order, so one
// id indexes them all.
const char* const kActions[] = {"Dance", "Kiss", "Kick", "Cuddle"};

/// A wedding stage with its bride, groom, camera and HUD; one alive at a time (each has its runtime).
struct Wedding {
    Wedding() {
        // The services are registered before any component is created, so the components find
        // these recorders and this store in place from their first call.
        rt.SetService<engine::PrefsStore>(prefs);
        rt.SetService<engine::AudioOutput>(audio);
        rt.SetService<engine::DesignAnalytics>(design);
        design->Initialize();
        // The stage names its action animators by string. Every name it is given below needs a
        // controller of that name in the library.
        for (const char* a : kActions) engine::AnimationLibrary::Fallback().AddController(Controller(std::string("Act") + a, {}, {"Idle"}));
        Obj* gcObj = Make("GameController");
        gcObj->SetActive(false); // the catalogue is set before it wakes
        gcObj->AddComponent<GameController>()->AllLevelsData.resize(3);
        gcObj->SetActive(true);
        SoundManager* sm = AddSoundManager(rt.Scenes().ActiveScene());
        sm->WinSfx = ShortClip("win");
        sm->FailSfx = ShortClip("fail");
        sm->BadPickUpSfx = ShortClip("bad");
        sm->MetaBuildDone = ShortClip("done");

        Obj* canvas = Make("Canvas");
        ui = canvas->AddComponent<UIController>();
        ui->playerProgressPanel = Make("Meter", canvas);
        ui->FailPanel = Off("FailPanel", canvas);
        // The normal buttons start off and the revive buttons on, the reverse of what the unhappy
        // ending must leave, so the test sees both of them change.
        ui->NormalBtns = Off("NormalBtns", ui->FailPanel.Get());
        ui->ReviveBtns = Make("ReviveBtns", ui->FailPanel.Get());
        ui->ChooseActionPanelMom = Off("ChooseActionPanelMom", canvas);

        camera = Make("MainCamera");
        cam = camera->AddComponent<engine::Camera>();
        cam->fieldOfView = 40;
        rig = camera->AddComponent<CameraManagerRunner>();

        Obj* root = Make("Player");
        steer = root->AddComponent<SteerController>();
        steer->SteerInputManager = Make("SteerInput", root);
        centre = root->AddComponent<MovetoTargetGeneric>();
        centre->target = Make("TrackCentre");
        // Disabled until the stage is activated, so finding it enabled later proves that the
        // activation led the player to the centre.
        centre->SetEnabled(false);
        Obj* character = Make("Character", root);
        level = character->AddComponent<StageTestLevel>();
        pc = character->AddComponent<PlayerController>();
        pc->happyEndThreshold = 0.5f;
        bride = Make("Bride", character);
        brideAnim = bride->AddComponent<engine::Animator>();
        brideAnim->SetController(Controller("Bride", Bools({"weep"}), {"Idle"}));
        pc->playerAnimator = brideAnim;

        // The stage stays inactive while its references are filled in, and it does not start until
        // ReachFinish wakes it.
        stageObj = Off("Stage", nullptr);
        stage = stageObj->AddComponent<Stage>();
        Stage& s = *stage;
        s.MainCamera = camera;
        s.FailCamObj = Off("FailCam", stageObj);
        s.CompleteCamObj = Make("CompleteCam", stageObj);
        // The camera moves to the child of CompleteCamObj, not to the object itself. The child
        // stands at z 20, which is the position the timing tests look for.
        camPlace = Make("Place", s.CompleteCamObj.Get());
        camPlace->SetPosition({0, 3, 20});
        groom = Make("Groom", stageObj);
        groom->SetPosition({3, 0, 22});
        s.manAnimator = groom->AddComponent<engine::Animator>();
        s.manAnimator->SetController(Controller("Groom", Bools({"shame"}), {"Idle"}));
        groomWalk = groom->AddComponent<MovetoTargetGeneric>();
        groomWalk->target = Make("GroomSpot", stageObj);
        // The groom's walk waits for the happy ending to enable it. In the unhappy ending it has
        // to stay off.
        groomWalk->SetEnabled(false);
        s.Man = groom;
        s.Mom = bride;
        s.WinParticle = Off("WinParticle", stageObj);
        balloons = Make("Balloons", stageObj)->AddComponent<StageTestBalloons>();
        s.FreeBalloons = {balloons->GetObject()};
        // Every action gets its own place and turn, so a copy put at the wrong one is noticed. Id
        // 2, for example, is at x 2 with a yaw of 180 degrees.
        for (int i = 0; i < 4; ++i) {
            Obj* shown = Off(std::string("ChooseAction_") + kActions[i], stageObj);
            Obj* place = Make(std::string("Place_") + kActions[i], stageObj);
            place->SetPosition({static_cast<float>(i), 0, 30});
            place->SetEulerAngles({0, 90.0f * static_cast<float>(i), 0});
            shown_.push_back(shown);
            places.push_back(place);
        }
        s.ChooseAction_Dance = shown_[0], s.Action_Dance_Animator = "ActDance", s.Action_Dance_Mom_Position = places[0];
        s.ChooseAction_Kiss = shown_[1], s.Action_Kiss_Animator = "ActKiss", s.Action_Kiss_Mom_Position = places[1];
        s.ChooseAction_Kick = shown_[2], s.Action_Kick_Animator = "ActKick", s.Action_Kick_Mom_Position = places[2];
        s.ChooseAction_Cuddle = shown_[3], s.Action_Cuddle_Animator = "ActCuddle",
        s.Action_Cuddle_Mom_Position = places[3];
        // The flow is static and outlives a Wedding, so it is reset here. A test that wants the
        // player's choice must set it after constructing the Wedding.
        ABTestController::GameFlowID = 0;
        rt.RunFrames(2);
    }

    Obj* Make(const std::string& name, Obj* parent = nullptr) {
        return rt.Scenes().ActiveScene().CreateObject(name, parent);
    }
    Obj* Off(const std::string& name, Obj* parent) {
        Obj* o = Make(name, parent);
        o->SetActive(false);
        return o;
    }
    /// The finish line stored `meter` and activated the stage; its first frame has run.
    void ReachFinish(float meter) {
        // The value is stored before the activation because the stage judges it when it starts.
        PlayerController::playerProgressValue = meter;
        stageObj->SetActive(true);
        rt.RunFrames(1);
    }
    /// The player reached the stage, then the camera move and the wait before the action.
    void PlayToAction() {
        stage->TriggerFinishInteraction();
        // The action begins about 1.15 s after the trigger: 0.15 s until the ending takes the
        // camera, then a wait of 1 s. 1.3 s leaves a small margin.
        rt.RunSeconds(1.3);
    }
    // Null until an action has played, which is how the tests tell that the action is still
    // waiting or was refused.
    Obj* Copy() const { return stage->FinalIdleMom.Get(); }
    int Plays(const std::string& clip) const { return static_cast<int>(audio->PlaysOf(clip).size()); }
    // Counts the design events of a failed first level. Each comparison adds 0 or 1, so a failure
    // reported twice gives 2.
    int Failures() const {
        int n = 0;
        for (const std::string& e : log->Names(engine::AnalyticsSink::Design)) n += e == "Failed_Level_1";
        return n;
    }

    engine::Runtime rt;
    std::shared_ptr<engine::MemoryPrefsStore> prefs = std::make_shared<engine::MemoryPrefsStore>();
    std::shared_ptr<engine::RecordingAudioOutput> audio = std::make_shared<engine::RecordingAudioOutput>();
    std::shared_ptr<engine::AnalyticsLog> log = std::make_shared<engine::AnalyticsLog>();
    // Built from the log, so it must stay declared after it: members are initialized in the order
    // of their declaration.
    std::shared_ptr<engine::SimulatedDesignAnalytics> design = std::make_shared<engine::SimulatedDesignAnalytics>(log);

    // The pointers from here on refer to objects owned by the runtime's scene, and are valid while
    // rt lives.
    UIController* ui = nullptr;
    Obj *camera = nullptr, *camPlace = nullptr, *bride = nullptr, *groom = nullptr, *stageObj = nullptr;
    engine::Camera* cam = nullptr;
    CameraManagerRunner* rig = nullptr;
    SteerController* steer = nullptr;
    MovetoTargetGeneric *centre = nullptr, *groomWalk = nullptr;
    StageTestLevel* level = nullptr;
    PlayerController* pc = nullptr;
    engine::Animator* brideAnim = nullptr;
    Stage* stage = nullptr;
    StageTestBalloons* balloons = nullptr;
    std::vector<Obj*> shown_, places;
};

// [SECTION] Judgment

TEST(BrideStageFinaleTest, TheStoredMeterIsJudgedOnceAgainstTheThreshold) {
    // The threshold is 0.5 and reaching it counts as happy. The second case gets there by adding
    // floats, as a run of pickups would, and must not be lost to rounding.
    struct Case {
        float meter;
        bool happy;
    } cases[] = {{0.5f, true}, {0.1f + 0.2f + 0.2f, true}, {0.49f, false}, {0.0f, false}, {1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meter);
        // A stage judges once, so every case needs a new Wedding. It is destroyed at the end of
        // the pass, before the next one is built.
        Wedding t;
        t.ReachFinish(c.meter);
        EXPECT_EQ(t.stage->happyEnd, c.happy);
        EXPECT_EQ(t.level->HasSucceeded(), c.happy);
        EXPECT_EQ(t.level->HasFailed(), !c.happy);
        EXPECT_EQ(t.stage->FailCamObj->ActiveSelf(), !c.happy);
        EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, c.happy ? PlayerController::kHappyWalk
                                                                       : PlayerController::kSadWalk);
        // Activation led the player to the centre and hid the running HUD.
        EXPECT_TRUE(t.centre->IsEnabled());
        EXPECT_FALSE(t.ui->playerProgressPanel->ActiveSelf());
        // A meter that moves after the finish does not change the ending.
        PlayerController::playerProgressValue = c.happy ? 0.0f : 1.0f;
        t.stage->JudgeEnding();
        t.stageObj->SetActive(false);
        t.stageObj->SetActive(true);
        t.rt.RunFrames(2);
        EXPECT_EQ(t.stage->happyEnd, c.happy);
    }
}

TEST(BrideStageFinaleTest, AStageReachedBeforeItsFirstFrameIsJudgedOnTheStoredMeter) {
    Wedding w;
    PlayerController::playerProgressValue = 0.8f;
    w.stageObj->SetActive(true);
    // The trigger has to make the judgment itself if it has not been made yet. Without that, a
    // stored 0.8 could be played out as the unhappy ending.
    w.stage->TriggerFinishInteraction(); // same step: Start has not run yet
    w.rt.RunSeconds(1.3);
    EXPECT_TRUE(w.stage->happyEnd);
    EXPECT_EQ(w.Plays("fail"), 0);
    ASSERT_NE(w.Copy(), nullptr) << "the happy ending played its action";
}

// [SECTION] Happy ending

TEST(BrideStageFinaleTest, TheHappyEndingMovesTheCameraBringsTheGroomAndDrawsAnActionButTheKick) {
    Wedding w;
    w.ReachFinish(0.7f);
    // The checks below follow the clock from this call: at 0.1 s the rig still holds the camera,
    // at 0.2 s it is off and the groom walks, at 0.8 s no action has begun, and at 1.2 s it has.
    w.stage->TriggerFinishInteraction();
    EXPECT_FALSE(w.steer->SteerInputManager->ActiveSelf()) << "steering is off at once";
    w.rt.RunSeconds(0.1);
    EXPECT_TRUE(w.rig->IsEnabled()) << "the rig keeps the camera for 0.15 s";
    w.rt.RunSeconds(0.1);
    EXPECT_FALSE(w.rig->IsEnabled());
    EXPECT_TRUE(w.groomWalk->IsEnabled());
    EXPECT_EQ(w.Plays("win"), 1);
    w.rt.RunSeconds(0.6);
    EXPECT_EQ(w.Copy(), nullptr) << "the action waits 1 s";
    w.rt.RunSeconds(0.4);
    EXPECT_NEAR(w.camera->Position().z, 20.0f, 1e-3);
    EXPECT_NEAR(w.cam->fieldOfView, Stage::kEndingFov, 1e-3);
    ASSERT_NE(w.Copy(), nullptr);
    // Flow 0 draws the action itself and leaves the kick out. The drawn id is also the index of
    // the object that must be showing.
    EXPECT_NE(Stage::choosenActionId, Stage::kKick);
    EXPECT_TRUE(w.shown_[static_cast<size_t>(Stage::choosenActionId)]->ActiveSelf());
    EXPECT_FALSE(w.ui->ChooseActionPanelMom->ActiveSelf());

    // The action began at about 1.15 s, so its 5 s end at about 6.15 s. This step stops at 6.0 s
    // with the level not yet completed, and the next one reaches 6.4 s.
    w.rt.RunSeconds(4.8);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0) << "5 s of the action first";
    w.rt.RunSeconds(0.4);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1);
    EXPECT_EQ(w.Failures(), 0);
}

TEST(BrideStageFinaleTest, EachActionPlaysItsObjectWithTheBrideCopiedToItsPlace) {
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(kActions[id]);
        Wedding t;
        // Set after the Wedding is built, because its constructor puts the flow back to 0.
        ABTestController::GameFlowID = 1;
        t.ReachFinish(0.9f);
        t.PlayToAction();
        ASSERT_TRUE(t.ui->ChooseActionPanelMom->ActiveSelf()) << "flow 1 lets the player choose";
        t.ui->ChooseActionPressedMom(id);
        // The dance, id 0, is free and plays on the press. The other three only store the choice
        // until the reward is given.
        if (id != 0) {
            EXPECT_EQ(t.Copy(), nullptr) << "a paid action waits for its reward";
            t.ui->GiveChooseActionMomReward();
        }
        EXPECT_FALSE(t.ui->ChooseActionPanelMom->ActiveSelf());
        Obj* copy = t.Copy();
        ASSERT_NE(copy, nullptr);
        // The action is played by a copy of the bride placed at the action's spot, so the original
        // must be hidden or two brides would be seen.
        EXPECT_FALSE(t.bride->ActiveSelf()) << "Mom hides behind her copy";
        EXPECT_FALSE(t.groom->ActiveSelf()) << "the waiting groom hides";
        for (int other = 0; other < 4; ++other) EXPECT_EQ(t.shown_[static_cast<size_t>(other)]->ActiveSelf(), other == id);
        EXPECT_NEAR(engine::Distance(copy->Position(), t.places[static_cast<size_t>(id)]->Position()), 0.0f, 1e-4);
        EXPECT_NEAR(copy->EulerAngles().y, t.places[static_cast<size_t>(id)]->EulerAngles().y, 1e-2);
        auto* anim = copy->GetComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(anim->GetController(), nullptr);
        EXPECT_EQ(anim->GetController()->name, std::string("Act") + kActions[id]);
        EXPECT_TRUE(t.stage->WinParticle->ActiveSelf());
        EXPECT_EQ(t.balloons->freed, 1) << "the balloons fly off";
        EXPECT_EQ(t.Plays("done"), 1);
    }
}

TEST(BrideStageFinaleTest, TheActionPlaysOnceWhateverRepeatsIt) {
    Wedding w;
    // Flow 3 lets the player choose, as flow 1 does.
    ABTestController::GameFlowID = 3;
    w.ReachFinish(0.9f);
    w.PlayToAction();
    w.ui->ChooseActionPressedMom(1);
    w.ui->GiveChooseActionMomReward();
    Obj* first = w.Copy();
    ASSERT_NE(first, nullptr);
    // A reward reported twice, a second press, a direct call: nothing more.
    w.ui->GiveChooseActionMomReward();
    // The dance needs no reward, so this press would play at once if the stage still accepted a
    // choice. Neither the played action nor the stored id may change.
    w.ui->ChooseActionPressedMom(0);
    w.stage->TriggerCurrentAction();
    w.stage->TriggerFinishInteraction();
    EXPECT_EQ(w.Copy(), first);
    EXPECT_EQ(Stage::choosenActionId, 1) << "the kiss that played stays the chosen action";
    EXPECT_EQ(w.balloons->freed, 1);
    EXPECT_EQ(w.Plays("done"), 1);
    int copies = 0;
    // The copy is created at the root of the scene, so a second one would turn up here even though
    // the stage refers to a single copy.
    for (const auto& root : w.rt.Scenes().ActiveScene().Roots()) copies += root->name == "FinalIdleMom";
    EXPECT_EQ(copies, 1);
    w.rt.RunSeconds(5.5);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1) << "completed once";
}

TEST(BrideStageFinaleTest, WithoutThePanelTheChoiceFlowDrawsAnAction) {
    Wedding w;
    ABTestController::GameFlowID = 1;
    // With no panel there is nothing to press and the ending would wait forever, so the stage
    // falls back to drawing an action, again without the kick.
    w.ui->ChooseActionPanelMom = {};
    w.ReachFinish(0.9f);
    w.PlayToAction();
    ASSERT_NE(w.Copy(), nullptr);
    EXPECT_NE(Stage::choosenActionId, Stage::kKick);
}

// [SECTION] Unhappy ending

TEST(BrideStageFinaleTest, TheUnhappyEndingWeepsShamesPopsTheBalloonsAndOpensTheFailPanelOnce) {
    Wedding w;
    w.ReachFinish(0.2f);
    // The steps below run from this call. The fail sound has played by 0.2 s, the camera has
    // arrived by 0.8 s, the weeping starts between 0.8 and 0.95 s, the balloons go by 1.7 s, and
    // the panel opens between 5.3 and 5.5 s.
    w.stage->TriggerFinishInteraction();
    w.rt.RunSeconds(0.2);
    EXPECT_EQ(w.Plays("fail"), 1);
    EXPECT_FALSE(w.groomWalk->IsEnabled()) << "the groom stays away";
    w.rt.RunSeconds(0.6); // 0.15 + 0.75 s
    EXPECT_NEAR(w.camera->Position().z, 20.0f, 1e-3) << "the camera moves in 0.5 s";
    EXPECT_FALSE(w.brideAnim->GetBool("weep"));
    w.rt.RunSeconds(0.15);
    EXPECT_TRUE(w.brideAnim->GetBool("weep"));
    EXPECT_TRUE(w.stage->manAnimator->GetBool("shame"));
    EXPECT_EQ(w.balloons->freed, 0);
    w.rt.RunSeconds(0.75);
    EXPECT_EQ(w.balloons->freed, 1);
    // A second stage trigger and an action request in the middle change nothing.
    w.stage->TriggerFinishInteraction();
    // The unhappy ending refuses a choice, so the direct request after it has no action to play
    // and no copy appears.
    EXPECT_FALSE(Stage::StoreChosenAction(1));
    w.stage->TriggerCurrentAction();
    EXPECT_EQ(w.Copy(), nullptr);
    w.rt.RunSeconds(3.6);
    EXPECT_FALSE(w.ui->FailPanel->ActiveSelf());
    EXPECT_EQ(w.Failures(), 0);
    w.rt.RunSeconds(0.2);
    EXPECT_TRUE(w.ui->FailPanel->ActiveSelf());
    EXPECT_TRUE(w.ui->NormalBtns->ActiveSelf());
    EXPECT_FALSE(w.ui->ReviveBtns->ActiveSelf()) << "the wedding offers no revive";
    EXPECT_EQ(w.Plays("bad"), 1);
    EXPECT_EQ(w.Failures(), 1);
    // Waits well past the end of the sequence, so a step started again by the second trigger would
    // show as a count of 2.
    w.rt.RunSeconds(6);
    EXPECT_EQ(w.Failures(), 1);
    EXPECT_EQ(w.Plays("fail"), 1);
    EXPECT_EQ(w.balloons->freed, 1);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0);
}

// [SECTION] Scene data

TEST(BrideStageFinaleTest, MissingStageDataIsNamedAndOptionalPartsAreSkipped) {
    Wedding w;
    EXPECT_TRUE(w.stage->SceneDataProblems().empty());
    w.stage->Man = {};
    w.stage->WinParticle = {};
    w.stage->FreeBalloons.clear();
    EXPECT_TRUE(w.stage->SceneDataProblems().empty()) << "groom object, particle and balloons are optional";
    // This animator sits on an object without a walk component, so the check has to look beyond
    // the reference being set. The camera object further down is likewise set but has no child.
    Obj* stranger = w.Make("Stranger", w.stageObj);
    w.stage->manAnimator = stranger->AddComponent<engine::Animator>();
    w.stage->Action_Kick_Animator.clear();
    w.stage->CompleteCamObj = w.Make("EmptyCam");
    const std::vector<std::string> problems = w.stage->SceneDataProblems();
    for (const char* field : {"manAnimator's groom has no MovetoTargetGeneric", "Action_Kick_Animator is not set",
                              "CompleteCamObj has no child"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(field) != std::string::npos; }));
    }
    // The optional parts are still missing at this point, so the exact count also proves that they
    // add no report.
    EXPECT_EQ(problems.size(), 3u);
    // A balloon entry that carries no group is named when the balloons go.
    w.stage->FreeBalloons = {w.Make("NotBalloons")};
    // The camera object gets a child again so that the ending can run. The kick's animator may
    // stay empty, because flow 0 does not draw the kick.
    w.stage->CompleteCamObj = w.Make("Cam2");
    w.Make("Place", w.stage->CompleteCamObj.Get());
    // Announced before the run, since the error is logged while the happy ending's action releases
    // the balloons.
    engine::test::ExpectErrorLine("FreeBalloons entry 'NotBalloons' has no balloon group");
    w.ReachFinish(0.9f);
    w.PlayToAction();
}

} // namespace
} // namespace game::test
