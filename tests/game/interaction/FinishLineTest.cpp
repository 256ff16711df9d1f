// The finish line: hiding the HUD, detaching the finish hierarchy, confetti, the Complete report,
// the delayed interstitial and the magnet; and the distance-to-finish bar.

#include "game/interaction/FinishCarActivater.h"
#include "game/interaction/FinishCharactersController.h"
#include "game/interaction/FinishVFX.h"
#include "game/interaction/LevelProgressController.h"
#include "game/interaction/ManFriendController.h"
#include "game/services/ABTestController.h"
#include "game/services/AdsManager.h"
#include "game/services/ReportLevelProgress.h"

#include "tests/game/interaction/InteractionFixture.h"

#include <algorithm>

namespace game::test {
namespace {

// Compares whole names, so looking for "Complete_Level_5" does not accept "Complete_Level_50".
bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Each test starts with the player at the origin, the finish hierarchy still under its track, the
// first frame already run and the meter at 0.5. Tests that need another meter value, threshold or
// saved level set it themselves before crossing.
class FinishLineTest : public InteractionTest {
  protected:
    void SetUp() override {
        AddSoundManager();
        meter = AddMeter();
        ui = AddHud();
        AddPlayer();
        BuildFinish();
        Frames(1);
        // UpdateSlider adds to the current value rather than replacing it, so a test that calls it
        // again continues from this 0.5.
        meter->UpdateSlider(0.5f);
    }

    /// Track (moved, turned, scaled) > Finish (trigger, confetti) > Flag, Banner (inactive) > Text,
    /// and two confetti bursts, inactive until the blast.
    void BuildFinish() {
        track = Make("Track");
        track->SetPosition({1, 0, 40});
        track->SetEulerAngles({0, 30, 0});
        // The scale is the same on all axes, so a child turned inside the track still has a world
        // scale that it can keep exactly without its parent. Unequal scales would skew the turned
        // flag and the placement checks could not hold.
        track->SetLocalScale({2, 2, 2});
        finish = Make("FinishLine", track);
        finish->tag = "Finish";
        // With the track's scale of 2, these 5 local units put the finish 10 world units from the
        // track's origin.
        finish->SetLocalPosition({0, 0, 5});
        finish->AddComponent<engine::BoxCollider>()->isTrigger = true;
        vfx = finish->AddComponent<FinishVFX>();
        flag = Make("Flag", finish);
        flag->SetLocalPosition({1.5f, 1, 0});
        flag->SetLocalEulerAngles({0, 45, 0});
        banner = Make("Banner", finish);
        // The banner itself is switched off but its Text child is not, which lets a test see that
        // an active object under an inactive parent is left in place too.
        banner->SetActive(false);
        bannerText = Make("Text", banner);
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject* c = Make("Confetti", finish);
            c->SetActive(false);
            // The effect works from this list, so a burst has to be registered here as well as
            // parented to the finish.
            vfx->AllConfetti.push_back(c);
        }
    }
    // Reads the world position at the time of the call, so it works while the finish is still
    // under the moved and turned track. Walk then runs two frames for the trigger to be delivered.
    void CrossFinish() { Walk(finish->Position()); }

    ProgressSliderController* meter = nullptr;
    UIController* ui = nullptr;
    engine::SceneObject* track = nullptr;
    engine::SceneObject* finish = nullptr;
    engine::SceneObject* flag = nullptr;
    engine::SceneObject* banner = nullptr;
    engine::SceneObject* bannerText = nullptr;
    FinishVFX* vfx = nullptr;
};

TEST_F(FinishLineTest, ActiveObjectsOfTheFinishAreDetachedKeepingTheirWorldPlacement) {
    // The world placement has to be recorded before the crossing, because the local values change
    // their meaning once the parent is gone.
    const engine::Vec3 finishPos = finish->Position();
    const engine::Quat finishRot = finish->Rotation();
    const engine::Vec3 flagPos = flag->Position();
    const engine::Quat flagRot = flag->Rotation();
    const engine::Vec3 flagScale = flag->LossyScale();
    CrossFinish();

    EXPECT_EQ(finish->Parent(), nullptr);
    EXPECT_EQ(flag->Parent(), nullptr);
    EXPECT_TRUE(engine::ApproxEqual(finish->Position(), finishPos, 1e-4f));
    EXPECT_TRUE(engine::ApproxEqual(finish->Rotation(), finishRot));
    EXPECT_TRUE(engine::ApproxEqual(flag->Position(), flagPos, 1e-4f));
    EXPECT_TRUE(engine::ApproxEqual(flag->Rotation(), flagRot));
    EXPECT_TRUE(engine::ApproxEqual(flag->LossyScale(), flagScale, 1e-4f));
    EXPECT_EQ(banner->Parent(), finish) << "inactive parts stay with their parent";
    EXPECT_EQ(bannerText->Parent(), banner);
    // The bursts are inactive when the player arrives, so they stay children like the banner,
    // whatever the blast does to them later.
    for (auto& c : vfx->AllConfetti) EXPECT_EQ(c->Parent(), finish);

    // An unchanged position right after the crossing could also come from a flag that is still
    // attached. Moving the track tells the two apart.
    track->SetPosition({50, 0, 0});
    EXPECT_TRUE(engine::ApproxEqual(flag->Position(), flagPos, 1e-4f)) << "no longer carried by the track";
}

TEST_F(FinishLineTest, HidesTheRunningHudAndReportsCompleteBeforeTheLevelTypeDecides) {
    // The saved level counts from zero, so 4 is reported as level 5.
    PlayersPrefs::SetCurrentLevel(4);
    std::vector<std::string> seenByLevelType;
    // Takes its copy of the log inside the receiver's own trigger handler. AddPlayer adds the
    // receiver after the common controller, and only events logged by then can be in the copy.
    receiver->onEnter = [&](const std::string& tag) {
        if (tag == "Finish") seenByLevelType = Designs();
    };
    CrossFinish();
    EXPECT_FALSE(ui->Cashpanel->ActiveSelf());
    EXPECT_FALSE(ui->LevelProgressPanel->ActiveSelf());
    EXPECT_FALSE(ui->playerProgressPanel->ActiveSelf());
    EXPECT_TRUE(Has(seenByLevelType, "Complete_Level_5")) << "reported with the saved level + 1, before the "
                                                              "level type's own finish handler ran";
    const auto progression = log->Names(engine::AnalyticsSink::Progression);
    EXPECT_TRUE(Has(progression, "Complete_Level_5"));

    // A level type that fails reports Fail afterwards: both are sent.
    ReportLevelProgress(ProgressStage::Fail);
    EXPECT_TRUE(Has(Designs(), "Failed_Level_5"));
    EXPECT_TRUE(Has(Designs(), "Complete_Level_5"));
}

TEST_F(FinishLineTest, TwoCollidersOfThePlayerTakeABillOnceAndCrossTheFinishOnce) {
    // A second trigger on a child of the player, with no body of its own. Each pickup or finish
    // line then reports two entries for one player.
    auto* feet = Make("Feet", player)->AddComponent<engine::BoxCollider>();
    feet->isTrigger = true;
    PlayersPrefs::SetCash(0);
    PlayersPrefs::SetCurrentLevel(0);
    AddPickup("Cash", {0, 0, 10});
    Walk({0, 0, 10});
    // The cash started at zero, so handling both entries would give twice CashPickValue here.
    EXPECT_EQ(PlayersPrefs::GetCash(), pic->CashPickValue);
    EXPECT_EQ(CashIndicators(*ui), 1);
    CrossFinish();
    const auto names = Designs();
    // Counts instead of using Has, which would also pass if the report were sent twice.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Complete_Level_1"), 1);
    int finishes = 0;
    // Each comparison adds 0 or 1. The expected 2 shows that the repeat is dropped by the common
    // controller and not by the physics.
    for (const auto& tag : receiver->entered) finishes += tag == "Finish";
    EXPECT_EQ(finishes, 2) << "the level type's controller still hears both";
}

TEST_F(FinishLineTest, ConfettiOnlyAtOrAboveTheHappyThreshold) {
    struct Case {
        float meterValue;
        bool confetti;
    };
    // The pair 0.59 and 0.6 fixes the threshold as inclusive, and 1.0 and 0.0 cover the ends of
    // the meter.
    for (const Case c : {Case{0.59f, false}, Case{0.6f, true}, Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.meterValue);
        // Sets the value outright, so a case does not build on the one before it as it would with
        // UpdateSlider.
        meter->Meter().Set(c.meterValue);
        pc->happyEndThreshold = 0.6f;
        // Without this reset, bursts switched on by the 1.0 case could still be active when the
        // 0.0 case expects none.
        for (auto& confetti : vfx->AllConfetti) confetti->SetActive(false);
        vfx->TriggerConfettiBlast();
        for (auto& confetti : vfx->AllConfetti) EXPECT_EQ(confetti->ActiveSelf(), c.confetti);
    }
}

TEST_F(FinishLineTest, TheFinishLineBlastsTheConfettiWhenTheLevelWentWell) {
    meter->UpdateSlider(0.3f); // 0.8
    CrossFinish();
    for (auto& c : vfx->AllConfetti) EXPECT_TRUE(c->ActiveSelf());
}

TEST_F(FinishLineTest, TheMagnetSurvivesTheFinishLineUntilTheNextLevel) {
    engine::SceneObject* magnetVfx = Make("MagnetVFX", player);
    magnetVfx->SetActive(false);
    pic->Magnet_VFX = magnetVfx;
    pic->GiveMagnetReward();
    CrossFinish();
    EXPECT_FALSE(magnetVfx->ActiveSelf()) << "its effect is off";
    // The flag is static, so it outlives the player object and has to be cleared by the next
    // player.
    EXPECT_TRUE(PlayerInteractionController::MagnetActive) << "but the magnet stays on in this level";

    // The next level's player clears it on its first frame.
    engine::Destroy(player);
    // Gives the old player a frame to go away before AddPlayer points player, pc, pic and the
    // other fixture members at the new one.
    Frames(1);
    AddPlayer();
    Frames(1);
    EXPECT_FALSE(PlayerInteractionController::MagnetActive);
}

TEST_F(FinishLineTest, TheDelayedAdSequenceRunsForHalfASecondOfGameTime) {
    // No ads manager exists in this test, so the sequence is shown to wait its time even with
    // nobody to ask for an ad. The frames run by Walk also count toward the half second.
    CrossFinish();
    EXPECT_TRUE(pic->IsSequenceRunning("ShowDelayedAd"));
    Seconds(0.4);
    EXPECT_TRUE(pic->IsSequenceRunning("ShowDelayedAd"));
    Seconds(0.2);
    EXPECT_FALSE(pic->IsSequenceRunning("ShowDelayedAd"));
}

/// Interstitial requests the ads manager received (each one leaves a design event, shown or not).
int InterstitialRequests(const std::vector<std::string>& designs) {
    return static_cast<int>(std::count_if(designs.begin(), designs.end(), [](const std::string& n) {
        // A search with rfind limited to position 0 can only match at the start, so this is a
        // prefix test and the rest of the event name is free.
        return n.rfind("Max_Interstitial_", 0) == 0 || n.rfind("Ad_NotShown_Timer_Return", 0) == 0;
    }));
}

TEST_F(FinishLineTest, TheInterstitialHalfASecondAfterTheFinishLineWhenTheFlagsPlaceItThere) {
    struct Case {
        const char* what;
        int placeId;
        int savedLevel;
        bool firstLevelAd;
        bool adsManager;
        bool requested;
    };
    // FirstLevelAd matters only when the saved level is 0: saved level 3 asks for the ad with the
    // flag off, while saved level 0 asks only with it on. Place 1 is the finish line, and the
    // other two places give no request even with the flag on.
    const Case cases[] = {
        {"placed at the finish, a later level", 1, 3, false, true, true},
        {"the first level with FirstLevelAd", 1, 0, true, true, true},
        {"the first level without FirstLevelAd", 1, 0, false, true, false},
        {"placed at the complete screen", 0, 3, true, true, false},
        {"placed at no-thanks", 2, 3, true, true, false},
        {"no ads manager", 1, 3, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* adsObject = nullptr;
        if (c.adsManager) {
            adsObject = Make("AdsManager");
            adsObject->AddComponent<AdsManager>();
        }
        // The new manager gets its first frame before the log is cleared, so events from its
        // start-up are not counted.
        Frames(1);
        ABTestController::CompAdPlaceId = c.placeId;
        ABTestController::FirstLevelAd = c.firstLevelAd;
        PlayersPrefs::SetCurrentLevel(c.savedLevel);
        // Designs returns everything logged so far, so requests from earlier cases would otherwise
        // be counted again.
        log->ClearMemory();
        // Starts the sequence directly, because the finish line can be crossed only once per scene
        // while this loop needs six runs.
        pic->StartShowDelayedAd();
        Seconds(0.4);
        EXPECT_EQ(InterstitialRequests(Designs()), 0) << "not before half a second";
        Seconds(0.2);
        EXPECT_EQ(InterstitialRequests(Designs()), c.requested ? 1 : 0);
        // The manager must be gone before the next case, above all before the one that expects
        // none. The frame that follows lets the removal finish.
        if (adsObject) engine::Destroy(adsObject);
        Frames(1);
    }
}

TEST_F(FinishLineTest, CrossingTheFinishLineAsksForTheInterstitial) {
    Make("AdsManager")->AddComponent<AdsManager>();
    ABTestController::CompAdPlaceId = 1;
    // A later level, so the result does not depend on FirstLevelAd.
    PlayersPrefs::SetCurrentLevel(2);
    CrossFinish();
    Seconds(0.6);
    EXPECT_EQ(InterstitialRequests(Designs()), 1);
}

TEST_F(FinishLineTest, AFinishCarPlaysItsAnimationForThePlayerOnly) {
    engine::SceneObject* car = AddPickup("Untagged", {5, 0, 60});
    auto* anim = car->AddComponent<engine::ClipPlayer>();
    // With automatic play off, IsPlaying can become true only through the activater. The clip's 3
    // seconds outlast the two frames of Walk, so it is still playing when checked.
    anim->playAutomatically = false;
    anim->AddClip(StillClip("Drive", 3));
    car->AddComponent<FinishCarActivater>();
    engine::SceneObject* other = Make("Other");
    other->tag = "Cash";
    // The other object gets a kinematic body and a trigger like the player's, so that its tag is
    // what keeps the car still.
    other->AddComponent<engine::Rigidbody>()->isKinematic = true;
    other->AddComponent<engine::SphereCollider>()->isTrigger = true;
    other->SetPosition({5, 0, 60});
    Frames(2);
    EXPECT_FALSE(anim->IsPlaying());
    Walk({5, 0, 60});
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(FinishLineTest, BystandersCheerAHappyEndAndAreAshamedOtherwise) {
    // Both animators share this controller, but each keeps its own parameter values, which is why
    // they are reset and checked one by one.
    auto controller = BoolController({"love", "shame"});
    auto* crowd = Make("Bystanders")->AddComponent<FinishCharactersController>();
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* man = Make("Man", &crowd->GetObject());
        auto* anim = man->AddComponent<engine::Animator>();
        anim->SetController(controller);
        auto* friendly = man->AddComponent<ManFriendController>();
        friendly->manFriendAnimator = anim;
        crowd->manFriends.push_back(friendly);
        animators.push_back(anim);
    }
    pc->happyEndThreshold = 0.6f;
    struct Case {
        float recorded;
        bool happy;
    };
    for (const Case c : {Case{0.6f, true}, Case{0.59f, false}}) {
        SCOPED_TRACE(c.recorded);
        // Clears the reactions of the previous case, so the unhappy case cannot see a "love" left
        // over from the happy one.
        for (auto* a : animators) {
            a->SetBool("love", false);
            a->SetBool("shame", false);
        }
        // The live meter still stands at 0.5 from SetUp, below the threshold. The happy case
        // therefore passes only if the recorded value decides.
        PlayerController::playerProgressValue = c.recorded;
        crowd->TriggerCharactersBehaviour();
        // The verdict is available at once, while the animators follow only after their delays.
        EXPECT_EQ(crowd->happyEnd, c.happy);
        Seconds(0.6); // each reacts after its own short delay
        for (auto* a : animators) {
            EXPECT_EQ(a->GetBool("love"), c.happy);
            EXPECT_EQ(a->GetBool("shame"), !c.happy);
        }
    }
}

// [SECTION] Distance-to-finish bar

class DistanceBarTest : public InteractionTest {
  protected:
    // The HUD's slider and fill image, and the bar's Player and Finish, must all be in place
    // before the single frame at the end, in which the controller picks up the slider and measures
    // the route.
    void Build(engine::Vec3 playerAt, engine::Vec3 finishAt) {
        ui = AddHud();
        auto* slider = Make("LevelProgressSlider", &ui->GetObject())->AddComponent<engine::Slider>();
        auto* fill = Make("Fill", &slider->GetObject())->AddComponent<engine::Image>();
        ui->levelProgressSlider = slider;
        ui->levelProgressFillImg = fill;
        runner = Make("Runner");
        runner->SetPosition(playerAt);
        goal = Make("Goal");
        goal->SetPosition(finishAt);
        bar = Make("Variant")->AddComponent<LevelProgressController>();
        bar->Player = runner;
        bar->Finish = goal;
        Frames(1);
    }
    // Reads the slider through the HUD, so it shows what is displayed and not the controller's own
    // fields.
    float Shown() const { return ui->levelProgressSlider->Value(); }
    UIController* ui = nullptr;
    engine::SceneObject* runner = nullptr;
    engine::SceneObject* goal = nullptr;
    LevelProgressController* bar = nullptr;
};

TEST_F(DistanceBarTest, GrowsFromEmptyToFullAndNeverBelowEmpty) {
    Build({0, 0, 0}, {0, 0, 100});
    EXPECT_EQ(bar->ProgressSlider.Get(), ui->levelProgressSlider.Get()) << "taken from the HUD";
    EXPECT_TRUE(bar->CalculateProgress);
    EXPECT_FLOAT_EQ(bar->totalDistance, 100);
    EXPECT_NEAR(Shown(), 0, 1e-5f);

    runner->SetPosition({0, 0, 25});
    Frames(1);
    // With 75 of 100 units left, the bar shows 1 - 75/100 = 0.25.
    EXPECT_NEAR(bar->distanceToStop, 75, 1e-4f);
    EXPECT_NEAR(Shown(), 0.25f, 1e-5f);
    EXPECT_NEAR(ui->levelProgressFillImg->FillAmount(), 0.25f, 1e-5f);

    runner->SetPosition({0, 0, -20}); // behind the start
    Frames(1);
    // Against the old route of 100 the bar would be 1 - 120/100 = -0.2. Raising the total to 120
    // gives 1 - 120/120 = 0. The longer route then stays, so standing at the start again would
    // show about 0.17.
    EXPECT_FLOAT_EQ(bar->totalDistance, 120) << "the route grows to the largest distance";
    EXPECT_NEAR(Shown(), 0, 1e-5f);

    runner->SetPosition({0, 0, 100});
    Frames(1);
    // No distance is left, so the bar is full whatever length the route has grown to.
    EXPECT_NEAR(Shown(), 1, 1e-5f);
}

TEST_F(DistanceBarTest, APlayerPlacedOnTheFinishShowsAFullBar) {
    Build({0, 0, 50}, {0, 0, 50});
    // A route of length zero would make the share 0/0, so this case needs a defined result:
    // progress is 0 while the slider shows 1, which means the field is not the displayed value.
    EXPECT_FLOAT_EQ(bar->totalDistance, 0);
    EXPECT_FLOAT_EQ(bar->progress, 0);
    EXPECT_FLOAT_EQ(Shown(), 1);
    EXPECT_FLOAT_EQ(ui->levelProgressFillImg->FillAmount(), 1);
}

TEST_F(DistanceBarTest, TriggerRouteProgressMeasuresTheRouteAgain) {
    Build({0, 0, 0}, {0, 0, 100});
    runner->SetPosition({0, 0, 60});
    bar->TriggerRouteProgress();
    // Checked before any frame runs, so the new length has to be set within the call itself: 100 -
    // 60 = 40.
    EXPECT_FLOAT_EQ(bar->totalDistance, 40);
    Frames(1);
    // Now 1 - 40/40 = 0. With the old total of 100 the bar would show 0.6.
    EXPECT_NEAR(Shown(), 0, 1e-5f) << "a fresh route starts empty";
}

} // namespace
} // namespace game::test
