#pragma once
// The session recorder: what a player did in one session, written as a scenario file that plays
// it again headless (--scenario) to the same saved state and events — the file a QA tester
// attaches to a bug. It keeps the seed, the save and remote configuration the session started
// from, every pointer event with the frame it reached the game in, and the pauses; at the end it
// adds what the session saved and reported as the replay's expectations.
//
// A session replays only if its frames are the replay's: the host runs it on the fixed frame
// time with the deterministic services (HostConfig::replayable).

#include "engine/core/Signal.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace app {

class GameHost;

class SessionRecorder {
  public:
    /// The values saved in `dataDir`, read before the game starts (its first frame saves some).
    static nlohmann::json ReadSave(const std::string& dataDir);
    /// Starts recording `host` (right after GameHost::Start) that began on `save`: watches its input.
    SessionRecorder(GameHost& host, nlohmann::json save);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;

    /// The scenario so far, with the session's end state as its expectations.
    [[nodiscard]] nlohmann::json Scenario();
    /// Writes Scenario() to `path`; false (logged) when it cannot.
    bool Write(const std::string& path);

  private:
    /// A step that lets the frames since the last step pass.
    void Frames();
    void Add(nlohmann::json step);

    GameHost& host_;
    nlohmann::json start_;        // seed, prefs, remote configuration
    nlohmann::json steps_ = nlohmann::json::array();
    std::int64_t stepsAt_ = 0;    // frames since the start that the steps let pass
    std::int64_t frame0_ = 0;     // Time::FrameCount() when recording started
    engine::Connection pauses_;
    bool down_ = false;           // a pointer is down: its moves are recorded
};

} // namespace app
