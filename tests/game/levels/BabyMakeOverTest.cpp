// The baby make-over level built in code: the looks each pickup kind puts on, the finish
// judgment and the multiplier stages, the endings and their timing, the failure/success latch,
// the first-play threshold and the scene-data check.

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "game/core/EndMultiplierController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/UIController.h"
#include "game/interaction/PickUp.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/levels/babymakeover/BabyMakeOverInteration.h"
#include "game/movement/PlayerController.h"
#include "game/services/ABTestController.h"
#include "tests/game/levels/CodedLevelFixture.h"
#include "tests/game/levels/ShippedSceneFile.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game::test {
namespace {

using Obj = engine::SceneObject;
using K = BabyMakeOverPickUpType;

// Only the two bools the endings set and a single state: these tests read the bools, and the clips
// behind them are checked on the shipped scene's controller.
std::shared_ptr<engine::AnimatorController> BabyController() {
    return Controller("TestBaby", Bools({"BabyWin", "BabyFail"}), {"Idle"});
}

// The grey has 0.5 in each channel, so a changed channel tells which colour arrived: green turns g
// to 1.0, red turns r to 1.0, and 0.5 means the renderer was not touched.
const engine::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// Each Open() and each scene reload runs Build() again and refills these members, so a test that
// reloads the scene works on the new objects through the same names. Contacts are handed to the
// level directly, without the physics step.
class BabyMakeOverTest : public CodedLevelFixture {
  protected:
    BabyMakeOverTest() : CodedLevelFixture(4, "Level_BabyMakeOver") {
        // The easy first play is its own test; elsewhere the scene's threshold of 0.5 holds.
        prefs->SetInt(BabyMakeOverInteration::kEasyOnceKey, 1);
    }

    void Build(engine::Scene& s) override {
        AddStartUp(s, {Level{SceneType::BabyMakeOver, 0}, Level{SceneType::BabyMakeOver, 1},
                       Level{SceneType::BabyMakeOver, 0}});
        // HUD: meter, distance bar and the end panels.
        Obj* canvas = AddHud(s);
        ui->CompletePanel = Off(s, "CompletePanel", canvas);
        bar = Make(s, "DistanceBar", canvas);
        ui->levelProgressSlider = bar->AddComponent<engine::Slider>();
        AddMeter(s, canvas);

        AddMainCamera(s);
        AddLevelManager(s, LevelType::BabyMakeOver);
        // Read while the scene is built, so a test has to set `variant` before Open(); a later
        // change has no effect until the next load.
        lm->currentVarientId = variant;

        // The player: steering root, character with the controllers, the baby's items.
        AddSteeredPlayer(s, BabyController());
        steer->m_MaxXPosition = 2.5f;
        // The scene's own bound for a happy end. The level may lower it at its start on the first
        // play, so this is the value that holds in all other runs.
        pc->happyEndThreshold = 0.5f;
        level = character->AddComponent<BabyMakeOverInteration>();
        BabyMakeOverInteration& b = *level;
        diaper = Make(s, "Diaper", character);
        diaperRenderer = diaper->AddComponent<engine::MeshRenderer>();
        b.diapers = diaper;
        fx = Off(s, "TransitionFx", character);
        b.transitionFx = fx;
        tears = Off(s, "Tears", character);
        b.CryParticles = {tears};
        const auto coloured = [](engine::Color c) {
            engine::Material m;
            m.color = c;
            return m;
        };
        b.diapersMats = {coloured(kRed), coloured(kBlue)};
        // Makes three inactive items of a kind and enters each in the controller's list and in the
        // test's own vector in the same order, so the index in either one is the item id a pickup
        // carries.
        auto items = [&](const std::string& kind, ObjRefs& list, std::vector<Obj*>& out) {
            for (int i = 0; i < 3; ++i) {
                Obj* o = Off(s, kind + std::to_string(i), character);
                // A hair has a renderer on itself and one on a child, so that a spray that
                // coloured only the top object would be noticed.
                if (kind == "Hair") {
                    o->AddComponent<engine::MeshRenderer>()->SetColor(kGrey);
                    Make(s, "Lock", o)->AddComponent<engine::MeshRenderer>()->SetColor(kGrey);
                }
                list.push_back(o);
                out.push_back(o);
            }
        };
        // Build() runs once per load, and the vectors would otherwise still hold the previous
        // scene's destroyed objects in front of the new ones, shifting each index by three.
        dresses.clear(), hairs.clear(), hats.clear(), toys.clear();
        items("Dress", b.dresses, dresses);
        items("Hair", b.hairs, hairs);
        items("Hat", b.hats, hats);
        items("Toy", b.toys, toys);
        // Two colours against three hairs: colour ids end at 1 and hair ids at 2, so a check made
        // against the wrong array would show.
        b.hairColors = {kRed, kGreen};
        b.finishCamera = AddFinishCamera(s);
    }

    // [SECTION] Contacts

    Obj* Tagged(const std::string& tag, float z = 50) {
        Obj* o = rt.Scenes().ActiveScene().CreateObject(tag);
        o->tag = tag;
        // Far down the track by default, so the object is not in the player's way while frames
        // run; the contact itself comes from Enter() or HitHurdle().
        o->SetPosition({0, 0, z});
        box = o->AddComponent<engine::BoxCollider>();
        // Hurdles are solid and arrive through OnCollisionEnter; the other tags are triggers and
        // arrive through OnTriggerEnter.
        box->isTrigger = tag != "Hurdle";
        return o;
    }
    void Enter(Obj* o) { level->OnTriggerEnter(*o->GetComponent<engine::Collider>()); }
    void Pick(K kind, int item, float delta) {
        Obj* o = Tagged("ChoicePickup");
        auto* p = o->AddComponent<PickUp>();
        p->levelType = LevelType::BabyMakeOver;
        p->babyMakeOverPickUpType = kind;
        // The id and the amount are set as already chosen, and the matching variation carries the
        // same two values. `delta` is signed and goes to the meter as it is.
        p->currentItemID = item;
        p->currentProgressValue = delta;
        Obj* look = rt.Scenes().ActiveScene().CreateObject("Look");
        look->SetActive(false);
        p->positiveVariations = {GameobjectsData{item, look, delta}};
        p->spawnParent = o;
        Enter(o);
    }
    void HitHurdle() {
        Obj* o = Tagged("Hurdle");
        // Filled by hand with only the object and its collider, which stand for the one the player
        // ran into.
        engine::Collision c;
        c.object = o;
        c.collider = o->GetComponent<engine::Collider>();
        level->OnCollisionEnter(c);
    }
    void Finish() { Enter(Tagged("Finish")); }
    /// A stage of `m`; false without its EndMultiplierController.
    Obj* Stage(Multiplier m, bool withController = true) {
        Obj* o = Tagged("StageStop");
        if (withController) o->AddComponent<EndMultiplierController>()->multiplier = m;
        return o;
    }
    void SetMeter(float v) { meter->Meter().Set(v); }
    static bool On(const Obj* o) { return o->ActiveSelf(); }
    // Gives the index of the one active item, -1 when none is on and -2 when several are. With
    // dresses 0 and 2 both on the answer is -2, so an old item that was not taken off cannot pass
    // for the new one.
    int Shown(const std::vector<Obj*>& list) const {
        int shown = -1, count = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->ActiveSelf()) shown = static_cast<int>(i), ++count;
        return count > 1 ? -2 : shown;
    }

    BabyMakeOverInteration* level = nullptr;
    Obj *bar = nullptr, *diaper = nullptr, *fx = nullptr, *tears = nullptr;
    engine::MeshRenderer* diaperRenderer = nullptr;
    engine::BoxCollider* box = nullptr;
    std::vector<Obj*> dresses, hairs, hats, toys;
};

// [SECTION] Looks

TEST_F(BabyMakeOverTest, TheRunStartsWithTheBeautyMeterAndNoItemOn) {
    Open();
    EXPECT_EQ(title->text, "Beauty");
    EXPECT_FLOAT_EQ(ProgressSliderController::ProgressValue, 0.0f);
    // Setting the start value goes through the meter as well, and a sound at that point would
    // greet the player with a cheer or a sulk before the run begins.
    EXPECT_EQ(Plays("bad") + Plays("good"), 0) << "the start value is set silently";
    EXPECT_TRUE(level->StartsRunUnhappy());
    EXPECT_EQ(Shown(dresses), -1);
    EXPECT_EQ(Shown(hairs), -1);
}

TEST_F(BabyMakeOverTest, EachKindPutsOnOneItemOfItsKind) {
    Open();
    // Dress and Hat come twice, with another kind in between, to show that the second item
    // replaces the first. A toy is the one kind here that plays no change effect.
    struct Case {
        K kind;
        int item;
        std::vector<Obj*>* list;
        bool transition;
    } cases[] = {{K::Dress, 1, &dresses, true}, {K::Hair, 2, &hairs, true}, {K::Hat, 0, &hats, true},
                 {K::Toy, 1, &toys, false},     {K::Dress, 2, &dresses, true}, {K::Hat, 2, &hats, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The effect stays on after a pickup, so it is switched off before each case; otherwise
        // the toy would seem to have played it.
        fx->SetActive(false);
        const float before = meter->GetProgressValue();
        Pick(c.kind, c.item, 0.1f);
        EXPECT_EQ(Shown(*c.list), c.item) << "only the new item of its kind";
        EXPECT_EQ(On(fx), c.transition);
        // Six pickups of 0.1 add up to 0.6, well below the full meter, so no step is cut short at
        // the top.
        EXPECT_NEAR(meter->GetProgressValue(), before + 0.1f, 1e-5f);
        EXPECT_EQ(level->currentPickUp->babyMakeOverPickUpType, c.kind);
    }
    EXPECT_EQ(Shown(hairs), 2) << "other kinds keep their items";
}

TEST_F(BabyMakeOverTest, ADressTakesTheDiaperOffAndALaterDiaperPutsItOnWithTheDressKept) {
    Open();
    Pick(K::Dress, 0, 0.2f);
    EXPECT_FALSE(On(diaper));
    // Diaper 1 takes the blue material, which is why b is read below. The dress stays on: a dress
    // hides the diaper, but a diaper does not take the dress away.
    Pick(K::Diaper, 1, 0.1f);
    EXPECT_TRUE(On(diaper));
    EXPECT_TRUE(On(fx));
    EXPECT_EQ(diaperRenderer->GetMaterial().color.b, 1.0f) << "diapersMats[1]";
    EXPECT_EQ(Shown(dresses), 0);
}

TEST_F(BabyMakeOverTest, HairSprayColoursOnlyTheHairThatIsOn) {
    Open();
    // A spray with no hair on has nothing to colour, and it must not colour the hidden hairs in
    // advance, or one put on later would show up red.
    Pick(K::HairSpray, 0, 0.1f);
    for (Obj* h : hairs)
        for (auto* r : h->GetComponentsInChildren<engine::MeshRenderer>(true))
            EXPECT_EQ(r->GetMaterial().color.r, 0.5f) << "before any hair, nothing is coloured";
    Pick(K::Hair, 1, 0.1f);
    fx->SetActive(false);
    Pick(K::HairSpray, 1, 0.1f);
    // Colour id 1 is green, so hair 1 reads g = 1.0 on itself and on its lock while hairs 0 and 2
    // keep 0.5. The search includes inactive objects, as the other hairs are hidden.
    for (size_t i = 0; i < hairs.size(); ++i)
        for (auto* r : hairs[i]->GetComponentsInChildren<engine::MeshRenderer>(true))
            EXPECT_EQ(r->GetMaterial().color.g, i == 1 ? 1.0f : 0.5f) << "hair " << i;
    EXPECT_FALSE(On(fx)) << "a spray plays no change effect";
}

TEST_F(BabyMakeOverTest, AnItemIdOutsideItsArrayChangesNoItemAndStillMovesTheMeter) {
    Open();
    Pick(K::Hat, 1, 0.1f);
    struct Case {
        // The bounds differ by kind: diapers and sprays have 2 entries, the others 3, so id 2 is
        // already too high for the first two. -1 covers the lower end.
        K kind;
        int item;
        const char* line;
    } cases[] = {{K::Diaper, 2, "diapersMats: no item 2 (it has 2)"}, {K::Dress, 3, "dresses: no item 3 (it has 3)"},
                 {K::Hair, -1, "hairs: no item -1 (it has 3)"},       {K::Hat, 7, "hats: no item 7 (it has 3)"},
                 {K::Toy, 3, "toys: no item 3 (it has 3)"},           {K::HairSpray, 2, "hairColors: no item 2 (it has 2)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        engine::test::ExpectErrorLine(std::string("BabyMakeOverInteration.") + c.line);
        fx->SetActive(false);
        const float before = meter->GetProgressValue();
        Pick(c.kind, c.item, 0.05f);
        EXPECT_FALSE(On(fx));
        EXPECT_NEAR(meter->GetProgressValue(), before + 0.05f, 1e-5f);
    }
    EXPECT_EQ(Shown(hats), 1) << "the hat on stays on";
    EXPECT_TRUE(On(diaper));
    // A red channel of 1.0 rules out the blue second material: the diaper id that failed left the
    // renderer as it was.
    EXPECT_EQ(diaperRenderer->GetMaterial().color.r, 1.0f);
}

TEST_F(BabyMakeOverTest, AngelWingsOnlyMoveTheMeter) {
    Open();
    // Wings have no array, so there is no item to look up and no id to check; the amount alone
    // counts.
    Pick(K::AngelWings, 0, 0.3f);
    EXPECT_NEAR(meter->GetProgressValue(), 0.3f, 1e-5f);
    EXPECT_FALSE(On(fx));
    for (auto* list : {&dresses, &hairs, &hats, &toys}) EXPECT_EQ(Shown(*list), -1);
}

// [SECTION] Finish and stages

TEST(BabyMakeOverStages, EachStageStopsTheMetersOfItsRange) {
    // The upper bounds belong to the stage: 0.6 still stops at x2 and 0.61 goes on to x3, 0.8
    // stops at x3 and 0.81 runs on to x5. x4 lets both of its meters pass, so a baby at 0.81
    // crosses it without stopping.
    struct Case {
        Multiplier stage;
        float meter;
        bool stops;
    } cases[] = {{Multiplier::x2, 0.5f, true},   {Multiplier::x2, 0.6f, true},  {Multiplier::x2, 0.61f, false},
                 {Multiplier::x3, 0.61f, true},  {Multiplier::x3, 0.8f, true},  {Multiplier::x3, 0.81f, false},
                 {Multiplier::x4, 0.81f, false}, {Multiplier::x4, 0.5f, false}, {Multiplier::x5, 0.81f, true},
                 {Multiplier::x5, 1.0f, true}};
    for (const Case& c : cases)
        EXPECT_EQ(BabyMakeOverInteration::StopsAt(c.stage, c.meter), c.stops)
            << "x" << MultiplierFactor(c.stage) << " at " << c.meter;
    // Sums of pickups land a little off the bound and still count as on it.
    EXPECT_TRUE(BabyMakeOverInteration::StopsAt(Multiplier::x2, 0.2f + 0.2f + 0.2f));
}

TEST_F(BabyMakeOverTest, AMeterAtTheThresholdRunsOnOverTheStagesToTheFirstItsRuleMeets) {
    Open();
    // Traced through: 0.7 is above the threshold of 0.5, so the finish succeeds; it is over x2's
    // bound of 0.6, so the baby runs on; it is within x3's bound of 0.8, so it stops there.
    SetMeter(0.7f);
    Finish();
    // Success is settled at the finish line; the stages only choose where the cheering happens.
    EXPECT_TRUE(level->HasSucceeded());
    EXPECT_EQ(Plays("win"), 1);
    EXPECT_FALSE(bar->ActiveSelf()) << "the distance bar goes";
    EXPECT_TRUE(steer->IgnoreInput) << "led to the centre";
    Obj* x2 = Stage(Multiplier::x2);
    Enter(x2);
    EXPECT_FALSE(level->stoppedAtStage) << "0.7 passes x2";
    EXPECT_FALSE(x2->GetComponent<engine::Collider>()->IsEnabled()) << "its trigger is spent, the stage stays";
    EXPECT_TRUE(x2->ActiveSelf());
    Enter(Stage(Multiplier::x3));
    EXPECT_TRUE(level->stoppedAtStage);
    EXPECT_TRUE(anim->GetBool("BabyWin"));
    EXPECT_TRUE(On(finishCam));
    EXPECT_FALSE(mainCamera->GetComponent<engine::Camera>()->IsEnabled());
    EXPECT_EQ(finishCam->Position().z, character->Position().z) << "the ending's camera comes to the baby";
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 0.0f);

    // 4.8 s and then 0.4 s more lie on either side of the 5 s wait. The current level counts from
    // 0, so moving from 0 to 1 means this level was completed.
    rt.RunSeconds(4.8);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0) << "5 s of cheering first";
    rt.RunSeconds(0.4);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1);
    EXPECT_EQ(DesignCount("Failed_Level_1"), 0);
}

TEST_F(BabyMakeOverTest, AMeterBelowTheThresholdCriesAndOpensTheFailPanelLater) {
    Open();
    // Just under the threshold of 0.5, so the finish itself is the failure and no stage is needed.
    // Unlike a hurdle failure, this one sends its report.
    SetMeter(0.45f);
    Finish();
    EXPECT_TRUE(level->HasFailed());
    EXPECT_EQ(DesignCount("Failed_Level_1"), 1);
    EXPECT_TRUE(anim->GetBool("BabyFail"));
    EXPECT_TRUE(On(tears));
    EXPECT_TRUE(On(finishCam));
    EXPECT_EQ(Plays("fail"), 1);
    // The two waits add up to 5.7 s and place the panel's opening between 5.3 s and that, after
    // the baby has had time to cry.
    rt.RunSeconds(5.3);
    EXPECT_FALSE(ui->FailPanel->ActiveSelf());
    rt.RunSeconds(0.4);
    EXPECT_TRUE(ui->FailPanel->ActiveSelf());
    EXPECT_TRUE(ui->NormalBtns->ActiveSelf());
    EXPECT_FALSE(ui->ReviveBtns->ActiveSelf()) << "no revive in this level";
    EXPECT_EQ(Plays("bad"), 1);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0);
}

TEST_F(BabyMakeOverTest, AStageWithoutItsControllerIsReportedAndTheBabyRunsOn) {
    Open();
    SetMeter(0.9f);
    Finish();
    engine::test::ExpectErrorLine("has no EndMultiplierController; the baby runs on");
    Enter(Stage(Multiplier::x5, false));
    EXPECT_FALSE(level->stoppedAtStage);
    // A proper x5 afterwards still stops the baby at 0.9, so the reported stage neither ended the
    // run nor used up the stop.
    Enter(Stage(Multiplier::x5));
    EXPECT_TRUE(level->stoppedAtStage);
}

// [SECTION] Decided once

TEST_F(BabyMakeOverTest, AfterAHurdleFailureLaterContactsStartAndReportNothing) {
    Open();
    HitHurdle();
    EXPECT_TRUE(level->HasFailed());
    EXPECT_EQ(DesignCount("Failed_Level_1"), 0) << "a hurdle failure sends no report";
    HitHurdle();
    // A meter of 0.9 would win at the finish and stop at x5. The calls below can therefore only be
    // held back by the failure already being settled, not by a low value.
    SetMeter(0.9f);
    Pick(K::Hat, 0, 0.1f);
    Finish();
    Enter(Stage(Multiplier::x5));
    EXPECT_EQ(Plays("fail"), 1);
    EXPECT_EQ(Plays("win"), 0);
    EXPECT_EQ(Shown(hats), -1) << "no pickup after the failure";
    EXPECT_FALSE(level->HasSucceeded());
    EXPECT_FALSE(level->stoppedAtStage);
    EXPECT_FALSE(anim->GetBool("BabyWin"));
    // True tells the caller that the level has dealt with the hit, so the common amounts are not
    // applied. Before the level is decided the answer is false and they are.
    EXPECT_TRUE(level->OnCommonHit(CommonHit::Weed)) << "weeds and wings change nothing now";
    // Longer than the wait for a completion and the wait for the fail panel, so anything wrongly
    // started by the later contacts would have come through by now.
    rt.RunSeconds(6);
    EXPECT_EQ(DesignCount("Failed_Level_1"), 0);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0);
}

TEST_F(BabyMakeOverTest, AfterTheFinishJudgmentNeitherAHurdleNorASecondFinishCounts) {
    Open();
    SetMeter(0.2f);
    Finish();
    HitHurdle();
    Finish();
    EXPECT_EQ(DesignCount("Failed_Level_1"), 1);
    EXPECT_EQ(Plays("fail"), 1);

    // A success: a hurdle past the finish does not fail it, the completion happens once.
    rt.Scenes().LoadScene(4);
    // The reload takes effect over the next frames, and Build() then points `level`, `meter` and
    // the rest at the new scene. The meter must be set only after that.
    rt.RunFrames(3);
    SetMeter(0.9f);
    EXPECT_FALSE(level->OnCommonHit(CommonHit::Wings)) << "before the finish the common amounts hold";
    Finish();
    HitHurdle();
    EXPECT_FALSE(level->HasFailed());
    Enter(Stage(Multiplier::x5));
    Enter(Stage(Multiplier::x5));
    // Called directly on top of two x5 contacts: three chances to complete, and the current level
    // may still rise by one only.
    level->LevelComplete();
    rt.RunSeconds(5.5);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1) << "completed once";
    // The one report comes from the failure before the reload; the event log outlives the scene,
    // so a failure in the second run would make it two.
    EXPECT_EQ(DesignCount("Failed_Level_1"), 1);
}

TEST_F(BabyMakeOverTest, ASceneChangeInsideTheCompletionWaitCompletesNothing) {
    Open();
    SetMeter(1.0f);
    Finish();
    Enter(Stage(Multiplier::x5));
    // 2 s into the 5 s wait the scene is replaced. The 4 s after the reload take the total past 5
    // s, so a completion that survived the scene change would have raised the current level.
    rt.RunSeconds(2);
    rt.Scenes().LoadScene(4);
    rt.RunFrames(3);
    rt.RunSeconds(4);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0);
    EXPECT_FALSE(level->stoppedAtStage) << "the reloaded run starts afresh";
}

// [SECTION] First play

TEST_F(BabyMakeOverTest, TheFirstPlayOfTheFirstVariantLowersTheThresholdOnceByTheLevelFlow) {
    // The first play lowers the bound by flow: 0 and 1 give 0.2, 2 gives 0.4, and 5 keeps 0.5. The
    // key is written even when nothing was lowered, so the easy run is spent either way; variant 1
    // neither reads as a first play nor writes the key.
    struct Case {
        int variant;
        bool keyBefore;
        int levelFlow;
        float threshold;
        bool keyAfter;
    } cases[] = {{0, false, 0, 0.2f, true}, {0, false, 1, 0.2f, true}, {0, false, 2, 0.4f, true},
                 {0, false, 5, 0.5f, true}, {0, true, 0, 0.5f, true},  {1, false, 0, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variant) + " " + std::to_string(c.keyBefore) + " " + std::to_string(c.levelFlow));
        // The fixture's constructor sets the key for the other tests, so it is removed first and
        // put back only for the case that wants it.
        prefs->DeleteKey(BabyMakeOverInteration::kEasyOnceKey);
        if (c.keyBefore) prefs->SetInt(BabyMakeOverInteration::kEasyOnceKey, 1);
        // A static value that outlives the scene, so each case sets it before Open(), where the
        // level reads it.
        ABTestController::LevelFlowID = c.levelFlow;
        variant = c.variant;
        Open();
        EXPECT_FLOAT_EQ(pc->happyEndThreshold, c.threshold);
        EXPECT_EQ(prefs->HasKey(BabyMakeOverInteration::kEasyOnceKey), c.keyAfter);
    }
    // The first play, then a replay of the first variant: the scene's threshold holds again.
    ABTestController::LevelFlowID = 0;
    variant = 0;
    // Two opens with no key deleted in between: the first one writes it and gets 0.2, the second
    // finds it and gets the scene's 0.5.
    Open();
    EXPECT_FLOAT_EQ(pc->happyEndThreshold, 0.2f);
    Open();
    EXPECT_FLOAT_EQ(pc->happyEndThreshold, 0.5f);
}

// [SECTION] Scene data

TEST_F(BabyMakeOverTest, SceneDataProblemsNameEveryItemIdWithoutItsItem) {
    Open();
    // Each pickup carries one good and one bad variation, because the check has to look at both
    // lists; a bad id on either side is enough to be reported.
    auto pickup = [&](K kind, int positive, int negative) {
        auto* p = Tagged("ChoicePickup")->AddComponent<PickUp>();
        p->levelType = LevelType::BabyMakeOver;
        p->babyMakeOverPickUpType = kind;
        p->positiveVariations = {GameobjectsData{positive, {}, 0.1f}};
        p->negativeVariations = {GameobjectsData{negative, {}, -0.1f}};
        return static_cast<const PickUp*>(p);
    };
    // The ids are the highest that still fit: diaper 1 and spray 1 of two, hair 2 of three. Wings
    // with 9 are sound, as no array is indexed for them.
    const std::vector<const PickUp*> sound = {pickup(K::Diaper, 0, 1), pickup(K::Hair, 2, 0),
                                              pickup(K::AngelWings, 9, 9), pickup(K::HairSpray, 1, 0)};
    EXPECT_TRUE(level->SceneDataProblems(sound).empty());
    // Item 9 fits no array here, but the pickup belongs to another level type, so it must not be
    // counted among the problems.
    auto* other = Tagged("ChoicePickup")->AddComponent<PickUp>();
    other->levelType = LevelType::BabyRaise;
    other->positiveVariations = {GameobjectsData{9, {}, 0.1f}};
    const std::vector<const PickUp*> broken = {pickup(K::Hat, 3, 0), pickup(K::Toy, 0, -1), other};
    level->CryParticles.clear();
    level->transitionFx = {};
    const auto problems = level->SceneDataProblems(broken);
    // Four in a fixed order: the two fields emptied above come first, then the pickups in the
    // order given, hat 3 and toy -1. The other level's pickup adds none.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("transitionFx"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("CryParticles"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("hats has 3 entries"), std::string::npos) << problems[2];
    EXPECT_NE(problems[3].find("carries item -1"), std::string::npos) << problems[3];
}

// [SECTION] The shipped scene

TEST(BabyMakeOverScene, TheShippedSceneMeetsWhatTheLevelsCodeUses) {
    ShippedSceneFile f("level_babymakeover.json", "Level_BabyMakeOver", 4);
    ASSERT_FALSE(f.ctx.HasErrors()) << f.ctx.ErrorText();
    const engine::Scene& scene = *f.scene;
    auto levels = AllIn<BabyMakeOverInteration>(scene);
    ASSERT_EQ(levels.size(), 1u);
    const BabyMakeOverInteration& b = *levels[0];
    for (const std::string& p : b.SceneDataProblems(PickupsIn(scene))) ADD_FAILURE() << p;

    // The endings' animator parameters, on the animator the player controller drives.
    auto players = AllIn<PlayerController>(scene);
    ASSERT_EQ(players.size(), 1u);
    // Needed before the next line, which reads the controller's name through this reference.
    ASSERT_NE(players[0]->playerAnimator.Get(), nullptr);
    auto controller = ControllerNamed(players[0]->playerAnimator->controller);
    ASSERT_NE(controller, nullptr);
    for (const char* p : {"BabyWin", "BabyFail"}) EXPECT_GE(controller->FindParameter(p), 0) << p;
    EXPECT_FALSE(b.finishCamera->ActiveSelf()) << "the ending's camera waits";
    EXPECT_NE(b.finishCamera->GetComponentInChildren<engine::Camera>(true), nullptr);

    // The stages after the finish, x2 to x5 in that order along the track, each a trigger.
    float finishZ = 0;
    // The tag and the name must both match, so that another object with the finish tag cannot move
    // the line the stages are measured against.
    for (auto* c : AllIn<engine::Collider>(scene))
        if (c->GetObject().tag == "Finish" && c->GetObject().name == "FinishLine") finishZ = c->GetObject().Position().z;
    std::vector<std::pair<float, Multiplier>> stages;
    for (auto* m : AllIn<EndMultiplierController>(scene)) {
        EXPECT_EQ(m->GetObject().tag, "StageStop");
        ASSERT_NE(m->GetComponent<engine::Collider>(), nullptr);
        EXPECT_TRUE(m->GetComponent<engine::Collider>()->isTrigger);
        EXPECT_NE(m->confetti.Get(), nullptr);
        stages.emplace_back(m->GetObject().Position().z, m->multiplier);
    }
    // Sorted by place along the track, because the scene search promises no such order.
    std::sort(stages.begin(), stages.end(), [](auto& a, auto& c) { return a.first < c.first; });
    ASSERT_EQ(stages.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(stages[static_cast<size_t>(i)].first, finishZ);
        // The enum counts from x2 as 0, so the stage at place i must have the value i. A stage out
        // of order would let the baby meet a higher one first and stop at the wrong multiplier.
        EXPECT_EQ(stages[static_cast<size_t>(i)].second, static_cast<Multiplier>(i));
    }

    // Hurdles are solid and carry a body that moves, so the player's kinematic rig collides.
    int hurdles = 0;
    for (auto* c : AllIn<engine::Collider>(scene)) {
        if (c->GetObject().tag != "Hurdle") continue;
        ++hurdles;
        EXPECT_FALSE(c->isTrigger);
        auto* body = c->GetObject().GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic);
    }
    // Without this, a scene that lost its hurdles would pass, since the loop above would have
    // checked nothing.
    EXPECT_GT(hurdles, 0);

    // Three variants, each longer than the one before, each with a good and a bad look of every
    // kind and more hurdles than the one before.
    auto managers = AllIn<LevelManager>(scene);
    ASSERT_EQ(managers.size(), 1u);
    const auto& variants = managers[0]->LevelVarients;
    ASSERT_GE(variants.size(), 3u);
    float lastStart = 1e9f;
    // -1 lets a first variant without hurdles pass; from then on each variant needs strictly more
    // than the one before.
    int lastHurdles = -1;
    for (size_t v = 0; v < variants.size(); ++v) {
        SCOPED_TRACE(v);
        const float startZ = variants[v].playerPosition->Position().z;
        EXPECT_LT(startZ, lastStart);
        lastStart = startZ;
        // A set per kind, so duplicates do not count: two good hats still give size 1, and only a
        // good and a bad one together give the 2 asked for below.
        std::map<K, std::set<ObjectType>> kinds;
        int n = 0;
        for (const PickUp* p : variants[v].levelInteractables->GetComponentsInChildren<PickUp>(true))
            kinds[p->babyMakeOverPickUpType].insert(p->objectType);
        // Inactive objects are included, because only the variant being played is switched on and
        // the others have to be counted too.
        for (auto* c : variants[v].levelInteractables->GetComponentsInChildren<engine::Collider>(true))
            n += c->GetObject().tag == "Hurdle";
        for (K k : {K::Diaper, K::Dress, K::Hair, K::Hat, K::Toy, K::HairSpray, K::AngelWings})
            EXPECT_EQ(kinds[k].size(), 2u) << "good and bad of kind " << static_cast<int>(k);
        EXPECT_GT(n, lastHurdles);
        lastHurdles = n;
    }
}

} // namespace
} // namespace game::test
