// The game's own sound recipes in assets/sounds: all load cleanly and sound right.

#include "engine/audio/AudioLibrary.h"

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Together with kMusic this must match the assets folder exactly. A recipe added there without its
// name here, or the reverse, fails the first test.
const std::vector<std::string> kEffects = {
    "cash",           "good_pick",  "bad_pick",        "hurdle_hit", "button_click",
    "level_complete", "level_fail", "multiplier_tick", "wheel_tick", "wheel_win",
    "whoosh",         "pop",        "stairs_step",     "unlock",
    "dress_change",   "build_done", "sandwich_topping", "bread_slice", "coins_counting",
    "duck_quack",     "crowd_cheer", "crowd_aww",      "wheel_spin", "frypan_clang",
    "jackpot",
};
const std::vector<std::string> kMusic = {"music_level", "music_meta"};

// Holds one loaded library for the whole suite, so the recipes are rendered once and not again for
// each test. The tests only read from it, so their order does not matter.
class SoundAssetsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The capture is created before the library, so that it catches what loading logs.
        capture_ = new LogCapture;
        library_ = new AudioLibrary;
        library_->LoadFolder(std::string(MS_SOURCE_DIR) + "/assets/sounds");
    }
    static void TearDownTestSuite() {
        // Torn down in the reverse order of creation, so the capture outlives the library.
        delete library_;
        delete capture_;
    }
    static LogCapture* capture_;
    static AudioLibrary* library_;
};

LogCapture* SoundAssetsTest::capture_ = nullptr;
AudioLibrary* SoundAssetsTest::library_ = nullptr;

TEST_F(SoundAssetsTest, EveryRecipeLoadsWithoutErrorsOrWarnings) {
    for (const LogLine& line : capture_->Lines())
        EXPECT_LT(line.level, LogLevel::Warning) << LogLevelName(line.level) << ": " << line.text;
    // Names() is expected in sorted order, so the two lists are joined and sorted before the
    // comparison.
    std::vector<std::string> expected = kEffects;
    expected.insert(expected.end(), kMusic.begin(), kMusic.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(library_->Names(), expected);
}

// The first and last samples must lie near zero, because a jump from or to silence is heard as a
// click. The RMS floor catches a recipe that loads but renders next to nothing.
TEST_F(SoundAssetsTest, EffectsAreShortAudibleAndClickFree) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const AudioClip& clip = library_->Get(name);
        EXPECT_GT(clip.LengthSeconds(), 0.01f);
        EXPECT_LT(clip.LengthSeconds(), 2.0f);
        EXPECT_FALSE(clip.Loops());
        EXPECT_GT(test::Rms(clip.Samples()), 0.02f);
        EXPECT_LE(test::Peak(clip.Samples()), 1.0f);
        EXPECT_LT(std::fabs(clip.Samples().front()), 0.02f);
        EXPECT_LT(std::fabs(clip.Samples().back()), 0.02f);
    }
}

// The loudness check goes through whole seconds only: a clip of 7.5 s is checked from 0 to 7, and
// the last half second is not measured.
TEST_F(SoundAssetsTest, MusicBedsLoopSeamlesslyForAboutEightSeconds) {
    for (const std::string& name : kMusic) {
        SCOPED_TRACE(name);
        const AudioClip& clip = library_->Get(name);
        EXPECT_TRUE(clip.Loops());
        EXPECT_NEAR(clip.LengthSeconds(), 8.0f, 1.0f);
        EXPECT_LE(test::Peak(clip.Samples()), 1.0f);
        // Audible all the way through, not one short phrase and then silence.
        for (float t = 0.0f; t + 1.0f <= clip.LengthSeconds(); t += 1.0f)
            EXPECT_GT(test::Rms(test::Window(clip, t, t + 1.0f)), 0.03f) << "second " << t;
        // The wrap from the last sample to the first is no bigger a step than the music makes.
        auto s = clip.Samples();
        // The largest step between neighbouring samples is the yardstick for the seam, and the
        // fixed 0.05 keeps a harsh clip from excusing a large jump.
        float largestStep = 0.0f;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
        EXPECT_LT(std::fabs(s.front() - s.back()), 0.05f);
    }
}

// Compares each pair once, since j starts after i.
TEST_F(SoundAssetsTest, EverySoundIsDistinct) {
    std::vector<std::string> names = library_->Names();
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            auto a = library_->Get(names[i]).Samples();
            auto b = library_->Get(names[j]).Samples();
            // Sizes are compared first, because std::equal with three iterators would read past
            // the end of a shorter b.
            EXPECT_FALSE(a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin()))
                << names[i] << " = " << names[j];
        }
    }
}

} // namespace
} // namespace engine
