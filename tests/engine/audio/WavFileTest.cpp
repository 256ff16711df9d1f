/*
 * Checks WAV writing, reading and folder loading against real files in a temporary folder that is
 * made for each test and removed after it. One test sends a clip through WriteWav and ReadWav; the
 * others feed the reader bytes put together by hand, so that its handling of headers does not
 * depend on the writer.
 */
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/WavFile.h"

#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

class WavFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("milestones-wav-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A hand-made PCM file: 16-bit stereo at 22050 Hz, left = +0.5, right = -0.25.
    std::string WriteStereo22k(int frames) {
        std::string path = (dir / "stereo.wav").string();
        std::ofstream out(path, std::ios::binary);
        // Numbers go out in the host's byte order, which matches RIFF only on a little-endian
        // machine.
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: 36 bytes of header plus 4 per frame, so
        // 4036 for 1000 frames.
        u32(36 + frames * 4);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(2);
        u32(22050);
        u32(22050 * 4);
        u16(4);
        u16(16);
        out.write("data", 4);
        u32(frames * 4);
        for (int i = 0; i < frames; ++i) {
            // 16384 / 32768 is 0.5 and -8192 / 32768 is -0.25.
            u16(static_cast<uint16_t>(static_cast<int16_t>(16384)));
            u16(static_cast<uint16_t>(static_cast<int16_t>(-8192)));
        }
        return path;
    }
    fs::path dir;
};

TEST_F(WavFileTest, WrittenClipReadsBackToWithinOneStep) {
    std::vector<float> s(4410);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.8f * std::sin(2 * 3.14159265f * 440 * i / 44100.0f);
    AudioClip clip("tone", s);
    const std::string path = (dir / "tone.wav").string();
    ASSERT_TRUE(WriteWav(path, clip));
    std::string error;
    auto back = ReadWav(path, "tone", &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->FrameCount(), clip.FrameCount());
    // One 16-bit step of error is allowed, plus a little for float rounding.
    for (size_t i = 0; i < s.size(); i += 37) EXPECT_NEAR(back->Samples()[i], s[i], 1.0f / 32767 + 1e-6f);
}

TEST_F(WavFileTest, StereoIsMixedDownAndOtherRatesResampled) {
    std::string error;
    auto clip = ReadWav(WriteStereo22k(1000), "stereo", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->SampleRate(), AudioClip::kSampleRate);
    EXPECT_NEAR(clip->LengthSeconds(), 1000 / 22050.0, 0.001);
    // Both channels are constant, so resampling leaves the level alone and any sample away from
    // the ends shows the mix, 0.125.
    EXPECT_NEAR(clip->Samples()[100], (0.5f - 0.25f) / 2, 1e-3f);
}

TEST_F(WavFileTest, DamagedFilesAreRefusedNamingTheFile) {
    struct Case {
        const char* bytes;
        size_t size;
        const char* reason;
    };
    const std::string path = (dir / "bad.wav").string();
    // Sizes are given explicitly because the bytes contain NULs, where a string length would stop.
    // The second case declares 65535 bytes of data and supplies none; the third has no format
    // chunk at all.
    const Case cases[] = {
        {"hello", 5, "not a RIFF/WAVE file"},
        {"RIFF\x10\0\0\0WAVEdata\xff\xff\0\0", 20, "runs past the end"},
        {"RIFF\x04\0\0\0WAVE", 12, "only uncompressed PCM"},
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary).write(c.bytes, static_cast<std::streamsize>(c.size));
        std::string error;
        EXPECT_FALSE(ReadWav(path, "bad", &error)) << c.reason;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(WavFileTest, TheLibraryLoadsWavFilesBesideRecipes) {
    WriteStereo22k(500);
    std::ofstream(dir / "broken.wav") << "nope";
    test::ExpectErrorLine("broken.wav: not a RIFF/WAVE file; the sound is left out");
    AudioLibrary library;
    // The expected count takes in both files, although only one sound is kept.
    EXPECT_EQ(library.LoadFolder(dir.string()), 2);
    EXPECT_TRUE(library.Has("stereo"));
    EXPECT_FALSE(library.Has("broken"));
}

} // namespace
} // namespace engine
