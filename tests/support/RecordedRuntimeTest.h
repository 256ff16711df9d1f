#pragma once
// A runtime whose services keep what the game asks of them: a memory prefs store, the audio
// output's calls and the design analytics' events (in `log`). A fixture derives from it and adds
// what its scene needs besides (physics, haptics).

#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/SimulatedDesignAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::test {

class RecordedRuntimeTest : public ::testing::Test {
  protected:
    RecordedRuntimeTest() {
        rt.SetService<PrefsStore>(prefs);
        rt.SetService<AudioOutput>(audio);
        rt.SetService<DesignAnalytics>(design);
        design->Initialize();
    }

    /// How often the clip `clip` was played.
    [[nodiscard]] int Plays(const std::string& clip) const { return static_cast<int>(audio->PlaysOf(clip).size()); }
    /// How often the design event `name` was sent.
    [[nodiscard]] int DesignCount(const std::string& name) const {
        int n = 0;
        for (const std::string& e : log->Names(AnalyticsSink::Design)) n += e == name;
        return n;
    }

    Runtime rt;
    std::shared_ptr<MemoryPrefsStore> prefs = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<RecordingAudioOutput> audio = std::make_shared<RecordingAudioOutput>();
    std::shared_ptr<AnalyticsLog> log = std::make_shared<AnalyticsLog>();
    std::shared_ptr<SimulatedDesignAnalytics> design = std::make_shared<SimulatedDesignAnalytics>(log);
};

} // namespace engine::test
