/*
 * Wraps the engine runtime into a runnable game, with a window, with an offscreen picture or with
 * neither. The constructor prepares the data directory, the log and the runtime; Start then
 * installs the services, opens the window if one is wanted, registers the scenes and loads the
 * first. After that a caller either drives Step itself or hands over to RunWindowLoop, which turns
 * window events into pointer input, steps and renders. renderer_ is the switch for drawing: while
 * it is null, Render does nothing and screenshots fail. The config's replayable flag replaces real
 * time and desktop services with repeatable ones.
 */
#include "app/GameHost.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/BuildList.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/DesktopToast.h"
#include "engine/platform/FilePrefsStore.h"
#include "engine/platform/Services.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneView.h"
#include "engine/render/Window.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiSystem.h"

#include "engine/platform/SimulatedMediationAds.h"

#include <charconv>
#include <cmath>
#include <chrono>
#include <filesystem>

namespace app {

namespace fs = std::filesystem;

// The runtime exists from here on, but it has no services or scenes until Start. The directory is
// created before the log file that is placed in it.
GameHost::GameHost(HostConfig config) : config_(std::move(config)) {
    if (config_.dataDir.empty()) config_.dataDir = engine::DefaultDataDir();
    std::error_code ec;
    fs::create_directories(config_.dataDir, ec);
    engine::Log::SetFile((fs::path(config_.dataDir) / "milestones.log").string());
    if (config_.quietLog) engine::Log::SetStderr(false);
    engine::RuntimeConfig rc;
    rc.seed = config_.seed;
    rc.epochAtStart = config_.epochAtStart;
    // A replayable session counts as headless even when it has a window, in line with the headless
    // services and fixed frame time it gets elsewhere.
    rc.headless = !config_.windowed || config_.replayable;
    runtime_ = std::make_unique<engine::Runtime>(rc);
    view_ = std::make_unique<engine::SceneView>();
}

// Teardown runs against the order of creation. The window goes after the renderer, which was set
// up on the window's context.
GameHost::~GameHost() {
    Quit();
    runtime_.reset(); // scenes unload while the renderer still exists
    renderer_.reset();
    window_.reset();
    engine::Log::SetFile("");
}

// The flag is set before the shutdown, so a second call, from the destructor or from within the
// shutdown itself, returns at once.
void GameHost::Quit() {
    if (quit_) return;
    quit_ = true;
    if (runtime_) runtime_->Shutdown();
}

// Runs once, from Start, before any scene is loaded, so that scene code finds its services in
// place.
void GameHost::InstallServices() {
    engine::Runtime& rt = *runtime_;
    engine::Screen::SetSize(config_.width, config_.height);

    // The runtime shares ownership of the store through SetService, while the callbacks below
    // capture a plain pointer. They rely on the runtime keeping the store for as long as it may
    // call them.
    auto prefs = std::make_shared<engine::FilePrefsStore>(config_.dataDir);
    rt.SetService<engine::PrefsStore>(prefs);
    engine::PrefsStore* store = prefs.get();
    // Unscaled time keeps the store's own timing independent of the game's time scale, so a slowed
    // or stopped game does not hold it up.
    rt.AddSystem(engine::SystemPhase::FrameStart, "prefs", [store] { store->Tick(engine::Time::UnscaledDeltaTime()); });
    listeners_.push_back(
        rt.Scenes().AddSwitchListener([store](engine::Scene*, engine::Scene*) { store->NotifySceneSwitch(); }));
    // Only going into a pause is passed on; the listener is also called on resume and then does
    // nothing.
    listeners_.push_back(rt.AddPauseListener([store](bool paused) {
        if (paused) store->NotifyPause();
    }));
    listeners_.push_back(rt.AddQuitListener([store] { store->NotifyQuit(); }));

    // Desktop services need both a window and a session that is not to be replayed; a recorded one
    // uses the headless set, as its replay will.
    engine::ServicesConfig sc = config_.windowed && !config_.replayable ? engine::ServicesConfig::Desktop()
                                                                       : engine::ServicesConfig::Headless();
    sc.dataDir = config_.dataDir;
    sc.remoteConfigFile = config_.remoteConfig;
    // Set only when offline is asked for; otherwise the value from the chosen preset stands.
    if (config_.offline) sc.networkOverride = false;
    // Both ad simulators get the same seed, fill chance and rewarded behaviour, so the options act
    // alike whichever of them serves an ad.
    for (engine::AdSimulatorConfig* ads : {&sc.mediationAds, &sc.secondaryAds}) {
        ads->seed = config_.seed;
        ads->interstitial.fillProbability = config_.adFill;
        ads->rewarded.fillProbability = config_.adFill;
        ads->appOpen.fillProbability = config_.adFill;
        ads->rewardedBehaviour = config_.adWatch ? engine::RewardedBehaviour::Watch : engine::RewardedBehaviour::Close;
    }
    auto services = std::make_shared<engine::Services>(engine::Services::Install(rt, sc));
    rt.SetService<engine::Services>(services);
    // The toast is shown by a job posted to the main thread, not inside the presenter call. The
    // job copies the text, because the reference it came in by may be gone when the job runs.
    if (services->desktopToast)
        services->desktopToast->SetPresenter([&rt](const std::string& text, double seconds) {
            rt.MainThread().Post([text, seconds] { engine::Toast::Show(text, static_cast<float>(seconds)); });
        });

    // The desktop's stand-in for the platform's rating dialog: a card for a few seconds, or
    // until clicked.
    if (services->review)
        services->review->SetPresenter([this] { reviewCardUntil_ = engine::Time::RealTime() + 4.0; });

    const std::string assets = engine::AssetsDir();
    // Without a window, or when SDL cannot open a device, the null output takes over, so the audio
    // system is given a valid output either way.
    std::shared_ptr<engine::AudioOutput> audio;
    if (config_.windowed) audio = engine::SdlAudioOutput::Create();
    if (!audio) audio = std::make_shared<engine::NullAudioOutput>();
    engine::AudioSystem::Install(rt, std::move(audio), (fs::path(assets) / "sounds").string());
    engine::PhysicsWorld::Install(rt);
    engine::AnimationSystem::Install(rt, (fs::path(assets) / "anim").string());
    engine::UiSystem::Install(rt);
}

// Empty means scene 0. Text that is a number to its last character is taken as an index, so "3" is
// scene 3 while "3a" is looked up as a name. A number too large for an int also falls through to
// the name lookup. An index without a registered name gives -1, which Start reports as unknown.
int GameHost::ResolveScene(const std::string& scene) const {
    if (scene.empty()) return 0;
    int n = -1;
    auto [p, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), n);
    if (ec == std::errc() && p == scene.data() + scene.size()) return runtime_->Scenes().NameOf(n).empty() ? -1 : n;
    return runtime_->Scenes().IndexOf(scene);
}

// The window comes first because the renderer needs its context. A failure at either step resets
// what was made, so the null tests on window_ and renderer_ elsewhere stay reliable.
bool GameHost::OpenWindow() {
    window_ = std::make_unique<engine::Window>();
    engine::WindowConfig wc;
    wc.width = config_.width;
    wc.height = config_.height;
    wc.offscreen = !config_.windowed;
    if (!window_->Create(wc)) {
        window_.reset();
        return false;
    }
    renderer_ = std::make_unique<engine::Renderer>();
    if (!renderer_->Init()) {
        renderer_.reset();
        window_.reset();
        return false;
    }
    engine::Renderer* r = renderer_.get();
    const std::string textures = (fs::path(engine::AssetsDir()) / "textures").string();
    // The built-in names are matched before the disk, so a file called white.png would not be
    // used. The resolver holds a plain pointer to the renderer and must not be called after
    // renderer_ is reset; Render keeps to this by returning early without one.
    view_->SetTextureResolver([r, textures](const std::string& name) -> int {
        if (name == "white") return engine::kWhiteTexture;
        if (name == "checker") return engine::kCheckerTexture;
        if (name == "radial") return engine::kRadialGradientTexture;
        fs::path file = fs::path(textures) / (name + ".png");
        if (!fs::exists(file)) return -1;
        return r->LoadTexture(file.string());
    });
    // The drawable size in pixels can differ from the size asked for, on high-density displays for
    // example, and input and layout have to go by the real one.
    engine::Screen::SetSize(window_->DrawableWidth(), window_->DrawableHeight());
    return true;
}

// Returns false when a wanted window, the scene name or the load fails. Failing to get an
// offscreen context is only a warning: the game still runs, without pictures.
bool GameHost::Start(const std::string& scene) {
    InstallServices();
    if ((config_.windowed || config_.offscreen) && !OpenWindow()) {
        if (config_.windowed) {
            engine::Log::Error("no window could be opened");
            return false;
        }
        engine::Log::Warning("no GL context for offscreen rendering; screenshots are off");
    }
    const std::string assets = engine::AssetsDir();
    // Registration has to precede ResolveScene, which looks names and indices up in the registered
    // list.
    engine::BuildList::RegisterAll(runtime_->Scenes(), assets, &engine::AssetLibrary::Default());
    int index = ResolveScene(scene);
    if (index < 0) {
        engine::Log::Errorf("unknown scene '{}'", scene);
        return false;
    }
    if (!runtime_->Scenes().LoadScene(index)) return false;
    // LoadScene only queues the switch, so its result does not prove that the scene came up. A
    // frame of zero length carries the switch out without advancing time, and the active scene is
    // then compared with the one asked for.
    runtime_->Step(0); // the switch happens at the end of this first frame
    if (runtime_->Scenes().ActiveScene().BuildIndex() != index) {
        engine::Log::Errorf("scene {} could not be loaded", index);
        return false;
    }
    // --fps: the start-up scene's frame-rate overlay; a scene without one (opened directly)
    // gets the engine's debug overlay instead (F3 toggles that one either way).
    if (config_.fps) {
        if (engine::SceneObject* fps = runtime_->Scenes().FindObject("FpsDisplay"))
            fps->SetActive(true);
        else
            debugOverlay_ = true;
    }
    return true;
}

void GameHost::Step(double dt) { runtime_->Step(dt); }

// The order sets what covers what: the game's UI goes in first, the ad and review cards are
// appended to it, and the debug overlay comes last.
void GameHost::Render() {
    if (!renderer_) return;
    const int w = window_ ? window_->DrawableWidth() : config_.width;
    const int h = window_ ? window_->DrawableHeight() : config_.height;
    engine::RenderFrame frame;
    view_->Build(frame, w, h, &engine::UiSystem::LastDrawList());
    AppendAdOverlay(frame, w, h);
    if (debugOverlay_) engine::AppendDebugOverlay(frame, {static_cast<float>(lastFrameMs_), renderer_->LastStats(), {}}, w, h);
    renderer_->Render(frame, w, h);
}

// Laid out for a height of 960 and scaled from there. At 1080 x 1920 the scale is 2, which gives x
// 920, y 48 and a side of 112. Both the drawing and the click test take the rectangle from here,
// so the two cannot drift apart.
engine::ScreenRect GameHost::AdCloseRect(int w, int h) const {
    const float s = static_cast<float>(h) / 960.0f;
    return {static_cast<float>(w) - 80 * s, 24 * s, 56 * s, 56 * s};
}

// Adds up to three layers, from back to front: the banner, the review card and the full-screen ad.
// The ad has to stay last, since the function returns early when none is showing.
void GameHost::AppendAdOverlay(engine::RenderFrame& frame, int w, int h) const {
    auto* services = runtime_->GetService<engine::Services>();
    if (!services) return;
    const float s = static_cast<float>(h) / 960.0f;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    auto quad = [&](engine::ScreenRect r, engine::Color c, float radius = 0) {
        engine::UiQuad q;
        q.rect = r;
        q.color = c;
        q.cornerRadius = radius;
        frame.ui.emplace_back(q);
    };
    // size is in units of the 960-high layout and scaled in here, whereas rectangles, and the
    // radius given to quad, arrive already in pixels.
    auto text = [&](engine::ScreenRect r, const std::string& t, float size, engine::Color c) {
        engine::UiText x;
        x.rect = r;
        x.text = t;
        x.fontSize = size * s;
        x.color = c;
        x.alignH = engine::TextAlignH::Center;
        x.alignV = engine::TextAlignV::Middle;
        frame.ui.emplace_back(x);
    };
    if (services->mediationAds)
        if (auto pos = services->mediationAds->VisibleBanner()) {
            // At a height of 1920 the strip is 112 pixels high, so a bottom banner starts at y
            // 1808.
            const float bh = 56 * s;
            const float y = *pos == engine::BannerPosition::TopCenter ? 0 : fh - bh;
            quad({0, y, fw, bh}, engine::Color::FromHex(0x2B2D42));
            text({0, y, fw, bh}, "Advertisement", 20, engine::Color::FromHex(0xEDF2F4));
        }
    if (engine::Time::RealTime() < reviewCardUntil_) {
        quad({0, 0, fw, fh}, {0.05f, 0.06f, 0.1f, 0.6f});
        quad({fw * 0.1f, fh * 0.32f, fw * 0.8f, fh * 0.3f}, engine::Color::White(), 28 * s);
        text({fw * 0.12f, fh * 0.35f, fw * 0.76f, 60 * s}, "Enjoying Milestones?", 36, engine::Color::FromHex(0x1D3557));
        text({fw * 0.12f, fh * 0.43f, fw * 0.76f, 60 * s}, "Rate us in the store", 24, engine::Color::FromHex(0x1D3557));
        text({fw * 0.12f, fh * 0.5f, fw * 0.76f, 60 * s}, "(in-app review)", 20, engine::Color::FromHex(0x6C757D));
    }
    auto ad = services->ShowingAd();
    if (!ad) return;
    quad({0, 0, fw, fh}, {0.05f, 0.06f, 0.1f, 0.96f});
    quad({fw * 0.08f, fh * 0.2f, fw * 0.84f, fh * 0.55f}, engine::Color::FromHex(0xFFB703), 28 * s);
    const bool rewarded = ad->format == engine::AdFormat::Rewarded;
    text({fw * 0.1f, fh * 0.26f, fw * 0.8f, 80 * s}, rewarded ? "Rewarded ad" : "Advertisement", 44,
         engine::Color::FromHex(0x1D3557));
    text({fw * 0.1f, fh * 0.38f, fw * 0.8f, 60 * s}, "(" + ad->network + ")", 24, engine::Color::FromHex(0x1D3557));
    // Rounding up keeps the count at 1 until the time is really over: 4.2 s left reads 5, 0.1 s
    // reads 1, and the closing line appears only at 0.
    const int left = static_cast<int>(std::ceil(ad->secondsLeft));
    std::string line = left > 0 ? (rewarded ? "Reward in " : "Closes in ") + std::to_string(left) + " s"
                                : (rewarded ? "Reward earned!" : "Thanks for watching");
    text({fw * 0.1f, fh * 0.5f, fw * 0.8f, 80 * s}, line, 36, engine::Color::White());
    if (ad->canClose) {
        engine::ScreenRect r = AdCloseRect(w, h);
        // A corner radius of half the width turns the square into a circle.
        quad(r, engine::Color::White(), r.width / 2);
        text(r, "X", 30, engine::Color::FromHex(0x1D3557));
    }
}

// Renders a new frame first, so the picture shows the current state and does not depend on an
// earlier Render call.
bool GameHost::SaveScreenshot(const std::string& path) {
    if (!renderer_) {
        engine::Log::Errorf("screenshot {}: no renderer in this run", path);
        return false;
    }
    Render();
    return renderer_->SaveScreenshotPng(path);
}

// A negative maxFrames runs until a quit is requested; 0 runs no frame and goes straight to the
// screenshot. beforeStep is called after the window's events are handled and before the step, so
// input it posts belongs to the same frame. The result is 1 only when a requested final screenshot
// fails.
int GameHost::RunWindowLoop(int maxFrames, const std::string& screenshotAtEnd, std::function<void()> beforeStep) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::vector<engine::WindowEvent> events;
    for (int frame = 0; (maxFrames < 0 || frame < maxFrames) && !runtime_->QuitRequested(); ++frame) {
        events.clear();
        if (window_) window_->PollEvents(events);
        for (const engine::WindowEvent& e : events) {
            using T = engine::WindowEventType;
            // Read anew for each event, so a resize earlier in the same batch already counts for
            // the touches after it.
            const float h = static_cast<float>(engine::Screen::Height());
            const float w = static_cast<float>(engine::Screen::Width());
            switch (e.type) {
            case T::Quit: runtime_->RequestQuit(); break;
            case T::Resized: engine::Screen::SetSize(window_->DrawableWidth(), window_->DrawableHeight()); break;
            case T::MouseDown:
            case T::MouseMove:
            case T::MouseUp: {
                // The review card closes on a click and takes the click.
                if (engine::Time::RealTime() < reviewCardUntil_) {
                    if (e.type == T::MouseDown) reviewCardUntil_ = -1;
                    break;
                }
                // While an ad covers the screen, the mouse belongs to its card (in a recorded
                // session the ad closes itself, as it will in the replay).
                if (auto* services = runtime_->GetService<engine::Services>(); services && services->ShowingAd()) {
                    const engine::ScreenRect r = AdCloseRect(window_->DrawableWidth(), window_->DrawableHeight());
                    if (!config_.replayable && e.type == T::MouseDown && e.x >= r.x && e.x <= r.x + r.width && e.y >= r.y &&
                        e.y <= r.y + r.height)
                        services->UserCloseAd();
                    // Reached for each mouse event during an ad, whether it hit the X or not, so
                    // the game underneath receives none of them.
                    break;
                }
                engine::PointerEvent p;
                p.source = engine::PointerSource::Mouse;
                p.action = e.type == T::MouseDown ? engine::PointerAction::Down
                           : e.type == T::MouseUp ? engine::PointerAction::Up
                                                  : engine::PointerAction::Move;
                // Window coordinates count down from the top edge, touch coordinates up from the
                // bottom.
                p.position = engine::Screen::TopLeftToTouch({static_cast<float>(e.x), static_cast<float>(e.y)});
                engine::InputSystem::Post(p);
                break;
            }
            case T::FingerDown:
            case T::FingerMove:
            case T::FingerUp: {
                engine::PointerEvent p;
                p.source = engine::PointerSource::Finger;
                p.id = e.fingerId;
                p.action = e.type == T::FingerDown ? engine::PointerAction::Down
                           : e.type == T::FingerUp ? engine::PointerAction::Up
                                                   : engine::PointerAction::Move;
                // Finger positions arrive as fractions of the window, with y counted from the top.
                // On a 1080 x 1920 screen, 0.5 and 0.25 become 540 and 1440.
                p.position = {e.nx * w, (1.0f - e.ny) * h};
                engine::InputSystem::Post(p);
                break;
            }
            case T::KeyDown:
                if (e.key == engine::Key::Escape) runtime_->RequestQuit();
                // Key repeats are ignored here and for F12, since a held key would otherwise flip
                // the overlay or write a picture again and again.
                if (e.key == engine::Key::F3 && !e.repeat) debugOverlay_ = !debugOverlay_;
                if (e.key == engine::Key::F12 && !e.repeat) {
                    std::string path =
                        (fs::path(config_.dataDir) / ("screenshot-" + std::to_string(++screenshotCount_) + ".png")).string();
                    if (SaveScreenshot(path)) engine::Log::Infof("screenshot written to {}", path);
                }
                break;
            case T::AppBackground: runtime_->SetPaused(true); break;
            case T::AppForeground: runtime_->SetPaused(false); break;
            }
        }
        // Measured from the same point of the previous round, so the time covers events, step,
        // drawing and the swap.
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // The overlay shows the time the frame really took, also where the clocks step fixed.
        lastFrameMs_ = dt * 1000.0;
        // Real frame times differ from run to run. A recorded session must step by the same
        // amounts as its replay, and a run without a visible window has no need to follow the
        // clock.
        if (!window_ || window_->IsOffscreen() || config_.replayable) dt = runtime_->Config().frameTime;
        if (beforeStep) beforeStep();
        Step(dt);
        Render();
        if (window_) window_->Swap();
    }
    if (!screenshotAtEnd.empty() && !SaveScreenshot(screenshotAtEnd)) return 1;
    return 0;
}

} // namespace app
