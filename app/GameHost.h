#pragma once
// GameHost: one running game with every engine system and platform service installed — the
// window's, a headless run's and the scenario runner's. The window is optional: without it the
// host steps frames at the fixed frame time and draws nothing.

#include "engine/core/Runtime.h"
#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Window;
class Renderer;
class SceneView;
class FilePrefsStore;
} // namespace engine

namespace app {

struct HostConfig {
    bool windowed = false;
    /// Render offscreen even without a window (screenshots of headless-looking runs).
    bool offscreen = false;
    std::string dataDir;
    uint64_t seed = 1;
    /// Calendar time at start (UTC seconds); 0 = the runtime's default.
    double epochAtStart = 0;
    std::string remoteConfig;
    bool offline = false;
    double adFill = 1.0;
    bool adWatch = true;
    bool fps = false;
    int width = 540;
    int height = 960;
    /// Keep the log quiet on stderr (the scenario runner prints only its findings).
    bool quietLog = false;
    /// A session that replays headless (--record): the fixed frame time and the deterministic
    /// services even in the window; advertisements close themselves.
    bool replayable = false;
};

class GameHost {
  public:
    explicit GameHost(HostConfig config);
    ~GameHost();
    GameHost(const GameHost&) = delete;

    /// Installs everything and loads the start scene ("" = scene 0, a number, or a name).
    /// False (logged) when the assets cannot be read or the scene is unknown.
    bool Start(const std::string& scene);
    /// One frame: `dt` seconds of real time (headless: the fixed frame time).
    void Step(double dt);
    void Step() { Step(runtime_->Config().frameTime); }
    /// Renders the current frame into the window or offscreen target (no-op without one).
    void Render();
    bool SaveScreenshot(const std::string& path);
    /// Opens the window loop until quit or `maxFrames`; returns the exit status.
    /// `beforeStep` runs once per frame before the step (the attract-mode bot).
    int RunWindowLoop(int maxFrames, const std::string& screenshotAtEnd, std::function<void()> beforeStep = {});
    /// Flushes the saves and ends the run as a quit does.
    void Quit();

    [[nodiscard]] engine::Runtime& Runtime() { return *runtime_; }
    [[nodiscard]] bool HasRenderer() const { return renderer_ != nullptr; }
    [[nodiscard]] const std::string& DataDir() const { return config_.dataDir; }
    [[nodiscard]] const HostConfig& Config() const { return config_; }

  private:
    void InstallServices();
    void AppendAdOverlay(engine::RenderFrame& frame, int w, int h) const;
    [[nodiscard]] engine::ScreenRect AdCloseRect(int w, int h) const;
    bool OpenWindow();
    int ResolveScene(const std::string& scene) const;

    HostConfig config_;
    // Before the runtime: the listeners stay connected until it has quit.
    std::vector<engine::Connection> listeners_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::SceneView> view_;
    bool debugOverlay_ = false;
    bool quit_ = false;
    double lastFrameMs_ = 0;
    /// Real time until which the platform's review dialog stands on screen (a card, like an ad's).
    double reviewCardUntil_ = -1;
    int screenshotCount_ = 0;
};

} // namespace app
