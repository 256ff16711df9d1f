/*
 * Converts between WAV bytes and mono float clips. Reading loads the whole file, walks its chunks
 * to find the format and the samples, refuses what it cannot decode, then mixes the channels into
 * one and resamples to AudioClip::kSampleRate. Writing puts a 44-byte header in front of 16-bit
 * samples. Numbers go through the small helpers byte by byte, lowest byte first, so the host's own
 * byte order does not matter.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {
// The top byte is widened to unsigned first: shifted as an int, 0x80 or more would reach the sign
// bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutU32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
}
void PutU16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}
} // namespace

std::optional<AudioClip> ReadWav(const std::string& path, const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<AudioClip> {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // A pass needs a whole 8-byte chunk header, so body stays within the file and the subtraction
    // in the size check cannot wrap round.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = U32(chunk + 4);
        const size_t body = at + 8;
        if (size > bytes.size() - body) return fail("a chunk runs past the end of the file");
        // The fields read here end 16 bytes into the body. A shorter chunk is passed over, which
        // leaves format at 0 and fails the PCM check after the loop.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // Chunks start on even offsets: a 5-byte body is followed by one pad byte that its size
        // does not count.
        at = body + size + (size & 1);
    }
    if (format != 1) return fail("only uncompressed PCM is supported");
    if (channels < 1 || channels > 2) return fail("only mono or stereo is supported");
    if (bits != 8 && bits != 16) return fail("only 8- or 16-bit samples are supported");
    if (rate < 1000 || rate > 192000) return fail("implausible sample rate " + std::to_string(rate));
    if (!data) return fail("no data chunk");
    const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
    // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a
    // frame, give 2 frames.
    const size_t frames = dataSize / frameBytes;
    std::vector<float> mono(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            const uint8_t* s = data + f * frameBytes + static_cast<size_t>(c) * (bits / 8);
            // 32767 per unit, as WriteWav scales; the lowest code clamps to -1.
            sum += bits == 16 ? std::max(-1.0f, static_cast<int16_t>(U16(s)) / 32767.0f) : (s[0] - 128) / 128.0f;
        }
        mono[f] = sum / channels;
    }
    // A single frame has no neighbour to blend with, and with no frames the frames - 1 below would
    // wrap round.
    if (static_cast<int>(rate) != AudioClip::kSampleRate && frames > 1) {
        const double step = static_cast<double>(rate) / AudioClip::kSampleRate;
        // At half the mixer's rate step is 0.5, so 3 frames give floor(2 / 0.5) + 1 = 5, taken at
        // 0, 0.5, 1, 1.5 and 2.
        const size_t outFrames = static_cast<size_t>(std::floor((frames - 1) / step)) + 1;
        std::vector<float> out(outFrames);
        for (size_t i = 0; i < outFrames; ++i) {
            const double pos = i * step;
            const size_t a = static_cast<size_t>(pos);
            const size_t b = std::min(a + 1, frames - 1);
            const float t = static_cast<float>(pos - a);
            out[i] = mono[a] + (mono[b] - mono[a]) * t;
        }
        mono.swap(out);
    }
    return AudioClip(name, std::move(mono));
}

bool WriteWav(const std::string& path, const AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(clip.FrameCount()) * 2;
    const uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, rate);
    PutU32(out, rate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (float s : clip.Samples()) {
        // Clamped before scaling, because 2.0 would become 65534 and wrap to -2 in 16 bits.
        long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return static_cast<bool>(out);
}

} // namespace engine
