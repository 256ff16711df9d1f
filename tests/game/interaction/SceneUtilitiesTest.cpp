// Hurdles, generic triggers, timed lifetime, random layout and the display and URL aids.

#include "engine/platform/RecordingUrlOpener.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderers.h"
#include "game/interaction/BoxingGlovesHurdle.h"
#include "game/interaction/BreakableWallHurdle.h"
#include "game/interaction/DeactivateByTime.h"
#include "game/interaction/DestroyMeAfter.h"
#include "game/interaction/DisableMeAfter.h"
#include "game/interaction/DistanceMeasure.h"
#include "game/interaction/DoorHurdleScript.h"
#include "game/interaction/ExtraPropsPositionDestroyer.h"
#include "game/interaction/LegoBlocksHurdle.h"
#include "game/interaction/LineRender.h"
#include "game/interaction/ObstacleInstantiater.h"
#include "game/interaction/OnCollisionEnterInMe.h"
#include "game/interaction/OpenThisUrl.h"
#include "game/interaction/SceneDataCheck.h"
#include "game/interaction/SetSortOrder.h"
#include "game/interaction/ShuffleTransforms.h"
#include "game/interaction/ToySnatchHurdle.h"
#include "game/interaction/TriggerControl.h"
#include "game/interaction/TriggerControlTree.h"
#include "game/interaction/TriggerDelay.h"

#include "tests/game/interaction/InteractionFixture.h"

#include <set>

namespace game::test {
namespace {

using engine::Vec3;

// Drives small scene components through a simulated clock and checks what they leave behind in the
// scene. A typical test builds objects, fills in the component's public fields, runs time with
// Frames, Seconds or Walk, and then reads object or component state. Order matters in several of
// them: fields that are read on enabling or on the first frame have to be set before that moment.
// Timed behaviour is checked just before and just after its due time, and random behaviour by
// repeating it and counting outcomes.
class UtilitiesTest : public InteractionTest {};

// [SECTION] Scene data checks

// A level that checks the scene's pickups, and a prop that checks only itself.
class PickyLevel : public engine::Component {
    MS_COMPONENT(PickyLevel)
  public:
    std::string label;
    // Reports the number of pickups it was handed, so the expected text shows what the check
    // collected. PickyProp's version takes no argument, and SceneDataProblemsOf is used with both
    // forms.
    [[nodiscard]] std::vector<std::string> SceneDataProblems(const std::vector<const PickUp*>& pickups) const {
        return {label + " sees " + std::to_string(pickups.size()) + " pickups"};
    }
};
class PickyProp : public engine::Component {
    MS_COMPONENT(PickyProp)
  public:
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const { return {"prop " + GetObject().name}; }
};

TEST_F(UtilitiesTest, ASceneDataCheckAsksEveryOwnerSavedActiveOrNotWithTheScenesPickups) {
    // Asked before anything is placed, which covers the case of no owner in the scene.
    EXPECT_TRUE(SceneDataProblemsOf<PickyLevel>(Active()).empty()) << "a scene without one has nothing to say";
    engine::SceneObject* track = Make("Track");
    // Switching Track off makes Gate and Hidden inactive through their parent, so a search limited
    // to active objects would miss one pickup and one owner.
    track->SetActive(false);
    Make("Gate", track)->AddComponent<PickUp>();
    Make("Gate2")->AddComponent<PickUp>();
    Make("Level")->AddComponent<PickyLevel>()->label = "shown";
    engine::SceneObject* hidden = Make("Hidden", track);
    hidden->AddComponent<PickyLevel>()->label = "hidden";
    hidden->AddComponent<PickyProp>();
    // The comparison depends on order: Hidden's line is expected first although Hidden was created
    // after Level. Both lines count 2 pickups, Gate under the inactive Track and Gate2 outside it.
    EXPECT_EQ(SceneDataProblemsOf<PickyLevel>(Active()),
              (std::vector<std::string>{"hidden sees 2 pickups", "shown sees 2 pickups"}));
    EXPECT_EQ(SceneDataProblemsOf<PickyProp>(Active()), (std::vector<std::string>{"prop Hidden"}));
}

// [SECTION] Timed lifetime

TEST_F(UtilitiesTest, DeactivateByTimeIsCancelledByAnEarlyDisableButDisableMeAfterIsNot) {
    // Set up inactive, so that the first enabling sees the scene values.
    engine::SceneObject* byTime = Make("Smoke");
    // The delay is written while the object is off. Were it active, the component could start on
    // its default of 3 s before the 1 s arrives.
    byTime->SetActive(false);
    byTime->AddComponent<DeactivateByTime>()->DeactivateTime = 1;
    engine::SceneObject* after = Make("Puff");
    after->SetActive(false);
    after->AddComponent<DisableMeAfter>()->lifeTime = 1;
    byTime->SetActive(true);
    after->SetActive(true);

    Seconds(0.5);
    byTime->SetActive(false);
    after->SetActive(false);
    // The gap ends at 0.7 s, before the first hide falls due at 1 s, so that hide is still
    // outstanding when Puff comes back on.
    Seconds(0.2);
    byTime->SetActive(true); // enabled again: a fresh 1 s
    after->SetActive(true);  // a second pending hide, the first still due at 1 s
    Seconds(0.5);            // 1.2 s after the start
    EXPECT_TRUE(byTime->ActiveSelf()) << "the first deactivation was cancelled";
    EXPECT_FALSE(after->ActiveSelf()) << "the first hide still came when its time came";
    // Brings the clock to 1.8 s. Smoke was enabled again at 0.7 s with a delay of 1 s, so it went
    // off at about 1.7 s.
    Seconds(0.6);
    EXPECT_FALSE(byTime->ActiveSelf()) << "1 s after it was enabled again";
}

TEST_F(UtilitiesTest, DeactivateByTimeLeftAloneDeactivatesOnTime) {
    engine::SceneObject* o = Make("Smoke");
    o->AddComponent<DeactivateByTime>(); // default 3 s
    // The checks at 2.9 s and 3.1 s bracket the 3 s default, leaving 0.1 s on either side for
    // frame rounding.
    Seconds(2.9);
    EXPECT_TRUE(o->ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(UtilitiesTest, DisableMeAfterDisabledAndNeverEnabledAgainStillHides) {
    engine::SceneObject* parent = Make("Panel");
    engine::SceneObject* o = Make("Toast", parent);
    o->AddComponent<DisableMeAfter>(); // 1.5 s
    Seconds(0.5);
    // Turning off the parent makes Toast inactive in the hierarchy but leaves its own flag set.
    // The ActiveSelf check at 1.7 s can therefore turn false only because the hide due at 1.5 s
    // really ran.
    parent->SetActive(false);
    Seconds(1.2);
    EXPECT_FALSE(o->ActiveSelf()) << "hidden while its parent was off";
}

TEST_F(UtilitiesTest, DestroyMeAfterDestroysItsObject) {
    engine::SceneObject* o = Make("Confetti");
    o->AddComponent<DestroyMeAfter>()->lifeTime = 0.5f;
    // Once the object is destroyed the raw pointer must not be used, so its end is observed
    // through the Ref, which can still be asked.
    engine::Ref<engine::SceneObject> ref = o;
    Seconds(0.4);
    EXPECT_TRUE(ref.IsAlive());
    Seconds(0.2);
    EXPECT_FALSE(ref.IsAlive());
}

// [SECTION] Generic triggers

TEST_F(UtilitiesTest, TriggerControlTreePlaysOncePerPass) {
    AddPlayer({0, 0, -10});
    engine::SceneObject* tree = AddPickup("Untagged", {0, 0, 0});
    auto* anim = tree->AddComponent<engine::ClipPlayer>();
    // With automatic play off, IsPlaying can turn true only through the trigger or TriggerAction.
    anim->playAutomatically = false;
    anim->AddClip(StillClip("Shake", 5));
    auto* control = tree->AddComponent<TriggerControlTree>();
    // The first frame lets the component find its clip player by itself; the test does not assign
    // animComp.
    Frames(1);
    EXPECT_EQ(control->animComp.Get(), anim);
    EXPECT_TRUE(control->allowTrigger);

    Walk({0, 0, 0});
    ASSERT_TRUE(anim->IsPlaying());
    Seconds(1);
    // About one second of play has passed by now. A restart on the second entry would drop the
    // time back near zero, below this mark.
    const double played = anim->Time();
    // The player's second collider enters too, without the first having left.
    auto* second = player->AddComponent<engine::BoxCollider>();
    // Makes the added box a trigger, so the same player produces another entry while the first
    // collider is still inside.
    second->isTrigger = true;
    Frames(2);
    EXPECT_GE(anim->Time(), played) << "not restarted by the second entry";
    EXPECT_FALSE(control->allowTrigger);

    Walk({0, 0, -10}); // leaves
    EXPECT_TRUE(control->allowTrigger);
    Walk({0, 0, 0});
    EXPECT_LT(anim->Time(), 0.1) << "the next pass plays again from the start";

    // The player still stands in the trigger, so no new pass can start the clip. Playing again has
    // to come from the direct call.
    anim->Stop();
    control->TriggerAction();
    EXPECT_TRUE(anim->IsPlaying()) << "TriggerAction plays unconditionally";
}

TEST_F(UtilitiesTest, TriggerControlRunsItsEventHidesItsMeshAndCanBeReArmed) {
    AddPlayer({0, 0, -10});
    engine::SceneObject* gate = AddPickup("Untagged", {0, 0, 0});
    engine::SceneObject* mesh = Make("Mesh", gate);
    engine::SceneObject* door = Make("Door");
    door->SetActive(false);
    // TriggerMesh and the listener are set before the first frame and before the player arrives,
    // since the entry uses both.
    auto* control = gate->AddComponent<TriggerControl>();
    control->TriggerMesh = mesh;
    int calls = 0;
    control->OnTriggerEnterEvent.AddListener([&] { ++calls; });
    Frames(1);
    Walk({0, 0, 0});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(mesh->ActiveSelf());

    // Switched off by hand, so the check after ReEnableTrigger proves that the call turns the
    // collider back on, whatever the pass did to it. The mesh was hidden by the pass itself.
    gate->GetComponent<engine::Collider>()->SetEnabled(false);
    control->ReEnableTrigger();
    EXPECT_TRUE(gate->GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_TRUE(mesh->ActiveSelf());
}

TEST_F(UtilitiesTest, TriggerDelayRunsItsEventAfterEachEnabling) {
    engine::SceneObject* o = Make("Delay");
    // Kept off until Delay and the listener are in place, because the countdown starts at
    // enabling.
    o->SetActive(false);
    auto* delay = o->AddComponent<TriggerDelay>();
    delay->Delay = 0.5f;
    int calls = 0;
    delay->TriggerFunction.AddListener([&] { ++calls; });
    o->SetActive(true);
    Seconds(0.4);
    EXPECT_EQ(calls, 0);
    Seconds(0.2);
    EXPECT_EQ(calls, 1);
    // Off and on again starts another countdown of 0.5 s. The 0.6 s that follow cover it once,
    // which takes the count from 1 to 2.
    o->SetActive(false);
    o->SetActive(true);
    Seconds(0.6);
    EXPECT_EQ(calls, 2);
}

TEST_F(UtilitiesTest, OnCollisionEnterInMeReactsToThePlayerOnly) {
    AddPlayer({0, 0, -10});
    // Left as a non-trigger box, since a collision and not a trigger entry is what the component
    // listens for.
    auto* solid = player->AddComponent<engine::BoxCollider>();
    (void)solid;
    engine::SceneObject* wall = Make("Wall");
    wall->SetPosition({0, 0, 0});
    wall->AddComponent<engine::BoxCollider>();
    auto* body = wall->AddComponent<engine::Rigidbody>();
    // There is no floor in this scene; with gravity on, the wall would drop away before the player
    // reaches it.
    body->useGravity = false;
    auto* me = wall->AddComponent<OnCollisionEnterInMe>();
    int calls = 0;
    me->OnCollision.AddListener([&] { ++calls; });

    engine::SceneObject* crate = Make("Crate");
    crate->SetPosition({5, 0, 0});
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<engine::Rigidbody>()->useGravity = false;
    Frames(1);
    crate->SetPosition({4.5f, 0, 0}); // touches the wall, not tagged "Player"
    Frames(2);
    EXPECT_EQ(calls, 0);
    Walk({0, 0, -0.9f}, 3);
    EXPECT_EQ(calls, 1);
}

// [SECTION] Hurdles

TEST_F(UtilitiesTest, HurdlesReactToThePlayer) {
    // The hurdles stand 20 units apart along the track, so the walk to one of them does not set
    // off the next.
    AddPlayer({0, 0, -10});
    // Lego blocks: the blocks fall.
    engine::SceneObject* lego = AddPickup("Hurdle", {0, 0, 0});
    auto* blocks = lego->AddComponent<LegoBlocksHurdle>();
    engine::SceneObject* fx = Make("Fx", lego);
    fx->SetActive(false);
    blocks->fx = fx;
    engine::SceneObject* block = Make("Block");
    block->SetPosition({3, 2, 0});
    block->AddComponent<engine::BoxCollider>();
    auto* blockBody = block->AddComponent<engine::Rigidbody>();
    // Kinematic holds the block at a height of 2 until the hurdle releases it. Without this it
    // would fall from the first frame and prove nothing about the hurdle.
    blockBody->isKinematic = true;
    blocks->rb.push_back(blockBody);
    // A door.
    engine::SceneObject* doorHurdle = AddPickup("Hurdle", {0, 0, 20});
    engine::SceneObject* door = Make("Door");
    auto* doorAnim = door->AddComponent<engine::ClipPlayer>();
    doorAnim->playAutomatically = false;
    doorAnim->AddClip(StillClip("Open"));
    doorHurdle->AddComponent<DoorHurdleScript>()->door = door;
    // Gloves.
    engine::SceneObject* glovesHurdle = AddPickup("Hurdle", {0, 0, 40});
    engine::SceneObject* gloves = Make("Gloves");
    auto* glovesAnim = gloves->AddComponent<engine::ClipPlayer>();
    glovesAnim->playAutomatically = false;
    glovesAnim->AddClip(StillClip("Punch"));
    glovesHurdle->AddComponent<BoxingGlovesHurdle>()->gloves = gloves;
    // A toy snatch.
    engine::SceneObject* toyHurdle = AddPickup("Hurdle", {0, 0, 60});
    auto* snatch = toyHurdle->AddComponent<ToySnatchHurdle>();
    engine::SceneObject* smoke = Make("Smoke");
    smoke->SetActive(false);
    snatch->smokeFx = smoke;
    snatch->toy = Make("Toy");
    Frames(1);

    Walk({0, 0, 0});
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_FALSE(blockBody->isKinematic);
    // The height is taken after the release, so the later comparison measures real falling and not
    // just the changed flag.
    const float y = block->Position().y;
    Seconds(0.3);
    EXPECT_LT(block->Position().y, y) << "falls";

    // The lego hurdle has been hit by now, so this shows that the door waits for its own trigger.
    EXPECT_FALSE(doorAnim->IsPlaying());
    Walk({0, 0, 20});
    EXPECT_TRUE(doorAnim->IsPlaying());
    Walk({0, 0, 40});
    EXPECT_TRUE(glovesAnim->IsPlaying()) << "without a naughty-baby controller the punch still plays";
    Walk({0, 0, 60});
    EXPECT_TRUE(smoke->ActiveSelf());
}

TEST_F(UtilitiesTest, BreakableWallPutsTheBabyInFrontOfThePlayerAndBreaks) {
    AddPlayer({0, 0, -10});
    engine::SceneObject* wall = AddPickup("Untagged", {0, 0, 0});
    // A width of 6 reaches 3 units to each side, so the player entering at x = 1.2 is still inside
    // the trigger.
    wall->GetComponent<engine::BoxCollider>()->size = {6, 2, 1};
    auto* anim = wall->AddComponent<engine::ClipPlayer>();
    anim->playAutomatically = false;
    anim->AddClip(StillClip("Break"));
    auto* hurdle = wall->AddComponent<BreakableWallHurdle>();
    engine::SceneObject* baby = Make("WallHitBaby");
    // The start at x = -2 differs from the player's 1.2, so the later position shows a real move.
    // Height and depth are given odd values to reveal an unwanted change in y or z.
    baby->SetPosition({-2, 0.5f, 1.5f});
    baby->SetActive(false);
    auto* babyAnimator = baby->AddComponent<engine::Animator>();
    babyAnimator->SetController(BoolController({"fall"}));
    hurdle->wallHitBaby = baby;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* piece = Make("Piece", wall);
        // For i = 0, 1, 2 the pieces sit at x = -1, 0, 1. Boxes 0.9 wide leave gaps of 0.1, so the
        // pieces do not push each other apart once released.
        piece->SetLocalPosition({float(i) - 1, 1, 0});
        piece->AddComponent<engine::BoxCollider>()->size = {0.9f, 0.9f, 0.2f};
        piece->AddComponent<engine::Rigidbody>()->isKinematic = true;
        hurdle->wallPieces.push_back(piece);
    }
    Frames(1);
    Walk({1.2f, 0, 0});
    EXPECT_TRUE(baby->ActiveSelf());
    EXPECT_EQ(baby->Position(), (Vec3{1.2f, 0.5f, 1.5f})) << "only x follows the player";
    EXPECT_TRUE(anim->IsPlaying());

    // Both are called directly, so this test does not depend on the timing of a clip. They do
    // separate jobs: BreakWall frees the pieces and Fall sets the baby's bool.
    hurdle->BreakWall(); // animation events
    hurdle->Fall();
    for (auto& piece : hurdle->wallPieces) EXPECT_FALSE(piece->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(babyAnimator->GetBool("fall"));
}

// [SECTION] Layout and display aids

TEST_F(UtilitiesTest, ExtraPropsBeyondTheTrackEndAreHidden) {
    struct Case {
        float z;
        bool shown;
    };
    // The limit lies between 177, which still shows, and 177.5, which does not.
    for (const Case c : {Case{100, true}, Case{177, true}, Case{177.5f, false}, Case{400, false}}) {
        SCOPED_TRACE(c.z);
        engine::SceneObject* prop = Make("Tree");
        prop->SetPosition({4, 0, c.z});
        // No frame runs before the check, so the component decides as it is added. The position
        // must therefore be set first.
        prop->AddComponent<ExtraPropsPositionDestroyer>();
        EXPECT_EQ(prop->ActiveSelf(), c.shown);
    }
}

TEST_F(UtilitiesTest, ObstacleInstantiaterPlacesOneRandomVariationUnderItsParent) {
    std::vector<engine::SceneObject*> variations;
    for (const char* name : {"Cone", "Box", "Barrel"}) {
        engine::SceneObject* v = Make(name);
        v->SetActive(false);
        variations.push_back(v);
    }
    std::set<std::string> seen;
    // If the pick is even, a given variation is missed in 30 draws with a chance of (2/3)^30,
    // about 5 in a million, so seeing all three names is a dependable check.
    for (int i = 0; i < 30; ++i) {
        engine::SceneObject* spot = Make("Spot");
        engine::SceneObject* parent = Make("SpawnParent", spot);
        auto* inst = spot->AddComponent<ObstacleInstantiater>();
        inst->spawnParent = parent;
        for (auto* v : variations) inst->obstacleVariations.push_back(v);
        Frames(1);
        // Stops here unless there is exactly one child, which also guards the Child(0) access that
        // follows.
        ASSERT_EQ(parent->ChildCount(), 1);
        seen.insert(parent->Child(0)->name);
    }
    EXPECT_EQ(seen.size(), 3u) << "every variation can come up";
}

TEST_F(UtilitiesTest, ShuffleTransformsEitherSwapsOrKeepsThePair) {
    int swapped = 0;
    for (int i = 0; i < 40; ++i) {
        engine::SceneObject* a = Make("Good");
        a->SetPosition({-1.5f, 0, 30});
        engine::SceneObject* b = Make("Bad");
        b->SetPosition({1.5f, 0, 30});
        auto* shuffle = Make("Pair")->AddComponent<ShuffleTransforms>();
        shuffle->transformA = a;
        shuffle->transformB = b;
        Frames(1);
        // Both expected positions derive from this one flag, so a half-done swap that left the two
        // objects on the same side would fail.
        const bool swap = a->Position().x > 0;
        EXPECT_EQ(a->Position(), (Vec3{swap ? 1.5f : -1.5f, 0, 30}));
        EXPECT_EQ(b->Position(), (Vec3{swap ? -1.5f : 1.5f, 0, 30}));
        swapped += swap;
    }
    // With an even chance, 40 rounds give about 20 swaps with a spread of roughly 3. Accepting 6
    // to 34 leaves wide room for luck but still catches a shuffle that hardly ever swaps or nearly
    // always does.
    EXPECT_GT(swapped, 5);
    EXPECT_LT(swapped, 35);
}

TEST_F(UtilitiesTest, LineRenderFollowsBothEnds) {
    engine::SceneObject* a = Make("Hand");
    engine::SceneObject* b = Make("Balloon");
    b->SetPosition({0, 3, 0});
    engine::SceneObject* o = Make("String");
    auto* line = o->AddComponent<engine::LineRenderer>();
    auto* render = o->AddComponent<LineRender>();
    render->start = a;
    render->end = b;
    render->lineRenderer = line;
    Frames(1);
    // Moved after the line has been drawn once, so points taken only at the start would fail the
    // last check.
    b->SetPosition({1, 4, 2});
    Frames(1);
    // The count has to be right before the points are indexed.
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->points[0], a->Position());
    EXPECT_EQ(line->points[1], (Vec3{1, 4, 2}));
}

TEST_F(UtilitiesTest, SetSortOrderSetsTheRenderersOrder) {
    auto* mesh = Make("Shadow")->AddComponent<engine::MeshRenderer>();
    // Keeps the component's default order, which the check expects to be 8; the sprite below
    // overrides it with 3. Together they cover two renderer types.
    mesh->GetObject().AddComponent<SetSortOrder>();
    auto* sprite = Make("Glow")->AddComponent<engine::SpriteRenderer>();
    sprite->GetObject().AddComponent<SetSortOrder>()->layerID = 3;
    Frames(1);
    EXPECT_EQ(mesh->sortingOrder, 8);
    EXPECT_EQ(sprite->sortingOrder, 3);
}

TEST_F(UtilitiesTest, OpenThisUrlOpensOnlyHttpAndHttpsAddresses) {
    auto opener = std::make_shared<engine::RecordingUrlOpener>();
    // Replaces the service that opens addresses with one that only records them, so the test
    // launches nothing.
    rt.SetService<engine::UrlOpener>(opener);
    auto* open = Make("PrivacyButton")->AddComponent<OpenThisUrl>();
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.org", true},
        {"", false},
        {"ftp://example.com/file", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://example.com/a;rm -rf", false},
    };
    // Collected in call order. Comparing the full list at the end catches a refused address that
    // reached the opener although the call returned false.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(open->OpenThisURL(c.url), c.opens);
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(opener->Opened(), expected);
}

TEST_F(UtilitiesTest, OpenThisUrlWithoutAnOpenerOpensNothing) {
    auto* open = Make("PrivacyButton")->AddComponent<OpenThisUrl>();
    // The address is well formed and no opener was set in this test, so the refusal comes from the
    // absent service.
    EXPECT_FALSE(open->OpenThisURL("https://example.com"));
}

TEST_F(UtilitiesTest, DistanceMeasureOnCreationAndAgainOnTheFirstFrame) {
    engine::SceneObject* finalObject = Make("Plate");
    finalObject->SetPosition({0, 0, 80});
    engine::SceneObject* o = Make("Start");
    o->SetActive(false);
    auto* measure = o->AddComponent<DistanceMeasure>();
    // Has to be set before activation, because the first measurement happens there, ahead of any
    // frame: 80 - 20 = 60.
    measure->FinalObject = finalObject;
    o->SetPosition({0, 0, 20});
    o->SetActive(true); // created in the scene now
    EXPECT_EQ(DistanceMeasure::Instance.Get(), measure);
    EXPECT_FLOAT_EQ(measure->distance, 60);
    // Moving the start to 30 before the first frame makes the second measurement differ, 80 - 30 =
    // 50, so a distance kept from activation would be noticed.
    o->SetPosition({0, 0, 30});
    Frames(1);
    EXPECT_FLOAT_EQ(measure->distance, 50);
}

} // namespace
} // namespace game::test
