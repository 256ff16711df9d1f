// The level HUD: its template, the cash text, the start of the run, the meta pointer, the buttons
// that lead elsewhere, the finish needle and the action choices.

#include "engine/core/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointerDown.h"
#include "game/core/Fading.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SettingsController.h"
#include "game/levels/babyraise/BabyRaiseInteraction.h"
#include "game/levels/kit/FinishNeedle.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/stairs/FinalBoyInteraction.h"
#include "game/levels/stairs/StairGrowUpController.h"
#include "game/movement/SteerController.h"
#include "game/services/ABTestController.h"
#include "game/services/Data_GF.h"
#include "tests/game/hud/HudFixture.h"

#include <climits>
#include <set>

namespace game::hudtest {
namespace {

using Events = std::vector<std::pair<std::string, std::string>>;

/// A level manager with the least a level scene gives it (a player and one variant).
LevelManager* AddLevelManager(engine::Scene& s, LevelType type, engine::SceneObject* camera = nullptr) {
    engine::SceneObject* o = s.CreateObject("LevelManager");
    // The object stays inactive while its fields are filled in, so the component does not start
    // before it has a player and a variant. Activating it as the last step starts it with
    // everything in place.
    o->SetActive(false);
    auto* lm = o->AddComponent<LevelManager>();
    lm->currentLevelType = type;
    lm->Player = s.CreateObject("Player");
    engine::SceneObject* variant = s.CreateObject("Variant0");
    engine::SceneObject* interactables = s.CreateObject("Interactables", variant);
    interactables->SetActive(false);
    lm->LevelVarients = {LevelVarient{interactables, s.CreateObject("Start", variant)}};
    // May be null; the wheel test passes a camera because the wheel switches it off.
    lm->MainCamera = camera;
    o->SetActive(true);
    return lm;
}

// [SECTION] Template

TEST_F(HudTest, TheTemplateLoadsWithEveryFieldWired) {
    EXPECT_TRUE(engine::AssetLibrary::Default().TemplateErrors("hud_level").empty());
    EXPECT_TRUE(engine::AssetLibrary::Default().TemplateErrors("hud_cash_pick_indicator").empty());
    SpawnHud();
    UIController& ui = Ui();
    const engine::TypeInfo* type = engine::Registry::Find("UIController");
    ASSERT_NE(type, nullptr);
    // Goes through the registered fields instead of a written list, so a field added to
    // UIController is checked here without a change to the test.
    for (const engine::FieldInfo* f : type->Fields()) {
        // These two are plain values and have no object to point to.
        if (f->name == "Once" || f->name == "currentStar") continue;
        // A size of zero or more marks a list and a negative one a single reference, which is read
        // with index -1. The lists must have five entries, so a list of another length would need
        // its own rule here.
        if (f->size(&ui) >= 0) {
            ASSERT_EQ(f->size(&ui), 5) << f->name;
            for (int i = 0; i < 5; ++i)
                EXPECT_NE(f->target(&ui, i), nullptr) << f->name << "[" << i << "]";
        } else {
            EXPECT_NE(f->target(&ui, -1), nullptr) << f->name << " is not wired";
        }
    }
    // The HUD object carries the canvas the wheel switches off; the wheel draws on its own.
    EXPECT_NE(ui.GetComponent<engine::Canvas>(), nullptr);
    // If the wheel had no canvas of its own, RootOf would lead to another one, and switching off
    // the HUD's canvas could hide the wheel as well.
    EXPECT_EQ(engine::Canvas::RootOf(*ui.SpinPanel), ui.SpinPanel->GetComponent<engine::Canvas>());
}

// [SECTION] Cash

TEST(HudCashText, ThousandsWithOneDecimalRoundedHalfAwayFromZero) {
    // Amounts below 1000, negative ones included, are shown as they are. Above that, 1049 stays
    // 1.0k and 1050 becomes 1.1k. 1250 is an exact half, which printf would round to the even 1.2.
    // 99950 carries over to 100.0k, and INT_MAX shows that the rounding does not overflow.
    const std::vector<std::pair<int, std::string>> table = {
        {0, "0"},         {7, "7"},          {999, "999"},       {1000, "1.0k"},     {1049, "1.0k"},
        {1050, "1.1k"},   {1234, "1.2k"},    {1250, "1.3k"},     {1949, "1.9k"},     {1950, "2.0k"},
        {99949, "99.9k"}, {99950, "100.0k"}, {100000, "100.0k"}, {123456, "123.5k"}, {INT_MAX, "2147483.6k"},
        {-5, "-5"},
    };
    for (const auto& [cash, text] : table)
        EXPECT_EQ(UIController::CashText(cash), text) << cash;
}

TEST_F(HudTest, CashShowsOnTheFirstFrameAndFollowsEveryChange) {
    PlayersPrefs::SetCash(1234);
    SpawnHud();
    rt.Step();
    engine::Text* cash = Ui().CashValue.Get();
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->text, "1.2k");
    // No frame runs between the change and the check, so the text must follow the change itself
    // and not a later update. 1234 + 16 = 1250 shows as 1.3k, and 1250 - 1000 = 250 drops below
    // the k form.
    PlayersPrefs::AddCash(16);
    EXPECT_EQ(cash->text, "1.3k");
    PlayersPrefs::DeductCash(1000);
    EXPECT_EQ(cash->text, "250");
}

TEST_F(HudTest, EachCashIndicatorIsAShortLivedChildOfTheHud) {
    SpawnHud();
    rt.Step();
    UIController& ui = Ui();
    // The indicators are counted as children, relative to what the template already has. Two at
    // once show that a second one does not replace the first, and one second is enough for both to
    // be gone.
    const int before = ui.GetObject().ChildCount();
    ui.InstantiateCashPickIndicator();
    ui.InstantiateCashPickIndicator();
    EXPECT_EQ(ui.GetObject().ChildCount(), before + 2);
    rt.RunSeconds(1.0);
    EXPECT_EQ(ui.GetObject().ChildCount(), before);
}

// [SECTION] Start of the run

TEST_F(HudTest, TheStartPanelTurnsSteeringOnAndReportsTheStartOnce) {
    engine::SceneObject* player = Active().CreateObject("Player");
    auto* steer = player->AddComponent<SteerController>();
    steer->m_MaxXPosition = 2;
    engine::SceneObject* input = Active().CreateObject("SteerInputManager", player);
    // Switched off first, so that its being active later can come only from the start panel.
    input->SetActive(false);
    steer->SteerInputManager = input;
    PlayersPrefs::SetCurrentLevel(2);
    SpawnHud();
    rt.Step();

    // The start panel reacts to the pointer going down, not to a finished tap, so it has a
    // UiPointerDown instead of a button and Press() does not fit.
    auto* startPanel = At("HUD/InitInstPanel").GetComponent<engine::UiPointerDown>();
    ASSERT_NE(startPanel, nullptr);
    startPanel->Invoke();
    startPanel->Invoke();

    EXPECT_TRUE(input->ActiveSelf());
    EXPECT_TRUE(Ui().Once);
    // Two touches, one set of events: Once is set by the first and holds back the second. The
    // saved level 2 counts from zero, so the names carry 3.
    EXPECT_EQ(log->Names(engine::AnalyticsSink::Progression), std::vector<std::string>{"Start_Level_3"});
    EXPECT_EQ(log->Names(engine::AnalyticsSink::Design),
              (std::vector<std::string>{"Start_Level_3", "Start_Level_0_3", "Start_Level_GameFlow_0_3"}));
}

TEST_F(HudTest, LevelStartAndFinishSwitchTheRunningHud) {
    SpawnHud();
    rt.Step();
    UIController& ui = Ui();
    // Before the run the start panel is shown, and the restart button and progress panel are
    // hidden. OnLevelStart() swaps them.
    EXPECT_TRUE(ui.InitInstPanel->ActiveSelf());
    EXPECT_FALSE(ui.RestartBtn->ActiveSelf());
    EXPECT_FALSE(ui.LevelProgressPanel->ActiveSelf());

    ui.OnLevelStart();
    EXPECT_FALSE(ui.InitInstPanel->ActiveSelf());
    EXPECT_TRUE(ui.RestartBtn->ActiveSelf());
    EXPECT_TRUE(ui.LevelProgressPanel->ActiveSelf());
    EXPECT_TRUE(ui.playerProgressPanel->ActiveSelf());
    EXPECT_TRUE(ui.Cashpanel->ActiveSelf());

    ui.OnLevelFinish();
    // Finishing hides the five objects, the start panel among them: it must not come back when the
    // run ends.
    for (engine::SceneObject* o : {ui.InitInstPanel.Get(), ui.RestartBtn.Get(), ui.LevelProgressPanel.Get(),
                                   ui.playerProgressPanel.Get(), ui.Cashpanel.Get()})
        EXPECT_FALSE(o->ActiveSelf()) << o->name;

    ui.SetLevelTitle("Raise the Baby");
    EXPECT_EQ(ui.levelTitleTxt->text, "Raise the Baby");
}

// The saved settings hold in the level although the settings panel stays closed.
TEST_F(HudTest, SavedSettingsApplyAtLevelStartAndThePanelOpensAndCloses) {
    prefs->SetInt("Sound", 0);
    prefs->SetInt("Vibration", 1);
    // The flags start out opposite to the stored values, so the checks pass only if the stored
    // values were applied.
    SettingsController::isSoundOn = true;
    SettingsController::isVibrationOn = false;
    SpawnHud();
    rt.Step();
    EXPECT_FALSE(SettingsController::isSoundOn);
    EXPECT_TRUE(SettingsController::isVibrationOn);
    EXPECT_FALSE(Ui().SettingsPanel->ActiveSelf());

    Press("HUD/InitInstPanel/SettingsBtn");
    EXPECT_TRUE(Ui().SettingsPanel->ActiveSelf());
    Press("HUD/SettingsPanel/Card/Sound/Toggle");
    // The toggle has to change the flag the game reads and the stored value together, or the
    // choice would be lost with the next level. The default of -1 would show a key that was not
    // written.
    EXPECT_TRUE(SettingsController::isSoundOn);
    EXPECT_EQ(prefs->GetInt("Sound", -1), 1);
    Press("HUD/SettingsPanel/Card/Close");
    EXPECT_FALSE(Ui().SettingsPanel->ActiveSelf());
}

TEST_F(HudTest, ThePrivacyPolicyButtonOpensTheAddressTheSceneSets) {
    // Records addresses instead of opening a browser. It is installed before the HUD is spawned,
    // so it is in place when the button asks for the service.
    auto urls = std::make_shared<engine::RecordingUrlOpener>();
    rt.SetService<engine::UrlOpener>(urls);
    SpawnHud();
    rt.Step();
    Press("HUD/InitInstPanel/SettingsBtn");
    Press("HUD/SettingsPanel/Card/PrivacyPolicy");
    ASSERT_EQ(urls->Opened().size(), 1u);
    const std::string link = urls->Opened()[0];
    EXPECT_EQ(link, At("HUD/SettingsPanel").GetComponent<SettingsController>()->policyLink);
    // rfind with position 0 looks at the start of the string alone, so this checks the prefix.
    EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
}

// [SECTION] House button and the meta pointer

TEST_F(HudTest, TheHouseButtonIsHiddenOnTheFirstCatalogueEntryOnly) {
    for (int saved : {0, 1, 7}) {
        PlayersPrefs::SetCurrentLevel(saved);
        SpawnHud();
        rt.Step();
        EXPECT_EQ(Ui().HouseBtn->ActiveSelf(), saved > 0) << saved;
        // The next pass needs a scene without the old HUD. root is cleared as well, because At()
        // prefers it to a search and would otherwise follow a pointer to a destroyed object.
        engine::DestroyImmediate(root);
        root = nullptr;
    }
}

TEST_F(HudTest, TheMetaPointerShowsOnceOnItsLevelForOpenMetaIdOneAndTwo) {
    struct Case {
        int openMeta, completed;
        bool shown;
    };
    // Setting 1 shows the pointer after level 3 and setting 2 after level 4. Setting 0 does not
    // show it at either, and the neighbouring levels 2 and 5 check the edges.
    const std::vector<Case> table = {{0, 3, false}, {0, 4, false}, {1, 3, true},  {1, 4, false},
                                     {2, 3, false}, {2, 4, true},  {1, 2, false}, {2, 5, false}};
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << "OpenMetaID " << c.openMeta << ", completed " << c.completed);
        // The marks for "already shown" are stored, so those from an earlier row must go, or the
        // first visit would count as a second one. The event log is emptied for the same reason.
        prefs->DeleteKey("DirectToMeta3");
        prefs->DeleteKey("DirectToMeta4");
        log->ClearMemory();
        ABTestController::OpenMetaID = c.openMeta;
        PlayersPrefs::SetCurrentLevelToShow(c.completed);
        PlayersPrefs::SetCurrentLevel(c.completed + 1);
        // Two HUDs over the same prefs store stand for two visits to the level. The stored mark is
        // what carries over from one to the other.
        for (int visit = 0; visit < 2; ++visit) {
            SpawnHud();
            rt.Step();
            // At most once per level number: the second visit of the same level shows nothing.
            const bool expected = c.shown && visit == 0;
            EXPECT_EQ(Ui().MetaDirectivePanel->ActiveSelf(), expected) << "visit " << visit;
            EXPECT_EQ(Ui().MetaDirectiveAnimatedHand->ActiveSelf(), expected) << "visit " << visit;
            engine::DestroyImmediate(root);
            root = nullptr;
        }
        // The event counts from one and the stored key does not: completed 3 gives
        // Main_To_Meta_Force4 but DirectToMeta3. The log covers both visits, so a single event
        // also shows that the second one reported nothing.
        const std::string event = "Main_To_Meta_Force" + std::to_string(c.completed + 1);
        EXPECT_EQ(log->Names(engine::AnalyticsSink::Design),
                  c.shown ? std::vector<std::string>{event} : std::vector<std::string>{});
        EXPECT_EQ(prefs->HasKey("DirectToMeta" + std::to_string(c.completed)), c.shown);
    }
}

TEST_F(HudTest, TheHouseButtonReportsAndLoadsTheMetaScene) {
    rt.Scenes().Register(11, "MetaGame", [](engine::Scene& s) {
        s.CreateObject("MetaRoot");
        return true;
    });
    rt.Scenes().SetBackgroundLoadSeconds(0.1);
    engine::SceneObject* gcObject = Active().CreateObject("GameController");
    // Kept inactive until its level list is set, as in AddLevelManager, so that the component
    // starts with data.
    gcObject->SetActive(false);
    gcObject->AddComponent<GameController>()->AllLevelsData = {Level{}};
    gcObject->SetActive(true);
    PlayersPrefs::SetCurrentLevel(3);
    SpawnHud();
    rt.Step();
    StartNamedEvents();

    Press("HUD/InitInstPanel/HouseBtn");

    // The order is part of the check: the named event comes first, then the design event, one of
    // each.
    EXPECT_EQ(RewardEvents(), (Events{{"named", "Main_To_Meta_3"}, {"design", "Main_To_Meta_3"}}));
    // Half a second covers the background load, which was set to 0.1 seconds above.
    rt.RunSeconds(0.5);
    EXPECT_EQ(rt.Scenes().ActiveScene().Name(), "MetaGame");
}

// [SECTION] Restart and scene switch

TEST_F(HudTest, RestartFadesOutAndReloadsTheSceneByNumberAfterAPause) {
    rt.Scenes().Register(3, "Level_BabyRaise", [](engine::Scene& s) {
        // BuildHud leaves the fixture's root null, so At() and Press() search the active scene for
        // "LevelUI". They therefore find the new HUD after a reload, where a kept pointer would
        // lead to the old one.
        BuildHud(s);
        s.CreateObject("Fader")->AddComponent<Fading>();
        return true;
    });
    ASSERT_TRUE(rt.Scenes().LoadScene(3));
    rt.Step();
    // A reloaded scene has the same number and name as before, so the instance id is what tells a
    // new load from the old scene.
    const int firstLoad = rt.Scenes().ActiveScene().InstanceId();
    PlayersPrefs::SetCurrentLevel(5);
    Ui().OnLevelStart();

    Press("HUD/RestartBtn");
    EXPECT_EQ(Fading::Instance()->fadeDir, 1);
    EXPECT_EQ(Fading::Instance()->fadeSpeed, 1.0f);
    // The two waits enclose the pause: after 0.45 seconds the old scene still stands, and after
    // 0.65 in total the new one is there.
    rt.RunSeconds(0.45);
    EXPECT_EQ(rt.Scenes().ActiveScene().InstanceId(), firstLoad);
    rt.RunSeconds(0.2);
    EXPECT_NE(rt.Scenes().ActiveScene().InstanceId(), firstLoad);
    EXPECT_EQ(rt.Scenes().ActiveScene().BuildIndex(), 3);
    // Restarting is not progress, so the saved level must stay as it was.
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 5);

    // The other restart control reloads by name at once.
    const int secondLoad = rt.Scenes().ActiveScene().InstanceId();
    Ui().RestartScene();
    rt.Step();
    EXPECT_NE(rt.Scenes().ActiveScene().InstanceId(), secondLoad);
    EXPECT_EQ(rt.Scenes().ActiveScene().Name(), "Level_BabyRaise");
}

TEST_F(HudTest, ARestartIsSkippedWhenAnotherSceneOpensDuringItsPause) {
    for (int i : {3, 4})
        rt.Scenes().Register(i, "Scene" + std::to_string(i), [](engine::Scene& s) {
            BuildHud(s);
            return true;
        });
    ASSERT_TRUE(rt.Scenes().LoadScene(3));
    rt.Step();
    Ui().Restart();
    // The second scene opens while the restart still waits. A restart that simply reloaded the
    // active scene when its pause ended would now load scene 4 again and change its instance id.
    ASSERT_TRUE(rt.Scenes().LoadScene(4));
    rt.Step();
    const int other = rt.Scenes().ActiveScene().InstanceId();
    // Well beyond the pause, which the test above shows to be over by 0.65 seconds.
    rt.RunSeconds(1);
    EXPECT_EQ(rt.Scenes().ActiveScene().InstanceId(), other) << "the restart of scene 3 must not reload scene 4";
    EXPECT_EQ(rt.Scenes().ActiveScene().BuildIndex(), 4);
}

TEST_F(HudTest, SceneSwitchGoesToTheNextOfTheFirstFiveScenesThenBackToZero) {
    for (int i = 0; i <= 7; ++i)
        rt.Scenes().Register(i, "Scene" + std::to_string(i), [](engine::Scene& s) {
            BuildHud(s);
            return true;
        });
    // Scenes 0 to 4 go one up; 5 and 7 go back to 0. The start from 7 shows that a number beyond
    // the range also returns to 0 instead of counting on.
    const std::vector<std::pair<int, int>> table = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {7, 0}};
    for (const auto& [from, to] : table) {
        ASSERT_TRUE(rt.Scenes().LoadScene(from));
        rt.Step();
        Ui().SceneSwitch();
        // The load is complete after the next frame, so the number is read after this step.
        rt.Step();
        EXPECT_EQ(rt.Scenes().ActiveScene().BuildIndex(), to) << "from " << from;
    }
}

// [SECTION] Fortune wheel

TEST_F(HudTest, TheWheelTakesOverTheScreenAndGivesItBack) {
    engine::SceneObject* camera = Active().CreateObject("Main Camera");
    // The wheel reaches the camera through the level manager's MainCamera, so one must exist
    // before the button is pressed.
    AddLevelManager(Active(), LevelType::Career, camera);
    SpawnHud();
    rt.Step();
    auto* canvas = Ui().GetComponent<engine::Canvas>();

    Press("HUD/InitInstPanel/SpinBtn");
    EXPECT_TRUE(Ui().SpinPanel->ActiveSelf());
    // The canvas component is switched off and not its object, so the HUD's objects stay active
    // and come back as they were when the wheel closes.
    EXPECT_FALSE(canvas->IsEnabled());
    EXPECT_FALSE(camera->ActiveSelf());

    // The path starts outside "HUD/", because the wheel's panel stands beside the HUD under the
    // template's root.
    Press("SpinPanel/BackBtn");
    EXPECT_FALSE(Ui().SpinPanel->ActiveSelf());
    EXPECT_TRUE(canvas->IsEnabled());
    EXPECT_TRUE(camera->ActiveSelf());
}

// [SECTION] Finish needle

// A level that ends on the shared staircase hands the needle to it.
class StairLevel : public LevelInteraction<StairLevel> {
    MS_COMPONENT(StairLevel)
  public:
    void OnFinishNeedleStop() override {
        // The staircase is looked up when the needle stops, and without one nothing happens.
        if (StairGrowUpController* stairs = StairGrowUpController::Instance()) stairs->TriggerFinalBoyInteraction();
    }
};

TEST_F(HudTest, TheNeedleStopsWhereItIsAndHandsOverToTheCurrentLevel) {
    // The level type stays the same for the three cases below, so the hand-over has to follow the
    // enabled controller and not this type.
    AddLevelManager(Active(), LevelType::BabyRaise);
    // Each finale lets its final character go (detaches it) when it takes over.
    engine::SceneObject* babyHolder = Active().CreateObject("BabyRaise");
    auto* baby = babyHolder->AddComponent<BabyRaiseInteraction>();
    baby->LevelViseinitialHealths = {0.5f};
    engine::SceneObject* babyFinal = Active().CreateObject("FinalAdultBoy", babyHolder);
    baby->FinalAdultBoy = babyFinal;
    engine::SceneObject* stairsHolder = Active().CreateObject("Stairs");
    auto* stairs = stairsHolder->AddComponent<StairGrowUpController>();
    auto* stairLevel = stairsHolder->AddComponent<StairLevel>();
    engine::SceneObject* stairsFinal = Active().CreateObject("FinalAdultBoy", stairsHolder);
    stairs->FinalAdultBoy = stairsFinal;
    SpawnHud();
    rt.Step();
    struct Case {
        const char* what;
        engine::Component* current; // the one level controller enabled (none: nullptr)
        bool babyTakes, stairsTakes;
    };
    const Case cases[] = {{"baby-raise", baby, true, false},
                          {"a staircase level", stairLevel, false, true},
                          {"no level", nullptr, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A finale that took over has detached its character. Both are put back under their
        // holders, so that a null parent after the press belongs to this case.
        babyFinal->SetParent(babyHolder);
        stairsFinal->SetParent(stairsHolder);
        // At most one of the two controllers is enabled, and this decides which level is the
        // current one. In the last case both are off, and stopping the needle must still close the
        // panel.
        baby->SetEnabled(c.current == baby);
        stairLevel->SetEnabled(c.current == stairLevel);
        UIController& ui = Ui();
        ui.XFinishSliderPanel->SetActive(true);
        ui.XChooseSlider->SetEnabled(true);
        rt.RunSeconds(0.7);
        // Set after the swing and right before the press. No frame runs in between, so the needle
        // cannot move on, and the logged value must be this 5.
        FinishNeedle::stop = 5;
        engine::LogCapture capture;

        Press("HUD/XFinishSliderPanel/Card/StopButton");

        EXPECT_FALSE(ui.XChooseSlider->IsEnabled());
        EXPECT_FALSE(ui.XFinishSliderPanel->ActiveSelf());
        EXPECT_EQ(capture.Count("Needle Value is now : 5"), 1);
        // A detached character is the visible sign that its finale took over; both are checked, so
        // a hand-over to the wrong one fails as well.
        EXPECT_EQ(babyFinal->Parent() == nullptr, c.babyTakes);
        EXPECT_EQ(stairsFinal->Parent() == nullptr, c.stairsTakes);
    }
}

// While it swings, one marker is lit at a time and it moves; once stopped, it stays put.
TEST_F(HudTest, TheNeedleSwingsUntilStopped) {
    SpawnHud();
    rt.Step();
    UIController& ui = Ui();
    ui.XFinishSliderPanel->SetActive(true);
    engine::SceneObject& markers = At("HUD/XFinishSliderPanel/Card/Needle/Markers");
    auto lit = [&] {
        std::vector<int> on;
        for (int i = 0; i < markers.ChildCount(); ++i)
            if (markers.Child(i)->ActiveSelf()) on.push_back(i);
        return on;
    };
    std::set<int> seen;
    // 120 frames, two seconds, are enough for the needle to reach each marker, as the count after
    // the loop requires.
    for (int f = 0; f < 120; ++f) {
        rt.Step();
        const auto on = lit();
        ASSERT_EQ(on.size(), 1u) << "frame " << f;
        seen.insert(on[0]);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(markers.ChildCount()));

    ui.On4XFinishNeedleStop();
    // Stopping also hides the panel. It is opened again to show that becoming active does not set
    // the needle swinging once more.
    ui.XFinishSliderPanel->SetActive(true);
    const auto stopped = lit();
    rt.RunSeconds(1.0);
    EXPECT_EQ(lit(), stopped);
}

// [SECTION] Action choice and revive

// A level whose action choice the HUD's panel drives: it records what it is asked to play.
class ChoiceLevel : public LevelInteraction<ChoiceLevel> {
    MS_COMPONENT(ChoiceLevel)
  public:
    // Static, so it is shared by the instances and outlives a test; SetUp puts it back to -1,
    // which means that nothing has been chosen.
    static inline int choosenActionId = -1;
    std::vector<int> actionsPlayed;
    bool StoreChosenAction(int actionID) override {
        // The id is kept apart from the playing because a paid action is stored at the press and
        // played later, when its reward is reported. Returning true tells the caller that the
        // level took the choice.
        choosenActionId = actionID;
        return true;
    }
    void PlayChosenAction() override { actionsPlayed.push_back(choosenActionId); }
};

class HudChoiceTest : public HudTest {
  protected:
    void SetUp() override {
        ChoiceLevel::choosenActionId = -1;
        // Level 6 counts from zero and appears as Level_7 in the event names below.
        PlayersPrefs::SetCurrentLevel(6);
        SpawnHud();
        rt.Step();
        panel = Ui().ChooseActionPanelPropose.Get();
        panel->SetActive(true);
    }
    engine::SceneObject* panel = nullptr;
};

TEST_F(HudChoiceTest, WithoutTheLevelControllerTheButtonsDoNothing) {
    // A reward type that has nothing to do with this panel, so a press that wrongly asked for an
    // advertisement would show as a change.
    Data_GF::RewardAdType = RewardedAdType::Wings;
    // One free and one paid button: neither may store a choice, ask for a reward or close the
    // panel when there is no level to play the action.
    Press("HUD/ChooseActionPanelPropose/Card/Buttons/Action0");
    Press("HUD/ChooseActionPanelPropose/Card/Buttons/Action2");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(ChoiceLevel::choosenActionId, -1);
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Wings);
}

TEST_F(HudChoiceTest, TheFreeActionPlaysAtOnce) {
    auto* propose = Add<ChoiceLevel>("Propose");
    Press("HUD/ChooseActionPanelPropose/Card/Buttons/Action0");
    EXPECT_EQ(propose->actionsPlayed, std::vector<int>{0});
    EXPECT_FALSE(panel->ActiveSelf());
    // The free action must leave no trace of an advertisement, neither an ad event nor a design
    // event.
    EXPECT_TRUE(AdAndDesign().empty());
}

TEST_F(HudChoiceTest, APaidActionWaitsForItsRewardAndPlaysOnce) {
    auto* propose = Add<ChoiceLevel>("Propose");
    Press("HUD/ChooseActionPanelPropose/Card/Buttons/Action2");
    // The choice is stored with the press, before the advertisement, so the report knows which
    // action to play. The panel stays open until then, in case no reward arrives.
    EXPECT_EQ(ChoiceLevel::choosenActionId, 2);
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::ChooseActionPropose);
    EXPECT_TRUE(propose->actionsPlayed.empty());
    EXPECT_TRUE(panel->ActiveSelf());

    Data_GF::RewardedAdWatched();
    EXPECT_EQ(propose->actionsPlayed, std::vector<int>{2});
    EXPECT_FALSE(panel->ActiveSelf());
    // The events belong to the reward and not to the press: one ad event, then one design event.
    EXPECT_EQ(AdAndDesign(),
              (Events{{"ad", "Rewarded_OptionsFinal_Level_7"}, {"design", "Rewarded_OptionsFinal_Level_7"}}));

    // A second report of the same reward plays nothing more.
    Data_GF::RewardedAdWatched();
    EXPECT_EQ(propose->actionsPlayed, std::vector<int>{2});
}

TEST_F(HudChoiceTest, NoRewardLeavesThePanelForAnotherChoice) {
    auto* propose = Add<ChoiceLevel>("Propose");
    Press("HUD/ChooseActionPanelPropose/Card/Buttons/Action3");
    // The advertisement was closed early: nothing arrives. The player takes the free action.
    rt.RunSeconds(1.0);
    EXPECT_TRUE(panel->ActiveSelf());
    // The free action replaces the stored choice 3 with 0 and closes the panel, which ends the
    // choice.
    Press("HUD/ChooseActionPanelPropose/Card/Buttons/Action0");
    EXPECT_EQ(propose->actionsPlayed, std::vector<int>{0});
    // A late reward for the paid choice does not play a second ending.
    Data_GF::RewardAdType = RewardedAdType::ChooseActionPropose;
    Data_GF::RewardedAdWatched();
    // Still one entry: after an ending has been played, a reward plays neither the paid action nor
    // the free one again.
    EXPECT_EQ(propose->actionsPlayed, std::vector<int>{0});
}

// A level ending on the staircase hands the action choice to the final boy.
class FinalBoyLevel : public LevelInteraction<FinalBoyLevel> {
    MS_COMPONENT(FinalBoyLevel)
  public:
    // Both calls go to static functions of FinalBoyInteraction, so this level needs no pointer to
    // the final boy.
    bool StoreChosenAction(int actionID) override { return FinalBoyInteraction::StoreChosenAction(actionID); }
    void PlayChosenAction() override { FinalBoyInteraction::PlayChosenAction(); }
};

// The partner finale's panel goes through the current level to the final boy.
TEST_F(HudTest, TheFinaleChoicePlaysTheChosenActionFreeOrAfterItsReward) {
    // The level component is the link between the panel and the finale: the HUD speaks to the
    // current level, which passes the choice on.
    Active().CreateObject("Level")->AddComponent<FinalBoyLevel>();
    engine::SceneObject* boy = Active().CreateObject("FinalAdultBoy");
    auto* finale = boy->AddComponent<FinalBoyInteraction>();
    finale->SetEnabled(false); // it starts only when the finale begins
    std::vector<engine::SceneObject*> actions;
    // The order gives the action ids: Dance is 0 and Kiss is 1, which are the two buttons pressed
    // below. The objects start inactive, so an active one shows which action was played.
    for (const char* name : {"Dance", "Kiss", "Kick", "Cuddle"}) {
        actions.push_back(Active().CreateObject(std::string("ChooseAction_") + name));
        actions.back()->SetActive(false);
    }
    finale->ChooseAction_Dance = actions[0];
    finale->ChooseAction_Kiss = actions[1];
    finale->ChooseAction_Kick = actions[2];
    finale->ChooseAction_Cuddle = actions[3];
    SpawnHud();
    rt.Step();
    engine::SceneObject* panel = Ui().ChooseActionPanel.Get();
    panel->SetActive(true);

    Press("HUD/ChooseActionPanel/Card/Buttons/Action1");
    EXPECT_EQ(FinalBoyInteraction::choosenActionId, 1);
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::ChooseActionBoy);
    // The paid action is stored but not yet shown, and the panel stays open until the reward is
    // reported.
    EXPECT_FALSE(actions[1]->ActiveSelf());
    EXPECT_TRUE(panel->ActiveSelf());
    Data_GF::RewardedAdWatched();
    EXPECT_TRUE(actions[1]->ActiveSelf());
    EXPECT_FALSE(panel->ActiveSelf());

    // Puts the objects and the panel back, so that the free choice is judged on its own. Kiss must
    // stay inactive this time, although it was the choice before.
    for (auto* a : actions)
        a->SetActive(false);
    panel->SetActive(true);
    Press("HUD/ChooseActionPanel/Card/Buttons/Action0");
    EXPECT_EQ(FinalBoyInteraction::choosenActionId, 0);
    EXPECT_TRUE(actions[0]->ActiveSelf());
    EXPECT_FALSE(actions[1]->ActiveSelf());
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(HudTest, ReviveAsksForTheReviveReward) {
    SpawnHud();
    rt.Step();
    Ui().FailPanel->SetActive(true);
    // The fail panel has two sets of buttons. The revive set is switched on by hand, because a
    // button has to be active to be pressed.
    Ui().NormalBtns->SetActive(false);
    Ui().ReviveBtns->SetActive(true);
    Press("HUD/FailPanel/ReviveBtns/ReviveButton");
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Revive);
}

} // namespace
} // namespace game::hudtest
