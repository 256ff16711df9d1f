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
#include "engine/ui/UiSystem.h"
#include "engine/render/Camera.h"
#include "game/levels/kit/LevelController.h"
#include "game/levels/kit/WalkGuide.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace app {

namespace {

using json = nlohmann::json;

engine::Component* Single(const char* type) {
    const engine::TypeInfo* t = engine::Registry::Find(type);
    if (!t) return nullptr;
    for (engine::SceneObject* root : engine::detail::LoadedRoots())
        for (engine::Component* c : root->GetComponentsInChildren<engine::Component>(false)) {
            const engine::TypeInfo* ct = engine::Registry::Of(*c);
            if (ct && (ct == t || ct->IsA(*t))) return c;
        }
    return nullptr;
}

engine::SceneObject* FieldObject(engine::Component* c, const char* field) {
    if (!c) return nullptr;
    const engine::TypeInfo* t = engine::Registry::Of(*c);
    std::string err;
    return t ? t->GetFieldObject(*c, field, &err) : nullptr;
}

json Field(engine::Component* c, const char* field) {
    if (!c) return json();
    const engine::TypeInfo* t = engine::Registry::Of(*c);
    std::string err;
    return t ? t->GetField(*c, field, &err) : json();
}

bool IsActive(engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

// The run's success as the level decided it (the level controller's "hasSucceeded"); false in a
// scene without a level.
bool LevelSucceeded() {
    for (engine::SceneObject* root : engine::detail::LoadedRoots())
        for (engine::Component* c : root->GetComponentsInChildren<engine::Component>(false)) {
            const engine::TypeInfo* t = engine::Registry::Of(*c);
            if (!t || !c->IsActiveAndEnabled()) continue;
            std::string err;
            const json v = t->GetField(*c, "hasSucceeded", &err);
            if (v.is_boolean()) return v.get<bool>();
        }
    return false;
}

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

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
        const engine::TypeInfo* pickUp = engine::Registry::Find("PickUp");
        engine::Component* found = nullptr;
        for (engine::SceneObject* a = &o; a && !found; a = a->Parent()) found = pickUp ? pickUp->FindOn(*a) : nullptr;
        if (!found && pickUp)
            for (engine::Component* c : o.GetComponentsInChildren<engine::Component>(true))
                if (engine::Registry::Of(*c) == pickUp) {
                    found = c;
                    break;
                }
        json type;
        if (found) {
            std::string err;
            type = pickUp->GetField(*found, "objectType", &err);
        }
        const bool good = type == "Positive" || type == 0;
        w = good ? 3.0f : -3.0f;
        if (policy == AutoplayPolicy::Bad) w = -w;
    }
    return w;
}

} // namespace

Autoplay::Autoplay(GameHost& host, AutoplayPolicy policy, double watchAdsProbability)
    : host_(host), policy_(policy), watchAds_(watchAdsProbability), rng_(host.Config().seed) {}

void Autoplay::StartLevelIfWaiting() {
    engine::Component* ui = Single("UIController");
    engine::SceneObject* start = FieldObject(ui, "InitInstPanel");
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
        const int completed = store->GetInt("CurrentLevelToShow", 0);
        engine::SceneObject* house = FieldObject(ui, "HouseBtn");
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
        engine::Component* steer = Single("SteerController");
        if (!steer) return;
        steered = &steer->GetObject();
        maxX = std::max(0.5f, Field(steer, "m_MaxXPosition").is_number() ? Field(steer, "m_MaxXPosition").get<float>()
                                                                           : 2.0f);
        p = steered->Position();
        if (engine::Component* runner = Single("PlayerController")) p.z = runner->GetObject().Position().z;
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

engine::SceneObject* Autoplay::ChestPanel() {
    return FieldObject(Single("KeyManager"), "Panel");
}

bool Autoplay::AnswerPanels() {
    const double now = engine::Time::RealTime();
    if (now < nextPressAt_) return false;
    // Only the end-of-run panels: the running HUD's own buttons (restart, settings, house) are
    // not answers.
    engine::Component* ui = Single("UIController");
    std::vector<engine::SceneObject*> panels;
    for (const char* f : {"FailPanel", "CompletePanel", "RateUsPanel", "XFinishSliderPanel", "ChooseActionPanel",
                          "ChooseActionPanelMom", "ChooseActionPanelPropose", "ChooseActionPanelSandwich"})
        if (engine::SceneObject* p = FieldObject(ui, f); IsActive(p)) panels.push_back(p);
    // The start-up scene's one-time privacy panel and the offline panel, wherever the bot starts.
    if (engine::SceneObject* p = FieldObject(Single("SplashController"), "PrivacyPolicyPanel"); IsActive(p))
        panels.push_back(p);
    if (engine::SceneObject* p = FieldObject(Single("CheckInternet"), "PanelToShow"); IsActive(p)) panels.push_back(p);
    // The key chest, over the start panel or the level-complete screen.
    if (engine::SceneObject* p = ChestPanel(); IsActive(p)) panels.push_back(p);
    std::vector<engine::Button*> buttons;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        if (!b->interactable || !b->IsEnabled()) continue;
        for (engine::SceneObject* p : panels)
            if (&b->GetObject() == p || b->GetObject().IsChildOf(*p)) {
                buttons.push_back(b);
                break;
            }
    }
    if (buttons.empty()) return false;
    auto pick = [&](std::initializer_list<const char*> words) -> engine::Button* {
        for (const char* w : words)
            for (engine::Button* b : buttons)
                if (Lower(b->GetObject().name).find(w) != std::string::npos) return b;
        return nullptr;
    };
    engine::Button* choice = nullptr;
    if (std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < watchAds_)
        choice = pick({"revive", "watch", "adbtn", "ad_btn", "rewarded", "5x", "video"});
    if (!choice) choice = pick({"box", "star5", "star 5", "claim", "nothanks", "no thanks", "nothank", "skip", "next", "continue",
                                "tapto", "stop", "action", "choose", "accept", "restart", "retry", "close", "ok"});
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
    engine::SceneObject* walker = FieldObject(Single("DragJoystick"), "locomotion");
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
    const json dragging = Field(Single("DragJoystick"), "dragging");
    if (walkFingerDown_ && dragging.is_boolean() && !dragging.get<bool>() && now - walkFingerAt_ > 0.5) {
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
    engine::Component* ui = Single("UIController");
    // Panels count only once the run is over (the start panel is handled above), or before any
    // level (the start-up scene's panels).
    if (!ui || !IsActive(FieldObject(ui, "InitInstPanel")) || IsActive(ChestPanel())) AnswerPanels();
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
        while (!Single("UIController") && guard++ < 60 * 60 * 3) {
            Tick();
            host_.Step();
        }
        LevelResult r;
        // Widened: a damaged save may hold the int maximum.
        const std::int64_t shown = store() ? store()->GetInt("CurrentLevelToShow", 0) : 0;
        r.levelNumber = static_cast<int>(std::clamp<std::int64_t>(shown + 1, 1, std::numeric_limits<int>::max()));
        json type = Field(Single("LevelManager"), "currentLevelType");
        r.levelType = type.is_string() ? type.get<std::string>() : type.dump();
        const int sceneId = rt.Scenes().ActiveScene().InstanceId();
        const int savedLevel = store() ? store()->GetInt("CurrentLevel", 0) : 0;
        const double start = engine::Time::RealTime();
        // A level scene opened on its own (--scene) has no game controller to complete it: the
        // level's success decision is the win, and the scene starts again for the next round.
        const bool standalone = !Single("GameController");
        for (;;) {
            Tick();
            host_.Step();
            engine::Component* ui = Single("UIController");
            if (IsActive(FieldObject(ui, "CompletePanel")) ||
                (store() && store()->GetInt("CurrentLevel", 0) != savedLevel) || (standalone && LevelSucceeded())) {
                r.outcome = "win";
            } else if (IsActive(FieldObject(ui, "FailPanel"))) {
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
        r.cash = store() ? store()->GetInt("Cash", 0) : 0;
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
