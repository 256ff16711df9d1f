#include "app/Autoplay.h"

#include "app/GameHost.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/input/InputScript.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Screen.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Prompts.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/UIController.h"
#include "game/interaction/PickUp.h"
#include "game/levels/kit/LevelController.h"
#include "game/levels/kit/WalkGuide.h"
#include "game/movement/DragJoystick.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/movement/runnerController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace app {

namespace {

using json = nlohmann::json;

bool IsActive(engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

// The run's success as the level decided it; false in a scene without a level.
bool LevelSucceeded() {
    const game::LevelController* level = game::CurrentLevel();
    return level && level->HasSucceeded();
}

// A level scene: one with a start panel to touch.
bool InLevelScene() { return !engine::PanelsWithRole(engine::PanelRole::Start).empty(); }

void Touch(engine::PointerAction a, float x, float y) {
    switch (a) {
    case engine::PointerAction::Down: engine::InputScript::DownNormalized(0, x, y); break;
    case engine::PointerAction::Up: engine::InputScript::UpNormalized(0, x, y); break;
    default: engine::InputScript::MoveNormalized(0, x, y); break;
    }
}

// How much a thing ahead is worth to the bot: cash and good choices attract, bad ones and
// obstacles repel. The bad policy swaps the choices.
float Worth(engine::SceneObject& o, AutoplayPolicy policy) {
    const std::string& tag = o.tag;
    float w = 0;
    // The level being played knows what its own pickups and hurdles are worth (a toy to snatch,
    // a ramp to take, a pot to keep off); the bad policy goes the other way.
    if (tag != "Untagged")
        if (const game::LevelController* level = game::CurrentLevel()) {
            const game::PickupMeaning meaning = level->MeaningOf(o);
            if (meaning != game::PickupMeaning::Unknown) {
                const bool choice = tag == "ChoicePickup";
                w = meaning == game::PickupMeaning::Good ? 3.0f : (choice ? -3.0f : -4.0f);
                return policy == AutoplayPolicy::Bad ? -w : w;
            }
        }
    if (tag == "Cash") w = 1;
    else if (tag == "Wings" || tag == "Magnet") w = 0.5f;
    // A ride lifts the runner over the next stretch; the levels put its offer on the good side.
    else if (tag == "Escalator" || tag == "Rocket") w = 1.5f;
    else if (tag == "Hurdle" || tag == "Trash" || tag == "Weed") w = -4;
    else if (tag == "ChoicePickup") {
        // The pickup's component may sit on the tagged object, an ancestor or a child.
        const game::PickUp* found = o.GetComponentInParent<game::PickUp>();
        if (!found) found = o.GetComponentInChildren<game::PickUp>(true);
        const bool good = found && found->objectType == game::ObjectType::Positive;
        w = good ? 3.0f : -3.0f;
        if (policy == AutoplayPolicy::Bad) w = -w;
    }
    return w;
}

} // namespace

Autoplay::Autoplay(GameHost& host, AutoplayPolicy policy, double watchAdsProbability)
    : host_(host), policy_(policy), watchAds_(watchAdsProbability), rng_(host.Config().seed) {}

void Autoplay::StartLevelIfWaiting() {
    engine::SceneObject* start = engine::ShownPanel(engine::PanelRole::Start);
    const double now = engine::Time::RealTime();
    if (!IsActive(start)) return;
    // A touch that went down while the panel could not take it (an ad on screen, a fade) never
    // starts the run: lift and touch again.
    if (fingerDown_ && now - fingerDownAt_ > 2.0) {
        Touch(engine::PointerAction::Up, fingerX_, 0.35f);
        fingerDown_ = false;
        nextTouchAt_ = now + 0.3;
        return;
    }
    if (fingerDown_ || now < nextTouchAt_) return;
    // Every fifth completed level the player visits the house first, from the HUD's button.
    if (engine::PrefsStore* store = host_.Runtime().GetService<engine::PrefsStore>()) {
        const int completed = store->GetInt(game::PlayersPrefs::CurrentLevelToShow, 0);
        const game::UIController* ui = engine::FindObjectOfType<game::UIController>();
        engine::SceneObject* house = ui ? ui->HouseBtn.Get() : nullptr;
        if (completed > 0 && completed % 5 == 0 && completed != houseVisitedAt_ && IsActive(house)) {
            houseVisitedAt_ = completed;
            std::string why;
            if (engine::UiSystem::Press(*house, &why)) return;
        }
    }
    fingerX_ = 0.5f;
    Touch(engine::PointerAction::Down, fingerX_, 0.35f);
    fingerDown_ = true;
    fingerDownAt_ = now;
}

void Autoplay::Steer() {
    if (!fingerDown_) return;
    // A level with its own player controller says what it moves; the others steer with the
    // common steering controller, whose object only moves sideways over the runner.
    engine::SceneObject* steered = nullptr;
    float maxX = 2.0f;
    engine::Vec3 p;
    if (const game::LevelController* level = game::CurrentLevel(); level && level->OwnPlayerSteering().player) {
        const game::PlayerSteering own = level->OwnPlayerSteering();
        steered = own.player;
        maxX = std::max(0.5f, own.maxX);
        p = steered->Position();
    } else {
        const game::SteerController* steer = engine::FindObjectOfType<game::SteerController>();
        if (!steer) return;
        steered = &steer->GetObject();
        maxX = std::max(0.5f, steer->m_MaxXPosition);
        p = steered->Position();
        if (const game::PlayerController* runner = engine::FindObjectOfType<game::PlayerController>())
            p.z = runner->GetObject().Position().z;
    }
    // Score a few lanes by what lies ahead, nearer things counting more.
    const int lanes = 7;
    float best = -1e9f, bestX = p.x;
    std::vector<engine::SceneObject*> things;
    for (engine::SceneObject* root : engine::detail::LoadedRoots()) {
        std::vector<engine::SceneObject*> stack{root};
        while (!stack.empty()) {
            engine::SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->ActiveInHierarchy()) continue;
            if (o->tag != "Untagged") things.push_back(o);
            for (auto& c : o->Children()) stack.push_back(c.get());
        }
    }
    const double now = engine::Time::GameTime();
    if (policy_ == AutoplayPolicy::Random && now > randomBiasUntil_) {
        randomBias_ = std::uniform_real_distribution<float>(-maxX, maxX)(rng_);
        randomBiasUntil_ = now + 1.5;
    }
    for (int i = 0; i < lanes; ++i) {
        const float x = -maxX + 2 * maxX * i / (lanes - 1);
        float score = -0.05f * std::fabs(x - p.x); // a little laziness keeps the path smooth
        if (policy_ == AutoplayPolicy::Random) score -= 0.5f * std::fabs(x - randomBias_);
        for (engine::SceneObject* o : things) {
            const engine::Vec3 q = o->Position();
            const float dz = q.z - p.z;
            // Things alongside still count until the runner is clear of them: a lane change
            // while passing a pair of choices would take both.
            if (dz < -1.0f || dz > 18.0f) continue;
            const float lateral = std::fabs(q.x - x);
            if (lateral > 1.2f) continue;
            // Nearness counts twice over: the row the runner reaches first decides, so a pair of
            // choices right behind it (good and bad on the other sides) does not cancel it out.
            const float near = 1.0f - std::max(dz, 0.0f) / 20.0f;
            score += Worth(*o, policy_) * (1.0f - lateral / 1.2f) * near * near;
        }
        if (score > best) {
            best = score;
            bestX = x;
        }
    }
    // Move the finger proportionally to the error; the steering turns finger motion into x.
    const float error = (bestX - p.x) / (2 * maxX);
    fingerX_ = std::clamp(fingerX_ + 0.08f * error, 0.02f, 0.98f);
    Touch(engine::PointerAction::Move, fingerX_, 0.35f);
}

bool Autoplay::AnswerPanels() {
    const double now = engine::Time::RealTime();
    if (now < nextPressAt_) return false;
    // Only the buttons of prompts on screen answer: the running HUD's own (restart, settings,
    // house) are not answers.
    const std::vector<engine::PromptAnswer> answers = engine::OpenAnswers();
    auto pick = [&](engine::AnswerKind kind) -> engine::Button* {
        for (const engine::PromptAnswer& a : answers)
            if (a.kind == kind) return a.button;
        return nullptr;
    };
    engine::Button* choice = nullptr;
    if (!answers.empty() && std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < watchAds_) choice = pick(engine::AnswerKind::Rewarded);
    for (engine::AnswerKind kind : {engine::AnswerKind::Take, engine::AnswerKind::Proceed, engine::AnswerKind::Dismiss})
        if (!choice) choice = pick(kind);
    if (!choice) return false;
    // Lift the steering finger first: a press is a touch of its own.
    if (fingerDown_) {
        Touch(engine::PointerAction::Up, fingerX_, 0.35f);
        fingerDown_ = false;
        nextTouchAt_ = now + 0.5;
    }
    std::string why;
    engine::UiSystem::Press(*choice, &why);
    nextPressAt_ = now + 0.6;
    return true;
}

void Autoplay::LiftWalkFinger() {
    if (!walkFingerDown_) return;
    engine::InputScript::Up(0, walkOriginX_, walkOriginY_);
    walkFingerDown_ = false;
}

bool Autoplay::WalkFreely() {
    game::WalkGuide* guide = game::CurrentWalkGuide();
    if (!guide) {
        LiftWalkFinger();
        return false;
    }
    engine::Runtime& rt = host_.Runtime();
    const double now = engine::Time::RealTime();
    if (rt.Scenes().ActiveScene().InstanceId() != walkScene_) {
        walkScene_ = rt.Scenes().ActiveScene().InstanceId();
        walkSince_ = now;
        // The good policy builds what it can pay for, the bad one leaves at once, the random one
        // does either.
        walkToLeave_ = policy_ == AutoplayPolicy::Bad ||
                       (policy_ == AutoplayPolicy::Random && std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < 0.5f);
    }
    // A finger still down from the level's steering is lifted first.
    if (fingerDown_) {
        Touch(engine::PointerAction::Up, fingerX_, 0.35f);
        fingerDown_ = false;
        return true; // the new finger goes down in a later frame
    }
    // However it goes, after two minutes it makes for the way out.
    const bool leave = walkToLeave_ || now - walkSince_ > 120.0;
    const std::optional<engine::Vec3> goal =
        guide->NextWalkGoal(leave ? game::WalkIntent::Leave : game::WalkIntent::Progress);
    const game::DragJoystick* joystick = engine::FindObjectOfType<game::DragJoystick>();
    engine::SceneObject* walker = joystick && joystick->locomotion ? &joystick->locomotion->GetObject() : nullptr;
    const engine::Camera* cam = engine::Camera::Main();
    if (!goal || !walker || !cam) {
        LiftWalkFinger();
        return true;
    }
    const engine::Vec3 to = *goal - walker->Position();
    const float distance = std::sqrt(to.x * to.x + to.z * to.z);
    if (distance < 0.25f) {
        LiftWalkFinger(); // on the spot: stand while the pad pays or fills
        return true;
    }
    // The joystick reads the drag by the camera's heading: undo that to find the drag.
    engine::Vec3 f = cam->GetObject().Forward();
    f.y = 0;
    const float fl = std::sqrt(f.x * f.x + f.z * f.z);
    if (fl < 1e-4f) f = engine::Vec3::Forward(); else f = f * (1.0f / fl);
    const float right = (to.x * f.z - to.z * f.x) / distance;
    const float up = (to.x * f.x + to.z * f.z) / distance;
    const float reach = static_cast<float>(engine::Screen::Width()) * (distance < 0.8f ? 0.12f : 0.25f);
    // A finger the joystick did not take (it went down while something covered the screen) is
    // lifted and put down again.
    if (walkFingerDown_ && !joystick->dragging && now - walkFingerAt_ > 0.5) {
        LiftWalkFinger();
        return true;
    }
    if (!walkFingerDown_) {
        walkFingerAt_ = now;
        walkOriginX_ = static_cast<float>(engine::Screen::Width()) * 0.5f;
        walkOriginY_ = static_cast<float>(engine::Screen::Height()) * 0.3f;
        engine::InputScript::Down(0, walkOriginX_, walkOriginY_);
        walkFingerDown_ = true;
        return true;
    }
    engine::InputScript::Move(0, walkOriginX_ + right * reach, walkOriginY_ + up * reach);
    return true;
}

void Autoplay::Tick() {
    if (WalkFreely()) {
        AnswerPanels();
        return;
    }
    StartLevelIfWaiting();
    Steer();
    // While the start panel waits, only a prompt over it (the key chest) has answers to press.
    AnswerPanels();
}

std::vector<LevelResult> Autoplay::PlayLevels(int levels) {
    std::vector<LevelResult> results;
    engine::Runtime& rt = host_.Runtime();
    auto store = [&] { return rt.GetService<engine::PrefsStore>(); };
    const double perLevelLimit = 240.0; // seconds of real time
    std::printf("%-6s %-14s %-7s %8s %8s\n", "level", "type", "outcome", "cash", "seconds");
    while (static_cast<int>(results.size()) < levels && !rt.QuitRequested()) {
        // Wait for a level scene.
        int guard = 0;
        // Up to three minutes: the house between levels is walked through on foot.
        while (!InLevelScene() && guard++ < 60 * 60 * 3) {
            Tick();
            host_.Step();
        }
        LevelResult r;
        // Widened: a damaged save may hold the int maximum.
        const std::int64_t shown = store() ? store()->GetInt(game::PlayersPrefs::CurrentLevelToShow, 0) : 0;
        r.levelNumber = static_cast<int>(std::clamp<std::int64_t>(shown + 1, 1, std::numeric_limits<int>::max()));
        if (const game::LevelManager* manager = engine::FindObjectOfType<game::LevelManager>()) {
            const json type = engine::Codec<game::LevelType>::Write(manager->currentLevelType);
            r.levelType = type.is_string() ? type.get<std::string>() : type.dump();
        } else {
            r.levelType = "null";
        }
        const int sceneId = rt.Scenes().ActiveScene().InstanceId();
        const int savedLevel = store() ? store()->GetInt(game::PlayersPrefs::CurrentLevel, 0) : 0;
        const double start = engine::Time::RealTime();
        // A level scene opened on its own (--scene) has no game controller to complete it: the
        // level's success decision is the win, and the scene starts again for the next round.
        const bool standalone = !engine::FindObjectOfType<game::GameController>();
        for (;;) {
            Tick();
            host_.Step();
            if (engine::ShownPanel(engine::PanelRole::RunWon) ||
                (store() && store()->GetInt(game::PlayersPrefs::CurrentLevel, 0) != savedLevel) ||
                (standalone && LevelSucceeded())) {
                r.outcome = "win";
            } else if (engine::ShownPanel(engine::PanelRole::RunFailed)) {
                r.outcome = "fail";
            }
            if (!r.outcome.empty() || rt.Scenes().ActiveScene().InstanceId() != sceneId) break;
            if (engine::Time::RealTime() - start > perLevelLimit) {
                r.outcome = "stuck";
                break;
            }
        }
        if (r.outcome.empty()) r.outcome = "left";
        r.seconds = engine::Time::RealTime() - start;
        // Let the end screens play out until the next scene starts.
        const int playOut = 60 * (standalone ? 8 : 30);
        for (int i = 0; i < playOut && rt.Scenes().ActiveScene().InstanceId() == sceneId; ++i) {
            Tick();
            host_.Step();
        }
        r.cash = store() ? store()->GetInt(game::PlayersPrefs::CashPrefString, 0) : 0;
        std::printf("%-6d %-14s %-7s %8d %8.1f\n", r.levelNumber, r.levelType.c_str(), r.outcome.c_str(), r.cash,
                    r.seconds);
        std::fflush(stdout);
        results.push_back(r);
        if (r.outcome == "stuck" || (standalone && rt.Scenes().ActiveScene().InstanceId() == sceneId)) {
            // Start the scene again: one stuck level does not end the run, and a scene opened on
            // its own plays again.
            rt.Scenes().LoadScene(rt.Scenes().ActiveScene().BuildIndex());
            host_.Step(); // the switch happens at the end of this frame
        }
    }
    int wins = 0, fails = 0, stuck = 0;
    for (const auto& r : results) {
        wins += r.outcome == "win";
        fails += r.outcome == "fail";
        stuck += r.outcome == "stuck";
    }
    std::printf("\nsummary: %zu levels, %d won, %d failed, %d stuck, cash %d\n", results.size(), wins, fails, stuck,
                results.empty() ? 0 : results.back().cash);
    return results;
}

} // namespace app
