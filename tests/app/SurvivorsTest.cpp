// Loading the start-up scene again must never double the services that survive scene loads.

#include "app/GameHost.h"
#include "engine/core/Lifecycle.h"
#include "engine/data/Registry.h"
#include "engine/platform/PrefsStore.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace app {
namespace {

// Counts the components of the named type, or of a type derived from it, under all loaded roots
// and not only those of the active scene. An unknown name gives -1, so a misspelt or unregistered
// type cannot pass for a count of 0.
int CountActive(const char* typeName) {
    const engine::TypeInfo* t = engine::Registry::Find(typeName);
    if (!t) return -1;
    int n = 0;
    for (engine::SceneObject* root : engine::detail::LoadedRoots())
        for (engine::Component* c : root->GetComponentsInChildren<engine::Component>())
            if (const engine::TypeInfo* ct = engine::Registry::Of(*c); ct && (ct == t || ct->IsA(*t))) ++n;
    return n;
}

// The first start sets the baseline of one each. Two reloads follow, since a second copy that
// slips through could show up after either of them.
TEST(SurvivorsTest, ReloadingTheStartupSceneKeepsOneOfEachService) {
    engine::test::AllowErrorLine(""); // the game's own lines are not what this checks
    HostConfig hc;
    hc.dataDir = (std::filesystem::temp_directory_path() / "milestones-survivors-test").string();
    std::filesystem::remove_all(hc.dataDir);
    hc.quietLog = true;
    GameHost host(hc);
    ASSERT_TRUE(host.Start("Startup"));
    // Thirty frames give the start-up scene time to create its services and to go on before they
    // are counted.
    for (int i = 0; i < 30; ++i) host.Step();
    const char* services[] = {"GameController", "ABTestController", "FirebaseCall", "AdjustCustomEvent",
                              "Data_GF",        "SoundManager",     "CheckInternet", "AdsManager"};
    for (const char* s : services) EXPECT_EQ(CountActive(s), 1) << s << " after the first start";
    for (int reload = 0; reload < 2; ++reload) {
        // Scene 0 is the start-up scene, whose objects include the services again; the new copies
        // have to be gone by the time of the count.
        host.Runtime().Scenes().LoadScene(0);
        for (int i = 0; i < 30; ++i) host.Step();
        for (const char* s : services) EXPECT_EQ(CountActive(s), 1) << s << " after reloading the start-up scene";
    }
    std::filesystem::remove_all(hc.dataDir);
}

TEST(SurvivorsTest, WithFpsTheStartupOverlayRunsAndStaysIntoTheLevel) {
    engine::test::AllowErrorLine("");
    // The run without the option shows that the overlay comes from the option and not from the
    // scene alone. Were "fpsDisplay" not registered, the count would be -1 and both rounds would
    // fail.
    for (bool fps : {false, true}) {
        SCOPED_TRACE(fps ? "--fps" : "no --fps");
        HostConfig hc;
        hc.dataDir = (std::filesystem::temp_directory_path() / "milestones-fps-test").string();
        std::filesystem::remove_all(hc.dataDir);
        hc.quietLog = true;
        hc.fps = fps;
        GameHost host(hc);
        ASSERT_TRUE(host.Start("Startup"));
        // Set before the level is loaded, so that the privacy panel counts as already seen there.
        host.Runtime().GetService<engine::PrefsStore>()->SetInt("PolicyShown", 1);
        host.Runtime().Scenes().LoadScene("Level_BabyRaise");
        for (int i = 0; i < 30; ++i) host.Step();
        // Makes sure the level is open first; a count taken in the start-up scene would say
        // nothing about the overlay staying.
        ASSERT_EQ(host.Runtime().Scenes().ActiveScene().Name(), "Level_BabyRaise");
        EXPECT_EQ(CountActive("fpsDisplay"), fps ? 1 : 0);
    }
}

} // namespace
} // namespace app
