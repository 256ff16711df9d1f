// The mom's five states: thresholds, meter colour and title, outfits, the baby's walk, the places
// the baby shows in (walking, in the lap, in the car) and the upgrade flags of a choice pickup.

#include "tests/game/levels/BabyRaiseFixture.h"

namespace game::test {
namespace {

class BabyRaiseStatesTest : public BabyRaiseTest {
  protected:
    // Opens the level with the fixture's default variant before each test. Tests that need another
    // variant or altered data use a class without this step.
    void SetUp() override { Open(); }

    // Gives the index of the single outfit that is on, -1 for none and 99 for more than one. With
    // outfits 2 and 3 both on it returns 99, which equals no state, so an outfit left on by
    // mistake fails the comparison.
    int ActiveMomOutfit() const {
        int found = -1;
        for (int i = 0; i < 5; ++i)
            if (L.momOutfit[i]->ActiveSelf()) found = found == -1 ? i : 99;
        return found;
    }
    int ActiveBabyOutfit() const {
        int found = -1;
        for (int i = 0; i < 5; ++i)
            if (L.babyOutfit[i]->ActiveSelf()) found = found == -1 ? i : 99;
        return found;
    }
    // Joins the names of all walk bools that are on, so two at once read "CryWalk+CrawlWalk" and
    // match no expected value. An empty string means that none is on.
    std::string BabyWalk() const {
        std::string out;
        for (const char* b : {"CryWalk", "CrawlWalk", "NormalWalk", "HappyWalk"})
            if (BabyBool(b)) out += out.empty() ? b : std::string("+") + b;
        return out;
    }
};

TEST_F(BabyRaiseStatesTest, TheFirstFrameStartsTheMeterAtTheVariantsValueAndDressesForIt) {
    // Variant 0 starts at 0.5: Neutral.
    EXPECT_FLOAT_EQ(Meter(), 0.5f);
    EXPECT_FLOAT_EQ(L.br->initialMomVal, 0.5f);
    EXPECT_EQ(L.meter->FillTitleTxt->text, kStateTitles[2]);
    EXPECT_EQ(ActiveMomOutfit(), 2);
    EXPECT_FALSE(L.baby->ActiveSelf()) << "no baby before the curtain scene";
    EXPECT_EQ(L.babyAnim->GetCurrentStateName(), "Idle");
    EXPECT_EQ(BabyWalk(), "") << "the idle baby has every walk bool off";
    EXPECT_EQ(L.br->FillImage.Get(), L.meter->FillImg.Get());
    EXPECT_EQ(Plays("good") + Plays("bad"), 0) << "the start value is set silently";
}

TEST_F(BabyRaiseStatesTest, EachMeterValueChoosesItsStateColourTitleOutfitsAndWalk) {
    struct Case {
        float start;
        float change; // through ChangeMomState, so sums of small steps are covered too
        int state;
        const char* walk;
    };
    // Several rows land exactly on a bound through a float sum, such as 0.3 + 0.1 for 0.4, and
    // must still get the upper state. Others stop just short (0.3 + 0.09 stays in state 1), and
    // 0.9 + 0.3 overshoots the full meter and stays in state 4.
    const Case cases[] = {
        {0.3f, -0.3f, 0, "CryWalk"},    {0.3f, -0.11f, 0, "CryWalk"},    {0.1f, 0.1f, 1, "CryWalk"},
        {0.3f, 0.09f, 1, "CryWalk"},    {0.3f, 0.1f, 2, "CrawlWalk"},    {0.5f, 0.09f, 2, "CrawlWalk"},
        {0.55f, 0.05f, 3, "NormalWalk"}, {0.7f, 0.09f, 3, "NormalWalk"}, {0.75f, 0.05f, 4, "HappyWalk"},
        {0.9f, 0.3f, 4, "HappyWalk"},   {0.45f, -0.05f, 2, "CrawlWalk"}, {0.25f, -0.05f, 1, "CryWalk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.change);
        L.br->hasFailed = false; // an emptied meter fails the level and freezes it; each row starts afresh
        SetMeter(c.start);
        L.br->ChangeMomState(c.change);
        Seconds(0.6); // the colour fades over half a second of real time
        EXPECT_EQ(L.meter->FillTitleTxt->text, kStateTitles[c.state]);
        EXPECT_TRUE(SameColor(L.meter->FillImg->CurrentTint(), kStateColors[c.state]));
        EXPECT_EQ(ActiveMomOutfit(), c.state);
        EXPECT_EQ(ActiveBabyOutfit(), c.state);
        EXPECT_EQ(BabyWalk(), c.walk);
    }
}

TEST_F(BabyRaiseStatesTest, ExactBoundsBelongToTheUpperState) {
    // Each state begins at its lower bound, so 0.2 is already state 1. The full meter, 1.0, has no
    // state of its own and stays in state 4.
    const float bounds[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    const int states[] = {0, 1, 2, 3, 4, 4};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(bounds[i]);
        SetMeter(bounds[i]);
        L.br->UpdateMomProgressStatus(bounds[i]);
        EXPECT_EQ(ActiveMomOutfit(), states[i]);
        EXPECT_EQ(L.meter->FillTitleTxt->text, kStateTitles[states[i]]);
    }
}

// Below zero no state matches: the old outfits are taken off and nothing is put on, while the
// title keeps the Neutral text from the start value of 0.5.
TEST_F(BabyRaiseStatesTest, ANegativeValueOnlyTakesEveryOutfitOff) {
    L.br->UpdateMomProgressStatus(-0.1f);
    EXPECT_EQ(ActiveMomOutfit(), -1);
    EXPECT_EQ(ActiveBabyOutfit(), -1);
    EXPECT_EQ(L.meter->FillTitleTxt->text, kStateTitles[2]) << "the title stays as it was";
}

TEST_F(BabyRaiseStatesTest, OutfitRoutinesPlaceTheBabyByStateBirthAndCar) {
    struct Case {
        const char* what;
        float value;
        bool born, car, carryBefore;
        bool walking, lap, inCar, carAfter, carry;
    };
    // The first three flags are the situation before the update, the last five what must hold
    // after it. The two lowest states lose the car and the upper three keep it. Carrying is
    // switched on in the lowest state, off in the next, and the neutral row leaves it as it was.
    const Case cases[] = {
        {"evil before birth: no baby anywhere", 0.1f, false, false, false, false, false, false, false, false},
        {"evil carries the born baby", 0.1f, true, false, false, false, true, false, false, true},
        {"evil loses the car and carries", 0.1f, true, true, false, false, true, false, false, true},
        {"bad loses the car and the baby walks", 0.3f, true, true, true, true, false, false, false, false},
        {"bad lets go of the carried baby", 0.3f, true, false, true, true, false, false, false, false},
        {"neutral keeps the car", 0.5f, true, true, false, false, false, true, true, false},
        {"neutral baby walks", 0.5f, true, false, false, true, false, false, false, false},
        {"good keeps the car", 0.7f, true, true, false, false, false, true, true, false},
        {"angel with a car won before birth shows it", 0.9f, false, true, false, false, false, true, true, false},
        {"good before birth: no baby", 0.7f, false, false, false, false, false, false, false, false},
        {"neutral leaves carrying as it was", 0.5f, true, false, true, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        L.br->BabyHasBorn = c.born;
        // Clears what the previous row left, both the flag and the visible object, or a car won
        // earlier would show up in rows that expect none.
        L.br->BabyHasCar = false;
        L.babyInCar->SetActive(false);
        // The car is given through the level's own reward call and not by setting the flag, and
        // before the update, which then decides whether it is kept.
        if (c.car) L.br->RewardBabyCar();
        L.momAnim->SetBool("carrybaby", c.carryBefore);
        SetMeter(c.value);
        L.br->UpdateMomProgressStatus(c.value);
        EXPECT_EQ(L.baby->ActiveSelf(), c.walking);
        EXPECT_EQ(L.babyInLap->ActiveSelf(), c.lap);
        EXPECT_EQ(L.babyInCar->ActiveSelf(), c.inCar);
        EXPECT_EQ(L.br->BabyHasCar, c.carAfter);
        EXPECT_EQ(L.momAnim->GetBool("carrybaby"), c.carry);
    }
}

TEST_F(BabyRaiseStatesTest, ALostCarDoesNotComeBackWhenTheMomRisesAgain) {
    L.br->BabyHasBorn = true;
    L.br->RewardBabyCar();
    SetMeter(0.5f);
    // The meter goes from 0.5 to 0.25, below the 0.4 where the neutral state starts, and that
    // costs the car. The later rise to 0.75 is back where a car would be kept, yet it must not
    // return: the baby walks.
    L.br->ChangeMomState(-0.25f); // Bad
    EXPECT_FALSE(L.br->BabyHasCar);
    EXPECT_TRUE(L.baby->ActiveSelf());
    L.br->ChangeMomState(0.5f); // Angel
    EXPECT_FALSE(L.br->BabyHasCar);
    EXPECT_FALSE(L.babyInCar->ActiveSelf());
    EXPECT_TRUE(L.baby->ActiveSelf());
}

TEST_F(BabyRaiseStatesTest, AChoicePickupSetsTheUpgradeFlagsFromTheValueBeforeIt) {
    struct Case {
        float start, delta;
        bool good, angel;
        int state;
    };
    // A flag is set when the pickup crosses that state's lower bound, 0.6 for good and 0.8 for
    // angel. From 0.55, +0.3 reaches 0.85 and sets both, while from 0.65, +0.2 sets only the angel
    // flag. Starting at 0.6 is already good, so +0.1 sets neither.
    const Case cases[] = {
        {0.55f, 0.3f, true, true, 4},   {0.55f, 0.1f, true, false, 3},  {0.65f, 0.2f, false, true, 4},
        {0.85f, 0.1f, false, false, 4}, {0.5f, -0.1f, false, false, 2}, {0.55f, 0.05f, true, false, 3},
        {0.6f, 0.1f, false, false, 3},
    };
    float z = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
        SetMeter(c.start);
        AddChoice(BabyRaisePickUpType::Food, c.delta, ObjectType::Positive, z);
        WalkTo(z);
        // Each row puts its pickup 10 further on, so the player always walks forward into a new
        // one.
        z += 10;
        EXPECT_EQ(L.br->hasUpgradedToGoodMom, c.good);
        EXPECT_EQ(L.br->hasUpgradedToAngelMom, c.angel);
        EXPECT_EQ(ActiveMomOutfit(), c.state);
        EXPECT_NEAR(Meter(), std::min(1.0f, c.start + c.delta), 1e-5f);
    }
}

// Going from 0.55 to 0.85 crosses both upper bounds in one pickup, but only the state reached may
// run its outfit routine.
TEST_F(BabyRaiseStatesTest, RisingStraightToAngelSpinsFromTheAngelRoutineOnly) {
    SetMeter(0.55f);
    L.pic->SwirlOnce = true; // the common controller's own spin is used up: only ours can turn
    L.swirl->isRotating = false;
    AddChoice(BabyRaisePickUpType::Activity, 0.3f, ObjectType::Positive, 10);
    WalkTo(10);
    EXPECT_TRUE(L.swirl->isRotating) << "the Angel routine spins the player";
    EXPECT_FALSE(L.momOutfit[3]->ActiveSelf()) << "the Good routine did not run";
    EXPECT_TRUE(L.momOutfit[4]->ActiveSelf());

    // A pickup that stays within Good spins nobody.
    Seconds(3); // the turn ends
    // Fatal, because a turn still running from the first pickup would make the last check
    // meaningless.
    ASSERT_FALSE(L.swirl->isRotating);
    SetMeter(0.65f);
    AddChoice(BabyRaisePickUpType::Food, 0.05f, ObjectType::Positive, 30);
    WalkTo(30);
    EXPECT_FALSE(L.br->hasUpgradedToGoodMom);
    EXPECT_FALSE(L.swirl->isRotating);
}

TEST_F(BabyRaiseStatesTest, SceneDataProblemsNameShortArraysAndMissingVariants) {
    EXPECT_TRUE(L.br->SceneDataProblems(3).empty());
    // Leaves two stair partners of the three needed. Asking for four variants when there are three
    // start values adds the second problem, and the order of the messages is checked as well.
    L.br->StairPartners.pop_back();
    const auto problems = L.br->SceneDataProblems(4);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "BabyRaiseInteraction.StairPartners has 2 entries, needs at least 3");
    EXPECT_EQ(problems[1], "BabyRaiseInteraction.LevelViseinitialHealths has 3 entries, needs at least 4");
}

// Has no set-up step, because the variant and any changed scene have to be in place before `Open`
// is called.
class BabyRaiseVariantTest : public BabyRaiseTest {};

TEST_F(BabyRaiseVariantTest, TheStartValueFollowsTheVariantPlayed) {
    variant = 2;
    Open();
    EXPECT_EQ(L.lm->currentVarientId, 2);
    EXPECT_FLOAT_EQ(Meter(), 0.7f);
    EXPECT_EQ(L.meter->FillTitleTxt->text, kStateTitles[3]);
    // The variant's own curtains and bed were bound on the first frame.
    EXPECT_EQ(L.br->Curtain_Animator.Get(), L.curtainAnim);
    EXPECT_EQ(L.br->Bed.Get(), L.bed);
}

TEST_F(BabyRaiseVariantTest, AVariantWithoutAStartValueLogsAndKeepsTheMeter) {
    variant = 2;
    // Announced before the level opens, since the line is logged while it starts. With two entries
    // the valid indices are 0 and 1, so variant 2 finds none.
    engine::test::ExpectErrorLine("BabyRaiseInteraction.LevelViseinitialHealths: no entry 2 (it has 2)");
    // Registers a builder that shortens the start values right after the normal build, before the
    // level's first frame reads them.
    rt.Scenes().Register(3, "Level_BabyRaise", [this](engine::Scene& s) {
        Build(s);
        L.br->LevelViseinitialHealths = {0.5f, 0.3f};
        return true;
    });
    Open();
    // No start value is applied, so the meter stays at zero and the title is that of the lowest
    // state.
    EXPECT_FLOAT_EQ(Meter(), 0.0f);
    EXPECT_EQ(L.meter->FillTitleTxt->text, kStateTitles[0]);
}

} // namespace
} // namespace game::test
