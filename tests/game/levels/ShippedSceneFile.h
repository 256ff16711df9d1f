#pragma once
// A shipped scene read straight from its file, without playing it, for the checks that its data
// meets what the code indexes. It brings its own sound and animation libraries: a clip or
// controller name resolves against the assets, whatever an earlier test installed or left behind.
//
//   ShippedSceneFile f("level_mylevel.json", "Level_MyLevel", kSceneNumber);
//   ASSERT_FALSE(f.ctx.HasErrors()) << f.ctx.ErrorText();
//   auto levels = AllIn<MyInteraction>(*f.scene);

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/SceneLoader.h"
#include "game/interaction/PickUp.h"

#include <memory>
#include <string>
#include <vector>

namespace game::test {

struct ShippedSceneFile {
    ShippedSceneFile(const std::string& file, const std::string& name, int buildIndex) {
        engine::AudioSystem::Install(rt, std::make_shared<engine::NullAudioOutput>(), engine::AssetsDir() + "/sounds");
        engine::AnimationSystem::Install(rt, engine::AssetsDir() + "/anim");
        scene = std::make_unique<engine::Scene>(name, buildIndex, 4242);
        engine::SceneLoader().LoadFile(engine::AssetsDir() + "/scenes/" + file, *scene, ctx);
    }

    engine::Runtime rt;
    engine::LoadContext ctx;
    std::unique_ptr<engine::Scene> scene;
};

/// Every T in the scene, on active and inactive objects alike.
template <class T>
std::vector<T*> AllIn(const engine::Scene& s) {
    std::vector<T*> out;
    for (const auto& root : s.Roots())
        for (T* t : root->GetComponentsInChildren<T>(true)) out.push_back(t);
    return out;
}

/// The scene's pickups, as the levels' scene checks take them.
inline std::vector<const PickUp*> PickupsIn(const engine::Scene& s) {
    std::vector<const PickUp*> out;
    for (const PickUp* p : AllIn<PickUp>(s)) out.push_back(p);
    return out;
}

/// The animator controller `name` as the assets define it; nullptr when there is none.
inline std::shared_ptr<const engine::AnimatorController> ControllerNamed(const std::string& name) {
    return engine::AnimationLibrary::Fallback().Controller(name);
}

} // namespace game::test
