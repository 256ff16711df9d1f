// Sound manager, background music swaps and the haptic request.

#include "game/core/ChangeBGMusic.h"
#include "game/core/HapticFeedback.h"
#include "game/core/SettingsController.h"
#include "game/core/SoundManager.h"

#include "tests/game/core/GameFixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using engine::AudioCall;

/// A sound-manager object as the start-up scene holds it: effects source on the object, music
/// source (looping, playing on awake) on its first child.
SoundManager* AddSoundManager(engine::Scene& s, const std::string& music) {
    engine::SceneObject* o = s.CreateObject("SoundManager");
    auto* sm = o->AddComponent<SoundManager>();
    o->AddComponent<engine::AudioSource>();
    auto* bed = s.CreateObject("Music", o)->AddComponent<engine::AudioSource>();
    bed->clip = TestClip(music, 44100);
    bed->loop = true;
    bed->playOnAwake = true;
    // Not the volume the swap test uses, so that test can tell the restored music (0.6) from the
    // swapped-in music (0.3).
    bed->volume = 0.6f;
    sm->WinSfx = TestClip("win", 2000);
    sm->CashPickSfx = TestClip("cash", 1000);
    sm->HurdleHitSfx = TestClip("hurdle", 3000);
    return sm;
}

// Opens a start-up scene that holds a manager and registers a second scene that has none. Tests
// can move between them, or add a scene 2 of their own, and compare the current instance with the
// pointer saved in sm.
class SoundTest : public GameTest {
  protected:
    void SetUp() override {
        AddScene(0, "Startup", [](engine::Scene& s) { AddSoundManager(s, "music_level"); });
        AddScene(1, "Level", [](engine::Scene& s) { s.CreateObject("Empty"); });
        Open(0);
        sm = SoundManager::GetInstance();
        ASSERT_NE(sm, nullptr);
    }
    SoundManager* sm = nullptr;
};

TEST_F(SoundTest, OnlyTheEffectAfterACashPickupPlaysQuieter) {
    ASSERT_EQ(audio->PlaysOf("music_level").size(), 1u) << "the music player on the first child";
    // Drops the music's own start from the record, so that calls[0] is the first effect.
    audio->ClearCalls();
    // The flag works for one effect: the first play uses it up and runs at 0.5, and the two after
    // it are back at 0.75. The final check confirms that it was cleared.
    SoundManager::cashPick = true;
    sm->PlayOneShotClip(sm->CashPickSfx);
    sm->PlayOneShotClip(sm->HurdleHitSfx);
    sm->PlayOneShotClip(sm->WinSfx);
    const std::vector<AudioCall> calls = audio->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].clip, "cash");
    EXPECT_FLOAT_EQ(calls[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(calls[1].volume, 0.75f);
    EXPECT_FLOAT_EQ(calls[2].volume, 0.75f);
    EXPECT_FALSE(SoundManager::cashPick);
}

TEST_F(SoundTest, EffectsStartedTogetherBothPlayToTheirEnd) {
    audio->ClearCalls();
    sm->PlayOneShotClip(sm->WinSfx);       // 2000 frames
    sm->PlayOneShotClip(sm->HurdleHitSfx); // 3000 frames
    const std::vector<AudioCall> calls = audio->Calls();
    ASSERT_EQ(calls.size(), 2u);
    // After 1500 frames both clips are still running. Another 1000 makes 2500, which is past the
    // end of the 2000-frame clip and 500 short of the end of the longer one.
    audio->Render(1500);
    EXPECT_TRUE(audio->IsPlaying(calls[0].id)) << "the second effect did not cut the first off";
    EXPECT_TRUE(audio->IsPlaying(calls[1].id));
    audio->Render(1000);
    EXPECT_FALSE(audio->IsPlaying(calls[0].id)) << "ended on its own";
    EXPECT_TRUE(audio->IsPlaying(calls[1].id));
    // No Stop in the record means the first clip ran out by itself and was not cut off by a call.
    for (const AudioCall& c : audio->Calls())
        EXPECT_NE(c.kind, AudioCall::Kind::Stop);
}

TEST_F(SoundTest, TheManagerSurvivesLoadsAndALaterCopyDestroysItselfSilently) {
    AddScene(2, "WithCopy", [](engine::Scene& s) { AddSoundManager(s, "copy_music"); });
    // This scene has no manager of its own, so the instance found here can only be the one carried
    // over from start-up.
    Open(1);
    EXPECT_EQ(SoundManager::GetInstance(), sm);
    Open(2);
    rt.Step();
    EXPECT_EQ(SoundManager::GetInstance(), sm);
    EXPECT_EQ(engine::FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_TRUE(audio->PlaysOf("copy_music").empty()) << "the copy's music never started";
    // The copy is gone from the scene that brought it, and the surviving manager is not found in
    // the active scene either.
    EXPECT_EQ(Active().Find("SoundManager"), nullptr);
    // The record has not been cleared since the fixture opened scene 0, so the single play is the
    // original start.
    EXPECT_EQ(audio->PlaysOf("music_level").size(), 1u) << "the first music plays on, not restarted";
}

TEST_F(SoundTest, DisablingAChangeBGMusicPutsThePreviousMusicBackAtItsVolume) {
    AddScene(2, "Meta", [](engine::Scene& s) {
        engine::SceneObject* panel = s.CreateObject("Panel");
        // Switched off before the component is added, so the swap waits for the SetActive(true) in
        // the test and doesn't happen while the scene opens.
        panel->SetActive(false);
        auto* swap = panel->AddComponent<ChangeBGMusic>();
        swap->bgMusic = TestClip("music_meta", 44100);
        swap->volume = 0.3f;
    });
    Open(2);
    // Clearing here removes the first start of music_level, so the one play counted after the
    // panel closes is the restart.
    audio->ClearCalls();
    engine::SceneObject* panel = Active().Find("Panel");
    panel->SetActive(true);
    engine::AudioSource* bed = sm->bgMusicAudioSource.Get();
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->clip.Name(), "music_meta");
    EXPECT_FLOAT_EQ(bed->volume, 0.3f);
    ASSERT_EQ(audio->PlaysOf("music_meta").size(), 1u);
    EXPECT_FLOAT_EQ(audio->PlaysOf("music_meta")[0].volume, 0.3f);
    EXPECT_TRUE(bed->IsPlaying());

    panel->SetActive(false);
    // Going back restores the clip, the volume and the looping, and starts the music again. The
    // volume is checked on the source and on the recorded play, since the two could differ.
    EXPECT_EQ(bed->clip.Name(), "music_level");
    EXPECT_FLOAT_EQ(bed->volume, 0.6f);
    ASSERT_EQ(audio->PlaysOf("music_level").size(), 1u);
    EXPECT_FLOAT_EQ(audio->PlaysOf("music_level")[0].volume, 0.6f);
    EXPECT_TRUE(audio->PlaysOf("music_level")[0].loop);
    EXPECT_TRUE(bed->IsPlaying());
}

// Uses a bare runtime instead of the fixture, because the fixture always opens a scene with a
// manager. Turning the panel off, on and off again runs both the enable and the disable path with
// no instance to act on.
TEST(ChangeBGMusicTest, WithoutASoundManagerItDoesNothing) {
    engine::Runtime rt;
    auto audio = std::make_shared<engine::RecordingAudioOutput>();
    rt.SetService<engine::AudioOutput>(audio);
    engine::SceneObject* o = rt.Scenes().ActiveScene().CreateObject("Panel");
    o->AddComponent<ChangeBGMusic>()->bgMusic = TestClip("music_meta");
    o->SetActive(false);
    o->SetActive(true);
    o->SetActive(false);
    EXPECT_TRUE(audio->Calls().empty());
}

// [SECTION] Haptics

TEST_F(SoundTest, HapticsPlayOnlyWhileVibrationIsOnInEveryScene) {
    // Pairs the in-memory flag with the saved setting. Haptics play only if neither says off: a
    // saved 0 silences them even while the flag is still true, and a setting that was never saved
    // counts as on.
    struct Case {
        const char* what;
        bool flag;
        int saved; // -1: never saved
        bool plays;
    };
    const Case cases[] = {
        {"fresh install, settings not applied yet", true, -1, true},
        {"switched on", true, 1, true},
        {"switched off, applied by a settings panel", false, 0, false},
        {"switched off, no settings panel applied in this run yet", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsController::isVibrationOn = c.flag;
        if (c.saved < 0)
            prefs->DeleteKey("Vibration");
        else
            prefs->SetInt("Vibration", c.saved);
        for (int scene : {0, 1}) { // the start-up scene and a level with no settings panel
            Open(scene);
            // Cleared for each scene, so the expected count is 8 for the kinds 0 to 7 and doesn't
            // add up to 16 over the two scenes.
            haptics->Clear();
            for (int k = 0; k <= 7; ++k)
                HapticFeedback::Generate(static_cast<HapticKind>(k));
            EXPECT_EQ(haptics->History().size(), c.plays ? 8u : 0u) << "scene " << scene;
            EXPECT_EQ(HapticFeedback::IsVibrationOn(), c.plays);
        }
    }
    // The flag is static and the last case left the saved value at 0, so both are switched on
    // again. That last case was also silent, so the history is empty and will hold just the two
    // requests below.
    SettingsController::isVibrationOn = true;
    prefs->SetInt("Vibration", 1);
    HapticFeedback::Generate(HapticKind::VeryLightImpact);
    HapticFeedback::Generate(HapticKind::HeavyImpact);
    EXPECT_EQ(haptics->History(),
              (std::vector<HapticKind>{HapticKind::VeryLightImpact, HapticKind::HeavyImpact}))
        << "the kind asked for, in order";
}

} // namespace
} // namespace game::test
