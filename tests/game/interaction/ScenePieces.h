#pragma once
// Pieces the interaction and level tests build their scenes from, whatever fixture they start
// from: clips and animator controllers in memory, the sound manager's object, a trigger across
// the track and a choice pickup on it.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRef.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/SoundManager.h"
#include "game/interaction/PickUp.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::test {

/// A clip named `name` in memory.
inline engine::AssetRef<engine::AudioClip> Clip(const std::string& name) {
    return engine::AssetRef<engine::AudioClip>(
        name, std::make_shared<engine::AudioClip>(name, std::vector<float>(2000, 0.25f)));
}
/// A shorter and quieter one, as the make-over, cash-stack and bride tests have always used.
inline engine::AssetRef<engine::AudioClip> ShortClip(const std::string& name) {
    return engine::AssetRef<engine::AudioClip>(
        name, std::make_shared<engine::AudioClip>(name, std::vector<float>(500, 0.2f)));
}

using AnimatorParameters = std::vector<std::pair<std::string, engine::AnimatorParameterType>>;

/// Bool parameters named `names`.
inline AnimatorParameters Bools(const std::vector<std::string>& names) {
    AnimatorParameters out;
    for (const std::string& n : names) out.emplace_back(n, engine::AnimatorParameterType::Bool);
    return out;
}

/// A controller named `name` with the parameters `params` and one layer of the states `states`,
/// in memory.
inline std::shared_ptr<engine::AnimatorController> Controller(const std::string& name, AnimatorParameters params,
                                                              std::vector<std::string> states) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    for (auto& [n, t] : params) c->parameters.push_back({n, t, 0});
    c->layers.resize(1);
    for (auto& s : states) {
        engine::AnimatorStateDef def;
        def.name = s;
        c->layers[0].states.push_back(std::move(def));
    }
    return c;
}

inline engine::Animator* AddAnimator(engine::SceneObject* o, std::shared_ptr<engine::AnimatorController> c) {
    auto* a = o->AddComponent<engine::Animator>();
    a->SetController(std::move(c));
    return a;
}

/// The sound manager on its object, with the effects' source and the music's on a child; the
/// caller sets the clips it plays.
inline SoundManager* AddSoundManager(engine::Scene& s) {
    engine::SceneObject* o = s.CreateObject("SoundManager");
    o->AddComponent<engine::AudioSource>();
    s.CreateObject("Music", o)->AddComponent<engine::AudioSource>();
    return o->AddComponent<SoundManager>();
}

/// A trigger tagged `tag` across the track at `z`.
inline engine::SceneObject* AddTrackTrigger(engine::Scene& s, const std::string& tag, float z) {
    engine::SceneObject* o = s.CreateObject(tag);
    o->tag = tag;
    o->SetPosition({0, 0, z});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {6, 3, 1};
    return o;
}

/// A choice pickup ("ChoicePickup") of `type` moving the meter by `delta` at `z`. Its one look
/// carries the change: the pickup takes it from the look on its first frame.
inline PickUp* AddChoicePickup(engine::Scene& s, float delta, ObjectType type, float z) {
    engine::SceneObject* o = AddTrackTrigger(s, "ChoicePickup", z);
    auto* p = o->AddComponent<PickUp>();
    p->objectType = type;
    p->currentProgressValue = delta;
    engine::SceneObject* look = s.CreateObject("Look");
    look->SetActive(false);
    p->positiveVariations = {GameobjectsData{0, look, delta}};
    p->negativeVariations = {GameobjectsData{0, look, delta}};
    p->spawnParent = o;
    return p;
}

} // namespace game::test
