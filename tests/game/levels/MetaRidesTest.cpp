// The meta house's rewarded rides: each vehicle ridden for its time and back to walking, a second
// vehicle taken while riding, the cash fall, the pads that ask for the ads, the rewards reaching a
// house that is being left or is gone, the pickups placed at their spots visit after visit, the
// rewarded door by its flag, and the scene data these index.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayersPrefs.h"
#include "game/meta/MetaRewardTimer.h"
#include "game/meta/MetaRewardedController.h"
#include "game/levels/kit/WalkGuide.h"
#include "game/meta/MetaUI.h"
#include "game/meta/PadFillRing.h"
#include "game/meta/RewardPickUpRePositioner.h"
#include "game/meta/Rewarded3DButton.h"
#include "game/meta/RewardedDoorControl.h"
#include "game/movement/GenericIKNew.h"
#include "game/movement/runnerController.h"
#include "game/services/ABTestController.h"
#include "game/services/Data_GF.h"
#include "tests/game/levels/MetaSceneFixture.h"
#include "tests/game/levels/ShippedSceneFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace game::test {
namespace {

using engine::AvatarIKGoal;

/// What one vehicle of the house is in the fixture.
struct VehiclePlan {
    RewardedAdType type;
    const char* name;
    float seconds;
    float speed;
    const char* controller;
    bool gyro;
};

const std::vector<VehiclePlan> kVehicles = {
    {RewardedAdType::MetaSkateShoes, "SkateShoes", 12, 7, "ride_shoes", false},
    {RewardedAdType::MetaSkateBoard, "SkateBoard", 20, 8, "ride_board", false},
    {RewardedAdType::MetaGyroScooter, "GyroScooter", 25, 9, "ride_gyro", true},
    {RewardedAdType::MetaGyroScooterH, "GyroScooterH", 16, 11, "ride_gyroh", true},
};

// The house reduced to its rides: the controller and its timer, the player (figure, locomotion,
// animator, limb placement) with each vehicle's parts, one pad per vehicle, the ride panel and the
// cash-fall button; MetaUI for the cash text and the exit.
class MetaRidesTest : public MetaSceneFixture {
  protected:
    MetaRidesTest() {
        // Every ride lifts the body onto its deck; the walk leaves it at rest.
        AddClip("still", R"({"length": 1, "loop": true, "relative": true, "curves": [
            {"path": "Body", "property": "position.x", "keys": [[0, 0], [1, 0]]}]})");
        AddClip("lift", R"({"length": 1, "loop": true, "relative": true, "curves": [
            {"path": "Body", "property": "position.y", "keys": [[0, 0.25], [1, 0.25]]},
            {"path": "ArmL", "property": "rotation.z", "keys": [[0, 40], [1, 40]]}]})");
        AddController("walk", false);
        for (const VehiclePlan& v : kVehicles) AddController(v.controller, v.gyro);
    }

    void AddClip(const std::string& name, const std::string& text) {
        anim.Library().AddClip(engine::AnimationClip::FromJson(nlohmann::json::parse(text), name, name + ".json"));
    }
    void AddController(const std::string& name, bool ik) {
        const std::string clip = name == "walk" ? "still" : "lift";
        const std::string text = R"({"layers": [{"name": "Base", "ikPass": )" + std::string(ik ? "true" : "false") +
                                 R"(, "states": [{"name": "Go", "clip": ")" + clip + R"("}]}]})";
        anim.Library().AddController(engine::AnimatorController::FromJson(
            nlohmann::json::parse(text), name, name + ".json",
            [this](const std::string& c) { return anim.Library().Clip(c); }));
    }

    engine::SceneObject* Make(engine::Scene& s, const std::string& name, engine::SceneObject* parent = nullptr) {
        return s.CreateObject(name, parent);
    }

    bool Build(engine::Scene& s) override {
        ui = AddMetaUI(s);
        engine::SceneObject* ctrlObj = Make(s, "MetaRewarded");
        controller = ctrlObj->AddComponent<MetaRewardedController>();
        timer = ctrlObj->AddComponent<MetaRewardTimer>();
        ui->MetaRewardedController = controller;

        player = Make(s, "Player");
        for (const char* limb : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}) Make(s, limb, player);
        player->Find("Body")->SetLocalPosition({0, 1, 0});
        player->Find("ArmL")->SetLocalPosition({0.3f, 1.3f, 0});
        player->Find("ArmR")->SetLocalPosition({-0.3f, 1.3f, 0});
        runner = player->AddComponent<runnerController>();
        runner->freeMovement = true;
        animator = player->AddComponent<engine::Animator>();
        animator->controller = "walk";
        ik = player->AddComponent<GenericIKNew>();
        ik->animator = animator;
        ik->ikActive = false;

        panel = Make(s, "RidePanel");
        icon = Make(s, "Icon", panel)->AddComponent<engine::Image>();
        bar = Make(s, "Bar", panel)->AddComponent<engine::Image>();
        cashFallBtn = Make(s, "CashFallBtn");
        cashFallValue = Make(s, "Value", cashFallBtn)->AddComponent<engine::Text>();
        fx = Make(s, "TransFx");

        controller->PlayerThirdPersonController = runner;
        controller->MetaRewardTimer = timer;
        controller->PlayerAnimatorController = animator;
        controller->GyroScooterIK = ik;
        controller->ActiveAwardPanel = panel;
        controller->rewardIconImg = icon;
        controller->TransVFX = {engine::Ref<engine::SceneObject>(fx)};
        controller->CashFallAwardValue = 300;
        controller->AwardValueTxt = cashFallValue;
        controller->CashFallBtn = cashFallBtn;
        controller->WalkSpeed_Normal = 5;
        controller->AnimatorController_NormalWalk = "walk";
        timer->FillerImg = bar;
        timer->initFill = 1;
        timer->targetFill = 0;

        parts.clear();
        pads.clear();
        targets.clear();
        float x = 0;
        for (const VehiclePlan& plan : kVehicles) {
            MetaVehicle& v = *controller->VehicleOf(static_cast<int>(plan.type));
            engine::SceneObject* part = Make(s, std::string("Ride") + plan.name, player);
            part->SetActive(false);
            parts.push_back(part);
            engine::SceneObject* padObj = Make(s, std::string(plan.name) + "Pad");
            padObj->SetPosition({x += 10, 0, 0});
            AddPadTrigger(padObj);
            auto* pad = padObj->AddComponent<Rewarded3DButton>();
            pad->RewardAdType = plan.type;
            pad->fillImage = Make(s, "Ring", padObj)->AddComponent<PadFillRing>();
            pads.push_back(padObj);
            v.RewardedAdBtn = padObj;
            v.Award_Duration = plan.seconds;
            v.IconSprite = std::string("icon_") + plan.name;
            v.WalkSpeed = plan.speed;
            v.runTimeAnimatorController = plan.controller;
            v.VehicleObjects = {engine::Ref<engine::SceneObject>(part)};
            std::vector<engine::SceneObject*> limbs;
            for (const char* limb : {"LeftHand", "RightHand", "LeftFoot", "RightFoot"}) {
                engine::SceneObject* t = Make(s, std::string(plan.name) + limb, part);
                t->SetLocalPosition({limbs.size() % 2 ? -0.4f : 0.4f, limbs.size() < 2 ? 1.2f : 0.3f, x});
                limbs.push_back(t);
            }
            targets.push_back(limbs);
        }
        controller->Gyro_LeftHandIK = targets[2][0];
        controller->Gyro_RightHandIK = targets[2][1];
        controller->Gyro_LeftFootIK = targets[2][2];
        controller->Gyro_RightFootIK = targets[2][3];
        controller->GyroH_LeftHandIK = targets[3][0];
        controller->GyroH_RightHandIK = targets[3][1];
        controller->GyroH_LeftFootIK = targets[3][2];
        controller->GyroH_RightFootIK = targets[3][3];

        // The prominent spot and the yard's: the skateboard is the prominent ride of a first visit.
        placer = Make(s, "Pickups")->AddComponent<RewardPickUpRePositioner>();
        for (engine::SceneObject* pad : pads) placer->AllRewardedPicks.emplace_back(pad);
        placer->PrimaryPositions.emplace_back(Make(s, "PrimarySpot"));
        for (int i = 0; i < 3; ++i) placer->SecondaryPositions.emplace_back(Make(s, "Spot" + std::to_string(i)));
        placer->PrimaryPositions.front()->SetPosition({-5, 0, 0});
        for (int i = 0; i < 3; ++i) placer->SecondaryPositions[static_cast<size_t>(i)]->SetPosition({20.0f * (i + 1), 0, 0});
        exitTrigger = Make(s, "Exit");
        exitTrigger->SetActive(false);
        ui->exitTrigger = exitTrigger;

        walker = AddWalker(s);
        return true;
    }

    /// The reward of `type` as the ads manager reports it.
    void Reward(RewardedAdType type) {
        Data_GF::RewardAdType = type;
        Data_GF::RewardedAdWatched();
    }
    size_t IndexOf(RewardedAdType type) const {
        for (size_t i = 0; i < kVehicles.size(); ++i)
            if (kVehicles[i].type == type) return i;
        return 0;
    }
    float BodyY() const { return player->Find("Body")->LocalPosition().y; }
    float IkWeight(AvatarIKGoal goal) const { return animator->GetIKPositionWeight(goal); }

    /// Everything the character shows while riding `v` (and nothing of the others).
    void ExpectRiding(const VehiclePlan& v) {
        SCOPED_TRACE(std::string("riding ") + v.name);
        const size_t i = IndexOf(v.type);
        for (size_t k = 0; k < kVehicles.size(); ++k) {
            EXPECT_EQ(parts[k]->ActiveSelf(), k == i) << kVehicles[k].name << " parts";
            EXPECT_EQ(pads[k]->ActiveSelf(), k != i) << kVehicles[k].name << " pad";
        }
        EXPECT_EQ(animator->controller, v.controller);
        EXPECT_FLOAT_EQ(runner->freeSpeed.walkSpeed, v.speed);
        EXPECT_FLOAT_EQ(runner->freeSpeed.runSpeed, v.speed);
        EXPECT_FLOAT_EQ(runner->freeSpeed.sprintSpeed, v.speed);
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_EQ(icon->sprite, std::string("icon_") + v.name);
        EXPECT_EQ(timer->currentAwardVehicleType, static_cast<int>(v.type));
        EXPECT_EQ(ik->ikActive, v.gyro);
        if (v.gyro) {
            EXPECT_EQ(ik->leftHandIK.Get(), targets[i][0]);
            EXPECT_EQ(ik->rightHandIK.Get(), targets[i][1]);
            EXPECT_EQ(ik->leftFootIK.Get(), targets[i][2]);
            EXPECT_EQ(ik->rightFootIK.Get(), targets[i][3]);
        }
    }

    void ExpectWalking() {
        for (size_t k = 0; k < kVehicles.size(); ++k) {
            EXPECT_FALSE(parts[k]->ActiveSelf()) << kVehicles[k].name << " parts";
            EXPECT_TRUE(pads[k]->ActiveSelf()) << kVehicles[k].name << " pad";
        }
        EXPECT_EQ(animator->controller, "walk");
        EXPECT_FLOAT_EQ(runner->freeSpeed.walkSpeed, 5);
        EXPECT_FLOAT_EQ(runner->freeSpeed.sprintSpeed, 5);
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_FALSE(ik->ikActive);
        for (AvatarIKGoal g : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand, AvatarIKGoal::LeftFoot,
                               AvatarIKGoal::RightFoot})
            EXPECT_EQ(IkWeight(g), 0.0f) << "the limbs are let go";
        EXPECT_EQ(controller->CurrentVehicle(), nullptr);
    }

    engine::AnimationSystem& anim = engine::AnimationSystem::Install(rt);
    MetaUI* ui = nullptr;
    MetaRewardedController* controller = nullptr;
    MetaRewardTimer* timer = nullptr;
    engine::SceneObject* player = nullptr;
    runnerController* runner = nullptr;
    engine::Animator* animator = nullptr;
    GenericIKNew* ik = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* bar = nullptr;
    engine::SceneObject* cashFallBtn = nullptr;
    engine::Text* cashFallValue = nullptr;
    engine::SceneObject* fx = nullptr;
    engine::SceneObject* walker = nullptr;
    engine::SceneObject* exitTrigger = nullptr;
    RewardPickUpRePositioner* placer = nullptr;
    std::vector<engine::SceneObject*> parts;
    std::vector<engine::SceneObject*> pads;
    std::vector<std::vector<engine::SceneObject*>> targets;
};

// [SECTION] Riding

// Each vehicle: its parts, animation set, speed and (gyros) limb targets, its pad hidden and the
// bar falling from full to empty over its seconds of game time; then the normal walk, the pad
// back, the body down from the deck and the limbs let go.
TEST_F(MetaRidesTest, EachVehicleIsRiddenForItsTimeThenTheCharacterWalksAgain) {
    for (const VehiclePlan& v : kVehicles) {
        SCOPED_TRACE(v.name);
        Visit();
        ExpectWalking();
        EXPECT_FLOAT_EQ(BodyY(), 1.0f);
        Reward(v.type);
        ExpectRiding(v);
        EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
        rt.RunSeconds(v.seconds / 2);
        EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.01f);
        EXPECT_FLOAT_EQ(BodyY(), 1.25f) << "on the deck";
        if (v.gyro) {
            EXPECT_EQ(IkWeight(AvatarIKGoal::LeftFoot), 1.0f);
            EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftFoot),
                      targets[IndexOf(v.type)][2]->Position());
        }
        rt.RunSeconds(v.seconds / 2 - 0.1);
        ExpectRiding(v);
        rt.RunSeconds(0.15);
        ExpectWalking();
        EXPECT_EQ(bar->FillAmount(), 0.0f);
        EXPECT_FALSE(timer->AllowLerp);
        Frames(2);
        EXPECT_FLOAT_EQ(BodyY(), 1.0f) << "off the deck";
        EXPECT_TRUE(player->Find("ArmL")->LocalRotation() == engine::Quat::Identity());
    }
}

// The skateboard, then the gyro scooter 8 s in: the board's pad returns, the scooter's limb targets
// take over and its own 25 s start from the switch; then the handle version retargets the limbs,
// and the skate shoes let them go. Nothing of an earlier ride is left on the character.
TEST_F(MetaRidesTest, ASecondVehicleWhileRidingReplacesTheFirst) {
    Visit();
    Reward(RewardedAdType::MetaSkateBoard);
    rt.RunSeconds(8);
    Reward(RewardedAdType::MetaGyroScooter);
    ExpectRiding(kVehicles[2]);
    EXPECT_FLOAT_EQ(timer->timeToLerp, 25.0f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f) << "the bar starts again";
    rt.RunSeconds(12.5 + 0.2); // past the board's own end
    ExpectRiding(kVehicles[2]);
    rt.RunSeconds(2);

    Reward(RewardedAdType::MetaGyroScooterH);
    ExpectRiding(kVehicles[3]);
    Frames(1);
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), targets[3][1]->Position());

    Reward(RewardedAdType::MetaSkateShoes);
    ExpectRiding(kVehicles[0]);
    for (AvatarIKGoal g : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand, AvatarIKGoal::LeftFoot,
                           AvatarIKGoal::RightFoot})
        EXPECT_EQ(IkWeight(g), 0.0f) << "no gyro targets held under the skate shoes";
    rt.RunSeconds(5);
    EXPECT_FLOAT_EQ(BodyY(), 1.25f) << "lifted once, not once per ride";
    rt.RunSeconds(7.2);
    ExpectWalking();
    Frames(2);
    EXPECT_FLOAT_EQ(BodyY(), 1.0f);
}

// [SECTION] The dispatch

// A vehicle reward sends the meta-shape events; one arriving once the exit has started (the level
// still loading behind) or after the house is gone grants nothing and reports nothing.
TEST_F(MetaRidesTest, VehicleRewardsAreReportedOnlyWhileTheHouseIsBeingPlayed) {
    PlayersPrefs::SetCurrentLevel(4);
    Visit();
    StartNamedEvents();
    Reward(RewardedAdType::MetaGyroScooterH);
    using Events = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(RewardEvents(), (Events{{"named", "Rewarded_MetaGyroScooterH"},
                                      {"ad", "Rewarded_MetaGyroScooterH"},
                                      {"design", "Rewarded_MetaGyroScooterH"},
                                      {"ad", "Rewarded_MetaGyroScooterH_Level_5"},
                                      {"design", "Rewarded_MetaGyroScooterH_Level_5"}}));
    controller->DefaultWalk();
    controller->ReEnableAllBtns();

    log->ClearMemory();
    ui->ExitFn();
    log->ClearMemory();
    Reward(RewardedAdType::MetaSkateBoard);
    ExpectWalking();
    EXPECT_TRUE(RewardEvents().empty());

    ASSERT_TRUE(rt.Scenes().LoadScene(kLevelScene));
    Frames(2);
    engine::LogCapture capture;
    for (const VehiclePlan& v : kVehicles) Reward(v.type);
    Reward(RewardedAdType::MetaCashFall);
    EXPECT_TRUE(RewardEvents().empty());
    EXPECT_EQ(capture.Count("Reward Received"), 5);
    EXPECT_FALSE(capture.Contains("Error"));
}

// The cash-fall button asks for its ad and hides; the reward adds its amount to the saved cash and
// the house's display, and the button comes back 4 s later, not before.
TEST_F(MetaRidesTest, TheCashFallPaysItsAmountPerAdAndItsButtonReturnsFourSecondsLater) {
    prefs->SetInt("LinePref", 1); // a later visit: no first-visit top-up
    prefs->SetInt("Cash", 120);
    Visit();
    EXPECT_EQ(cashFallValue->text, "300");
    cashFallBtn->SetActive(true);
    controller->ShowRewardedVideo_CashFallbtn();
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::MetaCashFall);
    EXPECT_FALSE(cashFallBtn->ActiveSelf());
    Data_GF::RewardedAdWatched();
    EXPECT_EQ(PlayersPrefs::GetCash(), 420);
    EXPECT_EQ(ui->cashText->text, "420");
    rt.RunSeconds(3.9);
    EXPECT_FALSE(cashFallBtn->ActiveSelf());
    rt.RunSeconds(0.2);
    EXPECT_TRUE(cashFallBtn->ActiveSelf());
    controller->ShowRewardedVideo_CashFallbtn();
    Data_GF::RewardedAdWatched();
    EXPECT_EQ(PlayersPrefs::GetCash(), 720) << "every ad pays";
}

// [SECTION] The pads

// Standing on a pad fills it and asks once for its own type; an ad that never pays leaves it
// asking no more until it is shown again (after a ride), which starts it empty.
TEST_F(MetaRidesTest, AVehiclePadAsksOnceForItsTypeUntilItIsShownAgain) {
    Visit();
    Data_GF::RewardAdType = RewardedAdType::Wings;
    auto* pad = pads[1]->GetComponent<Rewarded3DButton>();
    walker->SetPosition(pads[1]->Position());
    Frames(20);
    EXPECT_NEAR(pad->fillImage->FillAmount(), 0.38f, 0.05f);
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Wings) << "not full yet";
    Frames(40);
    EXPECT_TRUE(pad->_rewardOnce);
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::MetaSkateBoard);
    Data_GF::RewardAdType = RewardedAdType::Wings; // the ad was closed; something else asked since
    Frames(60);
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Wings) << "no second ask";
    walker->SetPosition({0, 0, -20});
    Frames(30);
    EXPECT_LT(pad->fillImage->FillAmount(), 1.0f - 28 * 0.0085f + 0.02f);

    pads[1]->SetActive(false);
    pads[1]->SetActive(true);
    EXPECT_FALSE(pad->_rewardOnce);
    EXPECT_EQ(pad->fillImage->FillAmount(), 0.0f);
}

// With nothing to build the guide takes the bot onto the prominent ride once, then out: not while
// riding, not again after it, and not to a pad whose ad was closed.
TEST_F(MetaRidesTest, TheWalkGuideTakesTheProminentRideOnceOnTheWayOut) {
    prefs->SetInt("LinePref", 1);
    Visit();
    ASSERT_NE(placer->currentPrimaryPickUp.Get(), nullptr);
    const size_t prominent = IndexOf(kVehicles[static_cast<size_t>(placer->CurrentPrimary)].type);
    EXPECT_EQ(ui->WalkGoalObject(WalkIntent::Progress), pads[prominent]);
    EXPECT_EQ(ui->WalkGoalObject(WalkIntent::Leave), exitTrigger) << "leaving rides nothing";
    auto* pad = pads[prominent]->GetComponent<Rewarded3DButton>();
    pad->_rewardOnce = true; // asked, the ad was closed
    EXPECT_EQ(ui->WalkGoalObject(WalkIntent::Progress), exitTrigger);
    pad->_rewardOnce = false;
    Reward(kVehicles[prominent].type);
    EXPECT_EQ(ui->WalkGoalObject(WalkIntent::Progress), exitTrigger) << "riding: on to the exit";
    rt.RunSeconds(kVehicles[prominent].seconds + 0.2);
    ExpectWalking();
    EXPECT_EQ(ui->WalkGoalObject(WalkIntent::Progress), exitTrigger) << "one ride a visit";
}

// [SECTION] The pickups' places

class RePositionerTest : public MetaSceneFixture {
  protected:
    bool Build(engine::Scene& s) override {
        engine::SceneObject* o = s.CreateObject("Pickups");
        r = o->AddComponent<RewardPickUpRePositioner>();
        picks.clear();
        primary.clear();
        secondary.clear();
        for (int i = 0; i < pickCount; ++i) {
            picks.push_back(s.CreateObject("Pick" + std::to_string(i)));
            picks.back()->SetPosition({100.0f + i, 0, 0});
            r->AllRewardedPicks.emplace_back(picks.back());
        }
        for (int i = 0; i < primaryCount; ++i) {
            primary.push_back(s.CreateObject("Primary" + std::to_string(i)));
            primary.back()->SetPosition({0, 0, -1.0f - i});
            primary.back()->SetEulerAngles({0, 30.0f * (i + 1), 0});
            r->PrimaryPositions.emplace_back(primary.back());
        }
        for (int i = 0; i < secondaryCount; ++i) {
            secondary.push_back(s.CreateObject("Secondary" + std::to_string(i)));
            secondary.back()->SetPosition({0, 0, 10.0f + i});
            r->SecondaryPositions.emplace_back(secondary.back());
        }
        return true;
    }
    bool At(const engine::SceneObject* pick, const std::vector<engine::SceneObject*>& spots) const {
        return std::any_of(spots.begin(), spots.end(), [&](const engine::SceneObject* s) {
            return engine::Distance(s->Position(), pick->Position()) < 1e-4f;
        });
    }

    int pickCount = 3, primaryCount = 2, secondaryCount = 2;
    RewardPickUpRePositioner* r = nullptr;
    std::vector<engine::SceneObject*> picks, primary, secondary;
};

// The stored index moves on by one each visit and wraps after the last; a fresh install starts at
// 0; a stored value out of range starts again at 0.
TEST_F(RePositionerTest, ThePrimaryPickupIsTheNextOneEachVisitAndWraps) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        int primary;
    };
    for (const Case& c : {Case{"fresh install", std::nullopt, 0}, Case{"after 0", 0, 1}, Case{"after 1", 1, 2},
                          Case{"after the last", 2, 0}, Case{"out of range", 7, 0}, Case{"negative", -3, 0}}) {
        SCOPED_TRACE(c.what);
        if (c.stored)
            prefs->SetInt("PrimaryRewardedMeta", *c.stored);
        else
            prefs->DeleteKey("PrimaryRewardedMeta");
        Visit();
        EXPECT_EQ(r->CurrentPrimary, c.primary);
        EXPECT_EQ(prefs->GetInt("PrimaryRewardedMeta", -1), c.primary);
        EXPECT_EQ(r->currentPrimaryPickUp.Get(), picks[static_cast<size_t>(c.primary)]);
    }
}

// Over three visits each pickup stands once at a prominent spot (turned as the spot is), and the
// other two always fill the secondary spots, one each.
TEST_F(RePositionerTest, OverThreeVisitsEachPickupTakesThePrimarySpotOnce) {
    std::set<int> primaries;
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        Visit();
        primaries.insert(r->CurrentPrimary);
        engine::SceneObject* first = picks[static_cast<size_t>(r->CurrentPrimary)];
        EXPECT_TRUE(At(first, primary));
        ASSERT_TRUE(r->currentPrimaryPos);
        EXPECT_TRUE(engine::ApproxEqual(first->Rotation(), r->currentPrimaryPos->Rotation()));
        std::set<const engine::SceneObject*> taken;
        for (engine::SceneObject* p : picks) {
            if (p == first) continue;
            EXPECT_TRUE(At(p, secondary)) << p->name;
            for (engine::SceneObject* s : secondary)
                if (engine::Distance(s->Position(), p->Position()) < 1e-4f) taken.insert(s);
        }
        EXPECT_EQ(taken.size(), 2u) << "one secondary each";
    }
    EXPECT_EQ(primaries, (std::set<int>{0, 1, 2}));
}

// More secondary pickups than spots, or no primary spot at all: the spots there are are used, the
// rest stay where the scene put them, one line says so, and nothing reads past a list.
TEST_F(RePositionerTest, ShortPositionListsPlaceWhatTheyCanAndSaySo) {
    struct Case {
        const char* what;
        int picks, primaries, secondaries;
        const char* line;
    };
    for (const Case& c : {Case{"two spots for three", 4, 1, 2, "3 secondary pickups for 2 SecondaryPositions"},
                          Case{"no secondary spot", 3, 1, 0, "2 secondary pickups for 0 SecondaryPositions"},
                          Case{"no primary spot", 3, 0, 2, "PrimaryPositions is empty"},
                          Case{"no pickups", 0, 1, 1, "AllRewardedPicks is empty"}}) {
        SCOPED_TRACE(c.what);
        pickCount = c.picks;
        primaryCount = c.primaries;
        secondaryCount = c.secondaries;
        prefs->DeleteKey("PrimaryRewardedMeta");
        engine::LogCapture log;
        Visit();
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(prefs->GetInt("PrimaryRewardedMeta", -1), 0);
        if (c.picks == 0) continue;
        EXPECT_EQ(At(picks[0], primary), c.primaries > 0);
        int placed = 0, stayed = 0;
        for (size_t i = 1; i < picks.size(); ++i) {
            placed += At(picks[i], secondary);
            stayed += picks[i]->Position().x >= 100.0f;
        }
        EXPECT_EQ(placed, std::min(c.picks - 1, c.secondaries));
        EXPECT_EQ(stayed, c.picks - 1 - placed);
    }
}

TEST(RePositionerShuffle, EveryOrderOfThreeComesUp) {
    engine::Runtime rt;
    engine::Scene& s = rt.Scenes().ActiveScene();
    std::vector<engine::SceneObject*> objs = {s.CreateObject("A"), s.CreateObject("B"), s.CreateObject("C")};
    std::set<std::string> orders;
    for (int i = 0; i < 300; ++i) {
        std::vector<engine::Ref<engine::SceneObject>> list(objs.begin(), objs.end());
        RewardPickUpRePositioner::ShuffleList(list);
        std::string order;
        for (const auto& o : list) order += o->name;
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), 6u);
    std::vector<engine::Ref<engine::SceneObject>> none;
    RewardPickUpRePositioner::ShuffleList(none);
    EXPECT_TRUE(none.empty());
}

// [SECTION] The rewarded door

TEST(RewardedDoor, TheFlagShowsOneDoorOrNone) {
    engine::Runtime rt;
    engine::Scene& s = rt.Scenes().ActiveScene();
    for (const auto& [flag, a, b] : std::vector<std::tuple<int, bool, bool>>{
             {0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}}) {
        SCOPED_TRACE(flag);
        ABTestController::ShowRewardedDoor = flag;
        engine::SceneObject* control = s.CreateObject("Doors");
        control->SetActive(false);
        engine::SceneObject* door = s.CreateObject("Door");
        engine::SceneObject* doorB = s.CreateObject("DoorB");
        auto* c = control->AddComponent<RewardedDoorControl>();
        c->Door = door;
        c->DoorB = doorB;
        control->SetActive(true);
        EXPECT_EQ(door->ActiveSelf(), a);
        EXPECT_EQ(doorB->ActiveSelf(), b);
    }
    ABTestController::ShowRewardedDoor = 0;
}

// [SECTION] Scene data

std::vector<std::string> RideProblems(const engine::Scene& scene) {
    std::vector<std::string> out = MetaRewardedController::SceneDataProblems(scene);
    for (std::string& p : RewardPickUpRePositioner::SceneDataProblems(scene)) out.push_back(std::move(p));
    return out;
}

TEST(MetaRidesSceneData, TheShippedHouseHasEveryRideAndSpotItIndexes) {
    ShippedSceneFile f("meta.json", "MetaGame", kMetaScene);
    ASSERT_FALSE(f.ctx.HasErrors()) << f.ctx.ErrorText();
    const auto& scene = f.scene;
    EXPECT_EQ(RideProblems(*scene), std::vector<std::string>{});
    const auto controllers = AllIn<MetaRewardedController>(*scene);
    ASSERT_FALSE(controllers.empty());
    const MetaRewardedController* c = controllers.back();
    // Each ride is a different vehicle: its own pad, parts and animation set.
    std::set<const engine::SceneObject*> padsSeen, partsSeen;
    std::set<std::string> sets;
    for (const MetaVehicle* v : {&c->SkateShoes, &c->SkateBoard, &c->GyroScooter, &c->GyroScooterH}) {
        padsSeen.insert(v->RewardedAdBtn.Get());
        partsSeen.insert(v->VehicleObjects.front().Get());
        sets.insert(v->runTimeAnimatorController);
        EXPECT_NE(f.rt.GetService<engine::AnimationSystem>()->Library().Controller(v->runTimeAnimatorController), nullptr)
            << v->runTimeAnimatorController;
    }
    EXPECT_EQ(padsSeen.size(), 4u);
    EXPECT_EQ(partsSeen.size(), 4u);
    EXPECT_EQ(sets.size(), 4u);
}

TEST(MetaRidesSceneData, TheCheckNamesWhatBrokenRidesAndSpotsLack) {
    const std::string broken = R"({"scene": "MetaGame", "objects": [
      {"id": "u", "name": "House", "components": [{"type": "MetaUI"}]},
      {"id": "c", "name": "Rides", "components": [{"type": "MetaRewardedController", "CashFallAwardValue": 0,
        "SkateBoard": {"Award_Duration": 20, "WalkSpeed": 8, "runTimeAnimatorController": "b", "IconSprite": "i",
                       "VehicleObjects": [{"ref": "p"}]}}]},
      {"id": "p", "name": "Picks", "components": [{"type": "RewardPickUpRePositioner",
        "AllRewardedPicks": [{"ref": "p"}, {"ref": "c"}, {"ref": "p"}, {"ref": "c"}],
        "SecondaryPositions": [{"ref": "p"}]}]}]})";
    engine::LoadContext ctx;
    engine::Scene scene("MetaGame", kMetaScene, 78);
    engine::SceneLoader().Load(engine::json::parse(broken), scene, ctx);
    ASSERT_FALSE(ctx.HasErrors()) << ctx.ErrorText();
    const std::vector<std::string> problems = RideProblems(scene);
    auto has = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("House.MetaUI: MetaRewardedController is not set"));
    EXPECT_TRUE(has("Rides.MetaRewardedController: MetaRewardTimer is not set"));
    EXPECT_TRUE(has("CashFallAwardValue is 0"));
    EXPECT_TRUE(has("SkateShoes.VehicleObjects is empty"));
    EXPECT_TRUE(has("SkateShoes.Award_Duration is not above 0"));
    EXPECT_TRUE(has("SkateBoard.RewardedAdBtn is not set"));
    EXPECT_FALSE(has("SkateBoard.Award_Duration"));
    EXPECT_TRUE(has("GyroH_RightFootIK is not set"));
    EXPECT_TRUE(has("Picks.RewardPickUpRePositioner: PrimaryPositions is empty"));
    EXPECT_TRUE(has("SecondaryPositions has 1 entries for 3 secondary pickups"));
}

} // namespace
} // namespace game::test
