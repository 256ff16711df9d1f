#pragma once
// A headless level in code for the movement tests: a runtime with input (and, when asked, physics)
// installed and a memory prefs store; a steering object on the centre line with the character
// under it and the steering input object beside it, inactive until the run is started.

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "game/movement/InputManager_Steer.h"
#include "game/movement/Inputmanager_SteerLegacy.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"

#include <memory>
#include <string>

namespace game::test {

enum class AdapterKind { Legacy, Tracked };

inline const char* AdapterName(AdapterKind kind) {
    return kind == AdapterKind::Legacy ? "Inputmanager_SteerLegacy" : "InputManager_Steer";
}

/// Screen width in touch pixels (the headless phone screen).
inline float W() {
    return static_cast<float>(engine::Screen::Width());
}

struct MovementWorld {
    MovementWorld() {
        engine::InputSystem::Install(rt);
        rt.SetService<engine::PrefsStore>(std::make_shared<engine::MemoryPrefsStore>());
    }
    engine::Scene& Active() { return rt.Scenes().ActiveScene(); }
    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return Active().CreateObject(name, parent);
    }

    engine::Runtime rt;
};

/// The player rig: "Player" (SteerController) > "Character" (PlayerController), and
/// "SteerInput" (the adapter, inactive).
struct SteerRig : MovementWorld {
    explicit SteerRig(AdapterKind kind = AdapterKind::Legacy, float maxX = 3.0f,
                      engine::Vec3 start = {0, 0, 0}) {
        player = Make("Player");
        player->SetPosition(start);
        character = Make("Character", player);
        pc = character->AddComponent<PlayerController>();
        input = Make("SteerInput");
        input->SetActive(false);
        if (kind == AdapterKind::Legacy)
            adapter = input->AddComponent<Inputmanager_SteerLegacy>();
        else
            adapter = input->AddComponent<InputManager_Steer>();
        steer = player->AddComponent<SteerController>();
        steer->m_MaxXPosition = maxX;
        steer->SteerInputManager = input;
        rt.Step(); // first frames: Start hooks
    }
    /// What the start panel does: the input object wakes up.
    void StartInput() { input->SetActive(true); }
    void Frames(int n = 1) { rt.RunFrames(n); }
    float X() const { return player->Position().x; }

    engine::SceneObject* player = nullptr;
    engine::SceneObject* character = nullptr;
    engine::SceneObject* input = nullptr;
    PlayerController* pc = nullptr;
    SteerInputAdapter* adapter = nullptr;
    SteerController* steer = nullptr;
};

} // namespace game::test
