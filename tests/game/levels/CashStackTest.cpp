// The cash-stack level built in code: the gates' arithmetic and the stack they grow or empty,
// loose bills and their effects, the finish judgment and the platforms, the endings and their
// timing, the first-play win amount, the bot's view of a gate and the scene-data check; then the
// shipped scene.

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label3D.h"
#include "game/core/EndMultiplierController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/UIController.h"
#include "game/interaction/CashPickUpSetter.h"
#include "game/interaction/PickUp.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/levels/cashstack/CashStackInteraction.h"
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
using Op = CashStackPickups;

// Holds the two bools that the endings set, Happy on a platform and Sad on a failure, and a single
// state to rest in. The shipped scene's controller is checked for the same two names at the end.
std::shared_ptr<engine::AnimatorController> PlayerAnimatorController() {
    return Controller("TestRunner", Bools({"Sad", "Happy"}), {"Idle"});
}

class CashStackTest : public CodedLevelFixture {
  protected:
    // The 8 is the scene number that the restart test passes to LoadScene; the two must stay
    // equal.
    CashStackTest() : CodedLevelFixture(8, "Level_CashStack") {
        // The easy first play is its own test; elsewhere the scene's win amount holds.
        prefs->SetInt(CashStackInteraction::kEasyOnceKey, 1);
    }

    void Build(engine::Scene& s) override {
        // Two catalogue entries, variants 0 and 1, so that the first-play test can open a variant
        // to which the easy win amount does not apply.
        AddStartUp(s, {Level{SceneType::CashStack, 0}, Level{SceneType::CashStack, 1}});
        AddMeter(s, AddHud(s));
        AddMainCamera(s);
        // The field of view and both offsets start at values other than those expected after the
        // finish, 55 against 50 for instance, so the finish test fails if the camera does not
        // move.
        camera->fieldOfView = 55;
        rig->m_Offset = {0, 0, 3};
        rig->m_LookAtOffset = {0, -1.5f, -3};
        AddLevelManager(s, LevelType::CashStack);

        level = AddSteeredPlayer(s, PlayerAnimatorController())->AddComponent<CashStackInteraction>();
        CashStackInteraction& c = *level;
        // Copied while the scene is built, so a test that wants another win amount has to set
        // sceneWinAmount before Open.
        c.cashStackWinAmount = sceneWinAmount;
        model = Make(s, "Model", character);
        c.character = model;
        stack = Off(s, "CashStack", character);
        banknotes = stack->AddComponent<engine::MeshRenderer>();
        // Two materials are the minimum that the level's scene-data check accepts, and Tiling
        // reads the second one.
        banknotes->materials = {engine::Material{}, engine::Material{}};
        c.cashStackObj = stack;
        small = Off(s, "VfxSmall", character);
        big = Off(s, "VfxBig", character);
        drop = Off(s, "VfxDrop", character);
        c.cashVfxSmall = small;
        c.cashVfxBig = big;
        c.cashVfxDrop = drop;
        // Tests that call Open in a loop build the scene again and again. Without clearing, the
        // list would keep pointers into the scene before, and the indices would no longer match
        // cashVfxShort.
        shorts.clear();
        for (int i = 0; i < 3; ++i) {
            shorts.push_back(Off(s, "VfxShort" + std::to_string(i), character));
            c.cashVfxShort.push_back(shorts.back());
        }
        c.finishCamera = AddFinishCamera(s);
    }

    // [SECTION] Contacts

    Obj* Tagged(const std::string& tag) {
        Obj* o = rt.Scenes().ActiveScene().CreateObject(tag);
        o->tag = tag;
        // Contacts come from Enter, not from the runner reaching the object, so it is put well
        // ahead of the origin.
        o->SetPosition({0, 0, 50});
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return o;
    }
    // Calls the level's handler directly, without physics, which lets a test touch objects that
    // are already hidden. Bill depends on that.
    void Enter(Obj* o) { level->OnTriggerEnter(*o->GetComponent<engine::Collider>()); }
    // The operand goes straight into currentItemID, the field the level reads when the gate is
    // taken; the variation lists stay empty. The scene-data test fills those lists instead, since
    // the check looks at what is saved.
    Obj* Gate(Op op, int n) {
        Obj* o = Tagged("ChoicePickup");
        auto* p = o->AddComponent<PickUp>();
        p->levelType = LevelType::CashStack;
        p->cashStackPickUpType = op;
        p->currentItemID = n;
        return o;
    }
    void Take(Op op, int n) { Enter(Gate(op, n)); }
    void Bill() {
        // As the common controller leaves it: hidden before the level hears of it.
        Obj* o = Tagged("Cash");
        o->SetActive(false);
        Enter(o);
    }
    void Finish() { Enter(Tagged("Finish")); }
    // A platform is a trigger tagged StageStop with its multiplier beside it. The test for a
    // missing controller uses Tagged alone to leave that part out.
    Obj* Platform(Multiplier m) {
        Obj* o = Tagged("StageStop");
        o->AddComponent<EndMultiplierController>()->multiplier = m;
        return o;
    }
    /// Lets the stack's 0.5 s animation end.
    void Settle() { rt.RunSeconds(0.6); }
    // The stack stretches along y by one unit of scale per unit of cash, and its second material
    // repeats once per unit, so after the animation both numbers equal the amount.
    float Height() const { return stack->LocalScale().y; }
    float Tiling() const { return banknotes->materials[1].textureScale.y; }

    float sceneWinAmount = 20;

    CashStackInteraction* level = nullptr;
    engine::MeshRenderer* banknotes = nullptr;
    Obj *model = nullptr, *stack = nullptr, *small = nullptr, *big = nullptr, *drop = nullptr;
    std::vector<Obj*> shorts;
};

// [SECTION] Gates and the stack

TEST_F(CashStackTest, TheRunStartsWithAnEmptyHiddenStackAndTheCashMeter) {
    Open();
    EXPECT_EQ(title->text, "Cash");
    EXPECT_EQ(level->cashStackAmount, 0.0f);
    EXPECT_FALSE(stack->ActiveSelf());
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_EQ(CashStackInteraction::instance.Get(), level);
    EXPECT_EQ(Plays("good") + Plays("bad"), 0) << "the start is silent";
}

TEST_F(CashStackTest, EachGateChangesTheAmountAndTheStackFollowsIt) {
    // Names for the effect a case expects. Small goes with adding, big with multiplying, and drop
    // with a subtraction or division that took something away; a gate that finds the stack empty
    // and leaves it so shows none.
    enum { kNone, kSmall, kBig, kDrop };
    struct Case {
        const char* what;
        std::vector<std::pair<Op, int>> before;
        Op op;
        int n;
        // Two expected amounts are needed because emptying happens during the animation. Taking 10
        // from 4 gives -6 at once, and the amount becomes 0 when the stack runs out. Halving 1
        // gives 0.5, which is below one unit and ends at 0 as well.
        float amount;     // right after the gate
        float settled;    // once the stack's animation ended
        bool shown;       // the stack after it
        const char* sound;
        int vfx;          // the effect shown
    } cases[] = {
        {"+50 on empty", {}, Op::Add, 50, 50, 50, true, "good", kSmall},
        {"-5 on empty stays empty", {}, Op::Subtract, 5, 0, 0, false, "bad", kNone},
        {"x3 on empty counts it as 1", {}, Op::Multiply, 3, 3, 3, true, "good", kBig},
        {"/2 on empty stays empty", {}, Op::Divide, 2, 0, 0, false, "bad", kNone},
        {"-10 on 4 dips below 0, then empties", {{Op::Add, 4}}, Op::Subtract, 10, -6, 0, false, "bad",
         kDrop},
        {"/2 on 1 is 0.5, then empties", {{Op::Add, 1}}, Op::Divide, 2, 0.5f, 0, false, "bad", kDrop},
        {"/2 on 10", {{Op::Add, 10}}, Op::Divide, 2, 5, 5, true, "bad", kDrop},
        {"-3 on 10", {{Op::Add, 10}}, Op::Subtract, 3, 7, 7, true, "bad", kDrop},
        {"x2 on 10", {{Op::Add, 10}}, Op::Multiply, 2, 20, 20, true, "good", kBig},
        {"/3 on 10 keeps the float", {{Op::Add, 10}}, Op::Divide, 3, 10.0f / 3.0f, 10.0f / 3.0f, true, "bad",
         kDrop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        for (auto [op, n] : c.before) Take(op, n);
        // Lets the preparing gates finish their animation first, so that the height and amount
        // seen later come from the gate under test.
        Settle();
        // The preparing gates show effects and play sounds too. Hiding the effects here and
        // counting the sounds from this point leaves just what the tested gate adds.
        for (Obj* o : {small, big, drop}) o->SetActive(false);
        const int sounds = Plays(c.sound);
        Take(c.op, c.n);
        EXPECT_FLOAT_EQ(level->cashStackAmount, c.amount);
        EXPECT_EQ(Plays(c.sound), sounds + 1);
        if (c.vfx != kNone) {
            EXPECT_TRUE((c.vfx == kSmall ? small : c.vfx == kBig ? big : drop)->ActiveSelf());
        }
        EXPECT_FALSE(drop->ActiveSelf() && c.op != Op::Subtract && c.op != Op::Divide);
        Settle();
        EXPECT_FLOAT_EQ(level->cashStackAmount, c.settled);
        EXPECT_EQ(stack->ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_FLOAT_EQ(Height(), c.settled);
            EXPECT_FLOAT_EQ(Tiling(), c.settled) << "one tile of banknotes per unit";
        } else {
            // After running out, the hidden stack goes back to scale and tiling 1, so the next
            // growth starts from a clean state and not from a leftover height.
            EXPECT_EQ(stack->LocalScale(), engine::Vec3::One()) << "an empty stack is reset, never shrunk";
            EXPECT_FLOAT_EQ(Tiling(), 1.0f);
        }
    }
}

TEST_F(CashStackTest, TheStackGrowsOverHalfASecondAndAnEmptiedOneDisappearsOnTheWay) {
    Open();
    Take(Op::Add, 4);
    EXPECT_TRUE(stack->ActiveSelf());
    // About halfway through the half second. The wide bounds around the middle prove that the
    // stack is growing without fixing the shape of its curve.
    rt.RunSeconds(0.25);
    EXPECT_GT(Height(), 1.5f);
    EXPECT_LT(Height(), 3.5f);
    Settle();
    EXPECT_FLOAT_EQ(Height(), 4.0f);

    Take(Op::Subtract, 10);
    // The stack now heads from 4 to -6. At an even pace it would stand at 2 after 0.1 s and pass
    // one unit at 0.15 s, so it must be visible at this check and gone by 0.4 s.
    rt.RunSeconds(0.1);
    EXPECT_TRUE(stack->ActiveSelf()) << "still above one unit";
    EXPECT_FLOAT_EQ(level->cashStackAmount, -6.0f);
    rt.RunSeconds(0.3);
    EXPECT_FALSE(stack->ActiveSelf()) << "below one unit the stack ran out";
    EXPECT_EQ(level->cashStackAmount, 0.0f) << "exactly 0, so the next gate sees an empty stack";
    // An amount left at -6 would become -18 here. The result 3 shows that the level treats the
    // stack as empty and counts it as 1 before multiplying.
    Take(Op::Multiply, 3);
    EXPECT_FLOAT_EQ(level->cashStackAmount, 3.0f);
}

TEST_F(CashStackTest, AMeterFillShowsTheAmountOverAHundredAndStopsFull) {
    Open();
    Take(Op::Add, 50);
    // 50 over 100 gives 0.5. The later 250 would give 2.5, so the fill has to be held at 1 while
    // the amount itself keeps growing.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(meter->ProgressSlider->Value(), 0.5f) << "the bar redraws its fill from its own value";
    EXPECT_FLOAT_EQ(meter->GetProgressValue(), 0.0f) << "the meter's own value is left alone";
    Take(Op::Multiply, 5);
    EXPECT_FLOAT_EQ(level->cashStackAmount, 250.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
}

TEST_F(CashStackTest, ADivisionByZeroOrLessIsAGateThatDoesNothing) {
    engine::test::ExpectErrorLine("a \"/\" gate needs an operand of at least 1, so it changes nothing");
    // Zero and a negative operand take the same path: the gate is used up, but the amount, sound,
    // effect and stack height stay as they were.
    for (int n : {0, -2}) {
        SCOPED_TRACE(n);
        Open();
        Take(Op::Add, 8);
        Settle();
        drop->SetActive(false);
        const int bad = Plays("bad");
        Obj* gate = Gate(Op::Divide, n);
        Enter(gate);
        EXPECT_FALSE(gate->ActiveSelf()) << "taken all the same";
        EXPECT_FLOAT_EQ(level->cashStackAmount, 8.0f);
        EXPECT_EQ(Plays("bad"), bad);
        EXPECT_FALSE(drop->ActiveSelf());
        Settle();
        EXPECT_FLOAT_EQ(Height(), 8.0f);
    }
    // On an empty stack it would have been NaN: nothing shows either.
    Open();
    Take(Op::Divide, 0);
    EXPECT_EQ(level->cashStackAmount, 0.0f);
    EXPECT_FALSE(stack->ActiveSelf());
}

TEST_F(CashStackTest, LooseBillsAddOneEachAndTakeTheShortEffectsInTurn) {
    Open();
    std::vector<int> shown;
    // Four bills for three effects, so the last one shows the turn going back to the first.
    for (int i = 0; i < 4; ++i) {
        // Effects stay on once shown. Switching them off before each bill means that an active one
        // was started by that bill.
        for (Obj* o : shorts) o->SetActive(false);
        Bill();
        for (size_t k = 0; k < shorts.size(); ++k)
            if (shorts[k]->ActiveSelf()) shown.push_back(static_cast<int>(k));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_FLOAT_EQ(level->cashStackAmount, 4.0f);
    EXPECT_TRUE(stack->ActiveSelf());

    // An index left out of range starts over; an empty list shows nothing and still counts.
    level->_temp = 7;
    for (Obj* o : shorts) o->SetActive(false);
    Bill();
    EXPECT_TRUE(shorts[0]->ActiveSelf());
    // The bad index was replaced by 0, effect 0 was shown, and the index then moved on to 1.
    EXPECT_EQ(level->_temp, 1);
    level->cashVfxShort.clear();
    engine::test::ExpectErrorLine("CashStackInteraction.cashVfxShort is empty");
    Bill();
    // Four bills from the loop and the two after it make 6, so the bill that had no effect to show
    // was counted too.
    EXPECT_FLOAT_EQ(level->cashStackAmount, 6.0f);
}

// [SECTION] Finish and platforms

TEST(CashStackPlatforms, TheAmountPicksThePlatformItStopsOn) {
    struct Case {
        float amount;
        Multiplier stopsOn;
    } cases[] = {{20, Multiplier::x2}, {29.5f, Multiplier::x2}, {30, Multiplier::x3},
                 {79.9f, Multiplier::x3}, {80, Multiplier::x5}, {500, Multiplier::x5}};
    for (const Case& c : cases) {
        Multiplier first = Multiplier::x5;
        // Goes from the farthest platform to the nearest and overwrites on each match, so the
        // value left is the nearest platform that stops the player, the one met first on the
        // track. Under 30 that is x2, from 30 up to 80 x3, and from 80 on x5.
        for (Multiplier m : {Multiplier::x5, Multiplier::x4, Multiplier::x3, Multiplier::x2})
            if (CashStackInteraction::StopsAt(m, c.amount)) first = m;
        EXPECT_EQ(first, c.stopsOn) << c.amount;
        EXPECT_FALSE(CashStackInteraction::StopsAt(Multiplier::x4, c.amount)) << "x4 never stops";
    }
}

TEST_F(CashStackTest, AnAmountAtTheWinAmountRunsOnWithAShrinkingStackAndStopsOnItsPlatform) {
    Open();
    Take(Op::Add, 10);
    Take(Op::Multiply, 3);
    Settle();
    Finish();
    EXPECT_TRUE(level->HasSucceeded()) << "30 >= 20";
    EXPECT_EQ(Plays("win"), 1);
    EXPECT_TRUE(steer->IgnoreInput) << "led to the centre";
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
    // Long enough for the camera to arrive at its finish values, which are compared exactly below,
    // while the stack has lost less than 10 of its 30 units.
    rt.RunSeconds(1.1);
    EXPECT_FLOAT_EQ(rig->m_Offset.y, -3.0f);
    EXPECT_FLOAT_EQ(rig->m_Offset.z, 3.18f);
    EXPECT_FLOAT_EQ(rig->m_LookAtOffset.y, -3.24f);
    EXPECT_FLOAT_EQ(rig->m_LookAtOffset.z, -2.82f);
    EXPECT_FLOAT_EQ(mainCamera->GetComponent<engine::Camera>()->fieldOfView, 50.0f);
    const float shrunk = Height();
    EXPECT_LT(shrunk, 30.0f) << "the stack shrinks on the platforms";
    EXPECT_GT(shrunk, 20.0f);
    EXPECT_FLOAT_EQ(level->cashStackAmount, 30.0f) << "the amount stays";

    Obj* x2 = Platform(Multiplier::x2);
    Enter(x2);
    EXPECT_FALSE(level->stoppedAtStage) << "30 passes x2";
    // A platform that is passed loses its collider but stays visible, so it cannot report a second
    // contact and the track keeps its look.
    EXPECT_FALSE(x2->GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_TRUE(x2->ActiveSelf());
    Enter(Platform(Multiplier::x3));
    EXPECT_TRUE(level->stoppedAtStage);
    EXPECT_TRUE(level->stopCashDeduct);
    EXPECT_TRUE(anim->GetBool("Happy"));
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 0.0f);
    EXPECT_NEAR(model->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(finishCam->ActiveSelf());
    EXPECT_FALSE(mainCamera->GetComponent<engine::Camera>()->IsEnabled());
    // One frame lets the stop take effect before the height is sampled; after that it must not
    // move again.
    rt.RunFrames(1);
    const float stopped = Height();
    rt.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Height(), stopped) << "the shrinking ends on the platform";
    // Together with the half second above this makes about 4.7 s after the stop, still inside the
    // wait. The next half second takes it past 5 s, and the saved level moves on by one.
    rt.RunSeconds(4.2);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0) << "5 s of cheering first";
    rt.RunSeconds(0.5);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1);
    EXPECT_EQ(DesignCount("Failed_Level_1"), 0);
}

TEST_F(CashStackTest, AnAmountBelowTheWinAmountStopsSadAndOpensTheFailPanel) {
    Open();
    // 19 + 0 + 1 + 1 - 2 is 19, one short of the win amount of 20, reached through adding, bills
    // and subtracting alike.
    Take(Op::Add, 19);
    Take(Op::Add, 0);
    Bill();
    Bill();
    Take(Op::Subtract, 2);
    Settle();
    Finish();
    EXPECT_FLOAT_EQ(level->cashStackAmount, 19.0f);
    EXPECT_TRUE(level->HasFailed());
    EXPECT_EQ(DesignCount("Failed_Level_1"), 1);
    EXPECT_TRUE(anim->GetBool("Sad"));
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 0.0f);
    EXPECT_EQ(Plays("fail"), 1);
    // Counted after the finish and before the wait, because the subtraction gate has played this
    // sound already. The one extra play checked below belongs to the time in which the panel
    // opens.
    const int bad = Plays("bad");
    rt.RunSeconds(1.4);
    EXPECT_FALSE(ui->FailPanel->ActiveSelf());
    rt.RunSeconds(0.2);
    EXPECT_TRUE(ui->FailPanel->ActiveSelf());
    EXPECT_TRUE(ui->NormalBtns->ActiveSelf());
    EXPECT_FALSE(ui->ReviveBtns->ActiveSelf());
    EXPECT_EQ(Plays("bad"), bad + 1);

    // Decided: later gates, bills, platforms and finishes change nothing.
    Take(Op::Add, 50);
    Bill();
    Finish();
    Enter(Platform(Multiplier::x5));
    EXPECT_FLOAT_EQ(level->cashStackAmount, 19.0f);
    EXPECT_FALSE(level->stoppedAtStage);
    EXPECT_EQ(DesignCount("Failed_Level_1"), 1);
    EXPECT_EQ(Plays("win"), 0);
}

TEST_F(CashStackTest, ARestartInsideTheCompletionWaitCompletesNothing) {
    Open();
    Take(Op::Add, 100);
    Finish();
    Enter(Platform(Multiplier::x5));
    ASSERT_TRUE(level->stoppedAtStage);
    // The reload falls 2 s into the 5 s wait. The frames and the 4 s after it carry the clock past
    // the moment when the old run would have completed, so a level still at 0 means that the wait
    // ended with its scene.
    rt.RunSeconds(2);
    rt.Scenes().LoadScene(8);
    rt.RunFrames(3);
    rt.RunSeconds(4);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 0);
    EXPECT_FALSE(level->stoppedAtStage) << "the reloaded run starts afresh";
    EXPECT_EQ(level->cashStackAmount, 0.0f);
}

TEST_F(CashStackTest, PlatformsBeforeTheFinishOrWithoutTheirControllerStopNobody) {
    Open();
    Take(Op::Add, 40);
    // 40 is enough for the x3 platform, but until the finish is passed a platform has no say,
    // whatever the amount.
    Enter(Platform(Multiplier::x5));
    EXPECT_FALSE(level->stoppedAtStage) << "not past the finish";
    Finish();
    Obj* bare = Tagged("StageStop");
    engine::test::ExpectErrorLine("has no EndMultiplierController; the player runs on");
    Enter(bare);
    EXPECT_FALSE(level->stoppedAtStage);
    Enter(Platform(Multiplier::x3));
    EXPECT_TRUE(level->stoppedAtStage);
    // A further platform after the stop must not start a second completion. If it did, the saved
    // level would be 2 after the 5.5 s, not 1.
    Enter(Platform(Multiplier::x5));
    rt.RunSeconds(5.5);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1) << "completed once";
}

// [SECTION] First play

TEST_F(CashStackTest, TheFirstPlayOfTheFirstVariantSetsTheWinAmountOnceByTheLevelFlow) {
    // Flows 0 and 1 set 10 and flow 2 sets 20. Flow 7 has no amount of its own and keeps the
    // scene's 35, yet the key is written. A key already present keeps 35, and variant 1 leaves
    // both the amount and the key alone.
    struct Case {
        int variant;
        bool keyBefore;
        int levelFlow;
        float winAmount;
        bool keyAfter;
    } cases[] = {{0, false, 0, 10, true}, {0, false, 1, 10, true}, {0, false, 2, 20, true},
                 {0, false, 7, 35, true}, {0, true, 0, 35, true},  {1, false, 0, 35, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variant) + " " + std::to_string(c.keyBefore) + " " + std::to_string(c.levelFlow));
        // The fixture's constructor writes this key to keep the easy play out of the other tests,
        // so it has to be removed here, and before Open, which is when the level looks for it.
        prefs->DeleteKey(CashStackInteraction::kEasyOnceKey);
        if (c.keyBefore) prefs->SetInt(CashStackInteraction::kEasyOnceKey, 1);
        ABTestController::LevelFlowID = c.levelFlow;
        variant = c.variant;
        // Differs from both 10 and 20, so an amount left unchanged cannot be mistaken for one set
        // by the flow.
        sceneWinAmount = 35;
        Open();
        EXPECT_FLOAT_EQ(level->cashStackWinAmount, c.winAmount);
        EXPECT_EQ(prefs->HasKey(CashStackInteraction::kEasyOnceKey), c.keyAfter);
    }
    // Exactly the win amount succeeds.
    prefs->DeleteKey(CashStackInteraction::kEasyOnceKey);
    ABTestController::LevelFlowID = 0;
    variant = 0;
    Open();
    ASSERT_FLOAT_EQ(level->cashStackWinAmount, 10.0f);
    Take(Op::Add, 10);
    Finish();
    EXPECT_TRUE(level->HasSucceeded());
}

// [SECTION] The bot's view

TEST_F(CashStackTest, AGateIsGoodWhenItRaisesTheAmountNowAndBadWhenItLowersIt) {
    Open();
    struct Case {
        float amount;
        Op op;
        int n;
        PickupMeaning meaning;
    } cases[] = {{0, Op::Add, 5, PickupMeaning::Good},       {0, Op::Multiply, 2, PickupMeaning::Good},
                 {0, Op::Subtract, 5, PickupMeaning::Unknown}, {0, Op::Divide, 2, PickupMeaning::Unknown},
                 {10, Op::Subtract, 5, PickupMeaning::Bad},   {10, Op::Divide, 2, PickupMeaning::Bad},
                 {10, Op::Multiply, 1, PickupMeaning::Unknown}, {10, Op::Divide, 0, PickupMeaning::Unknown},
                 {10, Op::Multiply, 3, PickupMeaning::Good}};
    for (const Case& c : cases) {
        // The amount is set directly because MeaningOf judges a gate by the amount at that moment.
        // On 0, x2 counts the stack as 1 and is good, while -5 and /2 change nothing and are
        // unknown. On 10, x1 and the ignored /0 are unknown as well.
        level->cashStackAmount = c.amount;
        EXPECT_EQ(level->MeaningOf(*Gate(c.op, c.n)), c.meaning)
            << c.amount << " op " << static_cast<int>(c.op) << " " << c.n;
    }
    EXPECT_EQ(level->MeaningOf(*Tagged("Cash")), PickupMeaning::Unknown) << "bills keep the common worth";
}

// [SECTION] Scene data

TEST_F(CashStackTest, SceneDataProblemsNameADivisionByZeroAnUnlabelledGateAndABadStack) {
    Open();
    // Builds a gate as a scene would save it, with one operand in each variation list. The label
    // is an object with a Label3D under the gate, and CashPickUpSetter sits on the gate itself.
    auto gate = [&](Op op, int positive, int negative, bool labelled) {
        Obj* o = Tagged("ChoicePickup");
        auto* p = o->AddComponent<PickUp>();
        p->levelType = LevelType::CashStack;
        p->cashStackPickUpType = op;
        p->positiveVariations = {GameobjectsData{positive, {}, 0}};
        p->negativeVariations = {GameobjectsData{negative, {}, 0}};
        if (labelled) {
            o->AddComponent<CashPickUpSetter>();
            rt.Scenes().ActiveScene().CreateObject("Label", o)->AddComponent<engine::Label3D>();
        }
        return static_cast<const PickUp*>(p);
    };
    // Operands of 0 and below are accepted for subtracting and multiplying; of these gates the
    // division alone has to keep both of its operands at 1 or more.
    const std::vector<const PickUp*> sound = {gate(Op::Divide, 2, 1, true), gate(Op::Subtract, 0, -3, true),
                                              gate(Op::Multiply, 0, 0, true)};
    for (const std::string& p : level->SceneDataProblems(sound)) ADD_FAILURE() << p;

    // The first gate is sound in its positive variation and wrong in its negative one, so the
    // check has to read both lists. The second has a valid operand and lacks just its label.
    const std::vector<const PickUp*> broken = {gate(Op::Divide, 2, 0, true), gate(Op::Add, 5, 5, false)};
    level->cashVfxShort.clear();
    stack->SetActive(true);
    banknotes->materials.resize(1);
    const auto problems = level->SceneDataProblems(broken);
    // The count is asserted before the entries are indexed, and it also rules out extra
    // complaints. The order is part of what is tested: the level's own fields come first, then the
    // gates as listed.
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_NE(problems[0].find("cashVfxShort is empty"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("cashStackObj must be saved inactive"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("at least two materials"), std::string::npos) << problems[2];
    EXPECT_NE(problems[3].find("divides by 0"), std::string::npos) << problems[3];
    EXPECT_NE(problems[4].find("has no CashPickUpSetter"), std::string::npos) << problems[4];
}

// [SECTION] The shipped scene

TEST(CashStackScene, TheShippedSceneMeetsWhatTheLevelsCodeUses) {
    ShippedSceneFile f("level_cashstack.json", "Level_CashStack", 8);
    ASSERT_FALSE(f.ctx.HasErrors()) << f.ctx.ErrorText();
    const engine::Scene& scene = *f.scene;
    auto levels = AllIn<CashStackInteraction>(scene);
    ASSERT_EQ(levels.size(), 1u);
    const CashStackInteraction& c = *levels[0];
    for (const std::string& p : c.SceneDataProblems(PickupsIn(scene))) ADD_FAILURE() << p;

    // The endings' animator parameters, on the animator the player controller drives.
    auto players = AllIn<PlayerController>(scene);
    ASSERT_EQ(players.size(), 1u);
    ASSERT_NE(players[0]->playerAnimator.Get(), nullptr);
    auto controller = ControllerNamed(players[0]->playerAnimator->controller);
    ASSERT_NE(controller, nullptr);
    for (const char* p : {"Sad", "Happy"}) EXPECT_GE(controller->FindParameter(p), 0) << p;
    // The common controller comes first: it hides the bills and reports the finish before the level.
    const auto& comps = players[0]->GetObject().Components();
    // Gives the position of a component on the player by its type name. Components of one object
    // get a contact in this order, so the positions decide who handles it first.
    auto at = [&](const char* type) {
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i]->TypeName() == std::string(type)) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(at("PlayerInteractionController"), at("CashStackInteraction"));

    // The platforms after the finish, x2 to x5 in that order along the track, each a trigger.
    float finishZ = 0;
    for (auto* col : AllIn<engine::Collider>(scene))
        if (col->GetObject().tag == "Finish") finishZ = col->GetObject().Position().z;
    std::vector<std::pair<float, Multiplier>> stages;
    for (auto* m : AllIn<EndMultiplierController>(scene)) {
        EXPECT_EQ(m->GetObject().tag, "StageStop");
        ASSERT_NE(m->GetComponent<engine::Collider>(), nullptr);
        EXPECT_TRUE(m->GetComponent<engine::Collider>()->isTrigger);
        stages.emplace_back(m->GetObject().Position().z, m->multiplier);
    }
    // Components are found in scene order, so the platforms are sorted along the track before
    // their multipliers are compared.
    std::sort(stages.begin(), stages.end(), [](auto& a, auto& b) { return a.first < b.first; });
    ASSERT_EQ(stages.size(), 4u);
    // The enumerators x2 to x5 have the values 0 to 3, so the platform at sorted position i must
    // carry value i, and the nearest one is x2.
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(stages[static_cast<size_t>(i)].first, finishZ);
        EXPECT_EQ(stages[static_cast<size_t>(i)].second, static_cast<Multiplier>(i));
    }

    // Three variants, each starting farther back with more gates; every operation appears in
    // each, green (Positive) for "+" and "x", red (Negative) for "-" and "/".
    auto managers = AllIn<LevelManager>(scene);
    ASSERT_EQ(managers.size(), 1u);
    const auto& variants = managers[0]->LevelVarients;
    ASSERT_GE(variants.size(), 3u);
    // Larger than any start position, so the first variant passes; likewise lastGates begins at 0
    // and the first variant needs at least one gate. Both comparisons are strict, so two equal
    // variants fail.
    float lastStart = 1e9f;
    size_t lastGates = 0;
    for (size_t v = 0; v < variants.size(); ++v) {
        SCOPED_TRACE(v);
        const float startZ = variants[v].playerPosition->Position().z;
        EXPECT_LT(startZ, lastStart);
        lastStart = startZ;
        std::set<Op> ops;
        auto gates = variants[v].levelInteractables->GetComponentsInChildren<PickUp>(true);
        for (const PickUp* p : gates) {
            ops.insert(p->cashStackPickUpType);
            const bool gain = p->cashStackPickUpType == Op::Add || p->cashStackPickUpType == Op::Multiply;
            EXPECT_EQ(p->objectType, gain ? ObjectType::Positive : ObjectType::Negative) << p->GetObject().Path();
        }
        // The set keeps one entry per operation, so 4 means that adding, subtracting, multiplying
        // and dividing all occur in this variant.
        EXPECT_EQ(ops.size(), 4u);
        EXPECT_GT(gates.size(), lastGates);
        lastGates = gates.size();
    }
}

} // namespace
} // namespace game::test
