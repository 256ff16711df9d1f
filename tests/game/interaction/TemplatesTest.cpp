// The track pieces a level designer places (assets/templates/interaction_*.json): each loads
// clean and does its job when the player rig runs through it.

#include "engine/anim/AnimationSystem.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SceneRenderers.h"
#include "engine/ui/Label3D.h"
#include "game/core/EndMultiplierController.h"
#include "game/interaction/CashPickUpSetter.h"
#include "game/interaction/FinishCharactersController.h"
#include "game/interaction/FinishVFX.h"
#include "game/interaction/ManFriendController.h"
#include "game/interaction/PickUp.h"
#include "game/interaction/ShuffleTransforms.h"
#include "game/interaction/TriggerControlCashBundle.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/movement/MovetoTargetGeneric.h"

#include "tests/game/interaction/InteractionFixture.h"

#include <algorithm>
#include <set>

namespace game::test {
namespace {

using engine::Vec3;

/// A level's pickup handler in miniature: the sides it would take, in the order they come (each
/// once: the rig has two colliders).
class ChoiceProbe : public engine::Component {
    MS_COMPONENT(ChoiceProbe)
  public:
    // Names in the order of entry. A test may clear it between runs, which does not make earlier
    // objects count again.
    std::vector<std::string> taken;
    void OnTriggerEnter(engine::Collider& other) override {
        engine::SceneObject& o = other.GetObject();
        // The object is remembered only after it passes these filters, so an entry refused here
        // can still be counted later.
        if (!StillThere(other) || o.tag != "ChoicePickup" || seen_.count(&o)) return;
        seen_.insert(&o);
        taken.push_back(o.name);
    }

  private:
    // Identity is by object and not by name, so the "Good" side of a second pair is a new entry
    // even though its name has been seen before.
    std::set<const engine::SceneObject*> seen_;
};

// Runs real templates from the asset folder instead of hand-built objects. A test places the rig,
// places pieces along z, and moves the rig with Run, which jumps, or RunTo, which travels.
class TemplatesTest : public InteractionTest {
  protected:
    // Installed before any test body runs, so that the animators and clips inside the templates
    // have a system to play them.
    TemplatesTest() { engine::AnimationSystem::Install(rt, engine::AssetsDir() + "/anim"); }

    // Instantiates the named template into the scene and then moves it, so the object exists
    // briefly at the template's own position. An unknown name records a failure and returns null.
    engine::SceneObject* Place(const std::string& name, Vec3 at) {
        engine::SceneObject* tmpl = engine::AssetLibrary::Default().Template(name);
        EXPECT_NE(tmpl, nullptr) << name;
        // EXPECT_NE does not end the function, so this return is what keeps the null from being
        // dereferenced below.
        if (!tmpl) return nullptr;
        engine::SceneObject* o = engine::Instantiate(*tmpl, nullptr);
        o->SetPosition(at);
        return o;
    }

    /// The player rig with the common interaction controller on its root, the object of its
    /// body, where every collider of the rig reports; and a solid collider (trash is solid).
    void PlaceRig() {
        rig = Place("movement_player", {0, 0, 0});
        // A failed ASSERT leaves only PlaceRig; the calling test carries on with whatever members
        // were set so far.
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(rig->GetComponent<engine::Rigidbody>(), nullptr);
        character = rig->Find("Character");
        ASSERT_NE(character, nullptr);
        pic = rig->AddComponent<PlayerInteractionController>();
        auto* solid = Make("Solid", character)->AddComponent<engine::CapsuleCollider>();
        solid->center = {0, 0.85f, 0};
        solid->radius = 0.35f;
        solid->height = 1.6f;
    }
    /// Runs from where the rig is to `at` at about 6 m/s, a physics step at a time.
    void RunTo(Vec3 at) {
        Vec3 p = rig->Position();
        while (engine::Distance(p, at) > 1e-4f) {
            // At 0.1 a step, 60 steps a second make the 6 m/s. MoveTowards does not overshoot, so
            // the loop ends on the target; a run from z = 10 to z = 15 takes 50 steps.
            p = engine::MoveTowards(p, at, 0.1f);
            rig->SetPosition(p);
            Frames(1);
        }
        // Gives contacts made on the last step time to be reported before the caller checks them.
        Frames(2);
    }
    // Jumps straight to the spot and lets frames pass there. Pieces between the old and new
    // positions are not touched, which lets a test visit its stations one by one.
    void Run(Vec3 at, int frames = 3) {
        rig->SetPosition(at);
        Frames(frames);
    }

    // Null until PlaceRig has run, so Run and RunTo need that call first.
    engine::SceneObject* rig = nullptr;
    engine::SceneObject* character = nullptr;
};

TEST_F(TemplatesTest, EveryInteractionTemplateChecksClean) {
    std::vector<std::string> problems;
    engine::CheckAllAssets(engine::AssetsDir(), [&](const std::string& line) {
        // The check covers the whole asset folder; lines that do not mention an interaction
        // template are left out of this test's verdict.
        if (line.find("interaction_") != std::string::npos) problems.push_back(line);
    });
    for (const auto& p : problems) ADD_FAILURE() << p;
    const auto names = engine::AssetLibrary::Default().TemplateNames();
    // Without a minimum count, a wrong folder or a changed prefix would yield no problems and
    // pass. The call to rfind with position 0 is a prefix test.
    EXPECT_GE(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("interaction_", 0) == 0; }),
              20);
}

TEST_F(TemplatesTest, CashWeedTrashAndTheFinishOnARealTrack) {
    engine::test::AllowErrorLine("no AnimationSystem"); // none expected; the system is installed
    AddSoundManager();
    ProgressSliderController* meter = AddMeter();
    UIController* ui = AddHud();
    AddLevelManager(LevelType::Career);
    PlaceRig();
    Frames(1);
    // A known starting level for the sums below: the weed takes 0.2 off, leaving 0.3, and the
    // trash can takes 0.05 off, leaving 0.25.
    meter->UpdateSlider(0.5f);
    // Starting from zero makes the balance after the bill equal exactly one CashPickValue.
    PlayersPrefs::SetCash(0);

    engine::SceneObject* bill = Place("interaction_cash_bill", {0, 0, 5});
    engine::SceneObject* weed = Place("interaction_weed", {0, 0, 10});
    engine::SceneObject* trash = Place("interaction_trash", {0, 0, 15});
    engine::SceneObject* finish = Place("interaction_finish_line", {0, 0, 30});
    Frames(1);

    Run({0, 0, 5});
    EXPECT_FALSE(bill->ActiveSelf());
    EXPECT_EQ(PlayersPrefs::GetCash(), pic->CashPickValue);
    EXPECT_EQ(CashIndicators(*ui), 1);
    Run({0, 0, 10});
    EXPECT_FALSE(weed->ActiveSelf());
    EXPECT_NEAR(meter->GetProgressValue(), 0.3f, 1e-5f);
    // The can is a solid body that gets pushed, so the rig has to arrive in small steps. A jump
    // would put the two inside each other and the push would not be that of a runner.
    RunTo({0, 0, 15}); // running into the can at the runner's pace
    EXPECT_NEAR(meter->GetProgressValue(), 0.25f, 1e-5f) << "the trash can was hit";
    EXPECT_TRUE(trash->ActiveSelf());
    EXPECT_NEAR(trash->Position().y, 0, 1e-4f) << "pushed along the ground, never lifted";

    // The run so far has brought the meter down to 0.25, so it is raised again before the finish
    // is reached.
    meter->UpdateSlider(0.5f); // a good run: confetti
    Run({0, 0, 30});
    EXPECT_EQ(finish->Parent(), nullptr);
    auto* vfx = finish->GetComponent<FinishVFX>();
    ASSERT_NE(vfx, nullptr);
    ASSERT_EQ(vfx->AllConfetti.size(), 3u);
    for (auto& c : vfx->AllConfetti) {
        ASSERT_TRUE(c.IsAlive());
        EXPECT_TRUE(c->ActiveSelf());
        // An active object alone would not show that the burst fired; there must be particles in
        // it.
        EXPECT_FALSE(c->GetComponent<engine::ParticleBurst>()->Particles().empty());
    }
}

TEST_F(TemplatesTest, FinishBystandersReactWhenTheRigPassesThem) {
    PlaceRig();
    Frames(1);
    engine::SceneObject* crowd = Place("interaction_finish_bystanders", {0, 0, 20});
    Frames(1);
    // Set by hand because this test has no level to record it, and before the rig reaches the
    // crowd, whose reaction depends on it.
    PlayerController::playerProgressValue = 0.9f; // the level type's record at the finish
    Run({0, 0, 20}, 60);
    auto* controller = crowd->GetComponent<FinishCharactersController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->happyEnd);
    // Checked before the loop, since an empty list would pass the loop without testing a single
    // bystander.
    ASSERT_EQ(controller->manFriends.size(), 4u);
    for (auto& man : controller->manFriends) {
        ASSERT_TRUE(man.IsAlive());
        EXPECT_TRUE(man->manFriendAnimator->GetBool("love"));
    }
}

TEST_F(TemplatesTest, TheChoicePairShowsOneGoodAndOneBadLookOnEitherSide) {
    int swapped = 0;
    for (int i = 0; i < 12; ++i) {
        // The pairs stand 10 apart, from z = 20 to z = 130, and no rig is placed, so nothing takes
        // a side while the looks are examined.
        engine::SceneObject* pair = Place("interaction_choice_pair", {0, 0, 20.0f + 10 * i});
        Frames(1);
        PickUp* good = pair->Find("Good")->GetComponent<PickUp>();
        PickUp* bad = pair->Find("Bad")->GetComponent<PickUp>();
        ASSERT_NE(good, nullptr);
        ASSERT_NE(bad, nullptr);
        EXPECT_EQ(pair->Find("Good")->tag, "ChoicePickup");
        EXPECT_GT(good->currentProgressValue, 0);
        EXPECT_LT(bad->currentProgressValue, 0);
        ASSERT_EQ(good->spawnParent->ChildCount(), 1);
        ASSERT_EQ(bad->spawnParent->ChildCount(), 1);
        EXPECT_EQ(good->spawnParent->Child(0)->name.rfind("Look_good_", 0), 0u);
        EXPECT_EQ(bad->spawnParent->Child(0)->name.rfind("Look_bad_", 0), 0u);
        // The shuffle may have put the good side left or right, so the distance from the centre is
        // compared without its sign.
        EXPECT_FLOAT_EQ(std::abs(good->GetObject().Position().x), 1.2f) << "within the lanes";
        swapped += good->GetObject().Position().x > 0;
    }
    // At least one pair in each arrangement is required. With an even chance, twelve alike come up
    // once in 2048 runs.
    EXPECT_GT(swapped, 0);
    EXPECT_LT(swapped, 12);
}

TEST_F(TemplatesTest, TakingOneSideOfAChoicePairSwitchesOffTheOtherSidesTrigger) {
    auto trigger = [](engine::SceneObject* pair, const char* side) {
        return pair->Find(side)->GetComponent<engine::BoxCollider>();
    };
    for (const char* taken : {"Good", "Bad"}) {
        SCOPED_TRACE(taken);
        const char* other = std::string(taken) == "Good" ? "Bad" : "Good";
        engine::SceneObject* pair = Place("interaction_choice_pair", {0, 0, 20});
        Frames(1);
        // The triggers meet near the centre line, so a runner there touches both.
        const float inner = std::abs(pair->Find("Good")->Position().x) - trigger(pair, "Good")->size.x / 2;
        // With the side 1.2 from the centre, as the pair test above expects, this holds only if
        // its trigger is wider than 1.6.
        EXPECT_LT(inner, 0.4f) << "within the half width of the player's capsule";
        // Hiding the side stands for taking it, as there is no rig here. The partner is checked
        // without running a frame, so the lock must take effect at once.
        pair->Find(taken)->SetActive(false);
        EXPECT_FALSE(trigger(pair, other)->IsEnabled());
        EXPECT_TRUE(pair->Find(other)->ActiveSelf()) << "the other choice stays in view";
    }
    // The pair (or its variant) going off is not a choice: both sides can still be taken later.
    engine::SceneObject* pair = Place("interaction_choice_pair", {0, 0, 40});
    Frames(1);
    // Switching off the parent makes both sides inactive as well, yet must not be mistaken for
    // taking one. Otherwise both triggers would come back locked.
    pair->SetActive(false);
    pair->SetActive(true);
    EXPECT_TRUE(trigger(pair, "Good")->IsEnabled());
    EXPECT_TRUE(trigger(pair, "Bad")->IsEnabled());
}

TEST_F(TemplatesTest, ARunnerDownTheCentreLineTakesOnlyTheBadSideEvenWhenNoSideIsHidden) {
    // Some levels leave a taken side in view; touching it is enough to lock its partner.
    PlaceRig();
    // Sits on the rig's root because that is where the rig's colliders report their entries.
    auto* probe = rig->AddComponent<ChoiceProbe>();
    engine::SceneObject* pair = Place("interaction_choice_pair", {0, 0, 10});
    Frames(1);
    RunTo({0, 0, 14});
    // The exact list matters: "Good" in it, before or after "Bad", would mean that a runner in the
    // middle got both sides.
    EXPECT_EQ(probe->taken, std::vector<std::string>{"Bad"});
    EXPECT_TRUE(pair->Find("Good")->ActiveSelf());
    EXPECT_FALSE(pair->Find("Good")->GetComponent<engine::BoxCollider>()->IsEnabled());

    // Steering into one side only takes that side.
    probe->taken.clear();
    engine::SceneObject* second = Place("interaction_choice_pair", {0, 0, 20});
    Frames(1); // the sides are shuffled at the start
    // Read after the frame above, since before the shuffle this could be the wrong side.
    const float goodX = second->Find("Good")->Position().x;
    // The jump to z = 16 changes lanes well ahead of the pair at 20, so the rig then enters the
    // good side from the front and not from the centre line.
    Run({goodX, 0, 16}, 1);
    RunTo({goodX, 0, 24});
    EXPECT_EQ(probe->taken, std::vector<std::string>{"Good"});
}

TEST_F(TemplatesTest, TheArithmeticGateLabelsItsOperand) {
    engine::SceneObject* gate = Place("interaction_arithmetic_gate", {0, 0, 20});
    Frames(1);
    PickUp* pick = gate->GetComponent<PickUp>();
    ASSERT_NE(pick, nullptr);
    // Built from the pickup's own value, so an operand of 2 expects "x2", and changing the number
    // in the template does not break the test.
    const std::string expected = "x" + std::to_string(pick->currentItemID);
    EXPECT_EQ(gate->Find("Label")->GetComponent<engine::Label3D>()->text, expected);
}

TEST_F(TemplatesTest, TheCashBundleFliesToTheRigOnlyWithTheMagnet) {
    AddSoundManager();
    AddHud();
    PlaceRig();
    Frames(1);
    PlayersPrefs::SetCash(0);
    engine::SceneObject* plain = Place("interaction_cash_bundle", {0, 0, 10});
    engine::SceneObject* attracted = Place("interaction_cash_bundle", {0, 0, 40});
    Frames(1);
    // Thirty frames beside the pile give the cash time to come if it were going to, so the zero is
    // not merely an early look.
    Run({2.5f, 0, 10}, 30); // as close to the pile as steering allows
    EXPECT_EQ(PlayersPrefs::GetCash(), 0) << "out of reach without the magnet";
    // No frame runs between this and the jump to z = 40, so the first bundle gets no chance to
    // react to the magnet at close range.
    pic->GiveMagnetReward();
    Run({0, 0, 40}, 60);
    auto* control = attracted->GetComponent<TriggerControlCashBundle>();
    ASSERT_EQ(control->CashMoveToTargets.size(), 5u);
    // Five pieces at one CashPickValue each. An exact total also shows that the first bundle paid
    // nothing.
    EXPECT_EQ(PlayersPrefs::GetCash(), 5 * pic->CashPickValue);
    (void)plain;
}

TEST_F(TemplatesTest, OffersAndHurdlesReactToTheRig) {
    AddSoundManager();
    AddMeter();
    PlaceRig();
    Frames(1);
    engine::SceneObject* wings = Place("interaction_wings_offer", {0, 0, 10});
    engine::SceneObject* magnet = Place("interaction_magnet_offer", {0, 0, 20});
    engine::SceneObject* lego = Place("interaction_hurdle_lego_blocks", {0, 0, 30});
    engine::SceneObject* wall = Place("interaction_hurdle_breakable_wall", {0, 0, 40});
    engine::SceneObject* door = Place("interaction_hurdle_door", {0, 0, 50});
    engine::SceneObject* gloves = Place("interaction_hurdle_boxing_gloves", {0, 0, 60});
    engine::SceneObject* toy = Place("interaction_hurdle_toy_snatch", {0, 0, 70});
    engine::SceneObject* platform = Place("interaction_end_multiplier", {0, 0, 80});
    Frames(1);

    Run({0, 0, 10});
    EXPECT_FALSE(wings->ActiveSelf());
    Run({0, 0, 20});
    EXPECT_FALSE(magnet->ActiveSelf());

    engine::SceneObject* topBlock = lego->Find("Block8");
    ASSERT_NE(topBlock, nullptr);
    // Recorded before the rig arrives, so the later check measures the fall of the stack's block
    // against its resting height.
    const float top = topBlock->Position().y;
    Run({0, 0, 30}, 30);
    EXPECT_TRUE(lego->Find("Fx")->ActiveSelf());
    EXPECT_LT(topBlock->Position().y, top) << "the stack tumbles";
    // A block that dropped through the ground would be lower as well, so the fall needs this lower
    // bound; half a unit allows for the block's settling.
    EXPECT_GT(topBlock->Position().y, -0.5f) << "onto the ground, not through it";

    // Off centre on purpose, so the baby's x of 1.5 proves that it followed the rig. Sixty frames
    // let the clip reach its events, which this test does not call itself.
    Run({1.5f, 0, 38.5f}, 60); // through the wall's trigger; its animation breaks it
    engine::SceneObject* baby = wall->Find("WallHitBaby");
    EXPECT_TRUE(baby->ActiveSelf());
    EXPECT_NEAR(baby->Position().x, 1.5f, 1e-4f);
    EXPECT_FALSE(wall->Find("Brick00")->GetComponent<engine::Rigidbody>()->isKinematic) << "BreakWall from the clip";
    EXPECT_TRUE(baby->GetComponent<engine::Animator>()->GetBool("fall")) << "Fall from the clip";

    // Stops 1.2 short of the door's position at 50, which is already close enough to set it off.
    Run({0, 0, 48.8f});
    EXPECT_TRUE(door->Find("Door")->GetComponent<engine::ClipPlayer>()->IsPlaying());
    Run({0, 0, 60});
    EXPECT_TRUE(gloves->Find("Gloves")->GetComponent<engine::ClipPlayer>()->IsPlaying());
    Run({0, 0, 70});
    EXPECT_TRUE(toy->Find("Smoke")->ActiveSelf());
    Run({0, 0, 80});
    EXPECT_EQ(platform->tag, "StageStop");
    EXPECT_TRUE(platform->Find("Confetti")->ActiveSelf());
}

} // namespace
} // namespace game::test
