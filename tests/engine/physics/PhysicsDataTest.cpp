// The physics components as scene data sees them: registered by name with their fields, and
// a collider or body made from data behaves like one made in code.

#include "PhysicsFixture.h"

#include "engine/data/Registry.h"

#include <gmock/gmock.h>

using ::testing::ElementsAreArray;

namespace engine::test {
namespace {

struct TypeCase {
    const char* type;
    std::vector<std::string> fields; // base fields first
};

class PhysicsTypeTest : public ::testing::TestWithParam<TypeCase> {};

// Data files reach these components by type name, so the type must be found, be creatable and have
// its base types registered too.
TEST_P(PhysicsTypeTest, IsRegisteredWithItsFields) {
    const TypeInfo* info = Registry::Find(GetParam().type);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->CanCreate());
    EXPECT_TRUE(info->MissingBases().empty());
    std::vector<std::string> names;
    for (const FieldInfo* f : info->Fields())
        names.push_back(f->name);
    // The match is on the exact list in order, so a field that is added, dropped, renamed or moved
    // must be changed in the cases below as well.
    EXPECT_THAT(names, ElementsAreArray(GetParam().fields));
}

INSTANTIATE_TEST_SUITE_P(
    Types, PhysicsTypeTest,
    ::testing::Values(TypeCase{"BoxCollider", {"isTrigger", "center", "size"}},
                      TypeCase{"SphereCollider", {"isTrigger", "center", "radius"}},
                      TypeCase{"CapsuleCollider", {"isTrigger", "center", "radius", "height"}},
                      TypeCase{"BoxCollider2D", {"isTrigger", "offset", "size"}},
                      TypeCase{"CircleCollider2D", {"isTrigger", "offset", "radius"}},
                      TypeCase{"Rigidbody",
                               {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints",
                                "velocity", "angularVelocity"}}),
    [](const auto& info) { return std::string(info.param.type); });

class PhysicsDataTest : public PhysicsTest {
  protected:
    // Creates the component by name, sets the fields through the registry and only then attaches
    // it, so the object receives it with its values in place. The object takes ownership and the
    // returned pointer is only borrowed. The checks are EXPECTs because ASSERT cannot be used in a
    // function that returns a value.
    Component* FromData(SceneObject* o, const char* type, const json& fields) {
        std::string error;
        auto c = Registry::Create(type, &error);
        EXPECT_NE(c, nullptr) << error;
        const TypeInfo* info = Registry::Find(type);
        for (auto& [name, value] : fields.items()) {
            LoadContext ctx;
            EXPECT_TRUE(info->SetField(*c, name, value, ctx)) << name;
        }
        return o->AttachComponent(std::move(c));
    }
};

TEST_F(PhysicsDataTest, CollidersAndBodiesMadeFromDataWork) {
    SceneObject* wall = Make("Wall", {0, 0, 5});
    FromData(wall, "BoxCollider", {{"size", {4, 2, 1}}, {"center", {0, 1, 0}}});
    // The ray passes only if both fields were read: x = 1.9 needs the width of 4, and y = 1.5
    // needs the centre raised by 1. The near face is at 5 - 0.5 = 4.5.
    auto hit = world.Raycast({1.9f, 1.5f, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);

    SceneObject* crate = Make("Crate", {0, 3, 0});
    FromData(crate, "SphereCollider", {{"radius", 0.25}, {"isTrigger", false}});
    auto* body = static_cast<Rigidbody*>(FromData(
        crate, "Rigidbody", {{"mass", 2}, {"constraints", int{kFreezePositionY}}, {"velocity", {1, 0, 0}}}));
    EXPECT_EQ(body->constraints, kFreezePositionY);
    rt.RunFrames(10);
    EXPECT_NEAR(crate->Position().y, 3.0f, 1e-6f) << "frozen Y, read from data";
    // 10 steps of 0.02 s at 1 m/s make 0.2 m.
    EXPECT_NEAR(crate->Position().x, 0.2f, 1e-5f);
}

} // namespace
} // namespace engine::test
