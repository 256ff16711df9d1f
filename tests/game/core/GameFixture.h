#pragma once
// A game runtime for the core tests: a memory prefs store, recording haptics and a recording audio
// output as its services, and scenes built in code and registered by number.

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRef.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/RecordingHaptics.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

/// A clip of `frames` samples, named, for sound tests (no recipe needed).
inline engine::AssetRef<engine::AudioClip> TestClip(const std::string& name, int frames = 4410) {
    return engine::AssetRef<engine::AudioClip>(
        name,
        std::make_shared<engine::AudioClip>(name, std::vector<float>(static_cast<size_t>(frames), 0.25f)));
}

/// A running game; usable inside a test (several in turn) or as a fixture through GameTest.
class GameWorld {
  public:
    GameWorld() {
        rt.SetService<engine::PrefsStore>(prefs);
        rt.SetService<engine::Haptics>(haptics);
        rt.SetService<engine::AudioOutput>(audio);
    }

    /// Registers scene `index` built by `build` (objects created in it get their hooks when it
    /// goes live, so fields can be set first).
    void AddScene(int index, const std::string& name, std::function<void(engine::Scene&)> build) {
        rt.Scenes().Register(index, name, [build](engine::Scene& s) {
            build(s);
            return true;
        });
    }
    /// Loads scene `index` at once and steps the frame in which it goes live.
    void Open(int index) {
        ASSERT_TRUE(rt.Scenes().LoadScene(index));
        rt.Step();
        ASSERT_EQ(rt.Scenes().ActiveScene().BuildIndex(), index);
    }
    /// Steps frames until scene `index` is the active one (a background load); false after
    /// `maxFrames`.
    bool StepUntilScene(int index, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (rt.Scenes().ActiveScene().BuildIndex() == index) return true;
            rt.Step();
        }
        return rt.Scenes().ActiveScene().BuildIndex() == index;
    }
    /// Steps frames until a scene other than the one active now has been switched to.
    bool StepUntilSwitch(int maxFrames = 120) {
        const int before = rt.Scenes().ActiveScene().InstanceId();
        for (int i = 0; i < maxFrames && rt.Scenes().ActiveScene().InstanceId() == before; ++i)
            rt.Step();
        return rt.Scenes().ActiveScene().InstanceId() != before;
    }
    engine::Scene& Active() { return rt.Scenes().ActiveScene(); }

    engine::Runtime rt;
    std::shared_ptr<engine::MemoryPrefsStore> prefs = std::make_shared<engine::MemoryPrefsStore>();
    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
    std::shared_ptr<engine::RecordingAudioOutput> audio = std::make_shared<engine::RecordingAudioOutput>();
};

class GameTest : public ::testing::Test, public GameWorld {};

} // namespace game::test
