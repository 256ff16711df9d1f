#pragma once
// A headless level in code for the interaction tests: the recorded runtime with recording
// haptics and physics, and helpers that build the pieces a level scene has
// (sound manager, meter, HUD, level manager, the player with its trigger and animator).

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetRef.h"
#include "engine/physics/Physics.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/SimulatedDesignAnalytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SettingsController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/interaction/PlayerInteractionController.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/interaction/RotateAroundY.h"
#include "game/movement/PlayerController.h"
#include "tests/game/interaction/ScenePieces.h"
#include "tests/support/RecordedRuntimeTest.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

/// A clip of `length` seconds that moves nothing, for ClipPlayers whose playing is watched.
inline std::shared_ptr<engine::AnimationClip> StillClip(const std::string& name, float length = 1) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->name = name;
    c->length = length;
    return c;
}

/// An animator controller with one still state and the given bool parameters.
inline std::shared_ptr<engine::AnimatorController> BoolController(const std::vector<std::string>& bools) {
    return Controller("", Bools(bools), {"Still"});
}

/// Records every trigger and collision its object receives, like a level type's controller next
/// to the common one.
class RecordingReceiver : public engine::Component {
    MS_COMPONENT(RecordingReceiver)
  public:
    void OnTriggerEnter(engine::Collider& other) override {
        entered.push_back(other.GetObject().tag);
        if (onEnter) onEnter(other.GetObject().tag);
    }
    void OnCollisionEnter(engine::Collision& c) override { collided.push_back(c.object ? c.object->tag : ""); }
    std::vector<std::string> entered;
    std::vector<std::string> collided;
    std::function<void(const std::string&)> onEnter;
};

class InteractionTest : public engine::test::RecordedRuntimeTest {
  protected:
    InteractionTest() {
        rt.SetService<engine::Haptics>(haptics);
        engine::PhysicsWorld::Install(rt);
        SettingsController::isVibrationOn = true;
    }

    engine::Scene& Active() { return rt.Scenes().ActiveScene(); }
    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return Active().CreateObject(name, parent);
    }
    void Frames(int n = 1) { rt.RunFrames(n); }
    void Seconds(double s) { rt.RunSeconds(s); }

    /// The effects player with the clips the interaction plays, named after their fields.
    SoundManager* AddSoundManager() {
        SoundManager* sm = game::test::AddSoundManager(Active());
        sm->GoodPickUpSfx = Clip("good");
        sm->BadPickUpSfx = Clip("bad");
        sm->CashPickSfx = Clip("cash");
        sm->HurdleHitSfx = Clip("hurdle");
        return sm;
    }

    /// The meter: a 0..1 slider with its fill image, and the title text.
    ProgressSliderController* AddMeter() {
        engine::SceneObject* o = Make("PlayerProgressPanel");
        auto* slider = o->AddComponent<engine::Slider>();
        auto* fill = Make("Fill", o)->AddComponent<engine::Image>();
        fill->fillAmount = 0;
        slider->fillImage = fill;
        auto* title = Make("Title", o)->AddComponent<engine::Text>();
        auto* meter = o->AddComponent<ProgressSliderController>();
        meter->ProgressSlider = slider;
        meter->FillImg = fill;
        meter->FillTitleTxt = title;
        return meter;
    }

    /// A level manager that only declares the level type (its own hooks are not under test).
    LevelManager* AddLevelManager(LevelType type) {
        auto* lm = Make("LevelManager")->AddComponent<LevelManager>();
        lm->currentLevelType = type;
        lm->SetEnabled(false);
        return lm;
    }

    /// The HUD's cash text and indicator template.
    UIController* AddHud() {
        engine::SceneObject* canvas = Make("Canvas");
        auto* ui = canvas->AddComponent<UIController>();
        ui->CashValue = Make("CashValue", canvas)->AddComponent<engine::Text>();
        engine::SceneObject* indicator = Make("CashPickIndicator");
        indicator->SetActive(false);
        ui->CashPickIndicatorPrefab = indicator;
        ui->Cashpanel = Make("Cashpanel", canvas);
        ui->LevelProgressPanel = Make("LevelProgressPanel", canvas);
        ui->playerProgressPanel = Make("MeterPanel", canvas);
        return ui;
    }
    int CashIndicators(UIController& ui) const {
        int n = 0;
        for (auto& child : ui.GetObject().Children())
            if (child->name == "CashPickIndicator") ++n;
        return n;
    }

    /// The player: "Player" (a kinematic body with a trigger, tagged "Player") carrying the
    /// PlayerController with an animator that knows "hit" and "drunk", the common interaction
    /// controller and a recording stand-in for the level type's controller; the swirl sits on a
    /// "Model" child.
    void AddPlayer(engine::Vec3 at = {0, 0, 0}) {
        player = Make("Player");
        player->tag = "Player";
        player->SetPosition(at);
        auto* body = player->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* trigger = player->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.5f;
        animator = player->AddComponent<engine::Animator>();
        animator->SetController(BoolController({"hit", "drunk"}));
        pc = player->AddComponent<PlayerController>();
        pc->playerAnimator = animator;
        model = Make("Model", player);
        swirl = model->AddComponent<RotateAroundY>();
        pic = player->AddComponent<PlayerInteractionController>();
        pic->MakeMeSwirl = swirl;
        receiver = player->AddComponent<RecordingReceiver>();
    }

    /// A trigger pickup with `tag` at `at`.
    engine::SceneObject* AddPickup(const std::string& tag, engine::Vec3 at, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = Make(tag, parent);
        o->tag = tag;
        o->SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return o;
    }

    /// Moves the player onto `at` and steps one physics-bearing frame.
    void Walk(engine::Vec3 at, int frames = 2) {
        player->SetPosition(at);
        Frames(frames);
    }

    float Meter() const { return ProgressSliderController::Instance()->GetProgressValue(); }
    std::vector<std::string> Designs() const { return log->Names(engine::AnalyticsSink::Design); }

    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();

    engine::SceneObject* player = nullptr;
    engine::SceneObject* model = nullptr;
    engine::Animator* animator = nullptr;
    PlayerController* pc = nullptr;
    PlayerInteractionController* pic = nullptr;
    RotateAroundY* swirl = nullptr;
    RecordingReceiver* receiver = nullptr;
};

} // namespace game::test
