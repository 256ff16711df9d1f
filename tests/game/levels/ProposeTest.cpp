// The proposal level built in code: the start mood and its exact values, the mood states and
// their blends, places and emojis, short arrays, the threshold of the first play, the judged value
// frozen at the finish, the endings and their timing, the action panel, waits that end with the
// run, and the scene data as shipped.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Lifecycle.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/LoadContext.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/UIController.h"
#include "game/levels/proposal/ProposeInteraction.h"
#include "game/movement/MovetoTargetGeneric.h"
#include "game/movement/SteerController.h"
#include "game/services/ABTestController.h"
#include "game/services/Data_GF.h"
#include "tests/game/levels/LevelSceneFixture.h"
#include "tests/game/levels/ShippedSceneFile.h"
#include "tests/support/TestLog.h"

#include <cmath>
#include <string>
#include <vector>

namespace game::test {
namespace {

using Obj = engine::SceneObject;

// Each call builds a new controller, so the male and the female never share one. The float "state"
// carries the mood blend and the bools are the poses the tests read back.
std::shared_ptr<engine::AnimatorController> CoupleController() {
    AnimatorParameters params = {{"state", engine::AnimatorParameterType::Float}};
    for (auto& b : Bools({"start", "idle", "kick", "kiss", "propose", "dance", "cuddle"})) params.push_back(b);
    return Controller("TestCouple", std::move(params), {"Idle"});
}

engine::Vec3 MaleMarker(int i) { return {-2.0f + 0.15f * i, 0, -1.0f + 0.2f * i}; }
// Mirror image of MaleMarker across x = 0: as i goes from 0 to 10, the two come from 4 units apart
// to 1 unit apart.
engine::Vec3 FemaleMarker(int i) { return {2.0f - 0.15f * i, 0, -1.0f + 0.2f * i}; }
// Turn for state i in degrees, 0 to 50. The male's markers use it negated and the female's as it
// is, so a mix-up of the two shows in every state but 0.
float Yaw(int i) { return 5.0f * i; }

// A player with the level component, the couple below it and a small UI, with enough references
// set for SceneDataProblems to return nothing. Tests send pickups and triggers straight to the
// level, let time pass with Seconds and then read the animators, places and panels. Objects the
// level should switch on start inactive and those it should switch off start active, so a check
// can't pass merely because nothing happened.
class ProposeTest : public LevelSceneFixture {
  protected:
    ProposeTest() {
        // The flow ids are static and outlive a test, so each fixture puts them back to 0 before
        // anything is built.
        ABTestController::GameFlowID = 0;
        ABTestController::LevelFlowID = 0;
        engine::Scene& s = Active();
        AddGameController();

        Obj* canvas = s.CreateObject("Canvas");
        ui = canvas->AddComponent<UIController>();
        ui->FailPanel = Off("FailPanel", canvas);
        ui->NormalBtns = Off("NormalBtns", ui->FailPanel.Get());
        // Left active inside the hidden fail panel, the opposite of NormalBtns. The fail test can
        // then tell that the ending really swapped the two groups.
        ui->ReviveBtns = s.CreateObject("ReviveBtns", ui->FailPanel.Get());
        ui->CompletePanel = Off("CompletePanel", canvas);
        ui->ChooseActionPanelPropose = Off("ChooseActionPanelPropose", canvas);
        ui->RestartBtn = s.CreateObject("RestartBtn", canvas);

        steer = root->AddComponent<SteerController>();
        steer->SteerInputManager = Off("SteerInput", root);
        steer->m_MaxXPosition = 2.5f;
        auto* mover = root->AddComponent<MovetoTargetGeneric>();
        mover->target = s.CreateObject("TrackCentre");
        mover->SetEnabled(false);

        couple = s.CreateObject("Couple", player);
        male = s.CreateObject("Male", couple);
        female = s.CreateObject("Female", couple);
        for (Obj* o : {male, female}) {
            auto* a = o->AddComponent<engine::Animator>();
            a->SetController(CoupleController());
        }
        level = player->AddComponent<ProposeInteraction>();
        level->male = male;
        level->female = female;
        // One marker pair and one emoji per state. Markers and characters are both children of the
        // couple, which is what makes their local positions comparable and what SceneDataProblems
        // checks.
        for (int i = 0; i < ProposeInteraction::kStateCount; ++i) {
            level->statePositions.push_back({Marker("M" + std::to_string(i), MaleMarker(i), -Yaw(i)),
                                             Marker("F" + std::to_string(i), FemaleMarker(i), Yaw(i))});
            // The fixture keeps its own list because tests shorten level->emojis and must still
            // reach the objects dropped from it.
            emojis.push_back(Off("Emoji" + std::to_string(i), couple));
            level->emojis.push_back(emojis.back());
        }
        level->maleEndPosition = Marker("MaleEnd", {-0.7f, 0, 2.7f}, 90);
        level->femaleEndPosition = Marker("FemaleEnd", {0.7f, 0, 2.7f}, -90);
        level->maleKissPos = Marker("MaleKiss", {-0.3f, 0, 2.7f}, 90);
        level->femaleKissPos = Marker("FemaleKiss", {0.3f, 0, 2.7f}, -90);
        for (auto* fx : {&level->fireworks, &level->kissHearts, &level->WinParticle}) *fx = Off("Fx", player);
        // 0.3 is exactly the value of state 3, well inside the scale, so a test can move the mood
        // either way from the start.
        level->startValue = 0.3f;
        pc->happyEndThreshold = 0.6f;
        // The easy first play is a test of its own.
        prefs->SetInt(ProposeInteraction::kEasyOnceKey, 1);
    }

    /// A game controller with a catalogue of the three variants (it checks its catalogue when it wakes).
    void AddGameController() {
        // Created inactive so that the component wakes at SetActive(true), after its catalogue is
        // filled. Setting the list on an active object would come too late for the check at
        // waking.
        Obj* o = Off("GameController", nullptr);
        o->AddComponent<GameController>()->AllLevelsData = {Level{SceneType::Propose, 0}, Level{SceneType::Propose, 1},
                                                            Level{SceneType::Propose, 2}};
        o->SetActive(true);
    }
    Obj* Off(const std::string& name, Obj* parent) {
        Obj* o = Active().CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }
    // Parented to the couple, like the characters. The yaw is local too, so it can be compared
    // directly with a character's local angles.
    Obj* Marker(const std::string& name, engine::Vec3 at, float yaw) {
        Obj* o = Active().CreateObject(name, couple);
        o->SetLocalPosition(at);
        o->SetLocalEulerAngles({0, yaw, 0});
        return o;
    }

    /// The first frames, then the first steering input.
    void StartRun() {
        Frames(2);
        SteerController::OnLevelStart.Raise();
    }
    // Calls the trigger handler directly instead of moving the player into the pickup. The level
    // has therefore reacted by the time Pick returns, and a test can look at the start of a blend
    // before any frame passes.
    void Pick(ObjectType type, float delta) {
        Obj* o = AddChoice(delta, type, 0);
        level->OnTriggerEnter(*o->GetComponent<engine::Collider>());
    }
    void Cross(const char* tag) {
        Obj* o = AddTrigger(tag, 0);
        level->OnTriggerEnter(*o->GetComponent<engine::Collider>());
    }
    /// The meter at `value`, the finish line and the stage stop.
    void FinishAt(float value) {
        // Writes the meter without a pickup, so the mood state and the couple's places don't
        // follow. The order of the two triggers matters: the finish line stores the judged value
        // and the stage stop judges it.
        meter->Meter().Set(value);
        Cross("Finish");
        Cross("StageStop");
    }
    engine::Animator& A(Obj* o) { return *o->GetComponent<engine::Animator>(); }
    // True when both animators have the bool set. A false result may still mean that one of them
    // has it, so tests of staggered actions read each animator separately.
    bool Both(const char* name) { return A(male).GetBool(name) && A(female).GetBool(name); }
    // Completing the level moves the stored current level from 0 to 1. A test that completes more
    // than once has to set it back to 0 between cases.
    bool Completed() { return PlayersPrefs::GetCurrentLevel() == 1; }
    // Compares x, z and yaw in local space; height is not checked.
    static void ExpectAt(const Obj* o, engine::Vec3 at, float yaw) {
        EXPECT_NEAR(o->LocalPosition().x, at.x, 1e-4f) << o->name;
        EXPECT_NEAR(o->LocalPosition().z, at.z, 1e-4f) << o->name;
        // Folds the difference into -180 to 180 degrees, so equal directions written differently
        // match: 345 against -15 gives 360, which folds to 0.
        const float turn = std::remainder(o->LocalEulerAngles().y - yaw, 360.0f);
        EXPECT_NEAR(turn, 0.0f, 1e-2f) << o->name << " faces " << o->LocalEulerAngles().y << ", not " << yaw;
    }
    // Checks the index and both characters' final places. The index changes at once but the places
    // are reached by a lerp, so callers let about 0.3 s pass first.
    void ExpectState(int i) {
        EXPECT_EQ(level->_stateIndex, i);
        ExpectAt(male, MaleMarker(i), -Yaw(i));
        ExpectAt(female, FemaleMarker(i), Yaw(i));
    }

    UIController* ui = nullptr;
    SteerController* steer = nullptr;
    ProposeInteraction* level = nullptr;
    Obj *couple = nullptr, *male = nullptr, *female = nullptr;
    std::vector<Obj*> emojis;
};

// [SECTION] Start mood

TEST(ProposeStates, OnlyTheElevenExactValuesNameAState) {
    // Dividing by 10.0f gives the same floats as the literals 0.1f, 0.2f and so on, so an exact
    // comparison finds all eleven.
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(ProposeInteraction::StateOf(static_cast<float>(i) / 10.0f), i) << i;
    // The match has no tolerance. The very next float above 0.3 names no state, while 0.1f + 0.2f
    // rounds to the same float as 0.3f and so names state 3. Values outside 0 to 1 give -1 as
    // well.
    struct Case {
        float value;
        int state;
    } cases[] = {{0.25f, -1}, {std::nextafter(0.3f, 1.0f), -1}, {std::nextafter(0.0f, 1.0f), -1},
                 {-0.1f, -1}, {1.1f, -1},  {0.1f + 0.2f, 3}};
    for (const Case& c : cases) EXPECT_EQ(ProposeInteraction::StateOf(c.value), c.state) << c.value;
}

TEST_F(ProposeTest, TheRunStartPutsTheStartMoodOnTheMeterAndTheCoupleAtItsPlaces) {
    StartRun();
    EXPECT_NEAR(Meter(), 0.3f, 1e-6f);
    EXPECT_TRUE(Both("start"));
    EXPECT_FLOAT_EQ(A(male).GetFloat("state"), 0.3f);
    EXPECT_FLOAT_EQ(A(female).GetFloat("state"), 0.3f);
    EXPECT_EQ(level->_stateIndex, 3);
    Seconds(0.1);
    // The male starts at the couple's origin and has to reach x = -1.55. Being measurably off the
    // marker at 0.1 s and on it at 0.3 s shows a movement rather than a jump.
    EXPECT_GT(std::fabs(male->LocalPosition().x - MaleMarker(3).x), 1e-3f) << "still on the way at 0.1 s";
    Seconds(0.2);
    ExpectState(3);
    for (Obj* e : emojis) EXPECT_FALSE(e->ActiveSelf()) << "the start shows no emoji";
}

TEST_F(ProposeTest, AStartValueThatNamesNoStateLeavesTheCoupleAtItsScenePlaces) {
    level->startValue = 0.25f;
    // A place that belongs to no marker. State 0 stands at x = -2, so a lerp to the default index
    // 0 would be noticed.
    male->SetLocalPosition({-3, 0, 0});
    StartRun();
    Seconds(0.5);
    EXPECT_NEAR(Meter(), 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(A(male).GetFloat("state"), 0.25f);
    // The index keeps its initial 0 here, so 0 doesn't prove that state 0 was chosen; the
    // unchanged position below settles that.
    EXPECT_EQ(level->_stateIndex, 0);
    EXPECT_FLOAT_EQ(male->LocalPosition().x, -3.0f);
}

TEST_F(ProposeTest, TheThresholdIsEasierOnTheFirstPlayOfTheFirstVariantOnly) {
    // On the first play of variant 0, flows 0 and 1 give 0.2 and flow 2 gives 0.4. Flow 7 has no
    // easy value and leaves the scene's 0.55. A repeated play or another variant gets 0.6, which
    // differs from 0.55 and so shows that the normal value is written too.
    struct Case {
        int variant;
        bool playedBefore;
        int levelFlow;
        float threshold;
    } cases[] = {{0, false, 0, 0.2f}, {0, false, 1, 0.2f}, {0, false, 2, 0.4f}, {0, false, 7, 0.55f},
                 {0, true, 2, 0.6f},  {1, false, 0, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " flow " << c.levelFlow);
        // StartLevel writes the key itself in variant 0, so each case must set or delete it rather
        // than inherit what the case before left.
        if (c.playedBefore)
            prefs->SetInt(ProposeInteraction::kEasyOnceKey, 1);
        else
            prefs->DeleteKey(ProposeInteraction::kEasyOnceKey);
        ABTestController::LevelFlowID = c.levelFlow;
        auto* lm = Active().CreateObject("LevelManager")->AddComponent<LevelManager>();
        lm->currentVarientId = c.variant;
        pc->happyEndThreshold = 0.55f; // the scene's
        level->StartLevel();
        EXPECT_FLOAT_EQ(pc->happyEndThreshold, c.threshold);
        EXPECT_EQ(prefs->HasKey(ProposeInteraction::kEasyOnceKey), c.playedBefore || c.variant == 0)
            << "the key is written by the first play of variant 0";
        // Removed at once, not at the end of the frame, so no manager with an old variant is still
        // there for the next case.
        engine::DestroyImmediate(&lm->GetObject());
    }
    // The same level played again: the normal threshold.
    prefs->DeleteKey(ProposeInteraction::kEasyOnceKey);
    ABTestController::LevelFlowID = 2;
    level->StartLevel();
    EXPECT_FLOAT_EQ(pc->happyEndThreshold, 0.4f);
    // The first call used up the easy play by writing the key, so the same flow 2 now gives 0.6.
    level->StartLevel();
    EXPECT_FLOAT_EQ(pc->happyEndThreshold, 0.6f);
}

// [SECTION] Mood states

TEST_F(ProposeTest, EachChoiceMovesTheMoodOneStateAndBlendsTheCoupleTowardsTheMeter) {
    StartRun();
    // Lets the start blend finish. The animators then rest at 0.3, which the next checks take as
    // the start of the new blend.
    Seconds(0.3);
    Pick(ObjectType::Positive, 0.1f);
    EXPECT_EQ(level->_stateIndex, 4);
    EXPECT_TRUE(emojis[4]->ActiveSelf());
    EXPECT_FLOAT_EQ(A(male).GetFloat("state"), 0.3f) << "the blend starts where the animator is";
    Seconds(0.1);
    // Sampled during the blend, so it must lie strictly between the old value 0.3 and the new
    // meter value 0.4.
    const float mid = A(female).GetFloat("state");
    EXPECT_GT(mid, 0.3f);
    EXPECT_LT(mid, 0.4f);
    Seconds(0.2);
    EXPECT_NEAR(A(male).GetFloat("state"), 0.4f, 1e-6f);
    EXPECT_NEAR(A(female).GetFloat("state"), 0.4f, 1e-6f);
    ExpectState(4);

    // The blend follows the meter, not the state: a pickup worth 0.25 moves one state.
    Pick(ObjectType::Negative, -0.25f);
    Seconds(0.3);
    // The meter went from 0.4 to 0.4 - 0.25 = 0.15, and the animators follow it there. The state
    // went from 4 to 3, whose own value is 0.3, so the two may drift apart.
    EXPECT_NEAR(A(male).GetFloat("state"), 0.15f, 1e-6f);
    ExpectState(3);
    EXPECT_TRUE(emojis[3]->ActiveSelf());
}

TEST_F(ProposeTest, AtEitherEndOfTheScaleAChoiceKeepsTheStateAndTheCoupleStillReacts) {
    // One step further would give state 11 or state -1, for which there is no marker or emoji. The
    // index has to stay at 10 or 0.
    struct Case {
        float start;
        ObjectType type;
        float delta;
        int state;
    } cases[] = {{1.0f, ObjectType::Positive, 0.1f, 10}, {0.0f, ObjectType::Negative, -0.1f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        level->startValue = c.start;
        meter->Meter().Set(0);
        level->StartLevel();
        Seconds(0.3);
        // Hidden first, so finding it active after the pickup proves that the pickup showed it.
        emojis[static_cast<size_t>(c.state)]->SetActive(false);
        male->SetLocalPosition({0, 0, 0}); // knocked off its place: the lerp runs again
        Pick(c.type, c.delta);
        EXPECT_TRUE(emojis[static_cast<size_t>(c.state)]->ActiveSelf()) << "the emoji again";
        Seconds(0.3);
        ExpectState(c.state);
    }
}

TEST_F(ProposeTest, ShortArraysLogAndUseTheirLastEntry) {
    // Positions now end at entry 4 and emojis at entry 1, so the two lists run out at different
    // states.
    level->statePositions.resize(5);
    level->emojis.resize(2);
    // Starting at state 3 logs nothing although it has no emoji entry, because the start shows
    // none; its position entry still exists.
    StartRun();
    Seconds(0.3);
    ExpectState(3);
    // The expected lines are not listed in the order they occur. The first pickup reaches state 4,
    // where just the emoji is missing; the second reaches state 5, where both lists are too short.
    engine::test::ExpectErrorLine("ProposeInteraction.statePositions: no entry for state 5 (it has 5); using entry 4");
    engine::test::ExpectErrorLine("ProposeInteraction.emojis: no entry for state 5 (it has 2); using entry 1");
    engine::test::ExpectErrorLine("ProposeInteraction.emojis: no entry for state 4 (it has 2); using entry 1");
    Pick(ObjectType::Positive, 0.1f);
    Pick(ObjectType::Positive, 0.1f);
    Seconds(0.3);
    EXPECT_EQ(level->_stateIndex, 5) << "the state itself keeps its scale";
    ExpectAt(male, MaleMarker(4), -Yaw(4));
    EXPECT_TRUE(emojis[1]->ActiveSelf());
    EXPECT_FALSE(emojis[5]->ActiveSelf());

    // An empty list has no last entry to fall back on. The level logs that and still moves the
    // state from 5 to 4.
    level->emojis.clear();
    engine::test::ExpectErrorLine("ProposeInteraction.emojis: empty; state 4 has no entry");
    Pick(ObjectType::Negative, -0.1f);
    EXPECT_EQ(level->_stateIndex, 4);
}

// [SECTION] Finish and endings

TEST_F(ProposeTest, TheFinishFreezesTheJudgedValueAndLeadsThePlayerToTheStage) {
    StartRun();
    // Exactly the threshold, which counts as a success. The later pickup takes the meter to 0.5,
    // so judging the live meter at the stage stop would fail the run.
    meter->Meter().Set(0.6f);
    Cross("Finish");
    EXPECT_FLOAT_EQ(PlayerController::playerProgressValue, 0.6f);
    EXPECT_TRUE(steer->IgnoreInput);
    EXPECT_FALSE(ui->RestartBtn->ActiveSelf()) << "the running HUD goes";
    // A pickup on the way to the stage moves the meter but not the judged value.
    Pick(ObjectType::Negative, -0.1f);
    Cross("StageStop");
    EXPECT_TRUE(level->HasSucceeded());
    EXPECT_TRUE(Both("idle"));
    Seconds(0.3);
    ExpectAt(male, level->maleEndPosition->LocalPosition(), 90);
    ExpectAt(female, level->femaleEndPosition->LocalPosition(), -90);
}

TEST_F(ProposeTest, TheGameFlowDecidesBetweenARandomActionAndThePanel) {
    // Flows 0 and 2 play a random action, 1 and 3 open the panel, and 5 does neither, though the
    // run still counts as no failure.
    struct Case {
        int flow;
        bool panel;
        bool plays;
    } cases[] = {{0, false, true}, {2, false, true}, {1, true, false}, {3, true, false}, {5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow);
        ABTestController::GameFlowID = c.flow;
        // 9 is not an action id, so any other value afterwards shows that an action was drawn.
        ProposeInteraction::choosenActionId = 9;
        level->hasSucceeded = false;
        ui->ChooseActionPanelPropose->SetActive(false);
        PlayerController::playerProgressValue = 0.6f;
        level->CheckLevelFailComplete(0.6f); // at the threshold: a success
        EXPECT_EQ(ui->ChooseActionPanelPropose->ActiveSelf(), c.panel);
        EXPECT_EQ(ProposeInteraction::choosenActionId != 9, c.plays);
        EXPECT_EQ(level->fireworks->ActiveSelf(), c.plays);
        level->fireworks->SetActive(false);
        EXPECT_FALSE(ui->FailPanel->ActiveSelf());
    }
}

TEST_F(ProposeTest, TheRandomActionIsNeverTheProposal) {
    // One counter per action id, 0 to 3; id 2 is the proposal.
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 300; ++i) {
        level->CheckLevelFailComplete(0.0f);
        ++seen[static_cast<size_t>(ProposeInteraction::choosenActionId)];
    }
    EXPECT_EQ(seen[2], 0);
    // 300 draws over three actions give about 100 each with a standard deviation near 8. The limit
    // of 60 lies almost five deviations below that, so an even draw practically never trips it.
    for (int a : {0, 1, 3}) EXPECT_GT(seen[static_cast<size_t>(a)], 60) << a;
}

TEST_F(ProposeTest, EachActionPlaysOnTheCoupleAndTheLevelCompletesFiveSecondsAfterTheCelebration) {
    // In the kiss the female starts and in the proposal the male does, with the partner following
    // within 0.55 s. The celebration waits for the partner, which is why these two complete at 0.5
    // + 5 = 5.5 s and the others at 5 s.
    struct Case {
        int id;
        const char* param;
        bool maleAtOnce, femaleAtOnce;
        double completesAfter;
    } cases[] = {{0, "dance", true, true, 5.0},
                 {1, "kiss", false, true, 5.5},
                 {2, "propose", true, false, 5.5},
                 {3, "cuddle", true, true, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // Completion, the pose bools and the effects all last beyond a case, so each is put back
        // before the next action.
        PlayersPrefs::SetCurrentLevel(0);
        for (Obj* o : {male, female}) A(o).SetBool(c.param, false);
        for (auto* fx : {&level->fireworks, &level->kissHearts, &level->WinParticle}) (*fx)->SetActive(false);
        ProposeInteraction::choosenActionId = c.id;
        level->TriggerCurrentAction();
        EXPECT_EQ(A(male).GetBool(c.param), c.maleAtOnce);
        EXPECT_EQ(A(female).GetBool(c.param), c.femaleAtOnce);
        EXPECT_EQ(level->fireworks->ActiveSelf(), c.completesAfter == 5.0) << "the celebration follows the action";
        // Just past the half-second delay: by now the partner has joined in and the celebration is
        // on for all four actions.
        Seconds(0.55);
        EXPECT_TRUE(Both(c.param));
        EXPECT_TRUE(level->kissHearts->ActiveSelf() && level->fireworks->ActiveSelf() &&
                    level->WinParticle->ActiveSelf());
        if (c.id == 1) {
            ExpectAt(male, level->maleKissPos->LocalPosition(), 90);
            ExpectAt(female, level->femaleKissPos->LocalPosition(), -90);
        }
        // Brackets the completion by 0.1 s on each side. For the kiss, 0.55 + 4.85 = 5.4 s is
        // still too early and 5.6 s is late enough.
        Seconds(c.completesAfter - 0.55 - 0.1);
        EXPECT_FALSE(Completed());
        Seconds(0.2);
        EXPECT_TRUE(Completed());
        // The next case plays in a new level instance: the same controller completes once per scene.
        engine::DestroyImmediate(&GameController::Instance()->GetObject());
        AddGameController();
    }
}

TEST_F(ProposeTest, BelowTheThresholdTheFemaleKicksTheMaleAndTheFailPanelOpensWithoutARevive) {
    StartRun();
    FinishAt(0.5f);
    EXPECT_TRUE(level->HasFailed());
    // Times count from the stage stop, and each pair of neighbouring steps encloses a change: the
    // female's kick between 1.4 and 1.6 s, the male's reaction between 1.6 and 1.8 s, both over by
    // 2.3 s, and the panel between 6.1 and 6.3 s.
    struct Step {
        double at;
        bool femaleKick, maleKick, panel;
    } steps[] = {{1.4, false, false, false}, {1.6, true, false, false}, {1.8, true, true, false},
                 {2.3, false, false, false}, {6.1, false, false, false}, {6.3, false, false, true}};
    double now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // Seconds advances by a duration, so the absolute step time is turned into the distance
        // from the step before.
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(A(female).GetBool("kick"), s.femaleKick);
        EXPECT_EQ(A(male).GetBool("kick"), s.maleKick);
        EXPECT_EQ(ui->FailPanel->ActiveSelf(), s.panel);
    }
    EXPECT_TRUE(ui->NormalBtns->ActiveSelf());
    EXPECT_FALSE(ui->ReviveBtns->ActiveSelf());
    EXPECT_FALSE(Completed());
    EXPECT_FALSE(level->fireworks->ActiveSelf());
    // A second stage stop plays nothing more.
    Cross("StageStop");
    EXPECT_FALSE(level->HasSucceeded());
}

TEST_F(ProposeTest, EndingWaitsEndWithTheRun) {
    struct Case {
        float meter;
        const char* what;
    } cases[] = {{0.8f, "the completion"}, {0.2f, "the fail panel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        FinishAt(c.meter);
        // Long enough for the ending to be under way, yet before either result: completion takes
        // at least 5 s and the fail panel more than 6 s.
        Seconds(1.0);
        // The scene goes (a restart): the player's controllers are switched off first.
        player->SetActive(false);
        // 8 s in total since the stage stop, past both results, so a wait that survived the
        // switch-off would have shown itself.
        Seconds(7.0);
        EXPECT_FALSE(Completed());
        EXPECT_FALSE(ui->FailPanel->ActiveSelf());
        player->SetActive(true);
        // The verdict flags survive switching the player off and on. They are cleared so that the
        // second case is judged from a fresh state.
        level->hasFailed = level->hasSucceeded = false;
    }
}

// [SECTION] The action panel

TEST_F(ProposeTest, ThePanelPlaysTheFreeActionAtOnceAndAPaidOneAfterItsReward) {
    ABTestController::GameFlowID = 1;
    StartRun();
    // Opened by hand, since the level itself opens it at the stage. This shows that a press before
    // the stage is ignored and doesn't close the panel either.
    ui->ChooseActionPanelPropose->SetActive(true);
    ui->ChooseActionPressedPropose(0);
    EXPECT_TRUE(ui->ChooseActionPanelPropose->ActiveSelf()) << "no action to choose before the stage";
    EXPECT_FALSE(Both("dance"));

    FinishAt(0.9f);
    ASSERT_TRUE(ui->ChooseActionPanelPropose->ActiveSelf());
    // Action 2 is a paid one: the press just records which reward is awaited. The action and the
    // closing of the panel come with GiveChooseActionProposeReward.
    ui->ChooseActionPressedPropose(2);
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::ChooseActionPropose);
    Seconds(1.0);
    EXPECT_FALSE(A(male).GetBool("propose")) << "waits for the reward";
    EXPECT_TRUE(ui->ChooseActionPanelPropose->ActiveSelf());
    ui->GiveChooseActionProposeReward();
    EXPECT_TRUE(A(male).GetBool("propose"));
    EXPECT_FALSE(ui->ChooseActionPanelPropose->ActiveSelf());
    // The proposal completes 5.5 s after it starts, counted from the reward and not from the
    // press.
    Seconds(5.6);
    EXPECT_TRUE(Completed());
}

// [SECTION] Meaning and scene data

TEST_F(ProposeTest, TheBotTakesPositiveChoicesAndAvoidsNegativeOnes) {
    EXPECT_EQ(level->MeaningOf(*AddChoice(0.1f, ObjectType::Positive, 5)), PickupMeaning::Good);
    EXPECT_EQ(level->MeaningOf(*AddChoice(-0.1f, ObjectType::Negative, 5)), PickupMeaning::Bad);
    // A trigger that is no choice has no good or bad side, so the bot gets Unknown for it.
    EXPECT_EQ(level->MeaningOf(*AddTrigger("Finish", 5)), PickupMeaning::Unknown);
}

TEST_F(ProposeTest, TheSceneCheckNamesWhatIsMissing) {
    // The untouched fixture must be free of problems, otherwise the list below could contain
    // messages these edits did not cause.
    EXPECT_TRUE(level->SceneDataProblems().empty()) << testing::PrintToString(level->SceneDataProblems());
    level->statePositions.pop_back();
    level->emojis.resize(10);
    // Created outside the couple, so its local position is in another space than the female's. The
    // entry is set but can't be used as a place beside her.
    level->statePositions[2].female = Active().CreateObject("Elsewhere");
    level->femaleKissPos = {};
    level->startValue = 0.35f;
    // The whole list is compared, so the order counts too: the start value, then unset references,
    // list lengths and finally single entries. It doesn't depend on the order of the edits above.
    const std::vector<std::string> want = {
        "ProposeInteraction.startValue 0.350000 names no state (0, 0.1, ... 1.0)",
        "ProposeInteraction.femaleKissPos is not set",
        "ProposeInteraction.statePositions has 10 entries; 11 are needed",
        "ProposeInteraction.emojis has 10 entries; 11 are needed",
        "ProposeInteraction.statePositions[2]: its markers are not beside the characters"};
    EXPECT_EQ(level->SceneDataProblems(), want);
}

TEST(ProposeScene, TheShippedSceneMeetsWhatTheLevelsCodeUses) {
    ShippedSceneFile f("level_propose.json", "Level_Propose", 7);
    // Stops the test here on a load error, as everything below reads the loaded scene.
    ASSERT_FALSE(f.ctx.HasErrors()) << f.ctx.ErrorText();
    const auto& scene = f.scene;
    auto levels = AllIn<ProposeInteraction>(*scene);
    ASSERT_EQ(levels.size(), 1u);
    // Adds one failure per problem, so a single run names them all.
    for (const std::string& p : levels[0]->SceneDataProblems()) ADD_FAILURE() << p;
    // The variants' choices are the level's own, one meter step each.
    int pickups = 0;
    for (const PickUp* p : PickupsIn(*scene)) {
        ++pickups;
        EXPECT_EQ(p->levelType, LevelType::Propose) << p->GetObject().Path();
        for (const auto* list : {&p->positiveVariations, &p->negativeVariations})
            for (const GameobjectsData& look : *list)
                EXPECT_NEAR(std::fabs(look.progressValue), 0.1f, 1e-6f) << p->GetObject().Path();
    }
    // Without any pickup the loop above would check nothing and still pass.
    EXPECT_GT(pickups, 0);
}

} // namespace
} // namespace game::test
