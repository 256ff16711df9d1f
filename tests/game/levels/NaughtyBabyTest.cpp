// The naughty-baby level as shipped: its scene data meets what the controller indexes and waits
// for, and the controller's rules (the snatch count and the chaser, the hands, the toys, the
// speed ramps' account, the flip, the finish threshold and the once-only outcome) played on the
// loaded level.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Lifecycle.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/BuildList.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/Services.h"
#include "engine/ui/UiSystem.h"
#include "game/interaction/BoxingGlovesHurdle.h"
#include "game/interaction/BreakableWallHurdle.h"
#include "game/interaction/ToySnatchHurdle.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/levels/naughtybaby/NaughtyBabyInteraction.h"
#include "game/levels/naughtybaby/SpeedUpRamp.h"
#include "game/levels/stairs/StairGrowUpController.h"
#include "tests/game/levels/BabyRaiseFixture.h"
#include "tests/game/levels/ShippedLevelFixture.h"
#include "tests/game/levels/ShippedSceneFile.h"

#include <map>

namespace game::test {
namespace {

// Shared by the data check and the play tests below, so both halves look at the same level.
constexpr int kSceneNumber = 5;

// [SECTION] Scene data

TEST(NaughtyBabySceneData, TheLevelsObjectsAnimatorsAndHurdlesMeetWhatItsCodeUses) {
    ShippedSceneFile f("level_naughtybaby.json", "Level_NaughtyBaby", kSceneNumber);
    // Fatal on purpose: the lookups below would report misleading failures on a scene that loaded
    // only in part.
    ASSERT_FALSE(f.ctx.HasErrors()) << f.ctx.ErrorText();
    const auto& scene = f.scene;

    auto levels = AllIn<NaughtyBabyInteraction>(*scene);
    ASSERT_EQ(levels.size(), 1u);
    NaughtyBabyInteraction& nb = *levels[0];
    // Each problem becomes its own non-fatal failure, so one run lists them all, not just the
    // first.
    for (const std::string& p : nb.SceneDataProblems()) ADD_FAILURE() << p;
    auto stairs = AllIn<StairGrowUpController>(*scene);
    ASSERT_EQ(stairs.size(), 1u);
    for (const std::string& p : stairs[0]->SceneDataProblems()) ADD_FAILURE() << p;
    EXPECT_EQ(&stairs[0]->GetObject(), &nb.GetObject()) << "the staircase controller sits on the player";
    EXPECT_EQ(stairs[0]->StairGrownUps[0].Get(), nb.WalkingBaby.Get()) << "the climb starts from the baby";

    // The player's animator: the bools this level sets, the flip's end calling RunAgain, and the
    // staircase's controller with the baby's walk bools.
    auto pcs = AllIn<PlayerController>(*scene);
    ASSERT_EQ(pcs.size(), 1u);
    engine::Animator* anim = pcs[0]->playerAnimator.Get();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(&anim->GetObject(), &nb.GetObject()) << "animation events reach the controller's object";
    auto controller = ControllerNamed(anim->controller);
    ASSERT_NE(controller, nullptr);
    // FindParameter gives an index, so 0 is a valid hit and only a negative result means the name
    // is missing.
    for (const char* b : {"PickLeft", "PickRight", "Flip", "BabyFail"})
        EXPECT_GE(controller->FindParameter(b), 0) << b;
    const int flip = controller->FindState(0, "Flip");
    // Must stay fatal: a negative index cast to size_t below would become a huge one and read past
    // the end of the states.
    ASSERT_GE(flip, 0);
    const auto& flipClip = controller->layers[0].states[static_cast<size_t>(flip)].clip;
    ASSERT_NE(flipClip, nullptr);
    // One matching event is enough, but it has to lie in the last fifth of the clip. For a 1 s
    // flip, an event at 0.9 s counts and one at 0.5 s does not.
    bool runAgain = false;
    for (const auto& e : flipClip->events)
        runAgain = runAgain || (e.function == "RunAgain" && e.time > 0.8f * flipClip->length);
    EXPECT_TRUE(runAgain) << "an event near the flip's end calls RunAgain";
    auto stairsController = ControllerNamed(stairs[0]->NormalRunnerAnimator);
    ASSERT_NE(stairsController, nullptr);
    for (const char* b : {"CryWalk", "CrawlWalk", "NormalWalk", "HappyWalk"})
        EXPECT_GE(stairsController->FindParameter(b), 0) << b;

    // Every variant: toys with their two clips, a wall, a ramp, a solid hurdle, choices of both
    // kinds; every hurdle's trigger tagged "Hurdle"; the middle and long ones with the gloves and
    // two ramps close together, the long one with the bike offer.
    auto managers = AllIn<LevelManager>(*scene);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0]->currentLevelType, LevelType::NaughtyBaby);
    ASSERT_GE(managers[0]->LevelVarients.size(), 3u);
    // Starts above any real position so that the first variant passes. After that each start z
    // must be strictly lower than the one before: starts of -10, -60 and -120 would pass, while
    // two equal starts would fail.
    float previousStart = 1e9f;
    for (size_t v = 0; v < managers[0]->LevelVarients.size(); ++v) {
        SCOPED_TRACE(v);
        const LevelVarient& variant = managers[0]->LevelVarients[v];
        engine::SceneObject* inter = variant.levelInteractables.Get();
        ASSERT_NE(inter, nullptr);
        ASSERT_NE(variant.playerPosition.Get(), nullptr);
        const float start = variant.playerPosition->Position().z;
        EXPECT_LT(start, previousStart) << "each variant is longer than the one before";
        previousStart = start;
        // Declared inside the loop, so every variant counts from zero. Reading a key that was
        // never counted gives 0, which makes the minimum checks below fail normally.
        std::map<std::string, int> counts;
        std::vector<float> rampZ;
        // Walks colliders rather than hurdles, so an object with two colliders is counted twice
        // and a hurdle without a collider is not counted at all.
        for (engine::Collider* c : inter->GetComponentsInChildren<engine::Collider>(true)) {
            engine::SceneObject& o = c->GetObject();
            // Recognised by component and not by tag, so that a hurdle whose tag was forgotten is
            // reported here. The solid hurdle has none of these components and is found further
            // down by its tag and its non-trigger collider.
            const bool hurdle = o.GetComponent<ToySnatchHurdle>() || o.GetComponent<BreakableWallHurdle>() ||
                                o.GetComponent<BoxingGlovesHurdle>() || o.GetComponent<SpeedUpRamp>();
            if (hurdle) {
                EXPECT_EQ(o.tag, "Hurdle") << o.Path();
                EXPECT_TRUE(c->isTrigger) << o.Path();
            }
            if (auto* toy = o.GetComponent<ToySnatchHurdle>()) {
                ++counts["toy"];
                ASSERT_NE(toy->toy.Get(), nullptr) << o.Path();
                auto* clips = toy->toy->GetComponent<engine::ClipPlayer>();
                ASSERT_NE(clips, nullptr) << o.Path();
                // Both checks are needed: the toy's player holds only names, and a listed name is
                // of use only if the library has a clip for it.
                for (const char* name : {"ToyLeft", "ToyRight"}) {
                    EXPECT_NE(std::find(clips->clips.begin(), clips->clips.end(), name), clips->clips.end()) << name;
                    EXPECT_NE(engine::AnimationLibrary::Fallback().Clip(name), nullptr) << name;
                }
            }
            if (auto* wall = o.GetComponent<BreakableWallHurdle>()) {
                ++counts["wall"];
                EXPECT_NE(wall->wallHitBaby.Get(), nullptr);
                EXPECT_FALSE(wall->wallPieces.empty());
            }
            if (o.GetComponent<BoxingGlovesHurdle>()) ++counts["gloves"];
            if (o.GetComponent<SpeedUpRamp>()) rampZ.push_back(o.Position().z);
            // The same tag on a non-trigger collider is what makes a hurdle solid. It is met
            // through OnCollisionEnter instead of OnTriggerEnter, hence the demand for a body.
            if (o.tag == "Hurdle" && !c->isTrigger) {
                ++counts["solid"];
                auto* body = o.GetComponent<engine::Rigidbody>();
                ASSERT_NE(body, nullptr) << o.Path() << ": a solid hurdle needs a dynamic body to collide";
                EXPECT_FALSE(body->isKinematic) << o.Path();
            }
            if (o.tag == "BabyBike") ++counts["bike"];
            if (auto* p = o.GetComponent<PickUp>(); p && o.tag == "ChoicePickup") {
                EXPECT_EQ(p->levelType, LevelType::NaughtyBaby) << o.Path();
                // Anything that is not Positive counts as bad, and the list of looks checked next
                // is the one that belongs to the pickup's own type.
                ++counts[p->objectType == ObjectType::Positive ? "good" : "bad"];
                const auto& looks = p->objectType == ObjectType::Positive ? p->positiveVariations : p->negativeVariations;
                EXPECT_FALSE(looks.empty()) << o.Path();
            }
        }
        EXPECT_GE(counts["toy"], 5);
        EXPECT_GE(counts["wall"], 1);
        EXPECT_GE(counts["solid"], 1);
        EXPECT_GE(counts["good"], 3);
        // Together with the line above, this also guarantees at least three bad choices.
        EXPECT_EQ(counts["good"], counts["bad"]);
        EXPECT_FALSE(rampZ.empty());
        if (v >= 1) {
            EXPECT_GE(counts["gloves"], 1);
            ASSERT_GE(rampZ.size(), 2u);
            // Children need not come in track order, so the positions are sorted before the first
            // two are compared. The limit is the distance covered in 2 s at the boosted speed:
            // with a boost of 2, as the ramp test expects, it is 2 * (5 + 2) = 14 units.
            std::sort(rampZ.begin(), rampZ.end());
            EXPECT_LT(rampZ[1] - rampZ[0], 2 * (5 + NaughtyBabyInteraction::kRampBoost)) << "two ramps within 2 s";
        }
        if (v == 2) {
            EXPECT_EQ(counts["bike"], 1);
        }
    }

    // The staircase: four landings on the climb, and the failure camera saved inactive.
    int landings = 0;
    engine::SceneObject* boy = stairs[0]->FinalAdultBoy.Get();
    ASSERT_NE(boy, nullptr);
    // Leaves out finish triggers under the object two levels above the final adult boy, so only
    // those elsewhere in the scene count as landings. The check relies on the boy being nested at
    // least that deep.
    for (auto* c : AllIn<engine::Collider>(*scene))
        if (c->GetObject().tag == "FinishInteraction" && !c->GetObject().IsChildOf(*boy->Parent()->Parent()))
            ++landings;
    EXPECT_EQ(landings, 4);
}

TEST(NaughtyBabySceneData, AMissingReferenceOrAChaserSavedActiveIsReported) {
    engine::Runtime rt;
    engine::SceneObject* root = rt.Scenes().ActiveScene().CreateObject("Player", nullptr);
    auto* nb = root->AddComponent<NaughtyBabyInteraction>();
    EXPECT_EQ(nb->SceneDataProblems().size(), 6u) << "each of the six references";
    engine::SceneObject* chaser = rt.Scenes().ActiveScene().CreateObject("Chaser", root);
    engine::SceneObject* bike = rt.Scenes().ActiveScene().CreateObject("Bike", root);
    nb->chaseBaby = chaser;
    nb->BabyOnBike = bike;
    // The total stays at six although two references are now set: 6 missing, minus the 2 just
    // filled, plus 2 for objects that are active when they should start hidden. The count alone
    // cannot tell the two states apart, so the message text is searched as well.
    const auto problems = nb->SceneDataProblems();
    ASSERT_EQ(problems.size(), 6u);
    int savedActive = 0;
    for (const auto& p : problems) savedActive += p.find("inactive") != std::string::npos;
    EXPECT_EQ(savedActive, 2) << "the chaser and the bike start hidden";
}

// [SECTION] Playing the shipped level

class NaughtyBabyPlayTest : public ShippedLevelFixture {
  protected:
    void OpenLevel(int variant = 0) {
        PlayShippedLevel(kSceneNumber, variant);
        // A fatal assertion inside PlayShippedLevel only leaves that function, so the failure has
        // to be checked here before the instances are used. They are fetched again on every call
        // because a test may open the level more than once.
        if (HasFatalFailure()) return;
        nb = NaughtyBabyInteraction::Instance();
        stairs = StairGrowUpController::Instance();
        ASSERT_NE(nb, nullptr);
        ASSERT_NE(stairs, nullptr);
    }

    template <class T>
    engine::SceneObject* First() const {
        // Returns null when the variant has no such hurdle. Touch turns that into a test failure;
        // a caller that uses the object directly has to check it first.
        auto all = interactables->GetComponentsInChildren<T>(true);
        return all.empty() ? nullptr : &all.front()->GetObject();
    }
    engine::SceneObject* Toy(size_t i) const {
        auto all = interactables->GetComponentsInChildren<ToySnatchHurdle>(true);
        return i < all.size() ? &all[i]->GetObject() : nullptr;
    }

    /// The player's trigger touches `o` (as the physics step reports it to the controller).
    void Touch(engine::SceneObject* o) {
        ASSERT_NE(o, nullptr);
        auto* c = o->GetComponent<engine::Collider>();
        ASSERT_NE(c, nullptr) << o->Path();
        // Calls the handler directly, with no physics step and no movement. That keeps the order
        // of touches exact and lets a test touch the same object several times.
        nb->OnTriggerEnter(*c);
    }
    // Repeated calls without an index touch the same toy, and the controller counts each one. Only
    // the controller's side runs; the toy's own handler, which hands the toy over, is not called.
    void Snatch(size_t i = 0) { Touch(Toy(i)); }
    void HitSolid() {
        engine::SceneObject* solid = nullptr;
        // Keeps the last match, which is enough since any solid hurdle will do.
        for (engine::Collider* c : interactables->GetComponentsInChildren<engine::Collider>(true))
            if (c->GetObject().tag == "Hurdle" && !c->isTrigger) solid = &c->GetObject();
        ASSERT_NE(solid, nullptr);
        engine::Collision hit;
        hit.object = solid;
        hit.collider = solid->GetComponent<engine::Collider>();
        nb->OnCollisionEnter(hit);
    }
    float Speed() const { return pc->runnerController->freeSpeed.walkSpeed; }
    // An unset reference counts as not active instead of being dereferenced.
    bool Active(const engine::Ref<engine::SceneObject>& o) const { return o.Get() && o->ActiveInHierarchy(); }

    // Not owned: both point into the loaded scene, are null until OpenLevel has run, and are
    // replaced when it runs again.
    NaughtyBabyInteraction* nb = nullptr;
    StairGrowUpController* stairs = nullptr;
};

TEST_F(NaughtyBabyPlayTest, TheChaserComesAtTheFifthSnatchSinceItWasLastTurnedOff) {
    // Needs the long variant: the scene data test promises the gloves from the second variant on,
    // but the bike offer only in this one.
    OpenLevel(2);
    enum Step { S, Wall, Gloves, Bike };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool chaser;
        int count;
    };
    // Each row lists the steps from a fresh start, then whether the chaser is active and the
    // count. In the last row the bike leaves the count at 3, so two more snatches reach 5; after a
    // wall the same two would only reach 2.
    const Case cases[] = {
        {"four snatches", {S, S, S, S}, false, 4},
        {"the fifth", {S, S, S, S, S}, true, 5},
        {"a sixth does not bring it again", {S, S, S, S, S, S}, true, 6},
        {"a wall turns it off and restarts the count", {S, S, S, S, S, Wall}, false, 0},
        {"after a wall five more are needed", {S, S, S, S, S, Wall, S, S, S, S}, false, 4},
        {"and the fifth of those brings it", {S, S, S, S, S, Wall, S, S, S, S, S}, true, 5},
        {"the gloves turn it off", {S, S, S, S, S, Gloves}, false, 0},
        {"the bike turns it off but keeps the count", {S, S, S, Bike}, false, 3},
        {"a snatch that brings it to 5 after the bike brings it back", {S, S, S, Bike, S, S}, true, 5},
    };
    engine::SceneObject* wall = First<BreakableWallHurdle>();
    engine::SceneObject* gloves = First<BoxingGlovesHurdle>();
    ASSERT_NE(gloves, nullptr);
    engine::SceneObject* bike = nullptr;
    for (engine::Collider* c : interactables->GetComponentsInChildren<engine::Collider>(true))
        if (c->GetObject().tag == "BabyBike") bike = &c->GetObject();
    ASSERT_NE(bike, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one loaded level. The count is cleared by hand as well, so that no row
        // depends on what turning the chaser off does to it.
        nb->TurnOffChaseBaby();
        nb->_toySnatchCount = 0;
        for (Step s : c.steps) {
            if (s == S) Snatch();
            if (s == Wall) {
                Touch(wall);
                // Ends the flip by hand. No frames run in this loop, so the animation event that
                // normally calls it would not arrive.
                nb->RunAgain();
            }
            // Goes the other way round from Touch: the hurdle receives the player's collider and
            // passes the hit on to the controller.
            if (s == Gloves) gloves->GetComponent<BoxingGlovesHurdle>()->OnTriggerEnter(*nb->GetComponent<engine::Collider>());
            if (s == Bike) {
                // Makes sure the offer is active when touched, whatever state the scene or an
                // earlier row left it in.
                bike->SetActive(true);
                Touch(bike);
            }
        }
        EXPECT_EQ(Active(nb->chaseBaby), c.chaser);
        EXPECT_EQ(nb->_toySnatchCount, c.count);
    }
}

TEST_F(NaughtyBabyPlayTest, SnatchesAlternateHandsFromTheLeftAndTheToyGoesToTheSpawnPointWithAClip) {
    OpenLevel();
    engine::Animator* anim = pc->playerAnimator.Get();
    const char* expected[] = {"PickLeft", "PickRight", "PickLeft"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Read anew on each pass, so the check below measures the gain of this one snatch.
        const float before = NaughtyBabyInteraction::MeterValue();
        Snatch(i);
        EXPECT_TRUE(anim->GetBool(expected[i]));
        EXPECT_FALSE(anim->GetBool(i % 2 == 0 ? "PickRight" : "PickLeft"));
        EXPECT_NEAR(NaughtyBabyInteraction::MeterValue(), before + 0.1f, 1e-4f);
        rt.RunFrames(3); // 50 ms: the pick bools are cleared after 20
        EXPECT_FALSE(anim->GetBool("PickLeft"));
        EXPECT_FALSE(anim->GetBool("PickRight"));
    }

    // The hurdle hands its toy over: held at the spawn point, playing one of its two clips.
    auto* hurdle = Toy(3)->GetComponent<ToySnatchHurdle>();
    engine::SceneObject* toy = hurdle->toy.Get();
    // Unlike Snatch, this runs the hurdle's own handler, the one that moves the toy. Either clip
    // is accepted below because the test does not fix which is chosen.
    hurdle->OnTriggerEnter(*nb->GetComponent<engine::Collider>());
    EXPECT_EQ(toy->Parent(), nb->toySpawnPoint.Get());
    auto* clips = toy->GetComponent<engine::ClipPlayer>();
    EXPECT_TRUE(clips->IsPlaying("ToyLeft") || clips->IsPlaying("ToyRight"));
    EXPECT_TRUE(hurdle->smokeFx->ActiveSelf());
}

TEST_F(NaughtyBabyPlayTest, RampsAddAndTakeBackTheirOwnTwoAndLeaveAnotherSpeedAlone) {
    OpenLevel();
    struct Case {
        const char* name;
        std::function<void()> between; // what happens 1 s after the first ramp
        float expected;                // the walk speed once every ramp has run out
    };
    // Taken before any boost, as both the reset value for each row and the expected result of the
    // plain ramp rows.
    const float base = Speed();
    // A ramp may only take back its 2 if nothing else has set the speed meanwhile. With the bike
    // taken mid-boost the speed must end at 8.5, not 6.5; with a ramp on the bike it goes from 8.5
    // to 10.5 and back to 8.5.
    const Case cases[] = {
        {"one ramp", [] {}, base},
        {"a second ramp", [&] { nb->SpeedUpPlayer(); }, base},
        {"the bike", [&] { nb->GiveBabyBikeReward(); }, 8.5f},
        {"the staircase", [&] { pc->SetWalkSpeed(StairGrowUpController::kStairWalkSpeed); },
         StairGrowUpController::kStairWalkSpeed},
        {"the bike, then a ramp on it", [&] {
             nb->GiveBabyBikeReward();
             nb->SpeedUpPlayer();
         }, 8.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pc->SetWalkSpeed(base);
        nb->SpeedUpPlayer();
        EXPECT_FLOAT_EQ(Speed(), base + 2);
        EXPECT_FLOAT_EQ(pc->playerAnimator->speed, 1.5f);
        rt.RunSeconds(1.0);
        c.between();
        // Long enough for a ramp started at the 1 s mark to run out too, so no boost leaks into
        // the next row.
        rt.RunSeconds(3.5);
        EXPECT_FLOAT_EQ(Speed(), c.expected);
        EXPECT_FLOAT_EQ(pc->runnerController->freeSpeed.runSpeed, c.expected);
        EXPECT_FLOAT_EQ(pc->playerAnimator->speed, 1.0f);
        // Puts the baby back on foot, since the bike rows change which of the two is shown and the
        // level is not reloaded between rows.
        SetActive(nb->BabyOnBike, false);
        SetActive(nb->WalkingBaby, true);
    }
}

TEST_F(NaughtyBabyPlayTest, AWallFlipsTheBabyAndTheFlipsEndLetsItRunOn) {
    OpenLevel();
    // Input and walking are switched on first; otherwise the checks that the wall stops both could
    // pass without the wall doing anything.
    ui->ActivateSteerInputManager();
    pc->SetWalktoNormal();
    Touch(First<BreakableWallHurdle>());
    EXPECT_TRUE(pc->playerAnimator->GetBool("Flip"));
    EXPECT_EQ(PlayerController::runnerForwardValue, 0);
    engine::SceneObject* input = SteerController::Instance()->SteerInputManager.Get();
    EXPECT_FALSE(input->ActiveSelf());
    rt.RunFrames(3);
    EXPECT_TRUE(pc->playerAnimator->IsInState("Flip"));
    rt.RunSeconds(1.5); // the "Flip" state's end event calls RunAgain
    EXPECT_FALSE(pc->playerAnimator->GetBool("Flip"));
    EXPECT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
    EXPECT_TRUE(input->ActiveSelf());
    // The baby is upright and at its size again once the flip has blended back into the walk.
    rt.RunSeconds(0.5);
    engine::SceneObject* rig = nb->WalkingBaby->Find("Rig");
    engine::SceneObject* head = nb->WalkingBaby->Find("Rig/Head");
    ASSERT_NE(head, nullptr);
    // For an upright baby the head's offset from the rig is purely vertical: its local height
    // times the baby's scale, so 1.0 at scale 0.5 gives 0.5. A leftover tilt shows up in x or z, a
    // wrong size in y.
    const engine::Vec3 up = head->Position() - rig->Position();
    EXPECT_NEAR(up.y, head->LocalPosition().y * nb->WalkingBaby->LocalScale().y, 0.02f);
    EXPECT_NEAR(up.x, 0, 0.02f);
    EXPECT_NEAR(up.z, 0, 0.02f);
}

TEST_F(NaughtyBabyPlayTest, TheFinishJudgesAtExactly04AndTheOutcomeIsDecidedOnce) {
    struct Case {
        float meter;
        bool success;
    };
    for (const Case c : {Case{0.4f, true}, Case{0.39f, false}, Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.meter);
        // Reopened for each meter value because the outcome can be decided only once per load.
        OpenLevel();
        SetMeter(c.meter);
        // The log may already hold reports from earlier rows, so the checks compare against this
        // starting count: 0.39 must add exactly one and 0.4 none.
        const int fails = Count("Failed_Level_" + std::to_string(levelNumber));
        nb->CheckLevelCompleteFail();
        EXPECT_EQ(nb->hasSucceeded, c.success);
        EXPECT_EQ(nb->hasFailed, !c.success);
        EXPECT_EQ(stairs->TakeTrigger, c.success);
        EXPECT_EQ(Count("Failed_Level_" + std::to_string(levelNumber)), fails + (c.success ? 0 : 1));
        if (c.success) {
            EXPECT_EQ(stairs->TotalGrowth, StairGrowUpController::GrowthForProgress(c.meter));
        }
        // A solid hurdle or a second check after the decision starts nothing.
        HitSolid();
        // If the decision were taken twice, the 0.39 row would end with two new reports, and the
        // solid hurdle would turn the 0.4 row into a failure.
        nb->CheckLevelCompleteFail();
        EXPECT_EQ(nb->hasFailed, !c.success);
        EXPECT_EQ(Count("Failed_Level_" + std::to_string(levelNumber)), fails + (c.success ? 0 : 1));
        EXPECT_EQ(Active(nb->finishCamera), !c.success);
        // Past the delay of about 5 s before the fail panel, so on success its absence means it is
        // not merely late.
        rt.RunSeconds(5.5);
        EXPECT_EQ(Active(ui->FailPanel), !c.success);
    }
}

TEST_F(NaughtyBabyPlayTest, ASolidHurdleFailsWithoutAReportAndAfterAFailureNothingCounts) {
    OpenLevel();
    HitSolid();
    EXPECT_TRUE(nb->hasFailed);
    EXPECT_TRUE(pc->playerAnimator->GetBool("BabyFail"));
    // Read after the failure, so a snatch that still counted would show as a gain of 0.1.
    const float meter = NaughtyBabyInteraction::MeterValue();
    Snatch();
    EXPECT_FLOAT_EQ(NaughtyBabyInteraction::MeterValue(), meter) << "a toy after the failure";
    nb->GiveBabyBikeReward();
    EXPECT_FALSE(Active(nb->BabyOnBike)) << "a reward arriving after the failure";
    // The two waits bracket the delay: the panel must still be hidden at 4.9 s and be shown by 5.2
    // s.
    rt.RunSeconds(4.9);
    EXPECT_FALSE(Active(ui->FailPanel));
    rt.RunSeconds(0.3);
    EXPECT_TRUE(Active(ui->FailPanel));
    EXPECT_FALSE(Active(ui->ReviveBtns));
    // The meter check at the finish does report a failure; a crash into a solid hurdle must not.
    EXPECT_EQ(Count("Failed_Level_" + std::to_string(levelNumber)), 0);
}

} // namespace
} // namespace game::test
