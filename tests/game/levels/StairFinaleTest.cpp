// The staircase shared by the naughty-baby, career and dress-up levels, the stairs take-down and
// the bystanders who react to the end of a level.

#include "engine/render/SceneRenderers.h"
#include "game/interaction/ManFriendController.h"
#include "engine/data/Registry.h"
#include "game/levels/kit/FinishNeedle.h"
#include "game/levels/kit/LevelStage.h"
#include "game/levels/stairs/StairGrowUpController.h"
#include "tests/game/levels/BabyRaiseFixture.h"

namespace game::test {
namespace {

// Drives the climb at the end of a level in a scene built wholly in code. The constructor wires a
// player character with its stair controller, growth stages, partners, take-down groups, a camera
// and a UI panel. The climb tests set PlayerController::playerProgressValue, call SetTotalGrowth
// to turn it into a step count, then TriggerGrowth, and only then move the character onto trigger
// landings. Landings advance the stage, and the last one starts the ending. The progress value,
// FinishNeedle::stop and LevelStage::mainCamera are static, so a test sets the value it relies on
// first. The bystander tests use only the runtime and build their own men.
class StairFinaleTest : public ::testing::Test {
  protected:
    StairFinaleTest() {
        // The services go in before the first object is made, so nothing created below can wake
        // without them. The store and the audio output belong to this fixture, and gtest builds a
        // new fixture for each test.
        rt.SetService<engine::PrefsStore>(prefs);
        rt.SetService<engine::AudioOutput>(audio);
        engine::PhysicsWorld::Install(rt);
        // The stair controller refers to its walking controller by the string "Walker", so the
        // library must hold it before TriggerGrowth puts it on the player's animator.
        engine::AnimationLibrary::Fallback().AddController(WalkerController());
        Obj* gcObj = Make("GameController");
        gcObj->SetActive(false); // the catalogue is set before it wakes
        gcObj->AddComponent<GameController>()->AllLevelsData.resize(3);
        gcObj->SetActive(true);
        AddSoundManager(rt.Scenes().ActiveScene())->DressChangeSfx = Clip("dress");
        Obj* canvas = Make("Canvas");
        ui = canvas->AddComponent<UIController>();
        panel = Make("XFinishSliderPanel", canvas);
        panel->SetActive(false);
        ui->XFinishSliderPanel = panel;
        camera = Make("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<CameraManagerRunner>();
        lm = Make("LevelManager")->AddComponent<LevelManager>();
        lm->MainCamera = camera;
        // Switched off before the first frames run, so that the tests and not the level manager's
        // own updates drive the climb.
        lm->SetEnabled(false);
        // What the level manager publishes when it wakes with its scene data.
        LevelStage::mainCamera = camera;

        character = Make("Character");
        character->tag = "Player";
        auto* body = character->AddComponent<engine::Rigidbody>();
        // A kinematic body without gravity stays where WalkTo puts it instead of falling, while
        // the body and its trigger collider still let the character meet a landing's box.
        body->isKinematic = true;
        body->useGravity = false;
        character->AddComponent<engine::SphereCollider>()->isTrigger = true;
        runner = character->AddComponent<runnerController>();
        // The scene has no ground to follow.
        runner->followGround = false;
        pc = character->AddComponent<PlayerController>();
        pc->runnerController = runner;
        runnerAnim = AddAnimator(character, BabyController());
        pc->playerAnimator = runnerAnim;
        stairs = character->AddComponent<StairGrowUpController>();
        stairs->NormalRunnerAnimator = "Walker";
        Obj* babyObj = Make("Baby", character);
        // A second animator, apart from the one on the character, so that a test can tell which of
        // the two received the walk bools.
        baby = AddAnimator(babyObj, BabyController());
        stairs->BabyAnimator = baby;
        vfx = Make("SpeedVfx", character);
        stairs->SpeedVfx = vfx;
        trail = character->AddComponent<engine::TrailRenderer>();
        stairs->SpeedTrailEffect = trail;
        // Four stages and puffs against three partners and take-down groups: the same minimum
        // lengths that the registry test expects of these lists.
        for (int i = 0; i < 4; ++i) {
            Obj* stage = Make("Stage" + std::to_string(i), character);
            AddAnimator(stage, WalkerController());
            // Only stage 0 shows at the start, so ActiveStage() gives 0 before any landing counts
            // and 1 after the first.
            stage->SetActive(i == 0);
            stages.push_back(stage);
            stairs->StairGrownUps.push_back(stage);
            Obj* puff = Make("Puff" + std::to_string(i), character);
            puff->SetActive(false);
            stairs->GrowUpPuffParticles.push_back(puff);
        }
        for (int i = 0; i < 3; ++i) {
            Obj* partner = Make("Partner" + std::to_string(i));
            // Partner i stands two units to the side at z = 5 + i, so at 5, 6 and 7.
            partner->SetPosition({2, 0, 5.0f + i});
            AddAnimator(partner, WalkerController());
            auto* mover = partner->AddComponent<MovetoTargetGeneric>();
            mover->target = Make("Spot" + std::to_string(i));
            // The mover starts off, which makes its enabled flag a signal: on while the partner
            // comes over, off again once the walk away begins.
            mover->SetEnabled(false);
            partners.push_back(partner);
            stairs->StairPartners.push_back(partner);
            Obj* group = Make("TakeDown" + std::to_string(i));
            auto* down = group->AddComponent<TakeStairsDown>();
            Obj* above = Make("Above", group);
            Obj* door = Make("Door", group);
            door->SetActive(false);
            Obj* piece = Make("Piece", group);
            auto* pieceMover = piece->AddComponent<MovetoTargetGeneric>();
            pieceMover->target = Make("PieceGoal", group);
            pieceMover->SetEnabled(false);
            down->ToDeactivate = {above};
            // Only the first group is given an exit door. The other two leave ExitToDoor empty,
            // though their Door objects exist and stay inactive in doors.
            down->ExitToDoor = i == 0 ? engine::Ref<Obj>(door) : engine::Ref<Obj>();
            down->AllStairs = {pieceMover};
            aboves.push_back(above);
            doors.push_back(door);
            pieces.push_back(pieceMover);
            stairs->TakeStairsDowns.push_back(down);
        }
        // The choices camera starts hidden and Stair4XToOff starts visible, so reaching the top
        // has to flip both for its test to pass.
        stairs->ChoicesShowCam = Make("ChoicesShowCam");
        stairs->ChoicesShowCam->SetActive(false);
        stairs->Stair4XToOff = Make("Stair4XToOff");
        // Lets the components run their first updates before a test changes anything.
        Frames(2);
    }

    Obj* Make(const std::string& name, Obj* parent = nullptr) {
        return rt.Scenes().ActiveScene().CreateObject(name, parent);
    }
    void Frames(int n) { rt.RunFrames(n); }
    void Seconds(double s) { rt.RunSeconds(s); }
    // Makes a trigger box on the character's path at the given z. The tag decides what the contact
    // means: the default counts as a growth step, while "StageStop" ends the level after the walk
    // away.
    Obj* Landing(float z, const char* tag = "FinishInteraction") {
        Obj* o = Make(tag);
        o->tag = tag;
        o->SetPosition({0, 0, z});
        o->AddComponent<engine::BoxCollider>()->isTrigger = true;
        return o;
    }
    // Sets the position in one go, then runs three frames so that physics can report the overlap
    // and the controller can answer it.
    void WalkTo(float z) {
        character->SetPosition({0, 0, z});
        Frames(3);
    }
    // Gives the index of the single visible stage, -1 if none shows and 99 if several do.
    // Comparing with one index therefore also proves that the others are hidden: stages 0 and 1
    // both on would give 99, not 1.
    int ActiveStage() const {
        int found = -1;
        for (size_t i = 0; i < stages.size(); ++i)
            if (stages[i]->ActiveSelf()) found = found == -1 ? static_cast<int>(i) : 99;
        return found;
    }

    engine::Runtime rt;
    std::shared_ptr<engine::MemoryPrefsStore> prefs = std::make_shared<engine::MemoryPrefsStore>();
    std::shared_ptr<engine::RecordingAudioOutput> audio = std::make_shared<engine::RecordingAudioOutput>();
    // The raw pointers below refer to objects and components made through the scene. The fixture
    // only looks at them and never deletes them.
    UIController* ui = nullptr;
    Obj *panel = nullptr, *camera = nullptr, *character = nullptr, *vfx = nullptr;
    LevelManager* lm = nullptr;
    runnerController* runner = nullptr;
    PlayerController* pc = nullptr;
    engine::Animator *runnerAnim = nullptr, *baby = nullptr;
    engine::TrailRenderer* trail = nullptr;
    StairGrowUpController* stairs = nullptr;
    std::vector<Obj*> stages, partners, aboves, doors;
    std::vector<MovetoTargetGeneric*> pieces;
};

// Checks each band at its lower edge and near its upper end. The edges 0.4, 0.6 and 0.8 belong to
// the higher band: 0.39 still gives one step, 0.4 already gives two.
TEST_F(StairFinaleTest, TheMeterValueGivesOneToFourSteps) {
    const float values[] = {0.0f, 0.39f, 0.4f, 0.59f, 0.6f, 0.79f, 0.8f, 1.0f};
    const int steps[] = {1, 1, 2, 2, 3, 3, 4, 4};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(values[i]);
        PlayerController::playerProgressValue = values[i];
        stairs->SetTotalGrowth();
        EXPECT_EQ(stairs->TotalGrowth, steps[i]);
    }
}

// Scene files and scenarios name the finale's data on each controller that climbs: the same names,
// the same run-time counter, the same array minimums and the one needle stop.
TEST_F(StairFinaleTest, EveryOwnerOfTheFinaleRegistersItUnderTheSameNames) {
    // A value set here and read back through both types at the end of the loop shows that each
    // exposes the shared needle stop and not a copy of its own.
    FinishNeedle::stop = 3;
    for (const char* owner : {"StairGrowUpController", "BabyRaiseInteraction"}) {
        SCOPED_TRACE(owner);
        const engine::TypeInfo* type = engine::Registry::Find(owner);
        // The lines below dereference type, so a missing registration has to end the test here.
        // The same holds for the counter and the lists.
        ASSERT_NE(type, nullptr);
        const engine::FieldInfo* counter = type->FindField("GrowUpCounter");
        ASSERT_NE(counter, nullptr);
        EXPECT_TRUE(counter->runtimeState);
        const std::pair<const char*, int> lists[] = {
            {"TakeStairsDowns", 3}, {"StairGrownUps", 4}, {"GrowUpPuffParticles", 4}, {"StairPartners", 3}};
        for (const auto& [name, minimum] : lists) {
            const engine::FieldInfo* list = type->FindField(name);
            ASSERT_NE(list, nullptr) << name;
            EXPECT_EQ(list->minLength, minimum) << name;
        }
        for (const char* method : {"WalkAwayWithPartner", "WalkAwayWithPartnerEnd", "StairTopChooseXGame",
                                   "TriggerFinalBoyInteraction"})
            EXPECT_NE(type->FindMethod(method), nullptr) << method;
        EXPECT_EQ(type->GetStatic("playerNeedleStop"), 3);
    }
}

TEST_F(StairFinaleTest, LandingsCountOnlyAfterTheGrowthBegins) {
    // 0.9 gives four steps, so the one landing counted further down is a middle step and starts
    // neither the walk away nor the scene at the top.
    PlayerController::playerProgressValue = 0.9f;
    stairs->SetTotalGrowth();
    Obj* first = Landing(10);
    // Growth has not been triggered yet, so this contact must leave both the counter and the
    // landing unspent.
    WalkTo(10);
    EXPECT_EQ(stairs->GrowUpCounter, 0);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(stairs->TakeTrigger);

    stairs->RunnerWalksOnAtStart = true; // the career level's climb
    stairs->TriggerGrowth();
    EXPECT_TRUE(stairs->TakeTrigger);
    EXPECT_EQ(runnerAnim->GetController()->name, "Walker");
    // All three gaits get the same speed, so whichever one the runner uses, the pace on the stairs
    // is 3.5.
    EXPECT_FLOAT_EQ(runner->freeSpeed.walkSpeed, 3.5f);
    EXPECT_FLOAT_EQ(runner->freeSpeed.runSpeed, 3.5f);
    EXPECT_FLOAT_EQ(runner->freeSpeed.sprintSpeed, 3.5f);
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk) << "career walks on";
    EXPECT_FALSE(vfx->ActiveSelf());
    EXPECT_FALSE(trail->IsEnabled());
    // Placed away from the first landing, which is still active at z 10. A counted landing is
    // switched off, so standing on it cannot count it again.
    Obj* second = Landing(20);
    WalkTo(20);
    EXPECT_EQ(stairs->GrowUpCounter, 1);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(ActiveStage(), 1);
}

// The naughty-baby level climbs with the player's own character as the child: the baby's walk
// bools go to the player's animator, which stays the player's.
TEST_F(StairFinaleTest, AChildClimbingAsThePlayerTakesThePlayersAnimatorForItsWalk) {
    stairs->ChildUsesPlayerAnimator = true;
    stairs->NormalRunnerAnimator.clear(); // the player's controller keeps the walk bools
    // Both effects are left empty to show that TriggerGrowth copes without them.
    stairs->SpeedVfx = {};
    stairs->SpeedTrailEffect = {};
    PlayerController::playerProgressValue = 0.5f;
    stairs->SetTotalGrowth();
    stairs->TriggerGrowth();
    // The fixture pointed BabyAnimator at the separate baby, so equality here means that
    // TriggerGrowth replaced the reference.
    EXPECT_EQ(stairs->BabyAnimator.Get(), runnerAnim);
    EXPECT_EQ(pc->playerAnimator.Get(), runnerAnim) << "the player keeps its animator";
    EXPECT_TRUE(runnerAnim->GetBool("NormalWalk"));
    EXPECT_FALSE(baby->GetBool("NormalWalk")) << "the scene's separate baby animator is left alone";
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 0.0f) << "only the career climb walks on";
    EXPECT_TRUE(vfx->ActiveSelf()) << "no effect set: nothing hidden";
}

// With a value of 0.1 there is one step in all, so the first landing is also the last: the stage
// change, the take-down and the choice of partner all follow from a single contact.
TEST_F(StairFinaleTest, OneStepShowsStageOneTakesTheFirstStairsDownAndWalksAwayWithTheFirstPartner) {
    PlayerController::playerProgressValue = 0.1f;
    stairs->SetTotalGrowth();
    stairs->TriggerGrowth();
    ASSERT_EQ(stairs->TotalGrowth, 1);
    Landing(10);
    WalkTo(10);
    EXPECT_EQ(ActiveStage(), 1);
    EXPECT_FALSE(aboves[0]->ActiveSelf());
    EXPECT_TRUE(doors[0]->ActiveSelf()) << "the exit door shows";
    EXPECT_TRUE(pieces[0]->IsEnabled());
    // The second group must stay untouched, because only the stairs that match the reached step
    // come down.
    EXPECT_TRUE(aboves[1]->ActiveSelf());
    EXPECT_FALSE(pieces[1]->IsEnabled());
    EXPECT_EQ(stairs->currentStairPartner.Get(), partners[0]);
    // The runner stands still until the partner has arrived.
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, 0.0f);

    // The waits add up from the landing: after about 1.05 s the partner is moving, by 2.25 s he is
    // a child of the character and both walk on, and by 4.5 s the camera rig is off.
    Seconds(1.05);
    auto* mover = partners[0]->GetComponent<MovetoTargetGeneric>();
    EXPECT_TRUE(mover->IsEnabled());
    Seconds(1.2);
    EXPECT_FALSE(mover->IsEnabled());
    // As a child of the character the partner is carried along by its movement, so his own mover
    // has to be off by now.
    EXPECT_EQ(partners[0]->Parent(), character);
    EXPECT_FLOAT_EQ(PlayerController::runnerForwardValue, PlayerController::kNormalWalk);
    Seconds(2.25);
    // A disabled rig no longer places the camera, so the view stops following the pair as they
    // walk away.
    EXPECT_FALSE(camera->GetComponent<CameraManagerRunner>()->IsEnabled());

    Landing(60, "StageStop");
    WalkTo(60);
    Seconds(0.65);
    EXPECT_EQ(PlayersPrefs::GetCurrentLevel(), 1);
}

TEST_F(StairFinaleTest, TheTopOpensTheNeedleAfterTheChoicesCamera) {
    PlayerController::playerProgressValue = 1.0f;
    stairs->SetTotalGrowth();
    stairs->TriggerGrowth();
    // Landings at z 10, 20, 30 and 40, each made just before the character reaches it. The fourth
    // brings the counter up to TotalGrowth, which is 4 for a full meter.
    for (int i = 0; i < 4; ++i) {
        Landing(10.0f * (i + 1));
        WalkTo(10.0f * (i + 1));
    }
    EXPECT_EQ(stairs->GrowUpCounter, 4);
    EXPECT_TRUE(stairs->ChoicesShowCam->ActiveSelf());
    EXPECT_FALSE(stairs->Stair4XToOff->ActiveSelf());
    // The main camera's component is off while the choices camera shows. After 6.3 s the two have
    // swapped back and the needle panel is open.
    EXPECT_FALSE(camera->GetComponent<engine::Camera>()->IsEnabled());
    Seconds(6.3);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(stairs->ChoicesShowCam->ActiveSelf());
    EXPECT_TRUE(camera->GetComponent<engine::Camera>()->IsEnabled());
}

// [SECTION] Bystanders

TEST_F(StairFinaleTest, BystandersReactEachAfterTheirOwnDelay) {
    // A fixed seed makes the random delays the same on each run, so the last check of this test
    // cannot fail by chance.
    engine::Random::Seed(3);
    std::vector<ManFriendController*> men;
    std::vector<engine::Animator*> anims;
    for (int i = 0; i < 3; ++i) {
        Obj* man = Make("Man" + std::to_string(i));
        auto* a = AddAnimator(man, Controller("Man", {{"love", engine::AnimatorParameterType::Bool},
                                                       {"shame", engine::AnimatorParameterType::Bool}},
                                              {"Idle"}));
        auto* m = man->AddComponent<ManFriendController>();
        m->manFriendAnimator = a;
        men.push_back(m);
        anims.push_back(a);
    }
    Frames(1);
    for (auto* m : men) m->TriggerFinishSuccess();
    // Holds the first frame on which each man shows love. A man who never reacts keeps -1 and
    // fails the lower bound below.
    std::vector<int> lovedAt(3, -1);
    for (int f = 0; f < 40; ++f) {
        Frames(1);
        for (int i = 0; i < 3; ++i)
            if (lovedAt[static_cast<size_t>(i)] < 0 && anims[static_cast<size_t>(i)]->GetBool("love"))
                lovedAt[static_cast<size_t>(i)] = f;
    }
    for (int i = 0; i < 3; ++i) {
        // Index f is read after f + 1 frames. At 60 frames a second, 0.1 s is 6 frames or index 5,
        // and 0.5 s is 30 frames or index 29, so the bounds 4 and 31 leave a frame or two of
        // slack.
        EXPECT_GE(lovedAt[static_cast<size_t>(i)], 4) << "not before 0.1 s";
        EXPECT_LE(lovedAt[static_cast<size_t>(i)], 31) << "by 0.5 s";
        EXPECT_FALSE(anims[static_cast<size_t>(i)]->GetBool("shame"));
    }
    // Two men may share a frame; the check fails only if all three do.
    EXPECT_FALSE(lovedAt[0] == lovedAt[1] && lovedAt[1] == lovedAt[2]) << "the group does not react in step";
}

TEST_F(StairFinaleTest, AShamedBystanderThrowsHisBouquetForward) {
    // The bouquet comes once without a body and once with a kinematic one. Both rounds must end
    // with exactly one Rigidbody, so the throw adds a body only when none is there.
    for (bool hadBody : {false, true}) {
        SCOPED_TRACE(hadBody);
        Obj* man = Make("Man");
        // Forward is +z without rotation, and a yaw of 90 degrees turns it to +x. That is why the
        // throw is measured on velocity.x.
        man->SetEulerAngles({0, 90, 0}); // facing +x
        auto* a = AddAnimator(man, Controller("Man", {{"love", engine::AnimatorParameterType::Bool},
                                                       {"shame", engine::AnimatorParameterType::Bool}},
                                              {"Idle"}));
        Obj* bouquet = Make("Bouquet", man);
        bouquet->SetLocalPosition({0, 1, 0.3f});
        if (hadBody) bouquet->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* m = man->AddComponent<ManFriendController>();
        m->manFriendAnimator = a;
        m->Bouquet = bouquet;
        Frames(1);
        m->TriggerFinishFail();
        // By 0.55 s the random delay of at most 0.5 s is over and shame shows. The bouquet leaves
        // his hand later, within the next 0.8 s.
        Seconds(0.55);
        EXPECT_TRUE(a->GetBool("shame"));
        EXPECT_EQ(bouquet->Parent(), man) << "held while ashamed";
        Seconds(0.8);
        EXPECT_EQ(bouquet->Parent(), nullptr);
        EXPECT_EQ(bouquet->GetComponents<engine::Rigidbody>().size(), 1u);
        engine::Rigidbody* body = m->bouquetRB.Get();
        ASSERT_NE(body, nullptr);
        // A kinematic body ignores forces and gravity, so the flag must be cleared for the bouquet
        // to fly and fall.
        EXPECT_FALSE(body->isKinematic);
        EXPECT_GT(body->velocity.x, 2.0f) << "thrown along the man's forward";
        EXPECT_FALSE(a->GetBool("love"));
    }
}

TEST_F(StairFinaleTest, ABystanderWithoutABouquetOnlyShowsShame) {
    Obj* man = Make("Man");
    auto* a = AddAnimator(man, Controller("Man", {{"shame", engine::AnimatorParameterType::Bool}}, {"Idle"}));
    auto* m = man->AddComponent<ManFriendController>();
    m->manFriendAnimator = a;
    Frames(1);
    m->TriggerFinishFail();
    // Longer than the 1.35 s by which the bouquet is thrown in the test above, so the moment of
    // the throw has passed without a bouquet to throw.
    Seconds(1.5);
    EXPECT_TRUE(a->GetBool("shame"));
    EXPECT_EQ(m->bouquetRB.Get(), nullptr);
}

} // namespace
} // namespace game::test
