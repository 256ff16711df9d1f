// Copy to tests/game/levels/<YourType>Test.cpp (and list it in tests/game/levels/CMakeLists.txt).
// Start from a small fixture of the level's own: the player with its controllers and the meter,
// built in code, then walk the player into triggers. Test the behaviour a player sees.

#include "game/levels/_template/TemplateInteraction.h"
#include "tests/game/levels/LevelSceneFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class TemplateTest : public LevelSceneFixture {
  protected:
    TemplateTest() {
        level = player->AddComponent<TemplateInteraction>();
        level->LevelViseinitialHealths = {0.5f};
        Frames(2);
    }
    TemplateInteraction* level = nullptr;
};

TEST_F(TemplateTest, AnEmptyMeterFailsOnceAndLaterPickupsChangeNothing) {
    AddChoice(-0.6f, ObjectType::Negative, 10);
    WalkTo(10);
    EXPECT_TRUE(level->HasFailed());
    engine::SceneObject* later = AddChoice(+0.3f, ObjectType::Positive, 20);
    WalkTo(20);
    EXPECT_FLOAT_EQ(Meter(), 0.0f);
    EXPECT_TRUE(later->ActiveSelf());
}

} // namespace
} // namespace game
