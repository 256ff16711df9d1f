// The sandwich level: its own player controller and input adapters on a small rig in code, and
// the level's rules (the chain, the toppings, the finish, the platforms, the reactions, bills and
// the frame rate) played on the shipped scene.

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/BuildList.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/Services.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EndMultiplierController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/UIController.h"
#include "game/interaction/DistanceMeasure.h"
#include "game/interaction/PickUp.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/interaction/ProgressSliderController.h"
#include "engine/ui/Text.h"
#include "game/levels/sandwich/InputManagerSandwich.h"
#include "game/levels/sandwich/InputManagerSandwichLegacy.h"
#include "game/levels/sandwich/PlayerControllerSandwich.h"
#include "game/levels/sandwich/SandwichFinishInteraction.h"
#include "game/levels/sandwich/SandwichInteraction.h"
#include "game/levels/sandwich/SandwichStateHandler.h"
#include "game/levels/sandwich/SetFinalHeight.h"
#include "game/movement/PlayerController.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/services/ABTestController.h"
#include "game/services/Data_GF.h"
#include "tests/game/levels/ShippedLevelFixture.h"
#include "tests/game/levels/ShippedSceneFile.h"

#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace game::test {
namespace {

// Used both to check the shipped scene file and to load the level in the play tests.
constexpr int kSceneNumber = 9;

// [SECTION] The player controller and its input

enum class Adapter { Tracked, Legacy };

// A minimal world for the controller: one player, one input object and a choice of adapter. The
// input is created inactive, so nothing moves until Start is called.
struct SandwichRig {
    explicit SandwichRig(Adapter kind = Adapter::Tracked, float maxX = 2.5f) {
        // Input and preferences are installed before any component exists, so they are in place
        // when the components first run.
        engine::InputSystem::Install(rt);
        rt.SetService<engine::PrefsStore>(std::make_shared<engine::MemoryPrefsStore>());
        engine::Scene& s = rt.Scenes().ActiveScene();
        player = s.CreateObject("Player");
        // Starts at z 10 and not at 0, so a controller that ignored the placed position would be
        // noticed.
        player->SetPosition({0, 0, 10});
        input = s.CreateObject("Input");
        // Switched off before the adapter is added, as in the shipped scene, where the input waits
        // for the start panel.
        input->SetActive(false);
        if (kind == Adapter::Tracked)
            adapter = input->AddComponent<InputManagerSandwich>();
        else
            adapter = input->AddComponent<InputManagerSandwichLegacy>();
        pc = player->AddComponent<PlayerControllerSandwich>();
        pc->InputManagerSandwich = input;
        pc->m_MaxXPosition = maxX;
        pc->m_Speed = 6;
        // One step, so the controller has started before a test reads or changes it.
        rt.Step();
    }
    // Does what pressing the start panel does in the level: input on, forward run on. The last
    // test of the file checks the same two switches.
    void Start() {
        input->SetActive(true);
        pc->m_AutoMoveForward = true;
    }
    // Drags are written as fractions of this width, which keeps their expected deltas the same at
    // any screen size.
    float W() const { return static_cast<float>(engine::Screen::Width()); }

    engine::Runtime rt;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* input = nullptr;
    SteerInputAdapter* adapter = nullptr;
    PlayerControllerSandwich* pc = nullptr;
};

TEST(PlayerControllerSandwich, StandsStillUntilStartedThenRunsForwardAtItsSpeed) {
    SandwichRig rig;
    rig.rt.RunFrames(30);
    EXPECT_FLOAT_EQ(rig.player->Position().z, 10) << "no forward step before the start panel";
    rig.Start();
    rig.rt.RunFrames(60);
    // From z 10, sixty frames at speed 6 lead to 16. The tolerance of 0.15 is one and a half
    // frames of travel.
    EXPECT_NEAR(rig.player->Position().z, 16, 0.15) << "6 units per second";
    // The stored step carries on when the auto move is switched off.
    rig.pc->m_AutoMoveForward = false;
    const float z = rig.player->Position().z;
    rig.rt.RunFrames(60);
    // Switching the auto move off does not brake the player: another second covers another 6
    // units. To stop it, the speed has to go to 0, as the next test shows.
    EXPECT_NEAR(rig.player->Position().z, z + 6, 0.15);
}

// Checks the chain from finger to target to player. The target changes in the frame of the drag,
// while the player needs time to reach it.
TEST(PlayerControllerSandwich, DragsMoveTheTargetWithinTheTrackAndTheSidewaysStepFollowsTheSpeed) {
    SandwichRig rig;
    rig.Start();
    // A third of the screen at sensitivity 1.5 is a delta of 0.5: one m_MaxXPosition.
    engine::InputScript::Down(0, rig.W() / 2, 300);
    // The finger rests for two frames before it moves, so the drag has a starting point to be
    // measured from.
    rig.rt.RunFrames(2);
    engine::InputScript::Move(0, rig.W() / 2 + rig.W() / 3, 300);
    rig.rt.RunFrames(1);
    EXPECT_NEAR(rig.pc->m_TargetPosition, 2.5f, 1e-3);
    // Further right stays at the edge; back left moves back at once.
    engine::InputScript::Move(0, rig.W(), 300);
    rig.rt.RunFrames(1);
    // The drag asks for more than the edge, but the target is clamped to the maximum of 2.5.
    EXPECT_FLOAT_EQ(rig.pc->m_TargetPosition, 2.5f);
    // Moving back a sixth of the screen is a delta of 0.25, or 1.25 units, and 2.5 - 1.25 gives
    // 1.25. The distance dragged beyond the edge is not stored, so the return starts from the
    // edge.
    engine::InputScript::Move(0, rig.W() - rig.W() / 6, 300);
    rig.rt.RunFrames(1);
    EXPECT_NEAR(rig.pc->m_TargetPosition, 1.25f, 1e-3);
    // Two and a half seconds, ample time for the player to close the gap to its target.
    rig.rt.RunFrames(150);
    EXPECT_NEAR(rig.player->Position().x, 1.25f, 0.02) << "the player follows its target";

    // At speed 0 neither forward nor sideways, though the target still moves.
    rig.pc->m_Speed = 0;
    // One frame at speed 0 before the position is noted, so the comparison starts from a player
    // already at rest.
    rig.rt.RunFrames(1);
    const engine::Vec3 at = rig.player->Position();
    engine::InputScript::Move(0, rig.W() / 2, 300);
    rig.rt.RunFrames(30);
    // From five sixths of the screen to its middle is a delta of -0.5, so the target goes from
    // 1.25 to about -1.25 while the player stays where it is.
    EXPECT_LT(rig.pc->m_TargetPosition, 0.0f);
    EXPECT_FLOAT_EQ(rig.player->Position().x, at.x);
    EXPECT_FLOAT_EQ(rig.player->Position().z, at.z);
}

// With a maximum of 0 a drag cannot be turned into a distance. The controller logs this on each
// frame of the drag and leaves the target at 0.
TEST(PlayerControllerSandwich, WithoutATrackWidthEveryDragLogsAndTheTargetStaysCentred) {
    SandwichRig rig(Adapter::Tracked, 0);
    rig.Start();
    engine::test::ExpectErrorLine("SetMaxXPosition has never been called");
    engine::LogCapture log;
    engine::InputScript::Down(0, rig.W() / 2, 300);
    rig.rt.RunFrames(1);
    // Three moves after the first touch, one frame each, make the four logged lines counted below.
    for (int i = 1; i <= 3; ++i) {
        engine::InputScript::Move(0, rig.W() / 2 + 20.0f * i, 300);
        rig.rt.RunFrames(1);
    }
    EXPECT_EQ(log.Count("SetMaxXPosition has never been called"), 4) << "once per frame of the drag";
    EXPECT_FLOAT_EQ(rig.pc->m_TargetPosition, 0);
}

// The same two-finger sequence is played through both adapters. They differ on purpose: the
// tracked one ends the drag at the second finger, the legacy one carries on.
TEST(PlayerControllerSandwich, ASecondFingerEndsTheDragOnlyWithTrackedTouches) {
    for (Adapter kind : {Adapter::Tracked, Adapter::Legacy}) {
        SCOPED_TRACE(kind == Adapter::Tracked ? "tracked" : "classic");
        SandwichRig rig(kind);
        rig.Start();
        engine::InputScript::Down(0, rig.W() / 2, 300);
        rig.rt.RunFrames(2);
        // Makes sure the first finger is really dragging. Without it, the lost input below could
        // simply mean that no drag had started.
        EXPECT_TRUE(rig.pc->m_HasInput);
        engine::InputScript::Down(1, rig.W() / 4, 500);
        rig.rt.RunFrames(2);
        EXPECT_EQ(rig.pc->m_HasInput, kind == Adapter::Legacy);
    }
}

TEST(PlayerControllerSandwich, TheFirstDragShowsTheRunningHudOnceAndTakeMeToCenterHandsXAway) {
    SandwichRig rig;
    rig.Start();
    // Called directly, as an adapter would call it. The delta of 0.1 puts the target at 0.5, away
    // from the 1.7 used below.
    rig.pc->SetDeltaPosition(0.1f);
    EXPECT_TRUE(rig.pc->once);
    rig.pc->TakeMeToCenter();
    // The whole input object goes off, so later drags cannot reach the controller.
    EXPECT_FALSE(rig.input->ActiveSelf());
    EXPECT_TRUE(rig.pc->IgnoreXInput);
    // Put here by hand in place of the other behaviour. If the controller still wrote x, it would
    // draw the player towards its own target within the ten frames.
    rig.player->SetPosition({1.7f, 0, rig.player->Position().z});
    const float z = rig.player->Position().z;
    rig.rt.RunFrames(10);
    EXPECT_FLOAT_EQ(rig.player->Position().x, 1.7f) << "x is left to another behaviour";
    EXPECT_GT(rig.player->Position().z, z) << "z runs on";
}

// Both types exist once per scene, and the first one wins. A latecomer removes the object it sits
// on, not just its component.
TEST(PlayerControllerSandwich, ASecondControllerOrAdapterRemovesItsOwnObject) {
    SandwichRig rig;
    // The adapter has to be active to claim its place before the second one appears.
    rig.input->SetActive(true);
    engine::Scene& s = rig.rt.Scenes().ActiveScene();
    engine::SceneObject* other = s.CreateObject("OtherPlayer");
    // A Ref reads as null once its object is destroyed. The plain pointer would dangle after the
    // step and must not be used there.
    const engine::Ref<engine::SceneObject> otherRef(other);
    other->AddComponent<PlayerControllerSandwich>();
    engine::SceneObject* otherInput = s.CreateObject("OtherInput");
    const engine::Ref<engine::SceneObject> otherInputRef(otherInput);
    otherInput->AddComponent<InputManagerSandwich>();
    rig.rt.Step();
    EXPECT_EQ(otherRef.Get(), nullptr);
    EXPECT_EQ(otherInputRef.Get(), nullptr);
    EXPECT_EQ(PlayerControllerSandwich::Instance(), rig.pc);
    EXPECT_EQ(InputManagerSandwich::s_Instance.Get(), rig.adapter);
}

TEST(PlayerControllerSandwich, SpeedAndScaleBookkeeping) {
    SandwichRig rig;
    PlayerControllerSandwich& pc = *rig.pc;
    pc.m_CustomPlayerSpeed = 10;
    pc.ResetSpeed();
    // The cut of 25 is larger than the custom speed of 10, so only the floor keeps the target from
    // going negative.
    pc.AdjustSpeed(-25);
    EXPECT_FLOAT_EQ(pc.m_TargetSpeed, 0) << "never below 0";
    pc.m_Speed = 4;
    // Half a second of acceleration would pass 7 from a speed of 4, so the result is the cap.
    pc.Accelerate(0.5f, 7);
    EXPECT_FLOAT_EQ(pc.m_Speed, 7) << "capped at the target";
    pc.Decelerate(0.1f, 0);
    // A tenth of a second takes 1 off the speed, a braking rate of 10 per second.
    EXPECT_FLOAT_EQ(pc.m_Speed, 6);
    pc.AdjustScale(-5);
    // An adjustment of -5 would turn the scale negative, so the result is the smallest allowed
    // scale.
    EXPECT_FLOAT_EQ(pc.m_TargetScale.y, PlayerControllerSandwich::k_MinimumScale);
    pc.SetMaxXPosition(7);
    // The setter takes the full width of the track and stores half of it, the reach to each side:
    // 7 becomes 3.5.
    EXPECT_FLOAT_EQ(pc.m_MaxXPosition, 3.5f);
}

// [SECTION] The height marker

TEST(SetFinalHeight, TheMeasuredDistanceIsRoundedToHundredthsHalvesToEvenThenDivided) {
    struct Case {
        float measured, division, height;
    };
    // 1.125, 1.375 and 0.625 are exact in binary, so they are true ties: 112.5 goes to 112, 137.5
    // to 138 and 62.5 to 62. In the last case 3.14159 becomes 3.14 and, divided by 0.5, gives
    // 6.28.
    for (const Case& c : {Case{2.4f, 2, 1.2f}, Case{1.125f, 1, 1.12f}, Case{1.375f, 1, 1.38f}, Case{0.625f, 1, 0.62f}, Case{3.14159f, 0.5f, 6.28f}}) {
        SCOPED_TRACE(c.measured);
        EXPECT_NEAR(SetFinalHeight::HeightFor(c.measured, c.division), c.height, 1e-5);
    }
}

// [SECTION] The shipped scene

TEST(SandwichSceneData, TheLevelsObjectsClipsAndVariantsMeetWhatItsCodeUses) {
    // Checks the scene's data without playing it, so a name, reference or clip that the level's
    // code relies on is missed here and not in the middle of a run.
    ShippedSceneFile f("level_sandwich.json", "Level_Sandwich", kSceneNumber);
    ASSERT_FALSE(f.ctx.HasErrors()) << f.ctx.ErrorText();
    const auto& scene = f.scene;

    auto levels = AllIn<SandwichInteraction>(*scene);
    ASSERT_EQ(levels.size(), 1u);
    SandwichInteraction& level = *levels[0];
    // Each problem is reported as its own failure, so one run lists them all.
    for (const std::string& p : level.SceneDataProblems()) ADD_FAILURE() << p;
    auto counters = AllIn<SandwichFinishInteraction>(*scene);
    ASSERT_EQ(counters.size(), 1u);
    for (const std::string& p : counters[0]->SceneDataProblems()) ADD_FAILURE() << p;
    EXPECT_TRUE(AllIn<PlayerInteractionController>(*scene).empty()) << "not the common controller";
    EXPECT_TRUE(AllIn<PlayerController>(*scene).empty()) << "not the runner";
    auto pcs = AllIn<PlayerControllerSandwich>(*scene);
    ASSERT_EQ(pcs.size(), 1u);
    // The level and its controller must sit on the same object, the player.
    EXPECT_EQ(&pcs[0]->GetObject(), &level.GetObject());
    ASSERT_NE(pcs[0]->InputManagerSandwich.Get(), nullptr);
    EXPECT_FALSE(pcs[0]->InputManagerSandwich->ActiveSelf()) << "the input waits for the start panel";
    EXPECT_GT(pcs[0]->m_MaxXPosition, 0);
    EXPECT_GT(pcs[0]->m_Speed, 0);

    // The reactions' bools, the slice's destroy clip ending in TurnOff, the marker's SetHeight.
    engine::Animator* child = AnimatorOf(level.finalBaby);
    ASSERT_NE(child, nullptr);
    auto controller = engine::AnimationLibrary::Fallback().Controller(child->controller);
    ASSERT_NE(controller, nullptr);
    // The reactions are switched by these bool names. A negative index means the controller has no
    // such parameter.
    for (const char* b : {"1", "2", "3", "4"}) EXPECT_GE(controller->FindParameter(b), 0) << b;
    // True if the clip exists and calls `function` in its last tenth. The slice and the marker
    // rely on that late event, so an event placed too early counts as missing.
    auto endsWith = [](const std::string& clipName, const std::string& function) {
        auto clip = engine::AnimationLibrary::Fallback().Clip(clipName);
        if (!clip) return false;
        for (const auto& e : clip->events)
            if (e.function == function && e.time >= 0.9f * clip->length) return true;
        return false;
    };
    EXPECT_TRUE(endsWith("BreadSliceDestroy", "TurnOff"));
    auto markers = AllIn<SetFinalHeight>(*scene);
    ASSERT_EQ(markers.size(), 1u);
    auto* markerClips = markers[0]->GetComponent<engine::ClipPlayer>();
    ASSERT_NE(markerClips, nullptr);
    ASSERT_FALSE(markerClips->clips.empty());
    // Only the first clip in the marker's list is checked for the event.
    EXPECT_TRUE(endsWith(markerClips->clips[0], "SetHeight"));
    EXPECT_NE(markers[0]->sprite.Get(), nullptr);

    // Three variants, each longer; each has slice gates, hurdles and ingredient gates, and the
    // long one every ingredient.
    auto managers = AllIn<LevelManager>(*scene);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0]->currentLevelType, LevelType::Sandwich);
    ASSERT_GE(managers[0]->LevelVarients.size(), 3u);
    // Larger than any real start, so the first variant passes the comparison. Each later variant
    // must start at a smaller z, further back, which makes its run longer.
    float previousStart = 1e9f;
    for (size_t v = 0; v < managers[0]->LevelVarients.size(); ++v) {
        SCOPED_TRACE(v);
        const LevelVarient& variant = managers[0]->LevelVarients[v];
        ASSERT_NE(variant.levelInteractables.Get(), nullptr);
        ASSERT_NE(variant.playerPosition.Get(), nullptr);
        EXPECT_LT(variant.playerPosition->Position().z, previousStart);
        previousStart = variant.playerPosition->Position().z;
        // Tags are counted per collider and kinds are gathered in a set, so repeated gates raise
        // the first and not the second.
        std::map<std::string, int> tags;
        std::set<SandwichPickups> kinds;
        for (engine::Collider* c : variant.levelInteractables->GetComponentsInChildren<engine::Collider>(true)) {
            engine::SceneObject& o = c->GetObject();
            ++tags[o.tag];
            if (o.tag == "ChoicePickup") {
                EXPECT_TRUE(c->isTrigger) << o.Path();
                auto* p = o.GetComponent<PickUp>();
                ASSERT_NE(p, nullptr) << o.Path();
                EXPECT_EQ(p->levelType, LevelType::Sandwich);
                EXPECT_FALSE(p->positiveVariations.empty()) << o.Path();
                kinds.insert(p->sandwichPickupType);
            }
        }
        // Indexing the map with a tag that was not found gives 0, so an absent tag fails the check
        // cleanly.
        EXPECT_GE(tags["BreadSliceAdd"], 4);
        EXPECT_GE(tags["Hurdle"], 2);
        EXPECT_GE(kinds.size(), 3u);
        if (v == 2) {
            // Thirteen kinds, with the values 0 to 12. The topping test opens this variant because
            // it needs a gate for each of them.
            EXPECT_EQ(kinds.size(), 13u) << "every ingredient";
        }
    }
}

TEST(SandwichSceneData, MissingPiecesAndAShortToppingListAreReported) {
    engine::Runtime rt;
    engine::Scene& s = rt.Scenes().ActiveScene();
    engine::SceneObject* player = s.CreateObject("Player");
    auto* level = player->AddComponent<SandwichInteraction>();
    const auto empty = level->SceneDataProblems();
    // A component with nothing assigned must report each missing piece once, and the message names
    // them all.
    EXPECT_EQ(empty.size(), 8u) << "stack, bread, child, cry effect, four shines";
    engine::SceneObject* slice = s.CreateObject("Bread");
    slice->SetActive(false);
    auto* handler = slice->AddComponent<SandwichStateHandler>();
    // One entry short of the thirteen ingredients, the smallest gap the check has to notice.
    handler->sandwichToppings.resize(12);
    level->bread = slice;
    bool shortList = false;
    // The other pieces are still missing, so the text is searched for in the whole list and not at
    // a fixed place.
    for (const std::string& p : level->SceneDataProblems())
        shortList = shortList || p.find("sandwichToppings has 12 entries") != std::string::npos;
    EXPECT_TRUE(shortList);
}

// [SECTION] Playing the shipped level

// The level scene loaded directly, its variant set on the first frame.
class SandwichPlayTest : public ShippedLevelFixture {
  protected:
    // The input system has to be in the runtime before the level scene and its adapters are
    // loaded.
    SandwichPlayTest() { engine::InputSystem::Install(rt); }

    // Loads the scene, steps once so the LevelManager exists, picks the variant and then lets ten
    // frames set it up. The pointers belong to the scene just loaded, so after a second call any
    // kept from the first one are stale.
    void OpenLevel(int variant = 0) {
        ASSERT_TRUE(rt.Scenes().LoadScene(kSceneNumber));
        rt.Step();
        if (LevelManager* lm = LevelManager::Instance()) lm->currentVarientId = variant;
        rt.RunFrames(10);
        level = SandwichInteraction::Instance();
        pc = PlayerControllerSandwich::Instance();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(pc, nullptr);
        // Confirms that the variant asked for is still the selected one after set-up, since
        // `interactables` comes from it.
        ASSERT_EQ(LevelManager::Instance()->currentVarientId, variant);
        interactables = LevelManager::Instance()->currentVarient.levelInteractables.Get();
        ASSERT_NE(interactables, nullptr);
    }
    /// The player at z, and the physics run over it.
    void PlaceAt(float z, float x = 0) {
        // Goes through the controller's own stored coordinates. It writes the position from them,
        // so a change to the object alone would be overwritten.
        pc->m_ZPos = z;
        pc->m_XPos = x;
        rt.RunFrames(3);
    }
    void AddSlices(int n) {
        // Adds slices through the level directly, so a test can have any number of them without
        // reaching gates.
        for (int i = 0; i < n; ++i) level->AddBreadSlice();
        rt.RunFrames(2);
    }
    // Searches the current variant only and returns null when the tag is absent. Objects shared by
    // the variants, such as the finish line, are not found this way.
    engine::SceneObject* FirstTagged(const std::string& tag) const {
        for (engine::Collider* c : interactables->GetComponentsInChildren<engine::Collider>(true))
            if (c->GetObject().tag == tag) return &c->GetObject();
        return nullptr;
    }
    engine::SceneObject* Gate(SandwichPickups kind) const {
        for (PickUp* p : interactables->GetComponentsInChildren<PickUp>(true))
            if (p->sandwichPickupType == kind) return &p->GetObject();
        return nullptr;
    }
    // Looks through the whole scene and not just the variant, because the end platforms are found
    // by their multiplier.
    engine::SceneObject* Platform(Multiplier m) {
        for (auto* e : AllIn<EndMultiplierController>(rt.Scenes().ActiveScene()))
            if (e->multiplier == m) return &e->GetObject();
        return nullptr;
    }
    // Index 0 is the slice next to the player and the last index is the far end. `i` must be below
    // the stack's size.
    SandwichStateHandler* Slice(size_t i) const { return level->sandwichStack[i].Get(); }
    // An empty reference counts as inactive, so an expected effect that is not assigned fails its
    // check instead of crashing.
    bool Active(const engine::Ref<engine::SceneObject>& o) const { return o.Get() && o->ActiveInHierarchy(); }

    SandwichInteraction* level = nullptr;
    PlayerControllerSandwich* pc = nullptr; // this level's own controller, in place of the runner's
};

TEST_F(SandwichPlayTest, SetUpRaisesTheFrameRateClearsTheMagnetAndTitlesTheMeter) {
    // Both statics are first set to the wrong value for this level, so the checks show that its
    // set-up changed them.
    PlayerInteractionController::MagnetActive = true;
    engine::Time::SetTargetFrameRate(60);
    OpenLevel();
    EXPECT_FALSE(PlayerInteractionController::MagnetActive);
    ProgressSliderController* meter = ProgressSliderController::Instance();
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(meter->FillTitleTxt.Get(), nullptr);
    EXPECT_EQ(meter->FillTitleTxt->text, "Sandwich Maker");
    EXPECT_EQ(engine::Time::TargetFrameRate(), 120);
    level->GetObject().SetActive(false);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60) << "back to 60 when the level's controller goes";
}

TEST_F(SandwichPlayTest, TheFrameRateIsBackTo60WhenTheSceneIsLeft) {
    OpenLevel();
    ASSERT_EQ(engine::Time::TargetFrameRate(), 120);
    // Leaves through a scene change, while the test above switches the level's object off. The
    // rate must drop back on both ways out.
    ASSERT_TRUE(rt.Scenes().LoadScene("MetaGame"));
    rt.RunFrames(3);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

TEST_F(SandwichPlayTest, SlicesAreAddedOneUnitApartAndHurdlesKnockOffAllButTheSliceNextToThePlayer) {
    OpenLevel();
    engine::SceneObject* gate = FirstTagged("BreadSliceAdd");
    ASSERT_NE(gate, nullptr);
    // Just short of the gate, near enough for the player to touch it within the three frames of
    // PlaceAt.
    PlaceAt(gate->Position().z - 0.2f, gate->Position().x);
    EXPECT_EQ(level->SliceCount(), 1) << "the player takes the gate";
    EXPECT_FALSE(gate->ActiveSelf());
    AddSlices(2);
    // Half a second for the new slices to settle at their distance before it is measured.
    rt.RunFrames(30);
    for (size_t i = 0; i + 1 < 3; ++i)
        EXPECT_NEAR(Slice(i + 1)->GetObject().Position().z - Slice(i)->GetObject().Position().z, 1, 0.05) << i;

    engine::SceneObject* hurdle = FirstTagged("Hurdle");
    ASSERT_NE(hurdle, nullptr);
    auto* hurdleTrigger = hurdle->GetComponent<engine::Collider>();
    struct Case {
        const char* name;
        int slices, hit, left;
    };
    // With others behind it, the slice next to the player is spared, so three stay three. A slice
    // further out goes and leaves two. When the only slice is hit it does go, which leaves the
    // player with none.
    for (const Case& c : {Case{"slice 0 of three stays", 3, 0, 3}, Case{"slice 2 of three goes", 3, 2, 2},
                          Case{"a single slice goes", 1, 0, 0}}) {
        SCOPED_TRACE(c.name);
        while (level->SliceCount() > 0) level->RemoveBreadSlice(Slice(level->sandwichStack.size() - 1));
        AddSlices(c.slices);
        SandwichStateHandler* hit = Slice(static_cast<size_t>(c.hit));
        // The handler is called directly with the hurdle's trigger, so the case does not depend on
        // steering a certain slice into it.
        hit->OnTriggerEnter(*hurdleTrigger);
        EXPECT_EQ(level->SliceCount(), c.left);
        if (c.left < c.slices) {
            EXPECT_EQ(hit->GetObject().Parent(), nullptr) << "knocked off the row";
            auto* clips = hit->GetComponent<engine::ClipPlayer>();
            EXPECT_TRUE(clips->IsPlaying("BreadSliceDestroy"));
            // Still in the hurdle a frame later: knocked off once.
            hit->OnTriggerEnter(*hurdleTrigger);
            EXPECT_EQ(level->SliceCount(), c.left);
            // Taken before the clip runs out, because the object is destroyed at its end and only
            // a Ref can show that.
            const engine::Ref<engine::SceneObject> gone(&hit->GetObject());
            rt.RunSeconds(1.0);
            EXPECT_EQ(gone.Get(), nullptr) << "TurnOff at the clip's end";
        }
    }
}

TEST_F(SandwichPlayTest, EveryIngredientShowsItsToppingOnTheSliceAndSlowsTheRunWhileInside) {
    // The long variant, the one required to contain every ingredient.
    OpenLevel(2);
    AddSlices(1);
    SandwichStateHandler* slice = Slice(0);
    // The counter doubles as the ingredient's value and as its index in the list of toppings, so
    // both must keep the same order.
    for (int k = 0; k < SandwichStateHandler::kToppingCount; ++k) {
        const auto kind = static_cast<SandwichPickups>(k);
        SCOPED_TRACE(k);
        engine::SceneObject* gate = Gate(kind);
        ASSERT_NE(gate, nullptr);
        pc->m_Speed = 6;
        slice->OnTriggerEnter(*gate->GetComponent<engine::Collider>());
        EXPECT_TRUE(slice->sandwichToppings[static_cast<size_t>(k)]->ActiveSelf());
        // Entering takes the speed from 6 to 4 and leaving gives 6 back. Without the exit call,
        // the slowdown would last beyond the gate.
        EXPECT_FLOAT_EQ(pc->m_Speed, 4);
        slice->OnTriggerExit(*gate->GetComponent<engine::Collider>());
        EXPECT_FLOAT_EQ(pc->m_Speed, 6);
        // A second gate of the same kind leaves it on.
        slice->OnTriggerEnter(*gate->GetComponent<engine::Collider>());
        EXPECT_TRUE(slice->sandwichToppings[static_cast<size_t>(k)]->ActiveSelf());
        EXPECT_TRUE(gate->ActiveSelf()) << "ingredient gates serve every slice";
    }
    EXPECT_FALSE(slice->topBread->ActiveSelf()) << "the grill takes the upper bread off";
}

TEST_F(SandwichPlayTest, AToppingOutsideTheListIsLoggedAndChangesNothing) {
    OpenLevel();
    AddSlices(1);
    SandwichStateHandler* slice = Slice(0);
    engine::test::ExpectErrorLine("no topping");
    engine::LogCapture log;
    // 13 is one past the last ingredient and -1 lies before the first, so both ends of the range
    // are tried.
    EXPECT_FALSE(slice->ShowTopping(static_cast<SandwichPickups>(13)));
    EXPECT_FALSE(slice->ShowTopping(static_cast<SandwichPickups>(-1)));
    // With only five entries left, Grill is a valid ingredient without an entry. The limit must
    // come from the list's real size and not from the enum. Lettuce still has its entry and works.
    slice->sandwichToppings.resize(5);
    EXPECT_FALSE(slice->ShowTopping(SandwichPickups::Grill));
    EXPECT_EQ(log.Count("no topping"), 3);
    EXPECT_TRUE(slice->ShowTopping(SandwichPickups::Lettuce));
}

// The player and its slices each have a trigger, so one object can report twice in the same step.
// Cash and the finish must still count once.
TEST_F(SandwichPlayTest, APlayerAndASliceEnteringTheFinishOrABillInOneStepCountOnce) {
    OpenLevel();
    AddSlices(1);
    // Both the player's trigger and the slice's overlap the line after one jump.
    auto* finishLine = FirstTagged("Finish");
    engine::SceneObject* line = nullptr;
    // The finish line is looked for among the scene's roots, because it is not part of a variant.
    for (const auto& root : rt.Scenes().ActiveScene().Roots())
        if (root->name == "Finish")
            for (auto* c : root->GetComponentsInChildren<engine::Collider>(true))
                if (c->GetObject().tag == "Finish") line = &c->GetObject();
    ASSERT_EQ(finishLine, nullptr) << "the finish line is shared by the variants";
    ASSERT_NE(line, nullptr);
    const float z = line->Position().z;
    const int cashBefore = PlayersPrefs::GetCash();
    engine::SceneObject* bill = FirstTagged("Cash");
    ASSERT_NE(bill, nullptr);
    // A bill first: slice 0 sits 1 unit ahead of the player; a bill stretched over both.
    bill->GetComponent<engine::BoxCollider>()->size = {1, 2, 3};
    // The player stands half a unit before the bill and slice 0 half a unit behind it. Both lie
    // within the three unit box, so both enter it in the same step.
    PlaceAt(bill->Position().z - 0.5f, bill->Position().x);
    // The value of one bill, not two.
    EXPECT_EQ(PlayersPrefs::GetCash(), cashBefore + SandwichInteraction::kCashPerBill);

    // With the player 0.3 before the line, slice 0 is about 0.7 past it, so the jump carries both
    // over the line together.
    PlaceAt(z - 0.3f);
    EXPECT_EQ(Count("Complete_Level_1"), 1);
    EXPECT_EQ(Count("Failed_Level_1"), 0);
    EXPECT_TRUE(level->HasSucceeded());
    EXPECT_TRUE(pc->IgnoreXInput);
}

TEST_F(SandwichPlayTest, NoSliceAtTheFinishFailsWithTheFailPanelLater) {
    OpenLevel();
    // The finish is called directly with an empty stack, which decides the run as failed.
    level->FinishPoint();
    EXPECT_EQ(Count("Failed_Level_1"), 1);
    EXPECT_EQ(Count("Complete_Level_1"), 0);
    // The run stops at once, while the panel comes later. It must not be visible yet and must be
    // up after 1.7 seconds.
    EXPECT_FLOAT_EQ(pc->m_Speed, 0);
    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(Active(ui->FailPanel));
    rt.RunSeconds(1.7);
    EXPECT_TRUE(Active(ui->FailPanel));
}

// One slice stops at x2 and each further slice carries the player one platform on, up to x5 with
// four. Five or more also stop at x5, and these set off a reaction.
TEST_F(SandwichPlayTest, ThePlayerStopsOnThePlatformOfItsSliceCountAndFiveOrMoreReact) {
    OpenLevel();
    struct Case {
        int slices;
        Multiplier stop; // where it stops
        bool reaction;
    };
    const Case cases[] = {{1, Multiplier::x2, false}, {2, Multiplier::x3, false}, {3, Multiplier::x4, false},
                          {4, Multiplier::x5, false}, {5, Multiplier::x5, true}, {7, Multiplier::x5, true}};
    // In this flow the level picks the reaction by itself, so a choice can be expected without a
    // panel.
    ABTestController::GameFlowID = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slices);
        // Each case starts from a fresh scene, because the finish of the case before has already
        // decided that run.
        OpenLevel();
        AddSlices(c.slices);
        level->FinishPoint();
        // Set after the finish, so a speed of 0 further down can only come from the platform.
        pc->m_Speed = 6;
        // A static that outlives the reload. -1 marks that nothing was chosen, which the cases
        // below five slices must leave in place.
        SandwichInteraction::choosenActionId = -1;
        // Platforms are visited in the order the player passes them, and the loop ends at the
        // expected one. Those before it must leave the speed alone.
        for (Multiplier m : {Multiplier::x2, Multiplier::x3, Multiplier::x4, Multiplier::x5}) {
            level->StageStop(Platform(m)->GetComponent<EndMultiplierController>());
            rt.RunFrames(1);
            if (m == c.stop) break;
            EXPECT_FLOAT_EQ(pc->m_Speed, 6) << "runs on over " << static_cast<int>(m);
        }
        EXPECT_FLOAT_EQ(pc->m_Speed, 0);
        if (c.reaction) {
            EXPECT_GE(SandwichInteraction::choosenActionId, 0);
            EXPECT_NE(SandwichInteraction::choosenActionId, 1) << "flow 0 never picks the crying";
            // Translates the chosen id into the animator's bool. The two are not in the same
            // order: id 0 plays "2" and id 1, the crying, plays "1".
            const char* bools[] = {"2", "1", "3", "4"};
            EXPECT_TRUE(AnimatorOf(level->finalBaby)->GetBool(bools[SandwichInteraction::choosenActionId]));
        } else {
            EXPECT_EQ(SandwichInteraction::choosenActionId, -1);
        }
    }
}

TEST_F(SandwichPlayTest, InFlowOneThePanelChoosesTheReactionAndTheCryShowsItsTears) {
    // A static that other tests read too, so the last line sets it back to 0.
    ABTestController::GameFlowID = 1;
    OpenLevel();
    AddSlices(5);
    level->FinishPoint();
    level->StageStop(Platform(Multiplier::x5)->GetComponent<EndMultiplierController>());
    UIController* ui = UIController::Instance();
    // In this flow, reaching x5 opens the panel instead of picking a reaction.
    ASSERT_TRUE(Active(ui->ChooseActionPanelSandwich));
    EXPECT_TRUE(level->StoreChosenAction(1));
    // Storing and playing are separate steps: the choice is kept first and shown only by this
    // call.
    level->PlayChosenAction();
    EXPECT_TRUE(AnimatorOf(level->finalBaby)->GetBool("1"));
    EXPECT_TRUE(Active(level->cryFx));
    // A second choice is refused, so a repeated press cannot replace the reaction already playing.
    EXPECT_FALSE(level->StoreChosenAction(2)) << "chosen once";
    ABTestController::GameFlowID = 0;
}

TEST_F(SandwichPlayTest, SlicesAtTheServingEndPileUpAndLightThePlatformsTheyPass) {
    OpenLevel();
    AddSlices(3);
    level->FinishPoint();
    SandwichStateHandler* slice = Slice(2);
    // Only the platform that the slice touches lights up, which is why x2 has to stay dark.
    slice->OnTriggerEnter(*Platform(Multiplier::x3)->GetComponent<engine::Collider>());
    EXPECT_TRUE(Active(level->shinePlatform3));
    EXPECT_FALSE(Active(level->shinePlatform2));
    SandwichFinishInteraction* counter = SandwichFinishInteraction::instance.Get();
    ASSERT_NE(counter, nullptr);
    auto* counterTrigger = counter->GetComponent<engine::Collider>();
    // Serves from the far end to the player: the condition lowers `i` after testing it, so the
    // body sees 2, 1 and 0. Counting down this way also keeps the unsigned index from wrapping.
    for (size_t i = 3; i-- > 0;) Slice(i)->OnTriggerEnter(*counterTrigger);
    EXPECT_EQ(level->SliceCount(), 3) << "served slices still count";
    EXPECT_FALSE(Slice(0)->GetObject().ActiveSelf());
    // The first sandwich served has a parent of its own, and the other two go to the shared pile.
    EXPECT_EQ(counter->spawnParentFirst->Children().size(), 1u);
    EXPECT_EQ(counter->spawnParent->Children().size(), 2u);
    rt.RunSeconds(0.7);
    // Two sandwiches on the pile make two steps of height. The second of them lies one step up,
    // because the first is at the bottom.
    EXPECT_NEAR(counter->valY, 2 * SandwichFinishInteraction::kPileStep, 1e-5);
    EXPECT_NEAR(counter->spawnParent->Children()[1]->LocalPosition().y, SandwichFinishInteraction::kPileStep, 1e-5);
    // The first sandwich's marker grows to the measured height when its clip's event fires.
    rt.RunSeconds(1.2);
    auto markers = counter->spawnParentFirst->GetComponentsInChildren<SetFinalHeight>(true);
    ASSERT_EQ(markers.size(), 1u);
    const DistanceMeasure* meter = DistanceMeasure::Instance.Get();
    ASSERT_NE(meter, nullptr);
    // The expected height is computed from the live measurement with the same function the marker
    // uses, so the check does not depend on how high the pile is.
    EXPECT_NEAR(markers[0]->sprite->size.y, SetFinalHeight::HeightFor(meter->distance, meter->Division), 1e-4);
}

TEST_F(SandwichPlayTest, TheMagnetRewardReachesThisLevelWithoutTheCommonControllerAndPullsBundles) {
    OpenLevel(2);
    ASSERT_FALSE(PlayerInteractionController::MagnetActive);
    // Sets which reward is pending and then reports the ad as watched, the same two steps as in a
    // real reward.
    Data_GF::RewardAdType = RewardedAdType::Magnet;
    Data_GF::RewardedAdWatched();
    EXPECT_TRUE(PlayerInteractionController::MagnetActive) << "the cash bundles read the common flag";
    EXPECT_TRUE(Active(level->Magnet_VFX));
    level->FinishPoint();
    // Only the effect is checked at the finish.
    EXPECT_FALSE(Active(level->Magnet_VFX)) << "off at the finish";
}

TEST_F(SandwichPlayTest, TheBotSteersThisLevelsOwnControllerAndReadsItsPickups) {
    OpenLevel();
    // The level hands out its own player and track limit, so whoever steers needs no knowledge of
    // this controller's type.
    const PlayerSteering steering = level->OwnPlayerSteering();
    EXPECT_EQ(steering.player, &pc->GetObject());
    EXPECT_FLOAT_EQ(steering.maxX, pc->m_MaxXPosition);
    // Slice gates are worth steering for and hurdles are to be avoided. The meaning comes from the
    // level, since the common pickup rules do not know its tags.
    EXPECT_EQ(level->MeaningOf(*FirstTagged("BreadSliceAdd")), PickupMeaning::Good);
    EXPECT_EQ(level->MeaningOf(*FirstTagged("Hurdle")), PickupMeaning::Bad);
    // The start panel switches this level's input on.
    level->OnStartPanelPressed();
    EXPECT_TRUE(pc->InputManagerSandwich->ActiveSelf());
    EXPECT_TRUE(pc->m_AutoMoveForward);
}

} // namespace
} // namespace game::test
