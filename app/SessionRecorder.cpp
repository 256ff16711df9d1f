/*
 * Turns one running session into a scenario document that can be replayed. The constructor notes
 * the starting state and hooks into pointer input, button presses and pauses; each callback ends
 * in Add, which first calls Frames so that the elapsed frames stand between two steps. Scenario
 * closes the list with the end state as expectations, and Write puts the result on disk. Times are
 * frame counts relative to the moment of construction, never clock time.
 */
#include "app/SessionRecorder.h"

#include "app/GameHost.h"
#include "engine/core/FileText.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/FilePrefsStore.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace app {

using json = nlohmann::json;

namespace {

// Every value the store holds, read back from its file after a synchronous save.
json SavedValues(engine::Runtime& rt) {
    // Only a file-backed store can be read back this way; with another kind, or none, the result
    // is an empty object, as it is for a file that cannot be read or parsed.
    auto* store = dynamic_cast<engine::FilePrefsStore*>(rt.GetService<engine::PrefsStore>());
    if (!store) return json::object();
    // Flush and then wait: the file is read right below, and without the wait it could still hold
    // the values from before the last change.
    store->Flush();
    store->WaitForWrites();
    json doc;
    std::string problem;
    const engine::FileText file = engine::ReadFileText(store->FilePath());
    if (!file.Ok() || !engine::ParseJsonText(file.text, doc, problem) || !doc.contains("values")) return json::object();
    return doc["values"];
}

// Nine digits bring a float pixel position back exactly.
double Rounded(double v) { return std::round(v * 1e9) / 1e9; }

} // namespace

json SessionRecorder::ReadSave(const std::string& dataDir) {
    json values = json::object();
    std::error_code ec;
    // A directory without prefs.json gives an empty object before a store is opened on it. The
    // error_code overload makes an unreadable path count as missing instead of throwing.
    if (!std::filesystem::exists(std::filesystem::path(dataDir) / "prefs.json", ec)) return values;
    engine::FilePrefsStore store(dataDir);
    json doc;
    std::string problem;
    const engine::FileText file = engine::ReadFileText(store.FilePath());
    if (file.Ok() && engine::ParseJsonText(file.text, doc, problem) && doc.contains("values")) values = doc["values"];
    return values;
}

SessionRecorder::SessionRecorder(GameHost& host, json save) : host_(host) {
    engine::Runtime& rt = host_.Runtime();
    frame0_ = engine::Time::FrameCount();
    start_ = {{"seed", host_.Config().seed}};
    // An empty save is left out, so a session that began fresh has no "prefs" key at all.
    if (save.is_object() && !save.empty()) start_["prefs"] = std::move(save);
    if (!host_.Config().remoteConfig.empty()) {
        json rc;
        std::string problem;
        const engine::FileText file = engine::ReadFileText(host_.Config().remoteConfig);
        // A configuration that cannot be read, or is not a JSON object, is left out without a
        // message.
        if (file.Ok() && engine::ParseJsonText(file.text, rc, problem) && rc.is_object()) start_["remote_config"] = rc;
    }
    // These steps go in before any Frames call, so the replay applies them at frame 0, ahead of
    // the first touch.
    if (host_.Config().offline) steps_.push_back({{"online", false}});
    // The advertisements as the session had them (a fill between 0 and 1 replays as filled).
    if (host_.Config().adFill <= 0) steps_.push_back({{"ads", {{"rewarded", "none"}, {"interstitial", "none"}, {"app_open", "none"}}}});
    else if (!host_.Config().adWatch) steps_.push_back({{"ads", {{"rewarded", "close"}}}});
    engine::InputSystem::SetObserver([this](const engine::PointerEvent& e) {
        // One finger as the scenario steps know it; hovering mouse moves are no touches.
        if (e.action == engine::PointerAction::Move && !down_) return;
        // down_ changes before Add, and a Cancel is stored as "up", so the replay's finger is
        // lifted in both cases.
        if (e.action == engine::PointerAction::Down) down_ = true;
        if (e.action == engine::PointerAction::Up || e.action == engine::PointerAction::Cancel) down_ = false;
        const char* kind = e.action == engine::PointerAction::Down ? "down"
                           : e.action == engine::PointerAction::Move ? "move"
                                                                     : "up";
        // Positions are stored as fractions of the screen, with max guarding against a zero size.
        // On a width of 540, x = 100 becomes 0.185185185, and multiplying back gives 99.9999999,
        // which is 100 again as a float.
        const double w = std::max(1, engine::Screen::Width()), h = std::max(1, engine::Screen::Height());
        Add({{"touch", kind}, {"x", Rounded(e.position.x / w)}, {"y", Rounded(e.position.y / h)}});
    });
    // Buttons clicked by a script or the bot; a tap on a button is a touch like any other.
    engine::UiSystem::SetPressObserver([this](engine::Button& b) { Add({{"press", b.GetObject().Path()}}); });
    pauses_ = rt.AddPauseListener([this](bool paused) { Add({{"pause", paused}}); });
}

SessionRecorder::~SessionRecorder() {
    // Both callbacks capture this, so they must be cleared before the object goes away, or the
    // next touch would call into freed memory.
    engine::InputSystem::SetObserver(nullptr);
    engine::UiSystem::SetPressObserver(nullptr);
}

// Writes only the difference since the last step: with stepsAt_ at 5 and 12 frames passed it adds
// {"frames": 7}. Two events in the same frame get no frames step between them and so replay within
// one frame.
void SessionRecorder::Frames() {
    const std::int64_t now = engine::Time::FrameCount() - frame0_;
    if (now > stepsAt_) steps_.push_back({{"frames", now - stepsAt_}});
    stepsAt_ = now;
}

void SessionRecorder::Add(json step) {
    Frames();
    steps_.push_back(std::move(step));
}

json SessionRecorder::Scenario() {
    // The frames after the last input count too, or the replay would check its expectations too
    // early.
    Frames();
    engine::Runtime& rt = host_.Runtime();
    json doc = {{"description", "A recorded session: the player's touches replayed on the same seed and save; "
                                "it ends where the session ended, with what it saved and reported."}};
    for (auto& [k, v] : start_.items()) doc[k] = v;
    // The expectations go into a copy, so steps_ keeps only what was recorded and a later call
    // does not carry old expectations along.
    json steps = steps_;
    json expect = {{"scene", rt.Scenes().ActiveScene().Name()}};
    expect["prefs"] = SavedValues(rt);
    steps.push_back({{"expect", expect}});
    // Each event by name and sink, as often as the session sent it.
    std::map<std::pair<std::string, std::string>, int> counts;
    if (auto* services = rt.GetService<engine::Services>())
        if (services->analyticsLog)
            for (const engine::AnalyticsRecord& e : services->analyticsLog->Events())
                ++counts[{e.name, engine::AnalyticsSinkName(e.sink)}];
    // The map sorts by name, then sink, so equal sessions list their events in the same order. An
    // event sent twice to one sink gives a single expectation with count 2; sent to two sinks, it
    // gives two.
    for (const auto& [key, n] : counts)
        steps.push_back({{"expect", {{"event", {{"name", key.first}, {"sink", key.second}, {"count", n}}}}}});
    doc["steps"] = steps;
    return doc;
}

bool SessionRecorder::Write(const std::string& path) {
    const json doc = Scenario();
    std::ofstream out(path, std::ios::trunc);
    out << doc.dump(1) << "\n";
    out.close();
    // Checked after close, because buffered text may reach the disk only then and a full disk
    // would show up no earlier.
    if (!out) {
        engine::Log::Errorf("record: cannot write {}", path);
        return false;
    }
    engine::Log::Infof("record: the session is in {} ({} steps); replay it with --scenario", path, doc["steps"].size());
    return true;
}

} // namespace app
