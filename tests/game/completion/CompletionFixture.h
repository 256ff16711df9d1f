#pragma once
// A runtime for the completion and start-up tests: a memory prefs store, recording haptics, URL
// opener and audio output, scripted reachability, and scenes built in code and registered by
// number. Scene 0 is a start-up scene with the game controller; 3 and 4 are level scenes; 11 is
// the meta scene.

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/ScriptedReachability.h"
#include "game/core/GameController.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace game::test {

inline constexpr int kStartupScene = 0;
inline constexpr int kLevelA = 3; // BabyRaise
inline constexpr int kLevelB = 4; // BabyMakeOver
inline constexpr int kMetaScene = 11;

class CompletionTest : public ::testing::Test {
  protected:
    CompletionTest() {
        rt.SetService<engine::PrefsStore>(prefs);
        rt.SetService<engine::Haptics>(haptics);
        rt.SetService<engine::AudioOutput>(audio);
        rt.SetService<engine::UrlOpener>(urls);
        rt.SetService<engine::Reachability>(network);
        AddScene(kLevelA, "Level_BabyRaise", {});
        AddScene(kLevelB, "Level_BabyMakeOver", {});
        AddScene(kMetaScene, GameController::MetaSceneName, {});
    }

    void AddScene(int index, const std::string& name, std::function<void(engine::Scene&)> build) {
        rt.Scenes().Register(index, name, [build](engine::Scene& s) {
            if (build) build(s);
            return true;
        });
    }
    /// Scene 0 with a game controller whose catalogue is level A then level B, then `extra`.
    void AddStartup(std::function<void(engine::Scene&)> extra = {}) {
        AddScene(kStartupScene, "Startup", [extra](engine::Scene& s) {
            auto* gc = s.CreateObject("GameController")->AddComponent<GameController>();
            gc->AllLevelsData = {Level{SceneType::BabyRaise, 0}, Level{SceneType::BabyMakeOver, 0}};
            if (extra) extra(s);
        });
    }
    /// Loads scene `index` at once and steps the frame in which it goes live.
    void Open(int index) {
        ASSERT_TRUE(rt.Scenes().LoadScene(index));
        rt.Step();
        ASSERT_EQ(Active().BuildIndex(), index);
    }
    /// Steps until the active scene is `index`; false after `maxFrames`.
    bool StepUntilScene(int index, int maxFrames = 120) {
        for (int i = 0; i < maxFrames && Active().BuildIndex() != index; ++i)
            rt.Step();
        return Active().BuildIndex() == index;
    }
    /// Steps frames for `seconds` of real time.
    void RunFor(double seconds) { rt.RunSeconds(seconds); }
    engine::Scene& Active() { return rt.Scenes().ActiveScene(); }
    int Cash() { return prefs->GetInt("Cash", 0); }

    engine::Runtime rt;
    std::shared_ptr<engine::MemoryPrefsStore> prefs = std::make_shared<engine::MemoryPrefsStore>();
    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
    std::shared_ptr<engine::RecordingAudioOutput> audio = std::make_shared<engine::RecordingAudioOutput>();
    std::shared_ptr<engine::RecordingUrlOpener> urls = std::make_shared<engine::RecordingUrlOpener>();
    std::shared_ptr<engine::ScriptedReachability> network =
        std::make_shared<engine::ScriptedReachability>(true);
};

} // namespace game::test
