#pragma once
// Pieces the interaction and level tests build their scenes from, whatever fixture they start
// from: the sound manager's object, a trigger across the track and a choice pickup on it.

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/SoundManager.h"
#include "game/interaction/PickUp.h"

#include <string>

namespace game::test {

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
