// The end of a baby-raise run: the finish fixes the growth steps, the staircase shows the
// stages, an end below the top walks away with a partner and completes the level, the top
// plays the choices camera, the needle and the final boy's ending for the needle's result.

#include "engine/core/Log.h"
#include "game/levels/kit/FinishNeedle.h"
#include "tests/game/levels/BabyRaiseFixture.h"

#include <cmath>
#include <set>

namespace game::test {
namespace {

// Drives an opened level through its ending in the order a run meets it: set the meter, cross the
// finish trigger at 10, step on landings from 20 onward, then, for the needle scene, put the boy
// on a place. Checks read the level's objects through L and also statics such as PlayerController,
// FinishNeedle and FinalBoyInteraction, which belong to no single level object. Tests that cover
// several cases in a loop call Open again for each case, and where a case completes the level they
// first put the stored level number back to 0.
class BabyRaiseFinaleTest : public BabyRaiseTest {
  protected:
    void SetUp() override { Open(); }

    /// Crosses the finish at meter value `v`.
    void Finish(float v) {
        // The meter has to be set before the walk, because crossing the trigger is what turns it
        // into growth steps.
        SetMeter(v);
        AddTrigger("Finish", 10);
        WalkTo(10);
    }
    /// The landings of the staircase, one every 10 units after the finish.
    void Landings(int count) {
        // Appends, so a test that reopens the level must clear the vector first, or landings[0]
        // would still be a trigger of the previous level.
        for (int i = 0; i < count; ++i) landings.push_back(AddTrigger("FinishInteraction", 20.0f + 10.0f * i));
    }
    // Repeats the spacing used in Landings, so the two formulas must change together: Land(0)
    // walks to 20 and Land(3) to 50.
    void Land(int i) { WalkTo(20.0f + 10.0f * i); }
    int ActiveStage() const {
        // Gives -1 when no stage is shown and 99 when more than one is. With stages 1 and 2 both
        // active, found goes to 1 and then to 99, so comparing with a real index also proves that
        // the other stages are hidden.
        int found = -1;
        for (size_t i = 0; i < L.stages.size(); ++i)
            if (L.stages[i]->ActiveSelf()) found = found == -1 ? static_cast<int>(i) : 99;
        return found;
    }
    // The index must be valid and the stage must have an Animator; neither is checked here. In
    // these tests 1.25 means the stage is walking and 0 that it stands still.
    float StageWalk(int i) const {
        return L.stages[static_cast<size_t>(i)]->GetComponent<engine::Animator>()->GetFloat("InputVertical");
    }
    std::vector<Obj*> landings;
};

// [SECTION] Finish

TEST_F(BabyRaiseFinaleTest, TheMeterAtTheFinishFixesTheGrowthSteps) {
    // The pairs straddle each bound: 0.39 gives 1 and 0.4 gives 2, so a bound belongs to the
    // higher step. An empty meter still gives one step, 0.2 changes nothing, and a full meter
    // stays at 4.
    const float values[] = {0.0f, 0.19f, 0.2f, 0.39f, 0.4f, 0.59f, 0.6f, 0.79f, 0.8f, 0.99f, 1.0f};
    const int steps[] = {1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4};
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(values[i]);
        EXPECT_EQ(BabyRaiseInteraction::GrowthForProgress(values[i]), steps[i]);
    }
    // Summed from steps of 0.05 the meter may sit a hair below a bound; it still counts.
    float v = 0.25f;
    // Nominally 0.25 + 3 * 0.05 = 0.40, but float rounding may land just under it, which a plain
    // comparison with 0.4 would count as one step.
    for (int i = 0; i < 3; ++i) v += 0.05f;
    EXPECT_EQ(BabyRaiseInteraction::GrowthForProgress(v), 2);
}

TEST_F(BabyRaiseFinaleTest, TheFinishLeavesAnIdleMomAndSendsTheChildOnHappily) {
    L.br->BabyHasBorn = true;
    // Having the car selects the case where its model is left standing at the finish; the next
    // test covers the case where it is hidden.
    L.br->RewardBabyCar();
    Finish(0.65f);

    EXPECT_FLOAT_EQ(PlayerController::playerProgressValue, 0.65f);
    EXPECT_EQ(L.br->TotalGrowth, 3);
    EXPECT_EQ(haptics->Count(engine::HapticKind::Success), 1);
    EXPECT_FLOAT_EQ(L.runner->freeSpeed.walkSpeed, 3.0f);
    EXPECT_FLOAT_EQ(L.runner->freeSpeed.sprintSpeed, 3.0f);
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kHappyWalk);

    // The idle copy stands where the mom was, with the idle controller; the mom goes.
    Obj* idle = L.br->FinalIdleMom.Get();
    ASSERT_NE(idle, nullptr);
    // Without a parent the copy cannot be carried along by the player, who keeps moving after the
    // finish.
    EXPECT_EQ(idle->Parent(), nullptr);
    EXPECT_NEAR(idle->Position().z, 10.0f, 0.5f) << "left at the finish line";
    auto* idleAnim = idle->GetComponent<engine::Animator>();
    ASSERT_NE(idleAnim, nullptr);
    EXPECT_TRUE(idleAnim->IsEnabled());
    ASSERT_NE(idleAnim->GetController(), nullptr);
    EXPECT_EQ(idleAnim->GetController()->name, "test_IdleMom");
    EXPECT_FALSE(L.mom->ActiveSelf());

    // The car stays behind at the finish, empty; the baby walks off with its mover.
    EXPECT_EQ(L.carModel->Parent(), nullptr);
    EXPECT_TRUE(L.carModel->ActiveSelf());
    EXPECT_EQ(L.babyInCar->Parent(), nullptr);
    EXPECT_FALSE(L.babyInCar->ActiveSelf());
    EXPECT_FALSE(L.babyInLap->ActiveSelf());
    EXPECT_TRUE(L.baby->ActiveSelf());
    EXPECT_TRUE(L.babyMover->IsEnabled());
    EXPECT_TRUE(BabyBool("NormalWalk"));

    // Steering gives way to the glide to the centre; the running HUD goes.
    EXPECT_TRUE(L.steer->IgnoreInput);
    EXPECT_TRUE(L.steerMover->IsEnabled());
    EXPECT_FALSE(L.ui->playerProgressPanel->ActiveSelf());
    EXPECT_FALSE(L.ui->Cashpanel->ActiveSelf());
}

TEST_F(BabyRaiseFinaleTest, WithoutTheCarTheCarModelIsHiddenAtTheFinish) {
    Finish(0.5f);
    EXPECT_FALSE(L.carModel->ActiveSelf());
    EXPECT_EQ(L.br->TotalGrowth, 2);
}

TEST_F(BabyRaiseFinaleTest, RewardsArrivingAfterTheFinishChangeNothing) {
    L.br->BabyHasBorn = true;
    Finish(0.5f);
    ASSERT_EQ(L.br->TotalGrowth, 2);
    const float meter = Meter();
    // The type is set first because RewardedAdWatched is told nothing about which reward it
    // delivers.
    Data_GF::RewardAdType = RewardedAdType::BabyCar;
    Data_GF::RewardedAdWatched(); // the car offer's advertisement ends late
    EXPECT_FALSE(L.br->BabyHasCar);
    EXPECT_FALSE(L.babyInCar->ActiveSelf());
    EXPECT_FALSE(L.carModel->ActiveSelf());
    L.br->ChangeMomState(BabyRaiseInteraction::kCommonHitStep); // a late wings reward
    EXPECT_FLOAT_EQ(Meter(), meter);
    EXPECT_TRUE(L.baby->ActiveSelf()) << "the climbing child is not dressed away";
    EXPECT_EQ(L.br->TotalGrowth, 2);
}

// [SECTION] Staircase

TEST_F(BabyRaiseFinaleTest, EndsBelowTheTopTakeTheirStairsDownAndWalkAwayWithTheirPartner) {
    for (int growth = 1; growth <= 3; ++growth) {
        SCOPED_TRACE(growth);
        // Each pass ends by completing the level, so without this reset the later checks for level
        // 0 and then 1 would fail from the second pass on.
        prefs->SetInt("CurrentLevel", 0);
        Open();
        landings.clear();
        // Gives 0.21, 0.41 and 0.61, just above a bound each time, for 1, 2 and 3 steps.
        Finish(0.2f * growth + 0.01f);
        ASSERT_EQ(L.br->TotalGrowth, growth);
        // Four landings leave at least one unused beyond the last step, even for growth 3; it is
        // walked over further down.
        Landings(4);
        // Covers only the steps before the last, so growth 1 skips the loop. Landing n - 1 shows
        // stage n: for growth 3, landings 0 and 1 show stages 1 and 2.
        for (int n = 1; n < growth; ++n) {
            Land(n - 1);
            EXPECT_EQ(L.br->GrowUpCounter, n);
            EXPECT_EQ(ActiveStage(), n);
            EXPECT_TRUE(L.puffs[static_cast<size_t>(n)]->ActiveSelf());
            EXPECT_FLOAT_EQ(StageWalk(n), 1.25f);
            EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
            EXPECT_TRUE(BabyBool("NormalWalk"));
        }
        // Sounds are compared as a difference, since the earlier landings may already have added
        // to the count.
        const int dressBefore = Plays("dress");
        Land(growth - 1);
        EXPECT_FALSE(landings[static_cast<size_t>(growth - 1)]->ActiveSelf());
        EXPECT_EQ(L.br->GrowUpCounter, growth);
        EXPECT_EQ(ActiveStage(), growth);
        EXPECT_EQ(Plays("dress"), dressBefore + 1);
        EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 0.0f) << "the child waits for the partner";
        EXPECT_EQ(L.babyAnim->GetCurrentStateName(), "IdleStand");
        // The chosen staircase is the one at growth - 1. Its still piece is hidden and its mover
        // switched on, while the other two keep their piece visible and their mover off; for
        // growth 2 that is index 1 against 0 and 2.
        for (int k = 0; k < 3; ++k) {
            const bool chosen = k == growth - 1;
            EXPECT_EQ(L.takeDownPieces[static_cast<size_t>(k)]->ActiveSelf(), !chosen) << "take-down " << k;
            EXPECT_EQ(L.stairMovers[static_cast<size_t>(k)]->IsEnabled(), chosen) << "take-down " << k;
        }
        Obj* partner = L.partners[static_cast<size_t>(growth - 1)];
        EXPECT_EQ(L.br->currentStairPartner.Get(), partner);

        // The waits add up from the last landing: by 1.05 s the partner is walking, by 2.30 s it
        // has arrived and the pair moves on, and by 5.55 s the camera has stopped following.
        Seconds(1.05);
        EXPECT_TRUE(partner->GetComponent<MovetoTargetGeneric>()->IsEnabled());
        EXPECT_FLOAT_EQ(partner->GetComponent<engine::Animator>()->GetFloat("InputVertical"), 1.25f);
        Seconds(1.25);
        EXPECT_FALSE(partner->GetComponent<MovetoTargetGeneric>()->IsEnabled());
        // Under the character the partner travels with the child, and the identity rotation makes
        // it face the same way.
        EXPECT_EQ(partner->Parent(), L.character);
        EXPECT_EQ(partner->LocalRotation(), engine::Quat{});
        EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
        EXPECT_FLOAT_EQ(StageWalk(growth), 1.25f);
        EXPECT_TRUE(L.mainCamera->GetComponent<CameraManagerRunner>()->IsEnabled());
        Seconds(3.25);
        EXPECT_FALSE(L.mainCamera->GetComponent<CameraManagerRunner>()->IsEnabled());

        // A landing further on is not another step.
        Land(growth);
        EXPECT_EQ(L.br->GrowUpCounter, growth);

        // Placed well past the last landing at 50, so the earlier walks cannot reach it.
        Obj* stageStop = AddTrigger("StageStop", 90);
        WalkTo(90);
        EXPECT_FALSE(stageStop->ActiveSelf());
        // Completion comes after a delay: the level number is unchanged on contact and has moved
        // on 0.65 s later.
        EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0);
        Seconds(0.65);
        EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1) << "the level completed";
    }
}

TEST_F(BabyRaiseFinaleTest, TheTopShowsTheChoicesThenTheNeedle) {
    Finish(0.85f);
    ASSERT_EQ(L.br->TotalGrowth, 4);
    Landings(4);
    for (int i = 0; i < 3; ++i) Land(i);
    EXPECT_EQ(ActiveStage(), 3);
    EXPECT_TRUE(L.stair4XOff->ActiveSelf());
    Land(3);
    EXPECT_EQ(L.br->GrowUpCounter, 4);
    // Four steps use only stages 1 to 3; the fourth landing stops the stage already shown instead
    // of swapping it.
    EXPECT_EQ(ActiveStage(), 3) << "no new stage at the top";
    EXPECT_FLOAT_EQ(StageWalk(3), 0.0f);
    EXPECT_FALSE(L.stair4XOff->ActiveSelf());
    // The main camera is switched off by its component and the choices camera on by its object, so
    // the two checks look at different flags.
    EXPECT_FALSE(L.mainCamera->GetComponent<engine::Camera>()->IsEnabled());
    EXPECT_TRUE(L.choicesCam->ActiveSelf());
    for (auto* down : L.stairMovers) EXPECT_FALSE(down->IsEnabled());

    // The cameras swap back first and the slider panel follows separately: still hidden at 6.05 s,
    // shown by 6.30 s.
    Seconds(6.05);
    EXPECT_TRUE(L.mainCamera->GetComponent<engine::Camera>()->IsEnabled());
    EXPECT_FALSE(L.choicesCam->ActiveSelf());
    EXPECT_FALSE(L.ui->XFinishSliderPanel->ActiveSelf());
    Seconds(0.25);
    EXPECT_TRUE(L.ui->XFinishSliderPanel->ActiveSelf());
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0) << "the needle decides first";
}

TEST_F(BabyRaiseFinaleTest, LandingsBeforeTheFinishAreNotSteps) {
    Landings(1);
    Land(0);
    EXPECT_EQ(L.br->GrowUpCounter, 0);
    // A landing that counts is switched off when touched, so one still active shows that the
    // contact was ignored.
    EXPECT_TRUE(landings[0]->ActiveSelf()) << "left alone";
}

TEST_F(BabyRaiseFinaleTest, AStageIndexPastTheArraysLogsAndSkipsThatStep) {
    // A scene with two stage models and puffs for a four-step climb.
    L.br->StairGrownUps.resize(2);
    // Entries 0 and 1 remain, so the first landing still works. The second and third ask for
    // entries 2 and 3 and log one line per array, four in all; the top landing needs no stage and
    // logs nothing.
    L.br->GrowUpPuffParticles.resize(2);
    engine::test::ExpectErrorLine("BabyRaiseInteraction.StairGrownUps: no entry 2 (it has 2); step skipped");
    engine::test::ExpectErrorLine("BabyRaiseInteraction.GrowUpPuffParticles: no entry 2 (it has 2); step skipped");
    engine::test::ExpectErrorLine("BabyRaiseInteraction.StairGrownUps: no entry 3 (it has 2); step skipped");
    engine::test::ExpectErrorLine("BabyRaiseInteraction.GrowUpPuffParticles: no entry 3 (it has 2); step skipped");
    Finish(0.9f);
    Landings(4);
    Land(0);
    EXPECT_EQ(ActiveStage(), 1);
    Land(1);
    EXPECT_EQ(L.br->GrowUpCounter, 2);
    // L.stages still lists the stage models cut from the interaction's array, so -1 shows that the
    // old stage was hidden even though its replacement was missing.
    EXPECT_EQ(ActiveStage(), -1) << "every stage hidden, none shown";
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk) << "the climb goes on";
    Land(2);
    Land(3);
    EXPECT_TRUE(L.choicesCam->ActiveSelf()) << "the top is still reached";
}

// [SECTION] Final boy

class FinalBoyTest : public BabyRaiseFinaleTest {
  protected:
    /// The needle stopped on `needle`; the level hands over to the boy.
    void StartFinalScene(int needle) {
        // The result is a static that the handover depends on, so it must be set before the
        // trigger call.
        FinishNeedle::stop = needle;
        L.br->TriggerFinalBoyInteraction();
        Frames(1);
    }
    /// Moves the boy onto `place` (its trigger) and lets the physics see it.
    void ArriveAt(Obj* place) {
        // A running mover would go on steering the boy while he is placed by hand. The jump
        // replaces the walk, so tests need not wait for it.
        L.boyMover->SetEnabled(false);
        L.boy->SetPosition(place->Position());
        Frames(3);
    }
    // Euler angles may come back as 320 instead of -40, so callers compare through std::remainder,
    // where 320 - (-40) = 360 becomes 0.
    float Yaw() const { return L.boy->EulerAngles().y; }
};

TEST_F(FinalBoyTest, TheBoyWalksToThePlaceOfTheNeedleResultAndPlaysItsEnding) {
    // Holds pointers to members rather than objects, because the level is reopened for each case
    // and they must resolve against the current L.
    struct Case {
        int needle;
        Obj* BabyLevel::*place;
        float yaw;
        Obj* BabyLevel::*particle;
    };
    const Case cases[] = {
        {2, &BabyLevel::pos2, 40, &BabyLevel::win2},
        {3, &BabyLevel::pos3, -40, &BabyLevel::win3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle);
        prefs->SetInt("CurrentLevel", 0);
        Open();
        const engine::Vec3 at = L.boy->Position();
        StartFinalScene(c.needle);
        EXPECT_EQ(L.boy->Parent(), nullptr);
        EXPECT_NEAR((L.boy->Position() - at).Length(), 0.0f, 0.5f) << "detached where it stood";
        EXPECT_TRUE(L.boyScene->IsEnabled());
        EXPECT_TRUE(L.boyScene->TakeTriggersNow);
        EXPECT_TRUE(L.boyCapsule->IsEnabled());
        EXPECT_FALSE(L.mainCamera->GetComponent<engine::Camera>()->IsEnabled());
        EXPECT_TRUE(L.boyCam->ActiveSelf());
        EXPECT_EQ(L.boyMover->target.Get(), L.*c.place);
        EXPECT_TRUE(L.boyMover->IsEnabled());
        EXPECT_NEAR(std::remainder(Yaw() - c.yaw, 360.0f), 0.0f, 0.5f);
        EXPECT_FLOAT_EQ(L.boyAnim->GetFloat("InputVertical"), 1.25f);

        const int built = Plays("builddone");
        ArriveAt(L.*c.place);
        EXPECT_FLOAT_EQ(L.boyAnim->GetFloat("InputVertical"), 0.0f);
        EXPECT_TRUE((L.*c.particle)->ActiveSelf());
        EXPECT_EQ(Plays("builddone"), built + 1);
        if (c.needle == 2) {
            EXPECT_TRUE(L.boyAnim->GetBool("happy"));
            EXPECT_FALSE(L.kissHearts->ActiveSelf());
        } else {
            EXPECT_TRUE(L.boyAnim->GetBool("weep"));
            EXPECT_TRUE(L.girl3->GetBool("happy"));
            EXPECT_TRUE(L.kissHearts->ActiveSelf());
        }
        EXPECT_TRUE(L.boyMesh->ActiveSelf());
        // Checks at 4.9 s and 5.1 s bracket the completion, so both an early and a late one fail.
        Seconds(4.9);
        EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0);
        Seconds(0.2);
        EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1) << "completed 5 s after the ending";
    }
}

TEST_F(FinalBoyTest, AtFiveTheRandomActionIsNeverTheKick) {
    // With flow 0 the scene picks the action itself; flows 1 and 3, tested below, open the panel
    // instead.
    ABTestController::GameFlowID = 0;
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Open();
        // Seeded after Open and just before the scene, so random numbers drawn while opening
        // cannot shift the pick. The final set check depends on what these twelve seeds yield, so
        // another draw before the pick may change it.
        engine::Random::Seed(seed);
        StartFinalScene(5);
        EXPECT_EQ(L.boyMover->target.Get(), L.pos5);
        EXPECT_NEAR(std::remainder(Yaw(), 360.0f), 0.0f, 0.5f) << "no turn at 5";
        ArriveAt(L.pos5);
        const int id = FinalBoyInteraction::choosenActionId;
        seen.insert(id);
        EXPECT_NE(id, 2);
        EXPECT_FALSE(L.actions[2]->ActiveSelf());
        EXPECT_TRUE(L.actions[id]->ActiveSelf());
        // The chosen action's object takes the place of the boy's own mesh and of girl5, so both
        // must be hidden.
        EXPECT_FALSE(L.boyMesh->ActiveSelf());
        EXPECT_FALSE(L.girl5->ActiveSelf());
        EXPECT_TRUE(L.win5->ActiveSelf());
        EXPECT_FALSE(L.ui->ChooseActionPanel->ActiveSelf());
    }
    // Proves that the other three actions do occur; excluding 2 alone would also pass if the same
    // action came up each time.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 3}));
}

TEST_F(FinalBoyTest, WithThePlayersChoiceTheSceneWaitsForTheActionPanel) {
    for (int flow : {1, 3}) {
        SCOPED_TRACE(flow);
        prefs->SetInt("CurrentLevel", 0);
        Open();
        ABTestController::GameFlowID = flow;
        StartFinalScene(5);
        ArriveAt(L.pos5);
        EXPECT_TRUE(L.ui->ChooseActionPanel->ActiveSelf());
        for (Obj* a : L.actions) EXPECT_FALSE(a->ActiveSelf());
        // Longer than the 5 s an ending takes to complete the level, so a completion started on
        // arrival would show up here.
        Seconds(6);
        EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0) << "nothing completes before a choice";

        // The free dance plays at once from the panel.
        L.ui->ChooseActionPressed(0);
        EXPECT_EQ(FinalBoyInteraction::choosenActionId, 0);
        EXPECT_TRUE(L.actions[0]->ActiveSelf());
        Seconds(5.1);
        EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1);
    }
}

TEST_F(FinalBoyTest, ARepeatedActionRewardCompletesTheLevelOnce) {
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it must be removed before the test
    // returns. An ASSERT between here and the removal could leave early and keep it registered.
    const int sink = engine::Log::AddSink([&](const engine::LogLine& line) { lines.push_back(line.text); });
    ABTestController::GameFlowID = 1;
    StartFinalScene(5);
    ArriveAt(L.pos5);
    FinalBoyInteraction::choosenActionId = 3;
    L.boyScene->TriggerCurrentAction();
    Seconds(2);
    // Repeated 2 s in, while the first completion is still pending. The following 6 s pass the due
    // time of both, at 5 s and 7 s after the first call.
    L.boyScene->TriggerCurrentAction();
    EXPECT_TRUE(L.actions[3]->ActiveSelf());
    Seconds(6);
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1);
    // The level number alone might not reveal a second completion, so the log is searched for its
    // message as well.
    for (const std::string& l : lines) EXPECT_EQ(l.find("LevelCompleted called again"), std::string::npos) << l;
}

TEST_F(FinalBoyTest, ContactsBeforeTheSceneBeginsAndASecondPlaceDoNothing) {
    // The boy standing on a place's trigger before the needle: nothing happens.
    auto* trigger = engine::FindObjectOfType<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    // Sends the contact directly, without physics, so that only the scene's own gate can stop it;
    // which box collider is used does not matter.
    L.boy->SendTriggerEnter(*trigger);
    EXPECT_FALSE(L.boyScene->TakeTriggersNow);
    EXPECT_FALSE(L.win2->ActiveSelf());
    EXPECT_FALSE(L.boyAnim->GetBool("happy"));

    StartFinalScene(2);
    ArriveAt(L.pos2);
    ASSERT_TRUE(L.win2->ActiveSelf());
    // The first place has already played its ending, so reaching another must not start a second
    // one.
    ArriveAt(L.pos3);
    EXPECT_FALSE(L.win3->ActiveSelf());
    EXPECT_FALSE(L.kissHearts->ActiveSelf());
}

TEST_F(FinalBoyTest, AnUnexpectedNeedleValueStillCompletesTheLevel) {
    // A result of 4 has no place of its own, so the mover gets no new target and the boy is moved
    // by hand below.
    StartFinalScene(4);
    EXPECT_EQ(L.boyMover->target.Get(), nullptr) << "the mover keeps the scene's place (none here)";
    L.boyMover->SetEnabled(false);
    L.boy->SetPosition(L.pos2->Position());
    Frames(3);
    Seconds(5.1);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1);
    // The ending follows the needle's result and not the place touched: the boy stands on pos2,
    // yet its particle stays off while the level still completes.
    EXPECT_FALSE(L.win2->ActiveSelf());
}

} // namespace
} // namespace game::test
