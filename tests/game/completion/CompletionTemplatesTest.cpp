// The scene data of the level-complete screen and the start-up screens: the templates load clean,
// the reward needle's events always name the zone drawn under it, and a start-up scene built from
// the templates runs from the splash into the first level, online and offline.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/data/AssetLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GD_Loading.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/LoadingFake.h"
#include "game/core/SplashController.h"
#include "game/services/ABTestController.h"
#include "game/services/CheckInternet.h"
#include "tests/game/completion/CompletionFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {
namespace {

constexpr int kPanelScene = 20;

class CompletionTemplatesTest : public CompletionTest {
  protected:
    // Animation and UI are installed before a scene opens. The scenes are just registered here;
    // their templates are copied when a test loads the scene.
    CompletionTemplatesTest() {
        engine::AnimationSystem::Install(rt);
        engine::UiSystem::Install(rt);
        AddStartup([](engine::Scene& s) {
            Place(s, "startup_offline_panel");
            Place(s, "startup_splash");
        });
        AddScene(kPanelScene, "PanelOnly", [](engine::Scene& s) {
            engine::SceneObject* hud = s.CreateObject("HUD");
            hud->AddComponent<engine::Canvas>();
            // The panel starts hidden, so the test can check its wiring first and then choose the
            // moment it is activated.
            if (engine::SceneObject* p = Place(s, "completion_panel", hud)) p->SetActive(false);
        });
    }
    // The library keeps its template and the scene receives a copy, so changes made by a test stay
    // out of the template. The raw pointer is taken before ownership moves to the scene, and the
    // copy becomes a root before it can be given a parent. A template that did not load fails the
    // test and gives null.
    static engine::SceneObject* Place(engine::Scene& s, const std::string& name,
                                      engine::SceneObject* parent = nullptr) {
        engine::SceneObject* t = engine::AssetLibrary::Default().Template(name);
        if (!t) {
            ADD_FAILURE() << "template " << name << " did not load";
            return nullptr;
        }
        std::unique_ptr<engine::SceneObject> copy = engine::CopyTree(*t);
        engine::SceneObject* raw = copy.get();
        s.AdoptRoot(std::move(copy));
        if (parent) raw->SetParent(parent, false);
        return raw;
    }
    engine::SceneObject* Obj(const std::string& path) { return rt.Scenes().FindObject(path); }
};

TEST_F(CompletionTemplatesTest, TheTemplatesLoadWithoutErrors) {
    for (const char* name : {"completion_panel", "startup_splash", "startup_offline_panel"}) {
        SCOPED_TRACE(name);
        for (const std::string& e : engine::AssetLibrary::Default().TemplateErrors(name))
            ADD_FAILURE() << e;
    }
}

TEST_F(CompletionTemplatesTest, TheLevelCompletePanelIsWiredAndItsNeedleReportsTheZoneUnderIt) {
    Open(kPanelScene);
    // The panel is still inactive at this point, so the search has to include inactive objects.
    auto* lc = engine::FindObjectOfType<LevelCompleteController>(true);
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc->LevelRewards, (std::vector<int>{50, 100, 150}));
    ASSERT_TRUE(lc->RewardMultiplierAnimator && lc->RewardCashTxt && lc->MultipliedCashTxt && lc->AdBtn &&
                lc->NoThanksBtn && lc->RewardedPanel && lc->TotalRewardCashTxt);
    EXPECT_FALSE(lc->RewardedPanel->ActiveSelf());

    lc->GetObject().SetActive(true);
    // No frame has run since activation, so the reward and its text must be set by activation
    // itself.
    EXPECT_EQ(lc->RewardCashTxt->text, std::to_string(lc->LevelRewardVal));

    // Two full swings, frame by frame: the marker shown lies in the zone the events last reported.
    engine::SceneObject* markers = lc->RewardMultiplierAnimator->GetObject().FindChild("Markers");
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->ChildCount(), 21);
    // Three markers in a row share a zone, which makes 7 * 3 = 21. Marker 10 falls in zone 10 / 3
    // = 3, the middle one, with multiplier 5.
    const int zones[7] = {2, 3, 4, 5, 4, 3, 2};
    // Indexed by the multiplier itself, 2 to 5, so the first two slots stay unused.
    int seen[6] = {};
    for (int frame = 0; frame < 240; ++frame) {
        rt.Step();
        int shown = -1, count = 0;
        for (int i = 0; i < markers->ChildCount(); ++i)
            if (markers->Child(i)->ActiveSelf()) {
                shown = i;
                ++count;
            }
        // This has to come before shown is used: with no marker active, -1 / 3 is 0 in C++ and
        // would quietly pick the first zone.
        ASSERT_EQ(count, 1) << "frame " << frame;
        const int zone = zones[shown / 3];
        // The marker objects and the reported multiplier are compared in the same frame, so an
        // event even one frame late at a zone border fails here.
        ASSERT_EQ(LevelCompleteController::rewardMultiplier, zone)
            << "frame " << frame << ", marker " << shown;
        EXPECT_EQ(lc->MultipliedCashTxt->text, std::to_string(zone * lc->LevelRewardVal));
        ++seen[zone];
    }
    for (int z = 2; z <= 5; ++z)
        EXPECT_GT(seen[z], 0) << z << "x never under the needle";

    // The ad button stops the needle where it is.
    std::string why;
    ASSERT_TRUE(engine::UiSystem::Press(*lc->AdBtn, &why)) << why;
    const int stoppedOn = LevelCompleteController::rewardMultiplier;
    EXPECT_FALSE(lc->RewardMultiplierAnimator->IsEnabled());
    // An animator still running would send more events in these 60 frames and change the
    // multiplier.
    for (int frame = 0; frame < 60; ++frame)
        rt.Step();
    EXPECT_EQ(LevelCompleteController::rewardMultiplier, stoppedOn);

    // No thanks pays the base reward (no game controller here: the screen stays).
    ASSERT_TRUE(engine::UiSystem::Press(*lc->NoThanksBtn, &why)) << why;
    // The store starts empty, so the stored sum is exactly the base reward, without the multiplier
    // the needle stopped on.
    EXPECT_EQ(Cash(), lc->LevelRewardVal);
}

TEST_F(CompletionTemplatesTest, TheStartupTemplatesRunFromTheSplashIntoTheFirstLevel) {
    Open(kStartupScene);
    rt.Step();
    ASSERT_TRUE(Obj("SplashCanvas/PrivacyPolicyPanel")->ActiveSelf()) << "first launch";
    std::string why;
    engine::SceneObject* accept = Obj("SplashCanvas/PrivacyPolicyPanel/Card/AcceptBtn");
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(engine::UiSystem::Press(*accept, &why)) << why;
    EXPECT_TRUE(Obj("SplashCanvas/LoadingPanel")->ActiveSelf());
    EXPECT_TRUE(Obj("SplashCanvas/MomWithTrolly")->ActiveSelf());

    auto* figure = Obj("SplashCanvas/MomWithTrolly")->GetComponent<engine::RectTransform>();
    const float startX = figure->anchoredPosition.x;
    RunFor(9.5);
    EXPECT_GT(figure->anchoredPosition.x, startX + 400) << "the figure walks across the screen";
    // The wait is limited to 240 more frames, so a start-up that never finishes fails instead of
    // hanging.
    EXPECT_TRUE(StepUntilScene(kLevelA, 240));
    // Level A is registered with nothing in it, so this instance must have come over from the
    // start-up scene.
    EXPECT_NE(CheckInternet::GetInstance(), nullptr) << "the check survives into the level";
}

TEST_F(CompletionTemplatesTest, OfflineTheOverlayStopsTheGameAndTheLevelOpensOnTheFirstFrameOnline) {
    // Stored before the scene opens, so the loading goes on without a press on the accept button.
    prefs->SetInt("PolicyShown", 1);
    network->SetNetworkReachable(false);
    Open(kStartupScene);
    // Counted in real seconds, so the wait ends even though the overlay stops the game's time.
    RunFor(12);
    EXPECT_EQ(Active().BuildIndex(), kStartupScene);
    engine::SceneObject* panel = Obj("OfflineCheck/NoInternetPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    auto* fill = Obj("SplashCanvas/MomWithTrolly/FigureBar/Fill")->GetComponent<engine::Image>();
    // The bar is already full while the scene has not changed, so the loading is waiting for the
    // connection alone.
    EXPECT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_TRUE(Obj("OfflineCheck")->GetComponent<engine::Canvas>()->overlay) << "drawn above everything";

    network->SetNetworkReachable(true);
    // Two frames are the limit, which leaves no room for the loading to start over.
    EXPECT_TRUE(StepUntilScene(kLevelA, 2)) << "no retry needed";
    // The path is looked up again in the level: the overlay's object has to survive the scene
    // change and be hidden by now.
    EXPECT_FALSE(Obj("OfflineCheck/NoInternetPanel")->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace game::test
