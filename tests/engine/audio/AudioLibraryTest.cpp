#include "engine/audio/AudioLibrary.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"

#include "engine/core/Log.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A scratch folder of recipe files, removed at the end of the test.
class RecipeFolder {
  public:
    RecipeFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                (std::string("ms_audio_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~RecipeFolder() { fs::remove_all(path_); }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(path_ / file) << text;
    }
    [[nodiscard]] std::string Path() const { return path_.string(); }

  private:
    fs::path path_;
};

const char* kBeep = R"({"layers": [{"wave": "sine", "frequency": 880, "duration": 0.1}]})";
const char* kBuzz = R"({"layers": [{"wave": "saw", "frequency": 110, "duration": 0.3}]})";

TEST(AudioLibraryTest, LoadsEveryRecipeOfAFolderByFileName) {
    RecipeFolder folder;
    folder.Write("beep.json", kBeep);
    folder.Write("buzz.json", kBuzz);
    folder.Write("notes.txt", "not a recipe");
    folder.Write("broken.json", "{ nope");
    fs::create_directories(fs::path(folder.Path()) / "nested");
    folder.Write("nested/deep.json", kBeep);
    test::ExpectErrorLine("broken.json: not valid JSON");

    AudioLibrary library;
    EXPECT_EQ(library.LoadFolder(folder.Path()), 3);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"beep", "broken", "buzz"}));
    EXPECT_NEAR(library.Get("beep").LengthSeconds(), 0.1f, 1e-4f);
    EXPECT_NEAR(library.Get("buzz").LengthSeconds(), 0.3f, 1e-4f);
    EXPECT_EQ(library.Get("beep").Name(), "beep");
    // A broken recipe is still there under its name, but silent.
    EXPECT_TRUE(library.Has("broken"));
    EXPECT_TRUE(library.Get("broken").Empty());
    EXPECT_FALSE(library.Has("deep"));
}

TEST(AudioLibraryTest, UnknownNameLogsOnceAndGivesAnEmptyClip) {
    AudioLibrary library;
    library.Add(AudioClip("tick", std::vector<float>(10, 0.1f)));
    test::ExpectErrorLine("no sound named \"tock\"");
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(library.Get("tock").Empty());
        EXPECT_FALSE(library.Has("tock"));
    }
    EXPECT_EQ(log.Count("no sound named \"tock\""), 1);
    EXPECT_EQ(library.Get("tick").FrameCount(), 10);
}

TEST(AudioLibraryTest, ReloadReplacesClipsOfTheSameName) {
    RecipeFolder folder;
    folder.Write("beep.json", kBeep);
    AudioLibrary library;
    library.LoadFolder(folder.Path());
    AudioClip before = library.Get("beep");
    folder.Write("beep.json", kBuzz);
    library.LoadFolder(folder.Path());
    EXPECT_NEAR(library.Get("beep").LengthSeconds(), 0.3f, 1e-4f);
    // A clip taken before the reload (say, by a playing voice) keeps its own samples.
    EXPECT_NEAR(before.LengthSeconds(), 0.1f, 1e-4f);
}

TEST(AudioLibraryTest, MissingFolderLogsOneLine) {
    test::ExpectErrorLine("/no/such/sounds: cannot list the sound folder");
    LogCapture log;
    AudioLibrary library;
    EXPECT_EQ(library.LoadFolder("/no/such/sounds"), 0);
    EXPECT_TRUE(library.Names().empty());
    EXPECT_EQ(log.Count("cannot list"), 1);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Too loud on purpose: rendering it logs a line, which tells when it was rendered.
const char* kLoud = R"({"layers": [
    {"wave": "square", "frequency": 100, "duration": 0.2, "volume": 1},
    {"wave": "square", "frequency": 100, "duration": 0.2, "volume": 1}]})";

TEST(AudioLibraryTest, SynthesisesASoundWhenItIsFirstAskedFor) {
    RecipeFolder folder;
    folder.Write("loud.json", kLoud);
    LogCapture log;
    AudioLibrary library;
    library.LoadFolder(folder.Path());
    EXPECT_TRUE(library.Has("loud"));
    EXPECT_EQ(log.Count("peaks at"), 0) << "synthesised at load";
    const AudioClip& clip = library.Get("loud");
    EXPECT_EQ(log.Count("peaks at"), 1);
    EXPECT_FALSE(clip.IsSilent());
    EXPECT_EQ(clip.FrameCount(), static_cast<int>(clip.Samples().size()));
    EXPECT_NEAR(clip.LengthSeconds(), 0.2f, 1e-4f);
    EXPECT_EQ(&library.Get("loud"), &clip); // once
    EXPECT_EQ(log.Count("peaks at"), 1);
}

TEST(AudioLibraryTest, WithoutSynthesisClipsKeepTheirLengthsAndHaveNoSamples) {
    RecipeFolder folder;
    folder.Write("loud.json", kLoud);
    folder.Write("beep.json", kBeep);
    LogCapture log;
    AudioLibrary silent;
    silent.SetSynthesis(false);
    silent.LoadFolder(folder.Path());
    AudioLibrary heard;
    heard.LoadFolder(folder.Path());
    for (const char* name : {"loud", "beep"}) {
        const AudioClip& s = silent.Get(name);
        EXPECT_TRUE(s.IsSilent()) << name;
        EXPECT_TRUE(s.Samples().empty()) << name;
        EXPECT_FALSE(s.Empty()) << name; // it still plays, for as long as the real one
        EXPECT_EQ(s.FrameCount(), heard.Get(name).FrameCount()) << name;
    }
    EXPECT_EQ(log.Count("peaks at"), 1); // the heard library's render only
}

// The clip loader lives as long as the runtime that installed the library: a later runtime
// without audio keeps clip names unresolved rather than asking a library that is gone, and a
// runtime that installed its own keeps it when an older one goes.
TEST(AudioLibraryTest, TheClipLoaderLeavesWithItsRuntime) {
    RecipeFolder folder;
    folder.Write("beep.json", kBeep);
    {
        Runtime first;
        AudioSystem::Install(first, std::make_shared<NullAudioOutput>(), folder.Path());
        EXPECT_NE(Assets::Load<AudioClip>("beep"), nullptr);
    }
    EXPECT_FALSE(Assets::HasLoader<AudioClip>());

    auto older = std::make_unique<Runtime>();
    AudioSystem::Install(*older, std::make_shared<NullAudioOutput>(), folder.Path());
    {
        Runtime newer;
        AudioSystem::Install(newer, std::make_shared<NullAudioOutput>(), folder.Path());
        older.reset();
        EXPECT_NE(Assets::Load<AudioClip>("beep"), nullptr) << "the newer runtime's loader stays";
    }
    EXPECT_FALSE(Assets::HasLoader<AudioClip>());
}

} // namespace
} // namespace engine
