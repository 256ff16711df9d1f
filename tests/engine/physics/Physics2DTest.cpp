// 2D colliders on the XY plane: a spinning wheel whose pegs (circles on rotating children) hit a
// pointer (a box), as a trigger or as a collision.

#include "PhysicsFixture.h"

#include <gmock/gmock.h>

#include <cmath>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace engine::test {
namespace {

class WheelTest : public PhysicsTest {
  protected:
    /// A wheel at the origin with one peg at radius 1 (straight up), and a pointer box to its
    /// right at (1.2, 0) that the peg reaches after a quarter turn clockwise.
    void Build(bool pointerIsTrigger) {
        wheel = Make("Wheel");
        peg = Make("Peg", {0, 1, 0}, wheel);
        peg->AddComponent<CircleCollider2D>()->radius = 0.1f;
        pegLog = Log(peg, "peg");
        pointer = Make("Pointer", {1.2f, 0, 0});
        auto* box = pointer->AddComponent<BoxCollider2D>();
        box->size = {0.3f, 0.1f};
        box->isTrigger = pointerIsTrigger;
        pointerLog = Log(pointer, "pointer");
    }
    /// Turns the wheel clockwise by `degrees` per frame for `frames` frames; returns the journal
    /// lines with the wheel's angle when each came.
    std::vector<std::pair<float, std::string>> Spin(float degrees, int frames) {
        std::vector<std::pair<float, std::string>> out;
        for (int i = 0; i < frames; ++i) {
            angle += degrees;
            wheel->SetLocalEulerAngles({0, 0, -angle});
            rt.Step();
            for (auto& line : TakeJournal())
                out.push_back({angle, line});
        }
        return out;
    }

    SceneObject* wheel = nullptr;
    SceneObject* peg = nullptr;
    SceneObject* pointer = nullptr;
    EventLog* pegLog = nullptr;
    EventLog* pointerLog = nullptr;
    float angle = 0;
};

TEST_F(WheelTest, PegOnTurningChildEntersTriggerPointerOncePerPass) {
    Build(true);
    auto seen = Spin(5, 144); // two turns
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].second, "peg enter2d Pointer");
    EXPECT_EQ(seen[1].second, "pointer enter2d Peg");
    // The peg (radius 0.1 at radius 1) first reaches the box (x from 1.05, |y| <= 0.05) at
    // about 84 degrees; it must not have before 80.
    EXPECT_GT(seen[0].first, 80.0f);
    EXPECT_LE(seen[0].first, 90.0f);
    EXPECT_NEAR(seen[2].first, seen[0].first + 360, 1e-3f) << "once more on the second turn";
}

TEST_F(WheelTest, SolidPointerRaisesCollisionWithContact) {
    Build(false);
    auto seen = Spin(5, 30);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].second, "peg collide2d Pointer");
    EXPECT_EQ(seen[1].second, "pointer collide2d Peg");
    ASSERT_EQ(pegLog->collisions2D.size(), 1u);
    const Collision2D& c = pegLog->collisions2D[0];
    EXPECT_EQ(c.object, pointer);
    EXPECT_EQ(c.collider, pointer->GetComponent<BoxCollider2D>());
    const Vec3 pegAt = peg->Position();
    EXPECT_NEAR(c.normal.Length(), 1.0f, 1e-5f);
    EXPECT_GT(c.normal.x * (pegAt.x - 1.2f) + c.normal.y * pegAt.y, 0.0f)
        << "from the pointer towards the peg";
    EXPECT_NEAR(c.point.x, 1.05f, 0.06f);
    // The peg moves clockwise (downwards near the pointer): 5 degrees per 0.02 s at radius 1.
    const float speed = 5 * kDeg2Rad / 0.02f;
    EXPECT_NEAR(c.relativeVelocity.Length(), speed, 0.05f * speed);
    EXPECT_LT(c.relativeVelocity.y, 0.0f);
    const Collision2D& other = pointerLog->collisions2D.at(0);
    EXPECT_EQ(other.object, peg);
    EXPECT_NEAR(other.normal.x, -c.normal.x, 1e-6f);
    EXPECT_NEAR(other.relativeVelocity.y, -c.relativeVelocity.y, 1e-6f);
}

TEST_F(WheelTest, WheelNeverHitsItsOwnPegsAndIgnoredLayersAreSilent) {
    Build(true);
    auto* rim = wheel->AddComponent<CircleCollider2D>();
    rim->radius = 1.0f; // overlaps the peg all the time, never the pointer (x from 1.05)
    rim->isTrigger = true;
    Log(wheel, "wheel");
    pointer->layer = 4;
    peg->layer = 6;
    world.IgnoreLayerCollision(4, 6);
    EXPECT_THAT(Spin(5, 40), IsEmpty());
}

TEST_F(WheelTest, DisabledOrInactive2DCollidersTakeNoPart) {
    Build(true);
    auto* circle = peg->GetComponent<CircleCollider2D>();
    circle->SetEnabled(false);
    EXPECT_EQ(world.Collider2DCount(), 1);
    EXPECT_THAT(Spin(5, 17), IsEmpty()) << "at 85 degrees the peg lies on the pointer";
    pointer->SetActive(false);
    circle->SetEnabled(true);
    EXPECT_THAT(Spin(0, 2), IsEmpty());
    pointer->SetActive(true);
    EXPECT_THAT(Spin(0, 1), ElementsAre(::testing::Pair(85.0f, "peg enter2d Pointer"),
                                        ::testing::Pair(85.0f, "pointer enter2d Peg")));
}

TEST_F(WheelTest, TurnedPointerUsesItsRotation) {
    Build(true);
    // Turned upright, the pointer box spans |y| <= 0.15 and x 1.15..1.25: out of the peg's reach.
    pointer->SetEulerAngles({0, 0, 90});
    EXPECT_THAT(Spin(5, 36), IsEmpty());
    pointer->SetEulerAngles({0, 0, 0});
    EXPECT_EQ(Spin(5, 72).size(), 2u);
}

} // namespace
} // namespace engine::test
