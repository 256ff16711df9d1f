#pragma once
// Output to the default audio device through SDL's audio subsystem. The device thread pulls the
// mix from the mixer in its callback. This is the only file of the audio layer that uses SDL.

#include "engine/audio/AudioOutput.h"

#include <cstdint>
#include <memory>

namespace engine {

class SdlAudioOutput final : public AudioOutput {
  public:
    /// Opens the default device and starts it. When there is no device (a headless machine) it
    /// logs one info line and returns a NullAudioOutput instead, so callers never get null.
    static std::unique_ptr<AudioOutput> Create();
    /// Stops the device (waiting for its callback to return) before the mixer goes away.
    ~SdlAudioOutput() override;

    [[nodiscard]] std::string_view BackendName() const override { return "sdl"; }
    /// Frames per device buffer, as granted by the device.
    [[nodiscard]] int BufferFrames() const { return bufferFrames_; }

  private:
    SdlAudioOutput() = default;
    // Tries to open the device; on failure fills `why` and leaves nothing open.
    bool Open(std::string& why);
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    int bufferFrames_ = 0;
};

} // namespace engine
