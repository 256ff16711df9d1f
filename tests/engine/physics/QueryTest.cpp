// Ray casts and overlap queries: exact hits on every shape (oriented, scaled, in a hierarchy),
// masks and triggers, the ground-following ray over stairs, and the broad phase checked against
// testing every collider one by one.

#include "PhysicsFixture.h"

#include "engine/core/Random.h"
#include "engine/data/Registry.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <optional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace engine::test {
namespace {

// distance is in metres along the normalised direction, whatever the length of direction. normal
// is left empty where the ray meets a corner and more than one face normal would be right.
struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    uint32_t mask;
    bool triggers;
    const char* hit; // nullptr: a miss
    float distance;
    std::optional<Vec3> normal;
};

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
  protected:
    // Sets the targets 10 apart along X, so that a ray down or along Z meets only the one it is
    // aimed at. The exception is Ghost and Back, which stand behind each other on purpose.
    void SetUp() override {
        PhysicsTest::SetUp();
        Floor(); // top at y = 0 over x, z in [-10, 10]
        SceneObject* tilted = Make("Tilted", {20, 0, 0});
        // Turned by 45 degrees the unit box stands on an edge, with its top edge at y = 0.707.
        tilted->SetEulerAngles({0, 0, 45});
        Box(tilted);
        Sphere(Make("Ball", {30, 0, 0}), 1.0f);
        // The height includes the caps: 3 with radius 0.5 leaves a core from y = -1 to 1 and a top
        // at 1.5.
        Capsule(Make("Pill", {40, 0, 0}), 0.5f, 3.0f);
        SceneObject* lying = Make("Lying", {50, 0, 0});
        // The quarter turn lays the capsule along X, with its core from 49 to 51 and its ends at
        // 48.5 and 51.5.
        lying->SetEulerAngles({0, 0, 90});
        Capsule(lying, 0.5f, 3.0f);
        SceneObject* wide = Make("Wide", {60, 0, 0});
        // The scale widens the unit box to x from 58 to 62.
        wide->SetLocalScale({4, 1, 1});
        Box(wide);
        SceneObject* hidden = Make("Hidden", {70, 0, 0});
        hidden->layer = 5;
        Box(hidden);
        // The trigger fills z from -0.5 to 0.5 and the solid box behind it z from 2.5 to 3.5.
        Box(Make("Ghost", {80, 0, 0}), {1, 1, 1}, true);
        Box(Make("Back", {80, 0, 3}));
        SceneObject* parent = Make("Parent", {90, 0, 0});
        parent->SetEulerAngles({0, 90, 0});
        parent->SetLocalScale({2, 2, 2});
        SceneObject* child = Make("Child", {}, parent);
        // The parent's turn takes forward to +X and its scale doubles the offset, so the child
        // ends up 2 m along X. This replaces the world position that Make gave it.
        child->SetLocalPosition({0, 0, 1}); // world (92, 0, 0), 2 m wide
        Box(child);
    }
};

// Runs one RayCase against the scene from SetUp, then asks the collider that was hit to repeat the
// cast by itself, so the world query and the single shape test cannot drift apart.
TEST_P(RaycastTest, HitsExactlyWhatTheGeometrySays) {
    const RayCase& c = GetParam();
    auto hit = world.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
    if (!c.hit) {
        // The message is evaluated only when the check fails, that is when there is a hit, so
        // reading hit in it is fine.
        EXPECT_FALSE(hit) << "hit " << hit->collider->GetObject().name;
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().name, c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // The direction may come in at any length. For SlantedUnnormalised, (6, -8, 0) becomes (0.6,
    // -0.8, 0), and 5 m from (-3, 4, 0) is the origin.
    const Vec3 dir = c.direction.Normalized();
    EXPECT_TRUE(ApproxEqual(hit->point, c.origin + dir * c.distance, 1e-4f));
    if (c.normal) {
        EXPECT_TRUE(ApproxEqual(hit->normal, *c.normal, 1e-4f))
            << hit->normal.x << " " << hit->normal.y << " " << hit->normal.z;
    }
    // Checked even where no normal is expected by name: at a corner the normal may be that of
    // either face, but it must be a unit vector.
    EXPECT_NEAR(hit->normal.Length(), 1.0f, 1e-5f);
    // The collider's own ray cast agrees with the world's.
    auto own = hit->collider->Raycast(c.origin, c.direction, c.maxDistance);
    // The collider's own cast takes no mask and no trigger flag, so it has to hit for the hidden
    // layer and for the trigger box as well.
    ASSERT_TRUE(own);
    EXPECT_NEAR(own->distance, hit->distance, 1e-5f);
}

constexpr float kInf = kInfiniteDistance;
constexpr Vec3 kDown{0, -1, 0};
// Distance from the centre of a unit square to its corner, about 0.7071.
const float kHalfDiagonal = std::sqrt(0.5f);

// OrientedBoxFace: 0.2 beside the top edge the 45 degree face has dropped by 0.2, to 0.507, so the
// ray travels 4.493. CapsuleCapOffAxis: 0.3 off the axis the cap is sqrt(0.25 - 0.09) = 0.4 above
// its centre at y = 1, so the hit is at 1.4 after 3.6 m, with the normal (0.3, 0.4) / 0.5.
// LyingCapsuleEnd is the same sum 0.2 past the core's end at 51. BeyondMaxDistance and
// JustWithinMaxDistance show that the limit is inclusive. ZeroDirection must be a plain miss,
// although such a vector cannot be normalised.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"FloorFromAbove", {0, 5, 0}, kDown, kInf, kAllLayers, false, "Floor", 5, Vec3{0, 1, 0}},
        RayCase{"FloorMissedUpwards", {0, 5, 0}, {0, 1, 0}, kInf, kAllLayers, false, nullptr, 0, {}},
        RayCase{"BeyondMaxDistance", {0, 5, 0}, kDown, 4.99f, kAllLayers, false, nullptr, 0, {}},
        RayCase{
            "JustWithinMaxDistance", {0, 5, 0}, kDown, 5.0f, kAllLayers, false, "Floor", 5, Vec3{0, 1, 0}},
        RayCase{"SlantedUnnormalised",
                {-3, 4, 0},
                {6, -8, 0},
                kInf,
                kAllLayers,
                false,
                "Floor",
                5,
                Vec3{0, 1, 0}},
        RayCase{
            "FloorSideFace", {-15, -0.5f, 0}, {1, 0, 0}, kInf, kAllLayers, false, "Floor", 5, Vec3{-1, 0, 0}},
        RayCase{"OrientedBoxFace",
                {20.2f, 5, 0},
                kDown,
                kInf,
                kAllLayers,
                false,
                "Tilted",
                5 - (kHalfDiagonal - 0.2f),
                Vec3{kHalfDiagonal, kHalfDiagonal, 0}},
        RayCase{
            "OrientedBoxCorner", {20, 5, 0}, kDown, kInf, kAllLayers, false, "Tilted", 5 - kHalfDiagonal, {}},
        RayCase{
            "OrientedBoxMissedBesideCorner", {20.72f, 5, 0}, kDown, kInf, kAllLayers, false, nullptr, 0, {}},
        RayCase{"SphereOffCentre",
                {30.5f, 0, -5},
                {0, 0, 1},
                kInf,
                kAllLayers,
                false,
                "Ball",
                5 - std::sqrt(0.75f),
                Vec3{0.5f, 0, -std::sqrt(0.75f)}},
        RayCase{"SphereGrazedAndMissed", {31.01f, 0, -5}, {0, 0, 1}, kInf, kAllLayers, false, nullptr, 0, {}},
        RayCase{
            "CapsuleSide", {38, 0.5f, 0}, {1, 0, 0}, kInf, kAllLayers, false, "Pill", 1.5f, Vec3{-1, 0, 0}},
        RayCase{"CapsuleTop", {40, 5, 0}, kDown, kInf, kAllLayers, false, "Pill", 3.5f, Vec3{0, 1, 0}},
        RayCase{"CapsuleCapOffAxis",
                {40.3f, 5, 0},
                kDown,
                kInf,
                kAllLayers,
                false,
                "Pill",
                3.6f,
                Vec3{0.6f, 0.8f, 0}},
        RayCase{
            "LyingCapsuleBody", {50.8f, 5, 0}, kDown, kInf, kAllLayers, false, "Lying", 4.5f, Vec3{0, 1, 0}},
        RayCase{"LyingCapsuleEnd",
                {51.2f, 5, 0},
                kDown,
                kInf,
                kAllLayers,
                false,
                "Lying",
                5 - std::sqrt(0.21f),
                Vec3{0.4f, 2 * std::sqrt(0.21f), 0}},
        RayCase{"LyingCapsuleAlongItsAxis",
                {45, 0, 0},
                {1, 0, 0},
                kInf,
                kAllLayers,
                false,
                "Lying",
                3.5f,
                Vec3{-1, 0, 0}},
        RayCase{"ScaledBoxEdge", {61.9f, 5, 0}, kDown, kInf, kAllLayers, false, "Wide", 4.5f, Vec3{0, 1, 0}},
        RayCase{"ScaledBoxBeyond", {62.1f, 5, 0}, kDown, kInf, kAllLayers, false, nullptr, 0, {}},
        RayCase{"LayerMaskExcludes", {70, 5, 0}, kDown, kInf, ~(1u << 5), false, nullptr, 0, {}},
        RayCase{"LayerMaskIncludes", {70, 5, 0}, kDown, kInf, 1u << 5, false, "Hidden", 4.5f, Vec3{0, 1, 0}},
        RayCase{
            "TriggerSkipped", {80, 0, -5}, {0, 0, 1}, kInf, kAllLayers, false, "Back", 7.5f, Vec3{0, 0, -1}},
        RayCase{
            "TriggerIncluded", {80, 0, -5}, {0, 0, 1}, kInf, kAllLayers, true, "Ghost", 4.5f, Vec3{0, 0, -1}},
        RayCase{"StartingInsideSkipsThatCollider",
                {80, 0, 3},
                {0, 0, -1},
                kInf,
                kAllLayers,
                true,
                "Ghost",
                2.5f,
                Vec3{0, 0, 1}},
        RayCase{"StartingOnTheSurfaceHitsAtZero",
                {0, 0, 0},
                kDown,
                kInf,
                kAllLayers,
                false,
                "Floor",
                0,
                Vec3{0, 1, 0}},
        RayCase{"ChildOfTurnedScaledParent",
                {92.9f, 5, 0},
                kDown,
                kInf,
                kAllLayers,
                false,
                "Child",
                4,
                Vec3{0, 1, 0}},
        RayCase{
            "ChildOfTurnedScaledParentMissed", {93.1f, 5, 0}, kDown, kInf, kAllLayers, false, nullptr, 0, {}},
        RayCase{"ZeroDirection", {0, 5, 0}, {0, 0, 0}, kInf, kAllLayers, false, nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the scene of RaycastTest but runs once, without a RayCase, so GetParam must not be called
// here.
TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
    auto hits = world.RaycastAll({80, 0, -5}, {0, 0, 1}, kInf, kAllLayers, true);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->GetObject().name, "Ghost");
    EXPECT_EQ(hits[1].collider->GetObject().name, "Back");
    EXPECT_NEAR(hits[1].distance, 7.5f, 1e-4f);
    // The limit of 6 falls between the two hits at 4.5 and 7.5, so only the trigger box is left.
    EXPECT_EQ(world.RaycastAll({80, 0, -5}, {0, 0, 1}, 6.0f, kAllLayers, true).size(), 1u);
    EXPECT_TRUE(world.RaycastAll({80, 0, -5}, {0, 0, -1}).empty());
}

// The order of the result is that of creation, not of distance: with radius 2.6 Far comes before
// Tagged although it is 2.5 away and Tagged only 0.8.
TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersInCreationOrder) {
    Box(Make("Near", {1.2f, 0, 0}));      // face at 0.7
    Sphere(Make("Far", {0, 0, 3}), 0.5f); // 2.5 away
    Box(Make("Zone", {0, 0, 0}), {0.2f, 0.2f, 0.2f}, true);
    SceneObject* tagged = Make("Tagged", {0, -1.3f, 0});
    tagged->layer = 3;
    Capsule(tagged, 0.3f, 1.0f); // top at -0.8
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs)
            out.push_back(c->GetObject().name);
        return out;
    };
    EXPECT_THAT(names(world.OverlapSphere({0, 0, 0}, 1.0f)), ElementsAre("Near", "Tagged"));
    EXPECT_THAT(names(world.OverlapSphere({0, 0, 0}, 1.0f, kAllLayers, true)),
                ElementsAre("Near", "Zone", "Tagged"));
    // The mask has one bit per layer, so 1u << 3 selects layer 3 alone.
    EXPECT_THAT(names(world.OverlapSphere({0, 0, 0}, 1.0f, 1u << 3)), ElementsAre("Tagged"));
    // Zone contains the centre of the sphere, but it is a trigger and triggers are left out unless
    // asked for.
    EXPECT_THAT(names(world.OverlapSphere({0, 0, 0}, 0.6f)), ::testing::IsEmpty());
    EXPECT_THAT(names(world.OverlapSphere({0, 0, 0}, 2.6f)), ElementsAre("Near", "Far", "Tagged"));
}

// Without auto sync a query may work with old places for colliders that have no body. The test
// moves a static and a kinematic body by the same amount and shows which of the two a ray sees
// before and after a sync.
TEST_F(PhysicsTest, WithoutAutoSyncQueriesSeeMovedStaticsOnlyAfterASync) {
    SceneObject* ledge = Make("Ledge", {0, 0, 0});
    Box(ledge);
    SceneObject* crate = Make("Crate", {5, 0, 0});
    Box(crate);
    Body(crate, true);
    world.autoSyncTransforms = false;
    ledge->SetPosition({0, 1, 0});
    crate->SetPosition({5, 1, 0});
    auto top = [&](float x) {
        auto hit = world.Raycast({x, 5, 0}, kDown);
        // A miss becomes a height that no expected value is near, so the check fails cleanly and
        // an empty result is not read.
        return hit ? hit->point.y : -100.0f;
    };
    EXPECT_NEAR(top(0), 0.5f, 1e-5f) << "the static as it was";
    EXPECT_NEAR(top(5), 1.5f, 1e-5f) << "a body's collider is always re-read";
    world.SyncTransforms();
    EXPECT_NEAR(top(0), 1.5f, 1e-5f);
    ledge->SetPosition({0, 2, 0});
    // No explicit sync here: the step itself must pick up the move, with auto sync still off.
    rt.Step();
    EXPECT_NEAR(top(0), 2.5f, 1e-5f) << "every step re-reads everything";
    world.autoSyncTransforms = true;
    ledge->SetPosition({0, 0, 0});
    // With auto sync back on, the move is seen by the very next ray, with no step and no call to
    // SyncTransforms.
    EXPECT_NEAR(top(0), 0.5f, 1e-5f);
}

// A tie must be broken by creation order and not by where the colliders happen to sit in the tree,
// or the same scene could give different hits after a rebuild.
TEST_F(PhysicsTest, EqualDistancesGoToTheEarlierCollider) {
    for (int i = 0; i < 20; ++i)
        Box(Make("Filler", {100, 0, static_cast<float>(i) * 3})); // enough statics for the tree
    Box(Make("First", {0.5f, 0, 0}));
    Box(Make("Second", {-0.5f, 0, 0}));
    // First covers x from 0 to 1 and Second from -1 to 0, both with their tops at 0.5, so a ray at
    // x = 0 meets both after exactly 4.5.
    auto hit = world.Raycast({0, 5, 0}, kDown); // on the edge both tops share
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().name, "First");
    auto all = world.RaycastAll({0, 5, 0}, kDown);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->GetObject().name, "First");
    // 20 fillers and the two boxes: all are in the tree, so the tie was settled there.
    EXPECT_EQ(world.StaticTreeSize(), 22);
}

// [SECTION] The runner's ground ray over stairs

struct GroundCase {
    float z;
    // Empty where the ray must find no ground, before the first step or past the last.
    std::optional<float> groundY;
};

TEST_F(PhysicsTest, DownwardRayFollowsStairsIncludingStepEdges) {
    for (int i = 0; i < 4; ++i) {
        // Step i covers z from i to i + 1 and stands on y = 0, so its centre is at half its
        // height. The tops are at 0.3, 0.6, 0.9 and 1.2.
        const float top = 0.3f * static_cast<float>(i + 1);
        Box(Make(fmt::format("Step{}", i), {0, top * 0.5f, static_cast<float>(i) + 0.5f}), {2, top, 1});
    }
    // A player standing on the stairs: its own trigger capsule is skipped by the ray.
    SceneObject* player = Make("Player", {0, 2, 0});
    Body(player, true);
    Capsule(player, 0.4f, 2.0f, true);
    // At z = 1 the ray runs along the face shared by steps 0 and 1 and meets the higher top, 0.6,
    // first. At z = 4 it is exactly on the last step's edge, which still counts; 4.01 is past it.
    const GroundCase cases[] = {{0.5f, 0.3f},  {0.999f, 0.3f}, {1.0f, 0.6f}, {1.001f, 0.6f}, {2.5f, 0.9f},
                                {3.99f, 1.2f}, {4.0f, 1.2f},   {4.01f, {}},  {-0.01f, {}}};
    for (const GroundCase& c : cases) {
        player->SetPosition({0, 2, c.z});
        // The ray starts at y = 2.5, inside the player's capsule, which spans 1 to 3. The flag for
        // triggers is left at its default, so the capsule is not a candidate.
        auto hit = world.Raycast(player->Position() + Vec3{0, 0.5f, 0}, kDown, 10.0f);
        if (!c.groundY) {
            EXPECT_FALSE(hit) << "z " << c.z;
            continue;
        }
        ASSERT_TRUE(hit) << "z " << c.z;
        EXPECT_NEAR(hit->point.y, *c.groundY, 1e-5f) << "z " << c.z;
        // Even on a step's edge the normal must point up and not along the step's front.
        EXPECT_TRUE(ApproxEqual(hit->normal, {0, 1, 0})) << "z " << c.z;
    }
}

// [SECTION] Broad phase against one-by-one tests, through adds, moves, removals

class BroadPhaseTest : public PhysicsTest {
  protected:
    float Uniform(float lo, float hi) { return Random::Range(lo, hi); }

    // Makes collider number i. Every fifth one hangs under a turned parent and the kind changes
    // with i % 3; as 5 and 3 share no factor, each kind occurs both with and without a parent.
    Collider* AddRandom(int i) {
        SceneObject* parent = nullptr;
        if (i % 5 == 0) {
            parent = Make(fmt::format("Group{}", i), {Uniform(-40, 40), Uniform(-5, 5), Uniform(-40, 40)});
            parent->SetEulerAngles({Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)});
        }
        SceneObject* o =
            Make(fmt::format("C{}", i), {Uniform(-40, 40), Uniform(-5, 5), Uniform(-40, 40)}, parent);
        o->SetEulerAngles({Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)});
        // The scale differs per axis, so radii and heights go through the rules for uneven scale
        // as well.
        o->SetLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
        switch (i % 3) {
        case 0:
            return Box(o, {Uniform(0.1f, 3), Uniform(0.1f, 3), Uniform(0.1f, 3)});
        case 1:
            return Sphere(o, Uniform(0.1f, 1.5f));
        default:
            return Capsule(o, Uniform(0.1f, 0.8f), Uniform(0.5f, 4));
        }
    }

    /// Every ray's nearest hit, and every sphere's overlaps, match testing each collider alone.
    void CheckAgainstOneByOne(const std::vector<Collider*>& all, int rays) {
        std::vector<Collider*> live;
        // Keeps the order of all, which is creation order; the overlap check below depends on
        // that. Colliders destroyed since the last step can still be asked here, but after the
        // step that frees them they must no longer be in all.
        for (Collider* c : all)
            if (!c->IsDestroyed() && c->IsActiveAndEnabled()) live.push_back(c);
        for (int r = 0; r < rays; ++r) {
            const Vec3 origin{Uniform(-50, 50), Uniform(-10, 10), Uniform(-50, 50)};
            const Vec3 dir = Vec3{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)}.Normalized();
            // The reference answer: cast at every live collider and keep the nearest. It uses no
            // tree, so an error in the broad phase cannot hide in it.
            std::optional<RaycastHit> expected;
            for (Collider* c : live)
                if (auto h = c->Raycast(origin, dir, 80.0f);
                    h && (!expected || h->distance < expected->distance))
                    expected = h;
            auto got = world.Raycast(origin, dir, 80.0f);
            // An ASSERT, because the distances below can be read only when both results are
            // present.
            ASSERT_EQ(static_cast<bool>(got), static_cast<bool>(expected)) << "ray " << r;
            if (got) {
                // Only the distances are compared, not the colliders: two hits can be nearly
                // equally far, and rounding may then favour either.
                EXPECT_NEAR(got->distance, expected->distance, 1e-4f) << "ray " << r;
            }
            // The nearest hit alone would not reveal a collider that the tree lost behind another
            // one, so the number of all hits is compared too.
            EXPECT_EQ(world.RaycastAll(origin, dir, 80.0f).size(),
                      static_cast<size_t>(std::count_if(
                          live.begin(), live.end(),
                          [&](Collider* c) { return c->Raycast(origin, dir, 80.0f).has_value(); })))
                << "ray " << r;
        }
        // Rays aimed down at colliders (some of which just moved far), so none is missed by
        // luck of the random rays.
        for (size_t k = 0; k < live.size(); k += 3) {
            // 30 above the object and slightly off its centre. The range of 60 reaches as far
            // below it as the start is above.
            const Vec3 origin = live[k]->GetObject().Position() + Vec3{0.01f, 30, 0.02f};
            std::optional<RaycastHit> expected;
            for (Collider* c : live)
                if (auto h = c->Raycast(origin, kDown, 60.0f);
                    h && (!expected || h->distance < expected->distance))
                    expected = h;
            auto got = world.Raycast(origin, kDown, 60.0f);
            ASSERT_EQ(static_cast<bool>(got), static_cast<bool>(expected)) << "aimed at " << k;
            if (got) {
                EXPECT_NEAR(got->distance, expected->distance, 1e-4f) << "aimed at " << k;
            }
        }
        for (int q = 0; q < rays / 4; ++q) {
            const Vec3 centre{Uniform(-45, 45), Uniform(-6, 6), Uniform(-45, 45)};
            const float radius = Uniform(0.5f, 6);
            std::vector<Collider*> expected;
            // Set when some collider's distance is within 1 mm of the radius. Rounding could then
            // put it on either side, so the whole sphere is skipped.
            bool ambiguous = false;
            for (Collider* c : live) {
                const float d = (c->ClosestPoint(centre) - centre).Length();
                ambiguous = ambiguous || std::fabs(d - radius) < 1e-3f;
                if (d <= radius) expected.push_back(c);
            }
            if (ambiguous) continue;
            // The lists must be equal in order as well. A collider that was disabled and enabled
            // again must therefore return to its old place by creation and not go to the end.
            EXPECT_EQ(world.OverlapSphere(centre, radius), expected) << "sphere " << q;
        }
    }
};

// Takes one level of 600 statics through builds, moves, disabling, removal and additions, and
// repeats the comparison after each stage. The stages build on each other, so a stale entry left
// by an earlier one can show up in a later check.
TEST_F(BroadPhaseTest, QueriesMatchTestingEveryColliderThroughChanges) {
    std::vector<Collider*> all;
    for (int i = 0; i < 600; ++i)
        all.push_back(AddRandom(i));
    // No step has run yet: these queries must bring the new colliders in by themselves.
    CheckAgainstOneByOne(all, 400);
    EXPECT_EQ(world.StaticTreeSize(), 600) << "the level went into the tree at once";
    // Loose statics are those not in the tree; after the first queries none may be left over.
    EXPECT_EQ(world.StaticLooseCount(), 0);

    // A few moves far away: refitted along their paths in the tree.
    for (int i : {10, 200, 450})
        all[static_cast<size_t>(i)]->GetObject().Translate({Uniform(60, 80), 0, Uniform(-20, 20)});
    // The moved ones went 60 to 80 m along X, far out of their old bounds, so a tree that kept
    // those would lose them. The aimed rays follow each object's current position and so can reach
    // them there.
    CheckAgainstOneByOne(all, 200);

    // Many moves far away: the whole tree refitted at once.
    for (int i = 0; i < 600; i += 7)
        all[static_cast<size_t>(i)]->GetObject().Translate(
            {Uniform(-70, -50), Uniform(-3, 3), Uniform(-3, 3)});
    // This time every seventh collider moved, 86 in all, in the opposite direction.
    CheckAgainstOneByOne(all, 200);
    EXPECT_EQ(world.StaticTreeSize(), 600) << "moves refit the tree, they do not rebuild it";

    // Removals, re-enables and additions (the tree is rebuilt).
    for (int i = 3; i < 600; i += 6)
        all[static_cast<size_t>(i)]->SetEnabled(false);
    // Every third of the disabled ones comes back: 3, 21, 39 and so on, while 9 and 15 stay off.
    for (int i = 3; i < 600; i += 18)
        all[static_cast<size_t>(i)]->SetEnabled(true);
    // Destroyed between steps, so the colliders still exist but must not be found any more.
    for (int i = 1; i < 600; i += 25)
        Destroy(&all[static_cast<size_t>(i)]->GetObject());
    for (int i = 600; i < 640; ++i)
        all.push_back(AddRandom(i));
    // Runs before any step, with all the changes above pending at once.
    CheckAgainstOneByOne(all, 400);
    // Must come before the step: it frees the destroyed colliders, and asking one of the old
    // pointers afterwards would read freed memory.
    std::erase_if(all, [](Collider* c) { return c->IsDestroyed(); });
    rt.Step(); // frees the destroyed ones
    CheckAgainstOneByOne(all, 100);
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

// Only the colliders under objects that moved are re-read, so every way of moving one must be
// noticed: by a ray cast at once (no step between) and by a trigger at the next step.
TEST_F(PhysicsTest, StaticMovedAnyWayIsSeenByRaysAndTriggers) {
    // move gets the piece, its parent and grandparent, and an unrelated object. Whatever it does,
    // the piece must end at x = 3, where the sensor waits.
    struct Case {
        const char* how;
        std::function<void(SceneObject& piece, SceneObject& parent, SceneObject& grand, SceneObject& other)> move;
    };
    // Each way gives x = 3. Scaled: the local offset of 1 times 3. Turned: the offset of 3 along Z
    // swings to X. Moved under another object: the piece keeps its local position of zero and so
    // lands on the new parent, which stands at x = 3.
    const std::vector<Case> cases = {
        {"its own world position", [](auto& piece, auto&, auto&, auto&) { piece.SetPosition(piece.Position() + Vec3{3, 0, 0}); }},
        {"its parent's local position", [](auto&, auto& parent, auto&, auto&) { parent.SetLocalPosition({3, 0, 0}); }},
        {"its grandparent translated", [](auto&, auto&, auto& grand, auto&) { grand.Translate({3, 0, 0}); }},
        {"its grandparent scaled", [](auto& piece, auto&, auto& grand, auto&) {
             piece.SetLocalPosition({1, 0, 0});
             grand.SetLocalScale({3, 1, 1});
         }},
        {"its grandparent turned", [](auto& piece, auto&, auto& grand, auto&) {
             piece.SetLocalPosition({0, 0, 3}); // forward turns to +x
             grand.SetLocalEulerAngles({0, 90, 0});
         }},
        {"moved under another object", [](auto& piece, auto&, auto&, auto& other) { piece.SetParent(&other, false); }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each case gets its own row 10 m from the next, so that rays and sensors do not meet
        // another case's objects.
        const float z = 10.0f * static_cast<float>(i);
        SceneObject* grand = Make("Grand", {0, 0, z});
        SceneObject* parent = Make("Parent", {0, 0, z}, grand);
        SceneObject* piece = Make("Piece", {0, 0, z}, parent);
        BoxCollider* box = Box(piece);
        SceneObject* other = Make("Other", {3, 0, z});
        SceneObject* sensor = Make("Sensor", {3, 0, z});
        // The sensor has a kinematic body without gravity, so it stays in place. The piece has no
        // body and is the static under test.
        Body(sensor, true, false);
        Sphere(sensor, 0.3f, true);
        Log(sensor, "sensor");
        rt.Step(); // the static tree is built
        // The piece ends at x = 0.5 and the sensor begins at 2.7, so nothing may have been
        // reported before the move.
        ASSERT_THAT(TakeJournal(), IsEmpty()) << cases[i].how;

        cases[i].move(*piece, *parent, *grand, *other);
        // Checks the move itself first, so that a wrong case is not mistaken for a stale collider.
        EXPECT_NEAR(piece->Position().x, 3.0f, 1e-4f) << cases[i].how;
        // Cast before the next step, so the ray must notice the move by itself.
        auto hit = world.Raycast({3, 5, z}, kDown);
        ASSERT_TRUE(hit) << cases[i].how;
        EXPECT_EQ(hit->collider, box) << cases[i].how;
        // The old place must be empty as well. Even the piece scaled to a width of 3 covers only x
        // from 1.5 to 4.5, clear of x = 0.
        auto before = world.Raycast({0, 5, z}, kDown);
        EXPECT_TRUE(!before || before->collider != box) << cases[i].how << ": still seen where it was";
        rt.Step();
        EXPECT_THAT(TakeJournal(), ElementsAre("sensor enter Piece")) << cases[i].how;
        // The piece hangs under grand, or under other in the last case, so both are destroyed.
        for (SceneObject* o : {grand, other, sensor}) Destroy(o);
        rt.Step();
        // Throws away whatever the clean-up wrote, so the next case starts with an empty journal.
        TakeJournal();
    }
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

// The tree keeps a little slack around each static, and a step reads the collider fields only
// after one was set: a small move, or a field set by any path, must still be seen exactly. Each
// change pulls the shape's right edge from x = 0.5 to 0.45, off the probe at x = 0.47.
TEST_F(PhysicsTest, StaticNudgedOrReshapedSlightlyIsSeenExactly) {
    // Sets a field the way loaded data does, by its registered name. An ASSERT that fails in here
    // leaves only this lambda and not the test, which then goes on to its own checks.
    auto setField = [](Component& c, const char* name, const json& value) {
        LoadContext ctx;
        ASSERT_TRUE(Registry::Of(c)->SetField(c, name, value, ctx)) << name;
    };
    // make builds the shape with its right edge at x = 0.5, and change brings that edge to 0.45 in
    // one particular way.
    struct Case {
        const char* how;
        std::function<Collider*(SceneObject&)> make;
        std::function<void(Collider&)> change;
    };
    auto box = [this](SceneObject& o) { return Box(&o); };
    auto asBox = [](Collider& c) -> BoxCollider& { return static_cast<BoxCollider&>(c); };
    // Several routes lead to the same edge: a size of 0.9 gives 0.9 / 2 = 0.45, and so does a
    // centre or position shifted by -0.05. Assigning the field directly, copying it from another
    // collider and setting it through the registry are separate cases because each must mark the
    // collider as changed.
    const std::vector<Case> cases = {
        {"moved 5 cm", box, [](Collider& c) { c.GetObject().Translate({-0.05f, 0, 0}); }},
        {"box size set", box, [&](Collider& c) { asBox(c).size = Vec3{0.9f, 1, 1}; }},
        {"box centre set", box, [&](Collider& c) { asBox(c).center = Vec3{-0.05f, 0, 0}; }},
        {"box size copied from another box", box,
         [&](Collider& c) {
             // The second box is only a source for the value and stands 50 m away, out of reach of
             // the probes.
             BoxCollider* narrow = Box(Make("Narrow", c.GetObject().Position() + Vec3{50, 0, 0}), {0.9f, 1, 1});
             asBox(c).size = narrow->size;
         }},
        {"box size set through its registered field", box,
         [&](Collider& c) { setField(c, "size", json::array({0.9, 1, 1})); }},
        {"sphere radius set", [this](SceneObject& o) { return Sphere(&o, 0.5f); },
         [](Collider& c) { static_cast<SphereCollider&>(c).radius = 0.45f; }},
        {"sphere radius set through its registered field", [this](SceneObject& o) { return Sphere(&o, 0.5f); },
         [&](Collider& c) { setField(c, "radius", 0.45); }},
        {"capsule radius set", [this](SceneObject& o) { return Capsule(&o, 0.5f, 2); },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 0.45f; }},
        {"capsule centre set through its registered field", [this](SceneObject& o) { return Capsule(&o, 0.5f, 2); },
         [&](Collider& c) { setField(c, "center", json::array({-0.05, 0, 0})); }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const float z = 10.0f * static_cast<float>(i);
        SceneObject* piece = Make("Piece", {0, 0, z});
        Collider* shape = cases[i].make(*piece);
        // The sensor sphere covers x from 0.46 to 0.48: inside the edge at 0.5 and, after the
        // change, 0.01 clear of 0.45.
        SceneObject* sensor = Make("Sensor", {0.47f, 0, z});
        Body(sensor, true, false);
        Sphere(sensor, 0.01f, true);
        Log(sensor, "sensor");
        rt.Step(); // the static tree is built
        // The sensor must be touching before the change, otherwise there would be no exit to see
        // afterwards.
        ASSERT_THAT(TakeJournal(), ElementsAre("sensor enter Piece")) << cases[i].how;
        auto hit = world.Raycast({0.47f, 5, z}, kDown);
        ASSERT_TRUE(hit && hit->collider == shape) << cases[i].how;

        cases[i].change(*shape);
        // Cast with no step between, so the query has to pick up the new shape on its own.
        hit = world.Raycast({0.47f, 5, z}, kDown);
        EXPECT_TRUE(!hit || hit->collider != shape) << cases[i].how << ": still hit where it was";
        // x = 0.43 is still inside the new edge; this fails if the change removed or misplaced the
        // shape instead of trimming it.
        hit = world.Raycast({0.43f, 5, z}, kDown);
        EXPECT_TRUE(hit && hit->collider == shape) << cases[i].how << ": missed inside";
        rt.Step();
        // Exactly one exit and no second enter: the step must test the new shape and not the wider
        // bounds kept by the tree.
        EXPECT_THAT(TakeJournal(), ElementsAre("sensor exit Piece")) << cases[i].how;
        for (SceneObject* o : {piece, sensor}) Destroy(o);
        rt.Step();
        TakeJournal();
    }
}

} // namespace
} // namespace engine::test
