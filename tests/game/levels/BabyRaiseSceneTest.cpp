// The baby-raise scene as shipped: its data meets what the level's code indexes and waits for,
// and each variant is played from the start-up scene by a small steering policy, to the top of
// the stairs, to an end below the top, and to a failure.

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Lifecycle.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/BuildList.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/interaction/ManFriendController.h"
#include "game/interaction/TriggerControlCashBundle.h"
#include "game/levels/babyraise/CurtainsReferanceManager.h"
#include "game/levels/kit/FinishNeedle.h"
#include "tests/game/levels/BabyRaiseFixture.h"
#include "tests/game/levels/ShippedLevelFixture.h"
#include "tests/game/levels/ShippedSceneFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace game::test {
namespace {

// [SECTION] Scene data

std::shared_ptr<const engine::AnimatorController> ControllerOf(const engine::Animator* a) {
    // A missing animator gives a null controller, which the two helpers below report as "not
    // found", so an unset reference fails an expectation instead of crashing the run.
    return a ? ControllerNamed(a->controller) : nullptr;
}

// The lookup gives an index, and a negative one means the controller has no parameter of that
// name.
bool HasParam(const engine::Animator* a, const std::string& name) {
    auto c = ControllerOf(a);
    return c && c->FindParameter(name) >= 0;
}
// Only layer 0 is searched, so a state that exists on another layer alone counts as missing.
bool HasState(const engine::Animator* a, const std::string& name) {
    auto c = ControllerOf(a);
    return c && c->FindState(0, name) >= 0;
}

TEST(BabyRaiseSceneData, TheLevelsArraysAnimatorsAndTriggersMeetWhatItsCodeUses) {
    ShippedSceneFile file("level_babyraise.json", "Level_BabyRaise", 3);
    ASSERT_FALSE(file.ctx.HasErrors()) << file.ctx.ErrorText();
    const auto& scene = file.scene;
    auto levels = AllIn<BabyRaiseInteraction>(*scene);
    // Fatal on purpose, because the next line dereferences the first entry.
    ASSERT_EQ(levels.size(), 1u);
    BabyRaiseInteraction& b = *levels[0];
    auto managers = AllIn<LevelManager>(*scene);
    ASSERT_EQ(managers.size(), 1u);
    const int variants = static_cast<int>(managers[0]->LevelVarients.size());
    EXPECT_GE(variants, 3);
    // The level checks its own array lengths against the number of variants and returns one
    // sentence per short array. Each sentence becomes a separate failure, so a single run shows
    // them all.
    for (const std::string& p : b.SceneDataProblems(variants)) ADD_FAILURE() << p;

    // Every designer reference is set.
    const std::pair<const char*, engine::SceneObject*> objects[] = {
        {"ChoicesShowCam", b.ChoicesShowCam.Get()}, {"FinalAdultBoy", b.FinalAdultBoy.Get()},
        {"Stair4XToOff", b.Stair4XToOff.Get()},     {"Mom", b.Mom.Get()},
        {"BabyCarModel", b.BabyCarModel.Get()},     {"MaleGood", b.MaleGood.Get()},
        {"MaleBad", b.MaleBad.Get()},               {"LoveHearts", b.LoveHearts.Get()},
        {"Baby", b.Baby.Get()},                     {"BabyInLap", b.BabyInLap.Get()},
        {"BabyInCar", b.BabyInCar.Get()}};
    // These checks are not fatal, so one run names every unset reference.
    for (auto& [name, obj] : objects) EXPECT_NE(obj, nullptr) << name;
    for (auto* list : {&b.Evil_GetupItems, &b.Bad_GetupItems, &b.Neutral_GetupItems, &b.Good_GetupItems,
                       &b.Angel_GetupItems, &b.Evil_Baby_GetupItems, &b.Bad_Baby_GetupItems,
                       &b.Neutral_Baby_GetupItems, &b.Good_Baby_GetupItems, &b.Angel_Baby_GetupItems}) {
        EXPECT_FALSE(list->empty());
        for (auto& r : *list) EXPECT_NE(r.Get(), nullptr);
    }
    const std::string titles[] = {b.Evil_Title, b.Bad_Title, b.Neutral_Title, b.Good_Title, b.Angel_Title};
    // The set drops duplicates: if two states shared a title it would hold 4 entries and the check
    // would fail.
    EXPECT_EQ(std::set<std::string>(std::begin(titles), std::end(titles)).size(), 5u) << "a title per state";
    EXPECT_FALSE(engine::AnimationLibrary::Fallback().Controller(b.IdleMom_Animator) == nullptr);

    // The animator parameters and states the code sets and plays.
    EXPECT_TRUE(HasParam(b.Mom_Animator.Get(), "carrybaby"));
    for (const char* p : {"CryWalk", "CrawlWalk", "NormalWalk", "HappyWalk"}) EXPECT_TRUE(HasParam(b.BabyAnimator.Get(), p)) << p;
    for (const char* s : {"Idle", "IdleStand"}) EXPECT_TRUE(HasState(b.BabyAnimator.Get(), s)) << s;
    EXPECT_TRUE(HasParam(b.MaleGood_Animator.Get(), "InputVertical"));
    EXPECT_TRUE(HasParam(b.MaleBad_Animator.Get(), "InputVertical"));
    // The loop starts at 1, so entry 0 is not required to carry an animator with this parameter.
    for (size_t i = 1; i < b.StairGrownUps.size(); ++i)
        EXPECT_TRUE(HasParam(b.StairGrownUps[i]->GetComponentInChildren<engine::Animator>(true), "InputVertical")) << i;
    for (auto& partner : b.StairPartners) {
        EXPECT_TRUE(HasParam(partner->GetComponentInChildren<engine::Animator>(true), "InputVertical"));
        auto* mover = partner->GetComponent<MovetoTargetGeneric>();
        ASSERT_NE(mover, nullptr);
        // The mover has to be in the data with its target set but switched off; a partner whose
        // mover is enabled in the scene file fails here.
        EXPECT_FALSE(mover->IsEnabled());
        EXPECT_NE(mover->target.Get(), nullptr);
    }
    for (auto& down : b.TakeStairsDowns) {
        ASSERT_NE(down.Get(), nullptr);
        EXPECT_FALSE(down->AllStairs.empty());
        for (auto& s : down->AllStairs) {
            ASSERT_NE(s.Get(), nullptr);
            EXPECT_FALSE(s->IsEnabled());
            EXPECT_NE(s->target.Get(), nullptr);
        }
        // The end below the top completes at a "StageStop" that only shows with its take-down.
        ASSERT_NE(down->ExitToDoor.Get(), nullptr);
        EXPECT_FALSE(down->ExitToDoor->ActiveSelf());
        int stops = 0;
        // Each comparison adds 0 or 1 to the count. The `true` argument takes in inactive objects,
        // which is needed because the exit itself was just required to be inactive.
        for (auto* c : down->ExitToDoor->GetComponentsInChildren<engine::Collider>(true)) stops += c->GetObject().tag == "StageStop";
        EXPECT_EQ(stops, 1);
    }
    auto* baby = b.Baby->GetComponent<MovetoTargetGeneric>();
    ASSERT_NE(baby, nullptr);
    EXPECT_NE(baby->target.Get(), nullptr);

    // The final boy: disabled scene and capsule, his own mover and animator, and a trigger at
    // each of his places.
    engine::SceneObject* boy = b.FinalAdultBoy.Get();
    auto* scene5 = boy->GetComponent<FinalBoyInteraction>();
    ASSERT_NE(scene5, nullptr);
    EXPECT_FALSE(scene5->IsEnabled());
    ASSERT_NE(boy->GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_FALSE(boy->GetComponent<engine::CapsuleCollider>()->IsEnabled());
    EXPECT_NE(boy->GetComponent<MovetoTargetGeneric>(), nullptr);
    auto* boyAnim = boy->GetComponent<engine::Animator>();
    for (const char* p : {"InputVertical", "happy", "weep"}) EXPECT_TRUE(HasParam(boyAnim, p)) << p;
    EXPECT_TRUE(HasParam(scene5->Girl3XKisser.Get(), "happy"));
    for (engine::SceneObject* place : {scene5->BoyFinalPos_2X.Get(), scene5->BoyFinalPos_3X.Get(), scene5->BoyFinalPos_5X.Get()}) {
        ASSERT_NE(place, nullptr);
        int triggers = 0;
        // A collider counts only if it is a trigger and also carries the tag, so a solid collider
        // with the right tag leaves the count at 0.
        for (auto* c : place->GetComponentsInChildren<engine::Collider>(true))
            triggers += c->isTrigger && c->GetObject().tag == "FinishInteraction";
        EXPECT_EQ(triggers, 1) << place->name;
    }
    for (engine::SceneObject* a : {scene5->ChooseAction_Dance.Get(), scene5->ChooseAction_Kiss.Get(),
                                   scene5->ChooseAction_Kick.Get(), scene5->ChooseAction_Cuddle.Get(),
                                   scene5->WinParticle_2X.Get(), scene5->WinParticle_3X.Get(), scene5->KissHearts.Get()}) {
        ASSERT_NE(a, nullptr);
        // The choice buttons, win particles and hearts must be off in the scene file, each by its
        // own flag and not merely through a hidden parent.
        EXPECT_FALSE(a->ActiveSelf()) << a->name;
    }
    EXPECT_FALSE(scene5->BoyMeshes.empty());
    EXPECT_NE(scene5->FinalBoyCam.Get(), nullptr);

    // Each variant: its curtains and bed, a stop at them, and its pickups of every kind.
    for (int v = 0; v < variants; ++v) {
        SCOPED_TRACE(v);
        engine::SceneObject* inter = managers[0]->LevelVarients[static_cast<size_t>(v)].levelInteractables.Get();
        ASSERT_NE(inter, nullptr);
        auto curtains = inter->GetComponentsInChildren<CurtainsReferanceManager>(true);
        ASSERT_EQ(curtains.size(), 1u);
        EXPECT_TRUE(HasState(curtains[0]->Curtain_Animator.Get(), "CurtainClose"));
        EXPECT_TRUE(HasState(curtains[0]->Curtain_Animator.Get(), "CurtainOpen"));
        EXPECT_NE(curtains[0]->Bed.Get(), nullptr);
        std::map<std::string, int> tags;
        std::map<BabyRaisePickUpType, std::set<ObjectType>> kinds;
        // Walks the whole variant depth first with its own stack. Nothing is filtered by active
        // state, so objects that start hidden are counted too.
        std::vector<engine::SceneObject*> stack{inter};
        while (!stack.empty()) {
            engine::SceneObject* o = stack.back();
            stack.pop_back();
            ++tags[o->tag];
            // Groups the object types seen under each kind of pickup. Being a set, it records
            // which types occur and not how many pickups there are: five good foods and no bad one
            // still give size 1.
            if (auto* p = o->GetComponent<PickUp>()) kinds[p->babyRaisePickUpType].insert(p->objectType);
            for (auto& c : o->Children()) stack.push_back(c.get());
        }
        // Indexing the map creates a zero entry for a tag that was never seen, so a missing tag
        // fails as 0 against 1 and is named in the message.
        for (const char* t : {"Stop", "Weed", "Trash", "Cash", "Wings", "Magnet"}) EXPECT_GE(tags[t], 1) << t;
        for (auto k : {BabyRaisePickUpType::MaleModel, BabyRaisePickUpType::Food, BabyRaisePickUpType::Activity})
            EXPECT_EQ(kinds[k].size(), 2u) << "good and bad of kind " << static_cast<int>(k);
        // The car and the single pick come in one object type only, unlike the three kinds above,
        // which need both.
        EXPECT_EQ(kinds[BabyRaisePickUpType::BabyCar].size(), 1u);
        EXPECT_EQ(kinds[BabyRaisePickUpType::SinglePick].size(), 1u);
    }

    // The staircase: four landings on the climb, and bystanders at the finish.
    int landings = 0;
    // The final places carry triggers with the same tag, so anything under the boy's grandparent
    // is left out and only the climb is counted. The boy must therefore sit at least two levels
    // deep in the scene, since both parents are dereferenced.
    for (auto* c : AllIn<engine::Collider>(*scene))
        if (c->GetObject().tag == "FinishInteraction" && !c->GetObject().IsChildOf(*boy->Parent()->Parent()))
            ++landings;
    EXPECT_EQ(landings, 4) << "four landings on the climb";
    EXPECT_GE(AllIn<ManFriendController>(*scene).size(), 2u);
}

// Turns each point of interest into camera space and compares its sideways and upward slope with
// the edge of the view. A moved place, a moved camera or a narrower field of view fails here by
// name.
TEST(BabyRaiseSceneData, TheFinaleCamerasFrameEveryEndingOnATallAndAWideScreen) {
    ShippedSceneFile file("level_babyraise.json", "Level_BabyRaise", 3);
    ASSERT_FALSE(file.ctx.HasErrors()) << file.ctx.ErrorText();
    const auto& scene = file.scene;
    auto finals = AllIn<FinalBoyInteraction>(*scene);
    auto levels = AllIn<BabyRaiseInteraction>(*scene);
    ASSERT_EQ(finals.size(), 1u);
    ASSERT_EQ(levels.size(), 1u);
    const FinalBoyInteraction& f = *finals[0];
    // What each ending shows: the place's pad (its rim), its sign above, and who stands there.
    std::vector<std::pair<std::string, engine::Vec3>> points;
    for (engine::SceneObject* place : {f.BoyFinalPos_2X.Get(), f.BoyFinalPos_3X.Get(), f.BoyFinalPos_5X.Get()}) {
        ASSERT_NE(place, nullptr);
        const engine::Vec3 p = place->Position();
        points.push_back({place->name + " pad left", p + engine::Vec3{-1.25f, 0, 0}});
        points.push_back({place->name + " pad right", p + engine::Vec3{1.25f, 0, 0}});
        points.push_back({place->name + " sign", p + engine::Vec3{0, 3.8f, 0.6f}});
        points.push_back({place->name + " head", p + engine::Vec3{0, 1.85f, 0}});
    }
    points.push_back({"the 3X girl's head", f.Girl3XKisser->GetObject().Position() + engine::Vec3{0, 1.85f, 0}});
    for (engine::SceneObject* cam : {f.FinalBoyCam.Get(), levels[0]->ChoicesShowCam.Get()}) {
        ASSERT_NE(cam, nullptr);
        const auto* camera = cam->GetComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        // Half the vertical field of view, turned from degrees to radians, gives the steepest
        // slope still on screen. A field of 60 degrees gives tan(30°), about 0.577.
        const float tanY = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
        // The first aspect is 0.5625, the tall screen. It narrows only the sideways limit: with a
        // vertical limit of 0.577 the horizontal one is about 0.325, against 0.577 on the square
        // screen.
        for (float aspect : {540.0f / 960.0f, 1.0f}) {
            for (const auto& [what, world] : points) {
                // Undoing the camera's position and rotation leaves z as the distance ahead of it.
                const engine::Vec3 v = cam->Rotation().Inverse() * (world - cam->Position());
                // Has to come before the divisions: a point behind the camera has a negative z,
                // and its ratios could still fall inside the limits.
                ASSERT_GT(v.z, 0) << cam->name << ": " << what << " behind the camera";
                EXPECT_LE(std::fabs(v.x / v.z), tanY * aspect) << cam->name << " at aspect " << aspect << ": " << what;
                EXPECT_LE(std::fabs(v.y / v.z), tanY) << cam->name << " at aspect " << aspect << ": " << what;
            }
        }
    }
}

// [SECTION] Playing the shipped level

class BabyRaisePlayTest : public ShippedLevelFixture {
  protected:
    /// Baby-raise `variant`, from the start-up scene at its catalogue entry (kept in `entry`).
    void OpenLevel(int variant) {
        PlayShippedLevel(static_cast<int>(SceneType::BabyRaise), variant);
        // A fatal assertion inside a helper returns only from that helper, so the failure is
        // checked here before the level's objects are looked up.
        if (HasFatalFailure()) return;
        entry = catalogueEntry;
        br = BabyRaiseInteraction::Instance();
        steer = SteerController::Instance();
        ASSERT_NE(br, nullptr);
        ASSERT_NE(steer, nullptr);
        ui->ActivateSteerInputManager();
    }

    // Counted from zero, while the analytics events count from one: entry 7 reports
    // "Complete_Level_8". Completing it also moves the stored current level to 8, which is why the
    // tests compare with `entry + 1`.
    int entry = 0;

    // Good seeks positive choices and avoids weeds and trash, Bad seeks the other choices and
    // ignores weeds and trash. GoodThenBad changes from the first to the second once the
    // character's z passes `badFrom`.
    enum class Policy { Good, Bad, GoodThenBad };

    /// What the player goes for at lateral position x, looking ahead from the character.
    float Score(float x, Policy policy) const {
        const engine::Vec3 me = br->GetObject().Position();
        // A slight pull towards the present target: one grid step of 0.6 costs 0.03. It settles
        // near-ties in favour of staying put and keeps the runner from wandering when nothing lies
        // ahead.
        float score = -0.05f * std::fabs(x - steer->m_TargetPosition);
        const bool bad = policy == Policy::Bad || (policy == Policy::GoodThenBad && me.z > badFrom);
        for (engine::SceneObject* root : engine::detail::LoadedRoots()) {
            std::vector<engine::SceneObject*> stack{root};
            while (!stack.empty()) {
                engine::SceneObject* o = stack.back();
                stack.pop_back();
                // Skipping an inactive object drops its children as well, so hidden pickups no
                // longer attract or repel.
                if (!o->ActiveInHierarchy()) continue;
                for (auto& c : o->Children()) stack.push_back(c.get());
                float w = 0;
                if (o->tag == "ChoicePickup") {
                    const PickUp* p = o->GetComponent<PickUp>();
                    const bool good = p && p->objectType == ObjectType::Positive;
                    // The sign flips with the policy: a positive choice is worth 3 to the good
                    // player and -3 to the bad one. A choice object without a PickUp component
                    // counts as not good.
                    w = (good != bad) ? 3.0f : -3.0f;
                } else if (o->tag == "Weed" || o->tag == "Trash") {
                    // Weighs more than a choice gains, so with equal distances the good player
                    // gives up a positive choice to avoid a weed.
                    w = bad ? 0.0f : -4.0f;
                } else if (o->tag == "Cash") {
                    w = 0.5f;
                } else {
                    continue;
                }
                const engine::Vec3 q = o->Position();
                const float dz = q.z - me.z;
                if (dz < -1.2f || dz > 14.0f) continue; // still inside a gate counts too
                // A choice gate's half is wide: it reaches further to the side than a weed.
                const float reach = o->tag == "ChoicePickup" ? 1.6f : 1.3f;
                const float lateral = std::fabs(q.x - x);
                if (lateral > reach) continue;
                // Influence fades with both sideways and forward distance. A wanted choice 4 ahead
                // and 0.4 to the side adds 3 * 0.75 * 0.75, about 1.69. At the limit of 14 ahead
                // the last factor is still 0.125, so it never turns the sign around.
                score += w * (1.0f - lateral / reach) * (1.0f - dz / 16.0f);
            }
        }
        return score;
    }

    /// Steps one frame, steering like a player with `policy`.
    void Play(Policy policy) {
        // Setting BR_DEBUG in the environment prints a line whenever the meter changes, with the
        // position and current pickup. The last value is static, so it carries over from one test
        // to the next in the same process.
        if (std::getenv("BR_DEBUG")) {
            static float last = -1;
            const float v = BabyRaiseInteraction::MeterValue();
            if (v != last) std::printf("z=%.1f x=%.2f meter %.3f -> %.3f pick=%s\n", br->GetObject().Position().z,
                                       br->GetObject().Position().x, last, v,
                                       br->currentPickUp ? br->currentPickUp->GetObject().Path().c_str() : "-");
            last = v;
        }
        // While the game ignores input no steering is sent, but the frame below still runs, so
        // scripted parts move on.
        if (!steer->IgnoreInput) {
            float best = -1e9f, bestX = 0;
            // Tries nine positions from -2.4 to 2.4. The strict comparison keeps the leftmost of
            // equal scores.
            for (int i = 0; i < 9; ++i) {
                const float x = -2.4f + 0.6f * i;
                const float s = Score(x, policy);
                if (s > best) best = s, bestX = x;
            }
            // The controller takes a change as a share of the full track width, so the wanted
            // shift is divided by twice the maximum. With a maximum of 2.4, going from 0 to 1.2
            // sends 0.25.
            steer->SetDeltaPosition((bestX - steer->m_TargetPosition) / (2 * steer->m_MaxXPosition));
        }
        rt.Step();
    }

    /// Plays until `done` holds, at most `seconds`.
    bool PlayUntil(Policy policy, double seconds, const std::function<bool()>& done) {
        // The limit is game time at 60 frames a second, so 90 seconds is 5400 steps however fast
        // the test runs. The condition is checked before each frame and once more after the last,
        // so one met on the final frame still counts.
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Play(policy);
        }
        return done();
    }

    // An unset reference reads as not active, so it can be polled without a null check.
    bool Active(const engine::Ref<engine::SceneObject>& o) const { return o.Get() && o->ActiveInHierarchy(); }

    BabyRaiseInteraction* br = nullptr;
    SteerController* steer = nullptr;
    // So far off by default that GoodThenBad behaves as Good until a test sets a nearer point.
    float badFrom = 1e9f;
};

// The parameter is the variant index handed to `OpenLevel`.
class BabyRaiseVariantPlayTest : public BabyRaisePlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(BabyRaiseVariantPlayTest, AGoodRunReachesTheTopAndTheFinalSceneCompletesTheLevel) {
    OpenLevel(GetParam());
    // TotalGrowth leaves zero when the finish is reached, which makes it the signal that the run
    // is over and the climb begins.
    ASSERT_TRUE(PlayUntil(Policy::Good, 90, [&] { return br->TotalGrowth > 0; })) << "the finish is reached";
    EXPECT_TRUE(br->BabyHasBorn);
    EXPECT_EQ(br->TotalGrowth, 4) << "meter " << PlayerController::playerProgressValue;
    EXPECT_FALSE(br->hasFailed);
    ASSERT_TRUE(PlayUntil(Policy::Good, 40, [&] { return Active(ui->XFinishSliderPanel); })) << br->GrowUpCounter;
    // Lets the needle travel before it is stopped. Where it lands is not fixed by the test, so any
    // of the three multipliers is accepted below.
    rt.RunSeconds(1.3);
    ui->On4XFinishNeedleStop();
    const int needle = FinishNeedle::stop;
    EXPECT_TRUE(needle == 2 || needle == 3 || needle == 5) << needle;
    // Taken before completion, so that the loop at the end can tell when another scene has
    // replaced this one.
    const int scene = rt.Scenes().ActiveScene().InstanceId();
    ASSERT_TRUE(PlayUntil(Policy::Good, 20, [&] { return PlayersPrefs::GetCurrentLevel() == entry + 1; }))
        << "the final scene completes the level";
    // Exact counts, so a completion reported twice fails just as a missing one does.
    EXPECT_EQ(Count("Complete_Level_" + std::to_string(entry + 1)), 1);
    EXPECT_EQ(Count("Complete_PanelShown_Level" + std::to_string(entry + 1)), 1);
    EXPECT_EQ(Count("Failed_Level_" + std::to_string(entry + 1)), 0);
    // The game goes on to the next scene (after the rating prompt, which the second level opens).
    for (int i = 0; i < 60 * 20 && rt.Scenes().ActiveScene().InstanceId() == scene; ++i) {
        if (Active(ui->RateUsPanel)) ui->CloseRateUsPanel();
        rt.Step();
    }
    EXPECT_NE(rt.Scenes().ActiveScene().InstanceId(), scene);
}

TEST_P(BabyRaiseVariantPlayTest, ABadRunEmptiesTheMeterAndFails) {
    OpenLevel(GetParam());
    // Also stops at the finish, so a run that wrongly survives ends there and fails on the next
    // line instead of playing out the full 90 seconds.
    ASSERT_TRUE(PlayUntil(Policy::Bad, 90, [&] { return Active(ui->FailPanel) || br->TotalGrowth > 0; }));
    EXPECT_TRUE(Active(ui->FailPanel));
    EXPECT_TRUE(Active(ui->ReviveBtns));
    EXPECT_EQ(Count("Failed_Level_" + std::to_string(entry + 1)), 1);
    // A failed level must leave the stored progress on the same entry.
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), entry);
}

TEST_P(BabyRaiseVariantPlayTest, TheDistanceBarFillsOnTheWayAndTheMagnetPullsInTheCashBundle) {
    OpenLevel(GetParam());
    engine::Slider* bar = ui->levelProgressSlider.Get();
    ASSERT_NE(bar, nullptr);
    engine::SceneObject* magnet = nullptr;
    TriggerControlCashBundle* bundle = nullptr;
    for (engine::SceneObject* root : engine::detail::LoadedRoots()) {
        // The last magnet found is kept, while for the bundle the first one found is kept.
        for (auto* c : root->GetComponentsInChildren<engine::Collider>())
            if (c->GetObject().tag == "Magnet") magnet = &c->GetObject();
        if (!bundle) bundle = root->GetComponentInChildren<TriggerControlCashBundle>();
    }
    ASSERT_NE(magnet, nullptr) << "a magnet offer in the variant";
    ASSERT_NE(bundle, nullptr) << "a cash bundle in the variant";
    ASSERT_FALSE(bundle->CashMoveToTargets.empty());
    const float magnetZ = magnet->Position().z;
    EXPECT_GT(bundle->GetObject().Position().z, magnetZ + 2) << "the bundle lies ahead of the magnet offer";

    float highest = bar->Value();
    bool fell = false;
    // Called from inside the stop conditions, so the bar is sampled before every frame of the run
    // and not only at its end. A drop of up to 0.05 below the highest value so far is tolerated.
    auto track = [&] {
        // The bar follows the straight-line distance, so a sidestep near the finish may dip it a
        // little; it never goes back towards empty.
        fell = fell || bar->Value() < highest - 0.05f;
        highest = std::max(highest, bar->Value());
    };
    // A good run that steps into the magnet offer on the way.
    ASSERT_TRUE(PlayUntil(Policy::Good, 120, [&] { track(); return br->GetObject().Position().z > magnetZ - 5; }));
    // The scoring policy gives the magnet no weight, so the last stretch is steered straight at it
    // by hand. The loop ends when the offer disappears, when the runner is 1 past it, or after 240
    // frames.
    for (int i = 0; i < 240 && br->GetObject().Position().z < magnetZ + 1 && magnet->ActiveInHierarchy(); ++i) {
        steer->SetDeltaPosition((magnet->Position().x - steer->m_TargetPosition) / (2 * steer->m_MaxXPosition));
        rt.Step();
        track();
    }
    ASSERT_FALSE(magnet->ActiveInHierarchy()) << "the magnet offer is taken";
    // The offer's rewarded ad pays at once here: its timing belongs to the ads' own tests (the
    // game waits behind the ad, so the runner reaches the bundle after it either way).
    ASSERT_NE(PlayerInteractionController::Instance(), nullptr);
    PlayerInteractionController::Instance()->GiveMagnetReward();
    ASSERT_TRUE(PlayUntil(Policy::Good, 120, [&] { track(); return br->TotalGrowth > 0; })) << "the finish is reached";
    // Either sign will do: the first bill's mover is still on, or the bill has already gone more
    // than 3 from the bundle. Testing only the mover could miss a flight that has ended.
    EXPECT_TRUE(bundle->CashMoveToTargets[0]->IsEnabled() ||
                engine::Distance(bundle->CashMoveToTargets[0]->GetObject().Position(), bundle->GetObject().Position()) > 3)
        << "the bundle's bills fly to the player";
    EXPECT_FALSE(fell) << "the bar only fills";
    EXPECT_GT(highest, 0.97f) << "full at the finish";
}

INSTANTIATE_TEST_SUITE_P(Entries, BabyRaiseVariantPlayTest, ::testing::Values(0, 1, 2));

TEST_F(BabyRaisePlayTest, AMiddlingRunEndsBelowTheTopAndWalksAwayToTheCompletion) {
    OpenLevel(0);
    badFrom = 120; // good choices up to the curtain scene, bad ones after it
    // Failure also ends the wait, so the next assertion reports it directly instead of a timeout.
    ASSERT_TRUE(PlayUntil(Policy::GoodThenBad, 90, [&] { return br->TotalGrowth > 0 || br->hasFailed; }));
    ASSERT_FALSE(br->hasFailed);
    ASSERT_GE(br->TotalGrowth, 1);
    ASSERT_LE(br->TotalGrowth, 3) << "meter " << PlayerController::playerProgressValue;
    // Kept from the moment of arrival, to check later that the climb took exactly that many steps
    // and no more.
    const int growth = br->TotalGrowth;
    ASSERT_TRUE(PlayUntil(Policy::Good, 60, [&] { return PlayersPrefs::GetCurrentLevel() == entry + 1; }))
        << "steps " << br->GrowUpCounter;
    EXPECT_EQ(br->GrowUpCounter, growth);
    // Growth 1 to 3 maps to partners 0 to 2, so stopping after two steps must bring the second
    // partner. This is why the array needs at least three entries.
    EXPECT_EQ(br->currentStairPartner.Get(), br->StairPartners[static_cast<size_t>(growth - 1)].Get());
    EXPECT_EQ(br->currentStairPartner->Parent(), &br->GetObject()) << "they walk away together";
    EXPECT_EQ(Count("Complete_PanelShown_Level" + std::to_string(entry + 1)), 1);
}

} // namespace
} // namespace game::test
