// The run of a baby-raise level: male, car and plain choice pickups, the curtain scene, stops,
// the failure at an empty meter (decided once), the revive, and a failure left pending when
// the level restarts.

#include "engine/core/Log.h"
#include "tests/game/levels/BabyRaiseFixture.h"

namespace game::test {
namespace {

class BabyRaiseRunTest : public BabyRaiseTest {
  protected:
    void SetUp() override { Open(); }
};

// [SECTION] Choice pickups

TEST_F(BabyRaiseRunTest, AMalePickupPlaysTheCurtainSceneThatBringsTheBaby) {
    Obj* male = AddChoice(BabyRaisePickUpType::MaleModel, 0.1f, ObjectType::Positive, 10);
    WalkTo(10);
    EXPECT_FALSE(male->ActiveSelf());
    EXPECT_TRUE(L.br->pickManOnce);
    EXPECT_EQ(L.br->currentMale.Get(), L.maleGood);
    EXPECT_EQ(L.br->currentObjectType, ObjectType::Positive);
    EXPECT_EQ(haptics->Count(engine::HapticKind::HeavyImpact), 1);
    EXPECT_NEAR(Meter(), 0.6f, 1e-5f);

    // Step 1: the partner walks beside the mom, steering is taken away towards the centre.
    EXPECT_TRUE(L.maleGood->ActiveSelf());
    EXPECT_FLOAT_EQ(L.maleGoodAnim->GetFloat("InputVertical"), 1.25f);
    EXPECT_TRUE(L.steer->IgnoreInput);
    EXPECT_TRUE(L.steerMover->IsEnabled());
    EXPECT_EQ(L.curtainAnim->GetCurrentStateName(), "Open");

    Seconds(2.1); // curtains close
    EXPECT_FLOAT_EQ(L.maleGoodAnim->GetFloat("InputVertical"), 0.0f);
    EXPECT_EQ(L.curtainAnim->GetCurrentStateName(), "CurtainClose");
    EXPECT_FALSE(L.loveHearts->ActiveSelf());

    Seconds(0.75); // hearts
    EXPECT_TRUE(L.loveHearts->ActiveSelf());
    EXPECT_FALSE(L.br->BabyHasBorn);

    Seconds(3.0); // the baby is born behind the curtain
    EXPECT_FALSE(L.maleGood->ActiveSelf());
    EXPECT_FALSE(L.loveHearts->ActiveSelf());
    EXPECT_FALSE(L.bed->ActiveSelf());
    EXPECT_TRUE(L.baby->ActiveSelf());
    EXPECT_TRUE(L.br->BabyHasBorn);
    EXPECT_EQ(L.babyAnim->GetCurrentStateName(), "Idle");

    Seconds(0.75); // curtains open
    EXPECT_EQ(L.curtainAnim->GetCurrentStateName(), "CurtainOpen");
    EXPECT_TRUE(L.steer->IgnoreInput);

    Seconds(0.75); // the run goes on with the baby crawling
    EXPECT_FALSE(L.steer->IgnoreInput);
    EXPECT_FALSE(L.steerMover->IsEnabled());
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
    EXPECT_TRUE(BabyBool("CrawlWalk"));
    EXPECT_FALSE(L.br->IsSequenceRunning("MakeLove"));

    // A second male pickup only moves the meter.
    Obj* second = AddChoice(BabyRaisePickUpType::MaleModel, -0.1f, ObjectType::Negative, 60);
    WalkTo(60);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_FALSE(L.br->IsSequenceRunning("MakeLove"));
    EXPECT_FALSE(L.maleBad->ActiveSelf());
    EXPECT_EQ(L.br->currentMale.Get(), L.maleGood);
    EXPECT_NEAR(Meter(), 0.5f, 1e-5f);
    EXPECT_TRUE(L.baby->ActiveSelf()) << "the next meter change dresses the born baby";
}

TEST_F(BabyRaiseRunTest, TheBadMaleIsTheOneOfANegativePickup) {
    AddChoice(BabyRaisePickUpType::MaleModel, -0.1f, ObjectType::Negative, 10);
    WalkTo(10);
    EXPECT_EQ(L.br->currentMale.Get(), L.maleBad);
    EXPECT_EQ(L.br->currentMaleAnimator.Get(), L.maleBadAnim);
    EXPECT_TRUE(L.maleBad->ActiveSelf());
    EXPECT_FALSE(L.maleGood->ActiveSelf());
    EXPECT_EQ(L.br->currentObjectType, ObjectType::Negative);
}

TEST_F(BabyRaiseRunTest, ABabyCarPickupOffersTheCarForARewardedAd) {
    Data_GF::RewardAdType = RewardedAdType::Wings;
    Obj* car = AddChoice(BabyRaisePickUpType::BabyCar, 0.1f, ObjectType::Positive, 10);
    WalkTo(10);
    EXPECT_FALSE(car->ActiveSelf());
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::BabyCar) << "the request names the car";
    EXPECT_NEAR(Meter(), 0.6f, 1e-5f);
    EXPECT_FALSE(L.br->BabyHasCar) << "no ad watched (no ads manager here): no car";
    EXPECT_FALSE(L.babyInCar->ActiveSelf());

    // The reward arrives through the dispatch; before the curtain scene the car shows at once.
    Data_GF::RewardedAdWatched();
    EXPECT_TRUE(L.br->BabyHasCar);
    EXPECT_TRUE(L.babyInCar->ActiveSelf());
    EXPECT_FALSE(L.baby->ActiveSelf());
}

TEST_F(BabyRaiseRunTest, PlainChoicesOnlyMoveTheMeterAndGo) {
    const BabyRaisePickUpType kinds[] = {BabyRaisePickUpType::Food, BabyRaisePickUpType::Activity,
                                         BabyRaisePickUpType::SinglePick};
    Data_GF::RewardAdType = RewardedAdType::Wings;
    float z = 10;
    for (BabyRaisePickUpType kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const float before = Meter();
        Obj* pick = AddChoice(kind, -0.05f, ObjectType::Negative, z);
        WalkTo(z);
        z += 10;
        EXPECT_FALSE(pick->ActiveSelf());
        EXPECT_NEAR(Meter(), before - 0.05f, 1e-5f);
        EXPECT_EQ(L.br->currentPickUp.Get(), pick->GetComponent<PickUp>());
    }
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Wings) << "no ad requested";
    EXPECT_FALSE(L.br->pickManOnce);
    EXPECT_FALSE(L.br->IsSequenceRunning("MakeLove"));
}

TEST_F(BabyRaiseRunTest, AStopTriggerStopsTheRunner) {
    L.pc->SetWalktoNormal();
    Obj* stop = AddTrigger("Stop", 10);
    WalkTo(10);
    EXPECT_FALSE(stop->ActiveSelf());
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 0.0f);
}

// [SECTION] Failure and revive

TEST_F(BabyRaiseRunTest, AnEmptyMeterFailsOnceAndARevivePutsTheMomBackAtNeutral) {
    SetMeter(0.1f);
    L.pc->SetWalktoNormal();
    L.br->ChangeMomState(-0.05f);
    EXPECT_EQ(Plays("fail"), 0);
    L.br->ChangeMomState(-0.05f);
    EXPECT_EQ(Plays("fail"), 1) << "the failure sound plays at once";
    EXPECT_TRUE(L.steerMover->IsEnabled()) << "the mom glides to the centre";
    EXPECT_FALSE(L.ui->FailPanel->ActiveSelf());

    // More contacts at the empty meter while she glides: the failure is not decided again.
    for (int i = 0; i < 3; ++i) L.br->ChangeMomState(-0.05f);
    AddChoice(BabyRaisePickUpType::Food, -0.1f, ObjectType::Negative, 10);
    WalkTo(10);

    Seconds(0.6);
    EXPECT_TRUE(L.ui->FailPanel->ActiveSelf());
    EXPECT_TRUE(L.ui->ReviveBtns->ActiveSelf());
    EXPECT_FALSE(L.ui->NormalBtns->ActiveSelf());
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 0.0f);
    EXPECT_FALSE(L.momAnim->GetBool("carrybaby"));
    EXPECT_EQ(Plays("fail"), 1);
    EXPECT_EQ(DesignCount("Failed_Level_1"), 1);
    Seconds(1);
    EXPECT_EQ(DesignCount("Failed_Level_1"), 1);

    // The revive button asks for the ad; its reward reaches the level through the dispatch.
    L.ui->RevivePressed();
    EXPECT_EQ(Data_GF::RewardAdType, RewardedAdType::Revive);
    Data_GF::RewardedAdWatched();
    EXPECT_FALSE(L.ui->FailPanel->ActiveSelf());
    EXPECT_FALSE(L.ui->ReviveBtns->ActiveSelf());
    EXPECT_TRUE(L.ui->NormalBtns->ActiveSelf());
    EXPECT_FALSE(L.steer->IgnoreInput);
    EXPECT_FALSE(L.steerMover->IsEnabled());
    EXPECT_NEAR(Meter(), 0.4f, 1e-5f);
    EXPECT_EQ(L.meter->FillTitleTxt->text, kStateTitles[2]);
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
    EXPECT_TRUE(L.swirl->isRotating);

    // A reward reported again hands out nothing more.
    Data_GF::RewardedAdWatched();
    EXPECT_NEAR(Meter(), 0.4f, 1e-5f);

    // After a revive the next empty meter fails again.
    L.br->ChangeMomState(-0.4f);
    Seconds(0.6);
    EXPECT_TRUE(L.ui->FailPanel->ActiveSelf());
    EXPECT_EQ(DesignCount("Failed_Level_1"), 2);
}

// A male pickup that empties the meter fails the run: the curtain scene it started stops there,
// and until a revive no pickup changes anything.
TEST_F(BabyRaiseRunTest, AMalePickupThatEmptiesTheMeterFailsAndTheCurtainSceneStops) {
    SetMeter(0.1f);
    L.pc->SetWalktoNormal();
    AddChoice(BabyRaisePickUpType::MaleModel, -0.1f, ObjectType::Negative, 10);
    WalkTo(10);
    EXPECT_TRUE(L.br->hasFailed);
    EXPECT_FALSE(L.br->IsSequenceRunning("MakeLove"));
    EXPECT_FALSE(L.maleBad->ActiveSelf()) << "the partner leaves with the scene";
    EXPECT_FALSE(L.br->pickManOnce) << "the baby was not born: a later male pickup may bring it";

    // Later pickups while the failure plays change nothing and stay on the track.
    Obj* later = AddChoice(BabyRaisePickUpType::Food, 0.3f, ObjectType::Positive, 20);
    WalkTo(20);
    EXPECT_TRUE(later->ActiveSelf());
    EXPECT_NEAR(Meter(), 0.0f, 1e-5f);

    // The scene's remaining steps never run: no hearts, no baby, steering stays off.
    Seconds(8);
    EXPECT_FALSE(L.loveHearts->ActiveSelf());
    EXPECT_FALSE(L.br->BabyHasBorn);
    EXPECT_FALSE(L.baby->ActiveSelf());
    EXPECT_TRUE(L.steer->IgnoreInput);
    EXPECT_TRUE(L.ui->FailPanel->ActiveSelf());

    // After the revive the run takes pickups again, and the male pickup plays its scene.
    L.br->ReviveAwarded();
    EXPECT_FALSE(L.br->hasFailed);
    AddChoice(BabyRaisePickUpType::MaleModel, 0.1f, ObjectType::Positive, 40);
    WalkTo(40);
    EXPECT_TRUE(L.br->IsSequenceRunning("MakeLove"));
    EXPECT_TRUE(L.maleGood->ActiveSelf());
}

TEST_F(BabyRaiseRunTest, TenWeedsFromHalfEmptyTheMeterAndFail) {
    SetMeter(0.5f);
    for (int i = 0; i < 10; ++i) L.br->ChangeMomState(-0.05f);
    Seconds(0.6);
    EXPECT_TRUE(L.br->hasFailed);
    EXPECT_TRUE(L.ui->FailPanel->ActiveSelf());
}

TEST_F(BabyRaiseRunTest, AFailingChoicePickupFailsAfterItsOwnSteps) {
    SetMeter(0.1f);
    Obj* pick = AddChoice(BabyRaisePickUpType::Food, -0.2f, ObjectType::Negative, 10);
    WalkTo(10);
    EXPECT_FALSE(pick->ActiveSelf());
    EXPECT_TRUE(L.br->hasFailed);
    Seconds(0.6);
    EXPECT_TRUE(L.ui->FailPanel->ActiveSelf());
}

TEST_F(BabyRaiseRunTest, ARevivedWithNoFailureOpenChangesNothing) {
    const float before = Meter();
    L.br->ReviveAwarded();
    EXPECT_FLOAT_EQ(Meter(), before);
}

TEST_F(BabyRaiseRunTest, AFailurePendingWhenTheLevelRestartsNeverReachesTheNewScene) {
    SetMeter(0.05f);
    L.br->ChangeMomState(-0.05f);
    ASSERT_TRUE(L.br->hasFailed);
    Seconds(0.2);
    const int badSounds = Plays("bad");
    // Restart before the 500 ms are up.
    ASSERT_TRUE(rt.Scenes().LoadScene(3));
    Frames(3);
    Seconds(1.0);
    EXPECT_FALSE(L.br->hasFailed);
    EXPECT_FALSE(L.ui->FailPanel->ActiveSelf());
    EXPECT_FALSE(L.ui->ReviveBtns->ActiveSelf());
    EXPECT_TRUE(L.ui->NormalBtns->ActiveSelf());
    EXPECT_EQ(DesignCount("Failed_Level_1"), 0);
    EXPECT_EQ(Plays("bad"), badSounds) << "the failure's second sound never played";
}

} // namespace
} // namespace game::test
