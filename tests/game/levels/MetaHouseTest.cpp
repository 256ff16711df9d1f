// The meta house: build pads paying cash step by step and by rewarded ad, rooms switching stage by
// stage and keeping their progress between visits, the guided first visit, the exit gate; and the
// shipped scene's data against what the code indexes.

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label3D.h"
#include "engine/ui/Text.h"
#include "game/core/PlayersPrefs.h"
#include "game/levels/kit/WalkGuide.h"
#include "game/meta/MetaExitTrigger.h"
#include "game/meta/MetaUI.h"
#include "game/meta/PadFillRing.h"
#include "game/meta/RoomButtonScript.h"
#include "game/services/Data_GF.h"
#include "tests/game/levels/MetaSceneFixture.h"
#include "tests/game/levels/ShippedSceneFile.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game::test {
namespace {

/// One pad of the house built in code.
struct PadSpec {
    std::string pref;
    int price = 100;
    int step = 1;
    int stages = 1;
    bool rewarded = false;
    bool behindTheGuide = true; // under allRooms: shown once the guided visit is over
    bool listed = true;         // in MetaUI.roomButtonScripts
};

/// A room's objects as the pad switches them.
struct RoomObjects {
    engine::SceneObject* site = nullptr;
    engine::SceneObject* stage1 = nullptr;
    engine::SceneObject* stage2 = nullptr;
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* pad = nullptr;
};

// The house built from `pads`; the first pad is the guided room.
class MetaHouseTest : public MetaSceneFixture {
  protected:
    int Cash() const { return prefs->GetInt("Cash", 0); }

    bool Build(engine::Scene& s) override {
        rooms.clear();
        ui = AddMetaUI(s);
        allRooms = s.CreateObject("AllRooms");
        exitTrigger = s.CreateObject("Exit");
        exitTrigger->SetActive(false);
        exitBtn = s.CreateObject("ExitBtn");
        lineRoom = s.CreateObject("LineRoom");
        lineRoom->SetActive(false);
        lineExit = s.CreateObject("LineExit");
        lineExit->SetActive(false);
        spend = s.CreateObject("CashSpend");
        spend->SetActive(false);
        ui->allRooms = allRooms;
        ui->exitTrigger = exitTrigger;
        ui->exitBtn = exitBtn;
        ui->lineRendererRoom = lineRoom;
        ui->lineRendererExit = lineExit;
        ui->CashSpendParticles = spend;
        float x = 0;
        for (size_t i = 0; i < pads.size(); ++i) {
            const PadSpec& plan = pads[i];
            RoomObjects room;
            engine::SceneObject* parent = i > 0 && plan.behindTheGuide ? allRooms : nullptr;
            engine::SceneObject* roomObj = s.CreateObject(plan.pref, parent);
            room.site = s.CreateObject("Site", roomObj);
            room.stage1 = s.CreateObject("Stage1", roomObj);
            s.CreateObject("BuildFx", room.stage1);
            room.stage1->SetActive(false);
            if (plan.stages == 2) {
                room.stage2 = s.CreateObject("Stage2", roomObj);
                s.CreateObject("BuildFx", room.stage2);
                room.stage2->SetActive(false);
            }
            room.holder = s.CreateObject("PadHolder", roomObj);
            room.holder->SetPosition({x += 10, 0, 0});
            room.pad = s.CreateObject("Pad", room.holder);
            room.pad->SetLocalPosition({0, 0.06f, 0});
            AddPadTrigger(room.pad);
            auto* pad = room.pad->AddComponent<RoomButtonScript>();
            pad->prefName = plan.pref;
            pad->rewardType = plan.rewarded ? RewardType::RewardedVideo : RewardType::Currency;
            pad->currencyAmount = plan.price;
            pad->multiplaxer = plan.step;
            pad->rewardCount = plan.stages;
            pad->ObjectToHide = room.site;
            pad->ObjectToActivate1 = room.stage1;
            pad->ObjectToActivate2 = room.stage2;
            engine::SceneObject* label = s.CreateObject("Label", room.holder);
            pad->canvas = label;
            pad->currencyText = label->AddComponent<engine::Label3D>();
            engine::SceneObject* ringObj = s.CreateObject("Ring", room.pad);
            auto* ring = ringObj->AddComponent<PadFillRing>();
            for (int k = 0; k < 10; ++k)
                ring->segments.emplace_back(s.CreateObject("Seg", ringObj)->AddComponent<engine::MeshRenderer>());
            pad->fillImage = ring;
            if (plan.listed) ui->roomButtonScripts.emplace_back(pad);
            if (i == 0) ui->firstRoom = pad;
            rooms.push_back(room);
        }
        walker = AddWalker(s, "Player");
        return true;
    }

    RoomButtonScript* Pad(size_t i) const {
        return rooms[i].pad ? rooms[i].pad->GetComponent<RoomButtonScript>() : nullptr;
    }
    void StepOn(size_t i) {
        walker->SetPosition(rooms[i].holder->Position());
        Frames(1);
    }
    void StepOff() {
        walker->SetPosition({0, 0, -20});
        Frames(1);
    }
    std::string Label(size_t i) const { return Pad(i)->currencyText->text; }

    std::vector<PadSpec> pads{{"Living", 300, 5}};
    std::vector<RoomObjects> rooms;
    MetaUI* ui = nullptr;
    engine::SceneObject* allRooms = nullptr;
    engine::SceneObject* exitTrigger = nullptr;
    engine::SceneObject* exitBtn = nullptr;
    engine::SceneObject* lineRoom = nullptr;
    engine::SceneObject* lineExit = nullptr;
    engine::SceneObject* spend = nullptr;
    engine::SceneObject* walker = nullptr;
};

// [SECTION] Paying with cash

// Cash falls one step a frame while the walker stands on the pad; the step drops to 1 once it
// would cover the rest; a short purse pays what it has and the store never goes below zero.
TEST_F(MetaHouseTest, CashIsTakenStepByStepNeverMoreThanLeftOrHeld) {
    struct Case {
        int price, step, cash;
        // Cash taken in each frame, then it stops. The frame of arrival pays twice: once as the
        // walker steps on, once at the frame's end, where every later frame pays.
        std::vector<int> payments;
    };
    const std::vector<Case> cases = {
        {20, 7, 100, {14, 1, 1, 1, 1, 1, 1}},     // 7 and 7, then single units for the last 6
        {30, 10, 100, {20, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {20, 7, 3, {3}},                          // 3 cash, step 7: 3 taken, none owed
        {10, 4, 5, {5}},                          // 4, then the 1 left
        {5, 1, 100, {2, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("price " + std::to_string(c.price) + " step " + std::to_string(c.step) + " cash " +
                     std::to_string(c.cash));
        prefs->DeleteKey("CurrentAmountDeductedRoom");
        prefs->DeleteKey("CurrentRewardValueRoom");
        prefs->SetInt("LinePref", 1);
        prefs->SetInt("Cash", c.cash);
        pads = {{"Room", c.price, c.step}};
        Visit();
        walker->SetPosition(rooms[0].holder->Position());
        std::vector<int> taken;
        int before = Cash();
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            if (Cash() != before) taken.push_back(before - Cash());
            before = Cash();
        }
        EXPECT_EQ(taken, c.payments);
        EXPECT_GE(Cash(), 0);
        int paid = 0;
        for (int p : c.payments) paid += p;
        EXPECT_EQ(Cash(), c.cash - paid);
        const bool built = paid == c.price;
        EXPECT_EQ(prefs->GetInt("CurrentRewardValueRoom", 0), built ? 1 : 0);
        EXPECT_EQ(prefs->GetInt("CurrentAmountDeductedRoom", 0), built ? 0 : paid);
    }
}

// The edge case of a price of 100 with 30 cash: 30 frames of one unit, "30/100", stop at 0 cash;
// the next visit shows 30/100 and goes on from there.
TEST_F(MetaHouseTest, CashRunningOutKeepsThePaidAmountForTheNextVisit) {
    prefs->SetInt("LinePref", 1);
    prefs->SetInt("Cash", 30);
    pads = {{"Den", 100}};
    Visit();
    EXPECT_EQ(Label(0), "0/100");
    StepOn(0);
    Frames(40);
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(Label(0), "30/100");
    EXPECT_FLOAT_EQ(Pad(0)->fillImage->FillAmount(), 0.3f);
    EXPECT_EQ(Pad(0)->fillImage->LitSegments(), 3);
    EXPECT_TRUE(rooms[0].site->ActiveSelf());
    EXPECT_FALSE(spend->ActiveSelf());
    StepOff();

    prefs->SetInt("Cash", 500);
    Visit();
    EXPECT_EQ(Label(0), "30/100");
    StepOn(0);
    Frames(80);
    EXPECT_EQ(Cash(), 430);
    EXPECT_TRUE(rooms[0].stage1->ActiveSelf());
    EXPECT_FALSE(rooms[0].site->ActiveSelf());
    EXPECT_FALSE(rooms[0].holder->ActiveSelf());
}

// Leaving the pad mid-payment stops it where it is; coming back goes on.
TEST_F(MetaHouseTest, LeavingThePadStopsPayingAndComingBackGoesOn) {
    prefs->SetInt("LinePref", 1);
    prefs->SetInt("Cash", 100);
    pads = {{"Hall", 50}};
    Visit();
    StepOn(0);
    Frames(9);
    StepOff();
    // Ten frames on the pad; the physics step (50 a second) may see the walker leave a frame late.
    const int paid = prefs->GetInt("CurrentAmountDeductedHall", 0);
    EXPECT_GE(paid, 10);
    EXPECT_LE(paid, 13);
    Frames(20);
    EXPECT_EQ(prefs->GetInt("CurrentAmountDeductedHall", 0), paid);
    EXPECT_EQ(Cash(), 100 - paid);
    StepOn(0);
    Frames(60);
    EXPECT_EQ(Cash(), 50);
    EXPECT_EQ(prefs->GetInt("CurrentRewardValueHall", 0), 1);
}

// A saved paid amount above the price, or a price of 0, completes the stage at once instead of
// draining cash every frame; the saved amount is clamped to the price on arrival.
TEST_F(MetaHouseTest, APaidAmountAtOrAboveThePriceCompletesWithoutTakingCash) {
    struct Case {
        const char* what;
        int price, saved;
    };
    for (const Case& c : {Case{"saved above the price", 100, 150}, Case{"price 0", 0, 0}, Case{"paid in full", 80, 80}}) {
        SCOPED_TRACE(c.what);
        prefs->SetInt("LinePref", 1);
        prefs->SetInt("Cash", 200);
        prefs->SetInt("CurrentAmountDeductedAttic", c.saved);
        prefs->DeleteKey("CurrentRewardValueAttic");
        pads = {{"Attic", c.price}};
        engine::LogCapture log;
        Visit();
        EXPECT_LE(prefs->GetInt("CurrentAmountDeductedAttic", 0), std::max(c.price, 0));
        StepOn(0);
        Frames(5);
        EXPECT_EQ(Cash(), 200);
        EXPECT_EQ(prefs->GetInt("CurrentRewardValueAttic", 0), 1);
        EXPECT_EQ(prefs->GetInt("CurrentAmountDeductedAttic", -1), 0);
        EXPECT_TRUE(rooms[0].stage1->ActiveSelf());
        EXPECT_EQ(log.Contains("saved paid amount 150 outside 0..100"), c.saved == 150);
    }
}

// [SECTION] Stages

// Two stages of 50: the first 50 build stage 1 and the label starts again at 0/50; after leaving
// the scene the pad is still there (only a finished room loses it) and the next 50 build stage 2.
TEST_F(MetaHouseTest, ATwoStageRoomKeepsItsPadAfterStageOneAndFinishesOnTheNextVisit) {
    prefs->SetInt("LinePref", 1);
    prefs->SetInt("Cash", 60);
    pads = {{"Kitchen", 50, 1, 2}};
    Visit();
    StepOn(0);
    Frames(60);
    EXPECT_EQ(Cash(), 10);
    EXPECT_EQ(prefs->GetInt("CurrentRewardValueKitchen", 0), 1);
    EXPECT_EQ(Label(0), "0/50");
    EXPECT_TRUE(rooms[0].stage1->ActiveSelf());
    EXPECT_TRUE(rooms[0].stage1->Children().front()->ActiveSelf()) << "built now: its build effect plays";
    EXPECT_FALSE(rooms[0].site->ActiveSelf());
    EXPECT_TRUE(rooms[0].pad->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(rooms[0].pad->LocalPosition().y, 0.0f) << "pressed under the walker";
    StepOff();
    EXPECT_FLOAT_EQ(rooms[0].pad->LocalPosition().y, 0.06f) << "back up, though the stage was built underfoot";

    prefs->SetInt("Cash", 100);
    Visit();
    EXPECT_TRUE(rooms[0].pad->ActiveInHierarchy()) << "stage 2 is still for sale";
    EXPECT_TRUE(rooms[0].stage1->ActiveSelf());
    EXPECT_FALSE(rooms[0].stage1->Children().front()->ActiveSelf()) << "restored: no build effect";
    EXPECT_FALSE(rooms[0].site->ActiveSelf());
    StepOn(0);
    Frames(60);
    EXPECT_EQ(Cash(), 50);
    EXPECT_EQ(prefs->GetInt("CurrentRewardValueKitchen", 0), 2);
    EXPECT_FALSE(rooms[0].stage1->ActiveSelf());
    EXPECT_TRUE(rooms[0].stage2->ActiveSelf());
    EXPECT_FALSE(rooms[0].holder->ActiveSelf());
    EXPECT_FALSE(Pad(0)->canvas->ActiveSelf());

    Visit();
    EXPECT_TRUE(rooms[0].stage2->ActiveSelf());
    EXPECT_FALSE(rooms[0].stage1->ActiveSelf());
    EXPECT_FALSE(rooms[0].pad->ActiveSelf());
}

// [SECTION] The guided first visit

TEST_F(MetaHouseTest, TheFirstVisitTopsCashUpTo400OrMoreAndShowsOnlyTheFirstRoom) {
    for (const auto& [saved, shown] : std::vector<std::pair<int, int>>{{150, 550}, {399, 799}, {900, 900}}) {
        prefs->SetInt("Cash", saved);
        pads = {{"Living", 300}, {"Kitchen", 100}};
        Visit();
        EXPECT_EQ(Cash(), shown) << saved;
        EXPECT_EQ(ui->cashText->text, std::to_string(shown));
        EXPECT_TRUE(lineRoom->ActiveSelf());
        EXPECT_FALSE(allRooms->ActiveSelf());
        EXPECT_FALSE(exitTrigger->ActiveSelf());
        EXPECT_FALSE(exitBtn->ActiveSelf());
        EXPECT_EQ(prefs->GetInt("LinePref", 0), 0);
    }
}

// Only finishing the first room ends the guided visit: hiding the other rooms at the start, a
// restored finished room switching its own pad off, and leaving the scene do not.
TEST_F(MetaHouseTest, OnlyFinishingTheFirstRoomEndsTheGuidedVisit) {
    prefs->SetInt("CurrentRewardValueKitchen", 1); // finished in some earlier run
    pads = {{"Living", 300, 5}, {"Kitchen", 100, 1, 1, false, false}, {"Den", 100}};
    Visit();
    EXPECT_FALSE(rooms[1].pad->ActiveSelf());
    ASSERT_TRUE(rt.Scenes().LoadScene(kLevelScene));
    Frames(2);
    EXPECT_EQ(prefs->GetInt("LinePref", 0), 0);

    Visit();
    EXPECT_EQ(prefs->GetInt("LinePref", 0), 0);
    StepOn(0);
    for (int i = 0; i < 200 && prefs->GetInt("LinePref", 0) == 0; ++i) Frames(1);
    EXPECT_EQ(prefs->GetInt("CurrentRewardValueLiving", 0), 1);
    EXPECT_EQ(prefs->GetInt("LinePref", 0), 1);
    EXPECT_TRUE(allRooms->ActiveSelf());
    EXPECT_FALSE(lineRoom->ActiveSelf());
    EXPECT_TRUE(lineExit->ActiveSelf());
    EXPECT_TRUE(exitTrigger->ActiveSelf());
    EXPECT_FALSE(exitBtn->ActiveSelf());
    rt.RunSeconds(7.3);
    EXPECT_FALSE(exitBtn->ActiveSelf());
    rt.RunSeconds(0.4);
    EXPECT_TRUE(exitBtn->ActiveSelf());
}

// The first room found finished on arrival (the guided visit was cut short after building it)
// opens the house once, at the start.
TEST_F(MetaHouseTest, AFirstRoomFoundFinishedOpensTheHouseAtTheStart) {
    prefs->SetInt("CurrentRewardValueLiving", 1);
    prefs->SetInt("Cash", 500);
    pads = {{"Living", 300}, {"Kitchen", 100}};
    Visit();
    EXPECT_EQ(prefs->GetInt("LinePref", 0), 1);
    EXPECT_TRUE(allRooms->ActiveSelf());
    EXPECT_TRUE(lineExit->ActiveSelf());
    EXPECT_TRUE(exitTrigger->ActiveSelf());
    EXPECT_TRUE(rooms[1].pad->ActiveInHierarchy());
}

TEST_F(MetaHouseTest, ALaterVisitOpensEverythingAtOnceAndTheExitButtonLater) {
    prefs->SetInt("LinePref", 1);
    prefs->SetInt("Cash", 10);
    pads = {{"Living", 300}, {"Kitchen", 100}};
    Visit();
    EXPECT_EQ(Cash(), 10);
    EXPECT_TRUE(allRooms->ActiveSelf());
    EXPECT_FALSE(lineRoom->ActiveSelf());
    EXPECT_TRUE(exitTrigger->ActiveSelf());
    EXPECT_FALSE(exitBtn->ActiveSelf());
    rt.RunSeconds(7.6);
    EXPECT_TRUE(exitBtn->ActiveSelf());
}

// [SECTION] Rewarded pads

// The fill rises 0.02 a frame while occupied and asks for one ad past 0.95; the dispatched reward
// builds that pad and reports it (the pad's own events, then the dispatch's five).
TEST_F(MetaHouseTest, ARewardedPadFillsAsksOnceAndItsRewardBuildsIt) {
    prefs->SetInt("LinePref", 1);
    PlayersPrefs::SetCurrentLevel(6);
    pads = {{"Living", 300}, {"Bedroom", 0, 1, 1, true}};
    Visit();
    StartNamedEvents();
    StepOn(1);
    Frames(9);
    EXPECT_NEAR(Pad(1)->fillImage->FillAmount(), 0.2f, 0.021f);
    Frames(45);
    EXPECT_TRUE(Pad(1)->_rewardOnce);
    EXPECT_EQ(ui->currentRewardIndex, 1);
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::MetaBuild);
    Frames(60);
    EXPECT_EQ(ui->currentRewardIndex, 1) << "asked once";

    Data_GF::RewardedAdWatched();

    EXPECT_EQ(prefs->GetInt("CurrentRewardValueBedroom", 0), 1);
    EXPECT_TRUE(rooms[1].stage1->ActiveSelf());
    EXPECT_FALSE(rooms[1].holder->ActiveSelf());
    EXPECT_EQ(ui->currentRewardIndex, -1);
    using Events = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(RewardEvents(), (Events{{"named", "Rewarded_MetaBedroom"},
                                      {"ad", "Rewarded_MetaBedroom"},
                                      {"ad", "Rewarded_Meta6"},
                                      {"design", "Rewarded_Meta_RewardReceived6"},
                                      {"named", "Rewarded_MetaBuild"},
                                      {"ad", "Rewarded_MetaBuild"},
                                      {"design", "Rewarded_MetaBuild"},
                                      {"ad", "Rewarded_MetaBuild_Level_7"},
                                      {"design", "Rewarded_MetaBuild_Level_7"}}));
}

// Stepping off drains the ring 0.0085 a frame; an ad that never pays leaves the pad asking no
// more this visit, and a reward arriving after the house was left is dropped.
TEST_F(MetaHouseTest, ARewardedPadDrainsWhenLeftAndAnUnpaidAskIsNotRepeated) {
    prefs->SetInt("LinePref", 1);
    pads = {{"Living", 300}, {"Bedroom", 0, 1, 1, true}};
    Visit();
    StepOn(1);
    Frames(20);
    const float full = Pad(1)->fillImage->FillAmount();
    StepOff();
    Frames(10);
    EXPECT_NEAR(Pad(1)->fillImage->FillAmount(), full - 11 * 0.0085f, 0.01f);
    StepOn(1);
    Frames(80);
    EXPECT_TRUE(Pad(1)->_rewardOnce);
    StepOff();
    ui->currentRewardIndex = -1; // what a closed ad leaves: nothing pending
    StepOn(1);
    Frames(80);
    EXPECT_EQ(ui->currentRewardIndex, -1) << "no second ask in this visit";

    ui->currentRewardIndex = 1;
    ASSERT_TRUE(rt.Scenes().LoadScene(kLevelScene));
    Frames(2);
    Data_GF::RewardAdType = RewardedAdType::MetaBuild;
    Data_GF::RewardedAdWatched();
    EXPECT_EQ(prefs->GetInt("CurrentRewardValueBedroom", 0), 0);
}

// A pad missing from roomButtonScripts asks for no ad (its reward could reach no pad), and a build
// reward with nothing pending builds nothing.
TEST_F(MetaHouseTest, APadOutsideTheListAndARewardWithNothingPendingAreRefused) {
    prefs->SetInt("LinePref", 1);
    pads = {{"Living", 300}, {"Loft", 0, 1, 1, true, true, false}};
    Visit();
    engine::LogCapture log;
    Data_GF::RewardAdType = RewardedAdType::Wings;
    StepOn(1);
    Frames(60);
    EXPECT_TRUE(log.Contains("is not in roomButtonScripts; no rewarded ad"));
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Wings) << "no ad was requested";
    EXPECT_EQ(ui->currentRewardIndex, -1);

    ui->GiveBuildReward();
    EXPECT_TRUE(log.Contains("nothing built"));
    EXPECT_EQ(prefs->GetInt("CurrentRewardValueLiving", 0), 0);
    EXPECT_EQ(prefs->GetInt("CurrentRewardValueLoft", 0), 0);
    ui->currentRewardIndex = 7;
    ui->GiveBuildReward();
    EXPECT_EQ(prefs->GetInt("CurrentRewardValueLiving", 0), 0);
}

// [SECTION] Leaving

// The gate opens when the player walks in and the exit follows one wall-clock second later, once;
// a scene left within that second loads nothing afterwards.
TEST_F(MetaHouseTest, TheExitGateLeavesOneSecondLaterOnceAndNotAfterTheSceneIsGone) {
    prefs->SetInt("LinePref", 1);
    StartNamedEvents();
    Visit();
    log->ClearMemory();
    auto* gate = exitTrigger->AddComponent<MetaExitTrigger>();
    auto* box = exitTrigger->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    exitTrigger->SetPosition({0, 0, 40});
    Frames(1);
    walker->SetPosition({0, 0, 40});
    Frames(2);
    EXPECT_TRUE(gate->isOnce);
    EXPECT_FALSE(ui->_metaExiting);
    rt.RunSeconds(0.9);
    EXPECT_FALSE(ui->_metaExiting);
    rt.RunSeconds(0.2);
    EXPECT_TRUE(ui->_metaExiting);
    EXPECT_EQ(log->Names(engine::AnalyticsSink::Design),
              (std::vector<std::string>{"Meta_Exit_0", "Meta_Exit_0_0"}));
    ui->ExitFn();
    EXPECT_EQ(log->Names(engine::AnalyticsSink::Design).size(), 2u) << "a second exit is ignored";

    Visit();
    auto* gate2 = exitTrigger->AddComponent<MetaExitTrigger>();
    (void)gate2;
    auto* box2 = exitTrigger->AddComponent<engine::BoxCollider>();
    box2->isTrigger = true;
    exitTrigger->SetPosition({0, 0, 40});
    Frames(1);
    walker->SetPosition({0, 0, 40});
    Frames(2);
    log->ClearMemory();
    ASSERT_TRUE(rt.Scenes().LoadScene(kLevelScene));
    rt.RunSeconds(1.5);
    EXPECT_TRUE(log->Names(engine::AnalyticsSink::Design).empty()) << "the gate's wait ended with the scene";
}

// [SECTION] The bot's guide

TEST_F(MetaHouseTest, TheWalkGuideLeadsToTheFirstRoomThenAffordableRoomsThenTheExit) {
    prefs->SetInt("Cash", 0);
    pads = {{"Living", 300, 5}, {"Kitchen", 150}, {"Bedroom", 0, 1, 1, true}};
    Visit();
    ASSERT_EQ(CurrentWalkGuide(), static_cast<WalkGuide*>(ui));
    EXPECT_EQ(ui->WalkGoalObject(WalkIntent::Leave), rooms[0].pad) << "no way out before the first room";
    StepOn(0);
    Frames(100);
    StepOff();
    EXPECT_EQ(Cash(), 100);
    EXPECT_EQ(ui->WalkGoalObject(WalkIntent::Progress), rooms[1].pad);
    EXPECT_EQ(ui->WalkGoalObject(WalkIntent::Leave), exitTrigger);
    StepOn(1);
    Frames(20);
    EXPECT_EQ(ui->WalkGoalObject(WalkIntent::Progress), rooms[1].pad) << "stays while it pays";
    Frames(100);
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(ui->WalkGoalObject(WalkIntent::Progress), rooms[2].pad) << "out of cash: nothing to wait for";
    StepOff();
    EXPECT_EQ(ui->WalkGoalObject(WalkIntent::Progress), rooms[2].pad);
    Pad(2)->_rewardOnce = true; // asked, never paid
    EXPECT_EQ(ui->WalkGoalObject(WalkIntent::Progress), exitTrigger);
    ui->ExitFn();
    EXPECT_FALSE(ui->NextWalkGoal(WalkIntent::Progress).has_value());
}

// [SECTION] The shipped scene

std::vector<std::string> ProblemsOf(const std::string& json) {
    engine::LoadContext ctx;
    engine::Scene scene("MetaGame", kMetaScene, 77);
    engine::SceneLoader().Load(engine::json::parse(json), scene, ctx);
    EXPECT_FALSE(ctx.HasErrors()) << ctx.ErrorText();
    return MetaUI::SceneDataProblems(scene);
}

TEST(MetaHouseSceneData, TheShippedHouseHasEverythingItsPadsIndex) {
    ShippedSceneFile f("meta.json", "MetaGame", kMetaScene);
    ASSERT_FALSE(f.ctx.HasErrors()) << f.ctx.ErrorText();
    const auto& scene = f.scene;
    EXPECT_EQ(MetaUI::SceneDataProblems(*scene), std::vector<std::string>{});
    const std::vector<RoomButtonScript*> pads = AllIn<RoomButtonScript>(*scene);
    int twoStage = 0, rewarded = 0, atm = 0;
    for (const RoomButtonScript* p : pads) {
        twoStage += p->rewardCount == 2;
        rewarded += p->rewardType == RewardType::RewardedVideo;
        atm += p->isAtm;
        // The first child of each stage is what plays when it is built now (hidden when restored).
        for (const auto* stage : {p->ObjectToActivate1.Get(), p->ObjectToActivate2.Get()})
            if (stage) {
                ASSERT_FALSE(stage->Children().empty()) << p->prefName;
                EXPECT_EQ(stage->Children().front()->name, "BuildFx") << p->prefName;
                EXPECT_FALSE(stage->ActiveSelf()) << p->prefName;
            }
    }
    EXPECT_GE(pads.size(), 4u);
    EXPECT_GE(twoStage, 1);
    EXPECT_GE(rewarded, 1);
    EXPECT_EQ(atm, 1);
}

TEST(MetaHouseSceneData, TheCheckNamesWhatABrokenHouseLacks) {
    const std::string broken = R"({"scene": "MetaGame", "objects": [
      {"id": "ui", "name": "MetaUI", "components": [{"type": "MetaUI",
        "roomButtonScripts": [{"ref": "a", "component": "RoomButtonScript"}],
        "firstRoom": {"ref": "a", "component": "RoomButtonScript"}}]},
      {"id": "a", "name": "PadA", "components": [{"type": "RoomButtonScript", "prefName": "Same",
        "currencyAmount": 500, "rewardCount": 2}]},
      {"id": "b", "name": "PadB", "components": [{"type": "RoomButtonScript", "prefName": "Same",
        "rewardType": "RewardedVideo"}]}]})";
    const std::vector<std::string> problems = ProblemsOf(broken);
    auto has = [&](const std::string& text) {
        for (const std::string& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("MetaUI.MetaUI: cashText is not set"));
    EXPECT_TRUE(has("no way out of the house"));
    EXPECT_TRUE(has("firstRoom costs 1000, more than the first visit's 400 cash"));
    EXPECT_TRUE(has("PadB.RoomButtonScript: prefName 'Same' is used by another pad"));
    EXPECT_TRUE(has("PadB.RoomButtonScript: not in MetaUI.roomButtonScripts"));
    EXPECT_TRUE(has("PadA.RoomButtonScript: rewardCount is 2 but ObjectToActivate2 is not set"));
    EXPECT_TRUE(has("PadA.RoomButtonScript: fillImage is not set"));
    EXPECT_TRUE(has("PadA.RoomButtonScript: currencyText is not set"));
    EXPECT_FALSE(has("PadB.RoomButtonScript: currencyText")) << "a rewarded pad shows no price";
}

} // namespace
} // namespace game::test
