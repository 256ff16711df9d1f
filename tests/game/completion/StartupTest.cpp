// The start-up screens: the one-time privacy-policy panel, the loading bar and the walking figure
// that let the level through only when full, online and loaded; the sound and vibration settings
// applied at every level start; the frame-time overlay.

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GD_Loading.h"
#include "game/core/HapticFeedback.h"
#include "game/core/LoadingFake.h"
#include "game/core/SettingsController.h"
#include "game/core/SplashController.h"
#include "game/core/UIController.h"
#include "game/core/fpsDisplay.h"
#include "game/services/CheckInternet.h"
#include "tests/game/completion/CompletionFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

namespace game::test {
namespace {

// Build indexes for scenes that this suite adds itself. They must differ from the indexes the
// shared fixture already uses.
constexpr int kSplashOnly = 12;
constexpr int kFpsScene = 13;

/// The splash of the start-up scene: policy panel, loading panel with its bar, and the figure.
void BuildSplash(engine::Scene& s) {
    engine::SceneObject* canvas = s.CreateObject("Splash");
    auto* splash = canvas->AddComponent<SplashController>();

    engine::SceneObject* policy = s.CreateObject("PrivacyPolicyPanel", canvas);
    // All the panels and the figure start switched off. Which of them appears is left to the
    // splash controller, and the loading components do not run before they are switched on.
    policy->SetActive(false);
    splash->PrivacyPolicyPanel = policy;

    engine::SceneObject* loading = s.CreateObject("LoadingPanel", canvas);
    loading->SetActive(false);
    splash->LoadingPanel = loading;
    auto* gd = loading->AddComponent<GD_Loading>();
    gd->m_loadingText = s.CreateObject("Percent", loading)->AddComponent<engine::Text>();
    gd->m_loadingFiller = s.CreateObject("Bar", loading)->AddComponent<engine::Image>();
    gd->m_TrollySlider = s.CreateObject("Slider", loading)->AddComponent<engine::Slider>();

    engine::SceneObject* target = s.CreateObject("FigureTarget");
    // The online test reads how far along x the figure has come towards this point at 6.
    target->SetPosition({6, 0, 0});
    engine::SceneObject* figure = s.CreateObject("MomWithTrolly");
    figure->SetActive(false);
    splash->MomWithTrolly = figure;
    auto* walk = figure->AddComponent<LoadingFake>();
    // The figure needs the loader because the level opens only once both bars are full; the two
    // components work on the same load.
    walk->GdLoading = gd;
    walk->target = target;
    // The initial wait and the walk add up to 3.3 s, shorter than the 3.5 s the loader waits
    // before it begins to load.
    walk->initialWait = 0.3f;
    walk->timeToLerp = 3;
    walk->ImageFill = s.CreateObject("FigureBar", figure)->AddComponent<engine::Image>();
}

// Offers two versions of the splash: the start-up scene with a connectivity check beside it, and a
// scene with the splash alone for tests of the panels and the bar.
class StartupTest : public CompletionTest {
  protected:
    StartupTest() {
        AddStartup([](engine::Scene& s) {
            engine::SceneObject* root = s.CreateObject("OfflineCheck");
            auto* check = root->AddComponent<CheckInternet>();
            engine::SceneObject* panel = s.CreateObject("NoInternetPanel", root);
            panel->SetActive(false);
            check->PanelToShow = panel;
            BuildSplash(s);
        });
        AddScene(kSplashOnly, "SplashOnly", BuildSplash);
    }
    template <class T>
    T* Find() {
        // Includes inactive objects, since the loading panel, the figure and the settings panel
        // start switched off.
        return engine::FindObjectOfType<T>(true);
    }
    // Takes a path of names separated by slashes and is also used for objects that are switched
    // off, whose ActiveSelf() the tests then read.
    engine::SceneObject* Obj(const std::string& path) { return rt.Scenes().FindObject(path); }
    float FigureFill() { return Find<LoadingFake>()->ImageFill->FillAmount(); }
};

TEST_F(StartupTest, ThePolicyPanelShowsOnTheFirstLaunchOnlyEvenWithoutAccepting) {
    Open(kSplashOnly);
    // The splash chooses its panel in its first frame, so one step is needed before the states can
    // be read.
    rt.Step();
    EXPECT_TRUE(Obj("Splash/PrivacyPolicyPanel")->ActiveSelf());
    EXPECT_FALSE(Obj("Splash/LoadingPanel")->ActiveSelf());
    EXPECT_FALSE(Obj("MomWithTrolly")->ActiveSelf());
    EXPECT_TRUE(prefs->HasKey("PolicyShown")) << "stored before any answer";

    // The player quits without accepting; the next launch goes straight to loading.
    Open(kSplashOnly);
    rt.Step();
    EXPECT_FALSE(Obj("Splash/PrivacyPolicyPanel")->ActiveSelf());
    EXPECT_TRUE(Obj("Splash/LoadingPanel")->ActiveSelf());
    EXPECT_TRUE(Obj("MomWithTrolly")->ActiveSelf());
}

TEST_F(StartupTest, AcceptingThePolicyStartsTheLoadingScreen) {
    Open(kSplashOnly);
    rt.Step();
    // The checks below run without a step in between: the press itself switches the panels and
    // sets both bars to zero.
    Find<SplashController>()->OnPolicyAcceptPressed();
    EXPECT_FALSE(Obj("Splash/PrivacyPolicyPanel")->ActiveSelf());
    EXPECT_TRUE(Obj("Splash/LoadingPanel")->ActiveSelf());
    EXPECT_TRUE(Obj("MomWithTrolly")->ActiveSelf());
    GD_Loading* gd = Find<GD_Loading>();
    EXPECT_EQ(gd->m_loadingText->text, "0 %");
    EXPECT_EQ(gd->m_loadingFiller->FillAmount(), 0.0f);
    EXPECT_EQ(FigureFill(), 0.0f);
}

TEST_F(StartupTest, OnlineTheLevelOpensOnlyWhenBothBarsAreFullAndLoadingHasBegun) {
    // The stored key makes the splash skip the policy panel, so loading starts without a press.
    prefs->SetInt("PolicyShown", 1);
    prefs->SetInt("CurrentLevel", 1); // catalogue entry 1: scene B
    Open(kStartupScene);
    GD_Loading* gd = Find<GD_Loading>();
    LoadingFake* walk = Find<LoadingFake>();

    // Stops between the figure's 3.3 s and the loader's 3.5 s, where the figure is well on its way
    // but no load has begun.
    RunFor(3.3);
    EXPECT_FALSE(gd->HasLoadStarted()) << "loading waits 3.5 s";
    EXPECT_GT(walk->GetObject().Position().x, 4.0f) << "the figure walks towards its target";
    EXPECT_TRUE(walk->callAppOpenOnce) << "the app-open request at 95 %";

    // The figure is full long before the loader's bar, which eases at speedFactor 1 for seconds.
    // What the last frame of the loading screen showed, seen at the end of each frame.
    std::string lastText;
    float lastFigure = 0, lastBar = 0;
    // The watcher below goes on running after the level has replaced the start-up scene. These
    // references test false once their object is gone, where a plain pointer would dangle.
    const engine::Ref<GD_Loading> loader = gd;
    const engine::Ref<LoadingFake> figure = walk;
    // Captures the locals by reference, so it may only run while this test body does. The values
    // it keeps are those of the last frame in which both objects existed, which cannot be read
    // after the switch.
    rt.AddSystem(engine::SystemPhase::FrameEnd, "watch", [&] {
        if (!loader || !figure) return;
        lastText = loader->m_loadingText->text;
        lastBar = loader->m_loadingFiller->FillAmount();
        lastFigure = figure->ImageFill->FillAmount();
    });
    // The limit of 1200 frames turns a level that never opens into a failed check below instead of
    // an endless loop.
    for (int i = 0; i < 1200 && Active().BuildIndex() == kStartupScene; ++i) {
        if (gd->HasLoadStarted()) {
            // A load whose activation is held back stays at or below 0.9. Going past that would
            // mean the scene was let through too early.
            EXPECT_LE(gd->asyncOperation->Progress(), 0.9f);
        }
        rt.Step();
    }
    EXPECT_EQ(Active().BuildIndex(), kLevelB);
    EXPECT_EQ(lastFigure, 1.0f);
    EXPECT_EQ(lastBar, 1.0f) << "the level never opens on a part-filled bar";
    EXPECT_EQ(lastText, "100 %");
    // 3.5 s of waiting plus at least 5 s of easing, so the level cannot open before 8.5 s.
    EXPECT_GE(engine::Time::RealTime(), 3.5 + 5.0) << "the bar takes seconds to ease to full";
}

TEST_F(StartupTest, OfflineTheBarsFillBehindThePanelAndTheLevelOpensAsSoonAsTheDeviceIsOnline) {
    prefs->SetInt("PolicyShown", 1);
    network->SetNetworkReachable(false);
    Open(kStartupScene);
    // Long enough for the load to begin at 3.5 s and for the first connectivity check at 5 s to
    // stop the game. The order matters: the load is already under way when the clock stops.
    RunFor(5.5);
    ASSERT_EQ(Active().BuildIndex(), kStartupScene) << "no level without a network";
    EXPECT_TRUE(Obj("OfflineCheck/NoInternetPanel")->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the offline panel stops the game";
    GD_Loading* gd = Find<GD_Loading>();
    ASSERT_TRUE(gd->HasLoadStarted());
    EXPECT_FLOAT_EQ(gd->asyncOperation->Progress(), 0.9f) << "held back at 0.9";

    // The game clock stands still for all of these 30 s, so the bars can only fill if they advance
    // on real time.
    RunFor(30);
    ASSERT_EQ(Active().BuildIndex(), kStartupScene);
    EXPECT_EQ(FigureFill(), 1.0f) << "the figure's bar is full";
    // A full bar is not enough: the load stays undone and the start-up scene stays active until
    // the network is back.
    EXPECT_EQ(gd->m_loadingText->text, "100 %") << "the bar fills while the game clock is stopped";
    EXPECT_FALSE(gd->asyncOperation->IsDone());

    // No retry: the first frame the device reports a network lets the level through.
    network->SetNetworkReachable(true);
    EXPECT_TRUE(StepUntilScene(kLevelA, 2));
    EXPECT_FALSE(Obj("OfflineCheck/NoInternetPanel")->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The failed check had ended the polling, and no retry was pressed. The return of the network
    // must therefore start it again, or a later loss would go unnoticed.
    EXPECT_TRUE(CheckInternet::GetInstance()->Running) << "polling resumes";
    EXPECT_TRUE(CheckInternet::GetInstance()->IsNetConnected());
}

TEST_F(StartupTest, WithoutSceneActivationTheFigureNeverLetsTheLevelThrough) {
    prefs->SetInt("PolicyShown", 1);
    // Registers the start-up scene again in place of the fixture's, this time without a
    // connectivity check. The flag is cleared while the scene is being built, before the figure is
    // first switched on.
    AddStartup([](engine::Scene& s) {
        BuildSplash(s);
        s.Find("MomWithTrolly")->GetComponent<LoadingFake>()->allowSceneActivation = false;
    });
    Open(kStartupScene);
    RunFor(10);
    EXPECT_EQ(Active().BuildIndex(), kStartupScene);
    // Shows that the load did begin, so the level stays closed for a reason other than a load that
    // never started.
    EXPECT_TRUE(Find<GD_Loading>()->HasLoadStarted());
}

TEST_F(StartupTest, TheLoadingBarEasesTwiceAndOnlyTheTargetAboveOneCompletesIt) {
    prefs->SetInt("PolicyShown", 1);
    Open(kSplashOnly);
    rt.Step();
    GD_Loading* gd = Find<GD_Loading>();
    gd->GamePlay_Delaytime = 1000; // no scene load: drive the target by hand
    gd->loadNextScene(1000);
    const float dt = static_cast<float>(rt.Config().frameTime);

    gd->AllowLerp = true;
    // The bar eases towards this target and would come ever closer to 1 without reaching it if the
    // target were 1. With 1.05 it passes 1 while there is still 0.05 to go.
    gd->progress_ = 1.05f;
    rt.Step();
    // One frame: nLerp moves dt of the way, the fill dt / 1.5 of the way to nLerp.
    EXPECT_NEAR(gd->nLerp, 1.05f * dt, 1e-6f);
    // With a frame of 1/60 s, for example, nLerp becomes 1.05 / 60 = 0.0175 and the fill 0.0175 /
    // 90, about 0.0002. That is 0.02 percent, which the text rounds up to 1.
    EXPECT_NEAR(gd->m_loadingFiller->FillAmount(), 1.05f * dt * dt / 1.5f, 1e-7f);
    EXPECT_EQ(gd->m_loadingText->text, "1 %") << "the percentage rounds up";

    // A load held at 0.9 keeps the bar below 90 %.
    gd->progress_ = 0.9f;
    RunFor(30);
    // Both steps approach their goal from below, so even after 30 s the fill stays under the
    // target and the bar does not complete.
    EXPECT_LT(gd->m_loadingFiller->FillAmount(), 0.9f);
    EXPECT_TRUE(gd->AllowLerp);
    EXPECT_FALSE(gd->onceFlag);

    gd->progress_ = 1.05f;
    // The gap to the target is now about 0.15 and has to shrink to 0.05 for the bar to reach 1.
    // The easing does that in a few seconds, so 15 s leaves a wide margin.
    RunFor(15);
    EXPECT_FALSE(gd->AllowLerp);
    EXPECT_TRUE(gd->onceFlag);
    EXPECT_EQ(gd->m_loadingText->text, "100 %");
    // The finished bar is set to exactly 1, not to the 1.05 it was easing towards.
    EXPECT_EQ(gd->m_loadingFiller->FillAmount(), 1.0f);
    EXPECT_EQ(gd->m_TrollySlider->Value(), 1.0f);
}

// [SECTION] Settings

/// A level scene whose HUD carries a settings panel that is never opened.
void BuildLevelHud(engine::Scene& s) {
    engine::SceneObject* hud = s.CreateObject("HUD");
    auto* ui = hud->AddComponent<UIController>();
    engine::SceneObject* panel = s.CreateObject("SettingsPanel", hud);
    // Switched off before its controller is added, so nothing here depends on the panel's own
    // activation. The icons are its children and keep their own active flags, which can be read
    // while the panel is hidden.
    panel->SetActive(false);
    ui->SettingsPanel = panel;
    auto* settings = panel->AddComponent<SettingsController>();
    settings->SoundOnImg = s.CreateObject("SoundOn", panel);
    settings->SoundOffImg = s.CreateObject("SoundOff", panel);
    settings->VibrationOnImg = s.CreateObject("VibrationOn", panel);
    settings->VibrationOffImg = s.CreateObject("VibrationOff", panel);
}

// The saved values before a level start and the state expected after it. Settings that were never
// saved count as switched on.
struct SettingsRow {
    int sound;     // saved "Sound"; -1: never saved
    int vibration; // saved "Vibration"; -1: never saved
    float volume;
    bool haptics;
};

TEST_F(StartupTest, SavedSettingsApplyAtEveryLevelStartWithThePanelNeverOpened) {
    // Replaces the fixture's level A with one that has a HUD and a settings panel.
    AddScene(kLevelA, "Level_BabyRaise", BuildLevelHud);
    const SettingsRow rows[] = {
        {0, 0, 0.0f, false},
        {1, 1, 1.0f, true},
        {0, 1, 0.0f, true},
        {-1, -1, 1.0f, true},
    };
    for (const SettingsRow& row : rows) {
        SCOPED_TRACE("sound " + std::to_string(row.sound) + ", vibration " + std::to_string(row.vibration));
        // A level start stores both keys, so they have to be deleted before each row. Otherwise
        // the row with -1 would find the values of the row before.
        prefs->DeleteKey("Sound");
        prefs->DeleteKey("Vibration");
        if (row.sound >= 0) prefs->SetInt("Sound", row.sound);
        if (row.vibration >= 0) prefs->SetInt("Vibration", row.vibration);
        engine::AudioListener::SetVolume(row.volume == 0 ? 1.0f : 0.0f); // the other way round
        // Starts from the opposite of the expected value as well, so a level start that left the
        // static flag alone would fail.
        SettingsController::isVibrationOn = !row.haptics;

        Open(kLevelA);
        rt.Step(); // the HUD's first frame
        EXPECT_FALSE(Obj("HUD/SettingsPanel")->ActiveSelf());
        EXPECT_EQ(engine::AudioListener::Volume(), row.volume);
        EXPECT_EQ(SettingsController::isSoundOn, row.volume == 1.0f);
        EXPECT_EQ(SettingsController::isVibrationOn, row.haptics);
        EXPECT_EQ(Obj("HUD/SettingsPanel/SoundOn")->ActiveSelf(), row.volume == 1.0f);
        EXPECT_EQ(Obj("HUD/SettingsPanel/VibrationOff")->ActiveSelf(), !row.haptics);
        // This matters for the row with -1, where the defaults must have been written to the store
        // and not just applied.
        EXPECT_TRUE(prefs->HasKey("Sound"));
        EXPECT_TRUE(prefs->HasKey("Vibration"));

        // The history grows over all rows, so the count before the call is the reference: one more
        // entry with vibration on, none with it off.
        const size_t before = haptics->History().size();
        HapticFeedback::Generate(HapticKind::LightImpact);
        EXPECT_EQ(haptics->History().size(), before + (row.haptics ? 1 : 0));
    }
}

TEST_F(StartupTest, TogglesStoreTheSettingAndSwitchTheIcons) {
    AddScene(kLevelA, "Level_BabyRaise", BuildLevelHud);
    Open(kLevelA);
    rt.Step();
    Obj("HUD/SettingsPanel")->SetActive(true);
    auto* settings = Obj("HUD/SettingsPanel")->GetComponent<SettingsController>();

    // Nothing was saved, so sound starts on and the first toggle switches it off. The fallback of
    // -1 tells a stored 0 from a key that was not written.
    settings->ToggleSound();
    EXPECT_EQ(prefs->GetInt("Sound", -1), 0);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_TRUE(Obj("HUD/SettingsPanel/SoundOff")->ActiveSelf());
    EXPECT_FALSE(Obj("HUD/SettingsPanel/SoundOn")->ActiveSelf());
    settings->ToggleSound();
    EXPECT_EQ(prefs->GetInt("Sound", -1), 1);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);

    settings->ToggleVibration();
    EXPECT_EQ(prefs->GetInt("Vibration", -1), 0);
    EXPECT_FALSE(SettingsController::isVibrationOn);
    EXPECT_TRUE(Obj("HUD/SettingsPanel/VibrationOff")->ActiveSelf());
    settings->ToggleVibration();
    EXPECT_EQ(prefs->GetInt("Vibration", -1), 1);
    EXPECT_TRUE(SettingsController::isVibrationOn);
}

TEST_F(StartupTest, ThePrivacyPolicyOpensThroughTheSafeOpenerOnly) {
    AddScene(kLevelA, "Level_BabyRaise", BuildLevelHud);
    Open(kLevelA);
    // The controller is used without opening the panel or running a frame, since opening the
    // policy needs only its link.
    auto* settings = Obj("HUD/SettingsPanel")->GetComponent<SettingsController>();

    settings->policyLink = "https://example.com/privacy";
    settings->OpenPrivacyPolicy();
    // An ASSERT, because the next line reads the first entry and must not run on an empty list.
    ASSERT_EQ(urls->Opened().size(), 1u);
    EXPECT_EQ(urls->Opened()[0], "https://example.com/privacy");

    // The list has other schemes and also an https address with a shell command after it, so a
    // look at the scheme alone would not refuse them all. The count is read once after the loop:
    // any address that got through would raise it above 1.
    for (const char* bad :
         {"javascript:alert(1)", "https://example.com/a;rm -rf ~", "file:///etc/passwd", ""}) {
        settings->policyLink = bad;
        settings->OpenPrivacyPolicy();
    }
    EXPECT_EQ(urls->Opened().size(), 1u) << "unsafe addresses are refused";
}

// [SECTION] Frame-time overlay

TEST_F(StartupTest, TheOverlayConvergesToTwentyMillisecondsAndFixesSixtyFps) {
    AddScene(kFpsScene, "Fps", [](engine::Scene& s) { s.CreateObject("Fps")->AddComponent<fpsDisplay>(); });
    // Set to another value first, so the 60 read below must come from the component.
    engine::Time::SetTargetFrameRate(30);
    Open(kFpsScene);
    // The displayed time is smoothed over frames. 200 frames of 20 ms, 4 s in all, bring it within
    // a hundredth of a millisecond of the real frame time.
    for (int i = 0; i < 200; ++i)
        rt.Step(0.020);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    auto* fps = engine::FindObjectOfType<fpsDisplay>();
    EXPECT_NEAR(fps->deltaTime, 0.020f, 1e-5f);
    EXPECT_EQ(fpsDisplay::FormatText(fps->deltaTime), "20.0 ms (50 fps)");

    (void)engine::Overlay::TakeItems();
    // The items of the earlier frames were taken and dropped just before, so the list now holds
    // what this one frame drew.
    rt.Step(0.020);
    const auto items = engine::Overlay::TakeItems();
    ASSERT_EQ(items.size(), 1u);
    const auto* label = std::get_if<engine::UiDrawText>(&items[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "20.0 ms (50 fps)");
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    EXPECT_EQ(label->rect.x, 0.0f);
    EXPECT_EQ(label->rect.y, 240.0f);
    EXPECT_EQ(label->rect.width, static_cast<float>(w));
    // The product and the division are done in whole numbers before the conversion. A screen
    // height of 1080 gives 2160 / 100 = 21 for the rectangle, not 21.6, and 2160 / 40 = 54 for the
    // font size.
    EXPECT_EQ(label->rect.height, static_cast<float>(h * 2 / 100));
    EXPECT_EQ(label->fontSize, static_cast<float>(h * 2 / 40));
    EXPECT_EQ(label->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(label->alignment, engine::TextAnchor::UpperLeft);
}

TEST_F(StartupTest, TheOverlayTextFormats) {
    // The milliseconds keep one decimal and the rate is a whole number taken from 1 / time: 1/60 s
    // is 16.67 ms, shown as 16.7, and 0.0008 s gives 1250 frames a second.
    EXPECT_EQ(fpsDisplay::FormatText(1.0f / 60.0f), "16.7 ms (60 fps)");
    EXPECT_EQ(fpsDisplay::FormatText(0.04f), "40.0 ms (25 fps)");
    EXPECT_EQ(fpsDisplay::FormatText(0.0008f), "0.8 ms (1250 fps)");
    EXPECT_EQ(fpsDisplay::FormatText(0.0f), "0.0 ms (0 fps)") << "no frame yet: no division by zero";
}

} // namespace
} // namespace game::test
