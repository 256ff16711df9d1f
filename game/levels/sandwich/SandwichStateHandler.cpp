/*
 * Handles one slice's contacts in a single chain of tests, so each contact takes one branch at
 * most. The slice changes only itself and what it touches: its toppings, its upper bread, its
 * visibility and an end decoration. Whatever concerns the chain, the cash or the finish goes to
 * SandwichInteraction, which keeps the list of slices. The run speed belongs to the player and is
 * shared by the whole chain, so the last slice to set it wins.
 */
#include "game/levels/sandwich/SandwichStateHandler.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/EndMultiplierController.h"
#include "game/core/SoundManager.h"
#include "game/levels/sandwich/PlayerControllerSandwich.h"
#include "game/levels/sandwich/SandwichEndAnimation.h"
#include "game/levels/sandwich/SandwichFinishInteraction.h"
#include "game/levels/sandwich/SandwichInteraction.h"

namespace game {

namespace {

void SetRunSpeed(int speed) {
    if (PlayerControllerSandwich* pc = PlayerControllerSandwich::Instance()) pc->SetSpeed(speed);
}

} // namespace

void SandwichStateHandler::Start() {
    // Until this has run _animation is empty, and a topping taken that early shows without its
    // bounce.
    _animation = GetComponent<engine::ClipPlayer>();
}

// The order of the tests matters: tags such as "Cash" and "Hurdle" win over components, but the
// decoration test stands before the "Finish" tag.
void SandwichStateHandler::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.GetObject();
    SandwichInteraction* level = SandwichInteraction::Instance();
    if (o.tag == "Cash") {
        if (level) level->TakeBill(o);
    } else if (o.tag == "Magnet") {
        if (level) level->TakeMagnet(o);
    } else if (o.tag == "ChoicePickup") {
        const PickUp* gate = o.GetComponent<PickUp>();
        // The trigger may be a child of the object that carries the PickUp, so the parents are
        // searched as well.
        if (!gate) gate = o.GetComponentInParent<PickUp>();
        if (!gate) {
            engine::Log::Errorf("SandwichStateHandler: the gate '{}' has no PickUp; no topping", o.Path());
            return;
        }
        // A topping that cannot be shown ends the contact here: no bounce, no slower run and no
        // sound.
        if (!ShowTopping(gate->sandwichPickupType)) return;
        if (engine::ClipPlayer* anim = _animation.Get()) anim->Play();
        SetRunSpeed(kGateSpeed);
        if (SoundManager* sm = SoundManager::GetInstance()) sm->PlayOneShotClip(sm->SandwichSfx1);
        // The grill's own topping is already showing at this point; only then does the upper bread
        // go.
        if (gate->sandwichPickupType == SandwichPickups::Grill)
            if (engine::SceneObject* top = topBread.Get()) top->SetActive(false);
    } else if (o.tag == "BreadSliceAdd") {
        if (level) level->TakeSliceGate(o);
    } else if (o.tag == "Hurdle") {
        if (level) level->RemoveBreadSlice(this);
    } else if (auto* decoration = o.GetComponent<SandwichEndAnimation>()) {
        decoration->PlayAnim();
        // With its collider off, the decoration uses up one slice and lets later ones run past it.
        if (auto* c = o.GetComponent<engine::Collider>()) c->SetEnabled(false);
        GetObject().SetActive(false);
    } else if (o.tag == "Finish") {
        if (level) level->ReachFinish(o);
    } else if (o.GetComponent<SandwichFinishInteraction>()) {
        // The slice is hidden, not destroyed, and the level's sandwichStack is not touched here.
        GetObject().SetActive(false);
        if (SandwichFinishInteraction* counter = SandwichFinishInteraction::instance.Get()) counter->SpawnSandwich();
    } else if (auto* platform = o.GetComponent<EndMultiplierController>()) {
        if (level) level->ShinePlatform(platform->multiplier);
    }
}

void SandwichStateHandler::OnTriggerExit(engine::Collider& /*other*/) { SetRunSpeed(kRunSpeed); }

bool SandwichStateHandler::ShowTopping(SandwichPickups type) {
    const int i = static_cast<int>(type);
    // The range is tested before the entry is read. With 13 toppings, values 0 to 12 pass; 13 is
    // logged and returns false, as does an entry that is not set.
    if (i < 0 || i >= static_cast<int>(sandwichToppings.size()) || !sandwichToppings[static_cast<size_t>(i)]) {
        engine::Log::Errorf("SandwichStateHandler '{}': no topping {} (sandwichToppings has {}); the slice stays as it is",
                            GetObject().Path(), i, sandwichToppings.size());
        return false;
    }
    sandwichToppings[static_cast<size_t>(i)]->SetActive(true);
    return true;
}

// Destroys the whole slice object, not just this component.
void SandwichStateHandler::TurnOff() { engine::Destroy(&GetObject()); }

// Slices must be updated from the player outwards, so that each reads the new place of the one
// before. For a frame of 0.02 s the factor is 0.2: a slice at x 0 following one at x 1 moves to
// 0.2. The z is set outright, which keeps the gap at one unit however fast the run is.
void SandwichStateHandler::UpdatePosition(engine::SceneObject& previousObj) {
    const engine::Vec3 p = GetObject().Position();
    const engine::Vec3 q = previousObj.Position();
    GetObject().SetPosition({engine::Lerp(p.x, q.x, engine::Time::DeltaTime() * 10), p.y, q.z + 1});
}

std::vector<std::string> SandwichStateHandler::SceneDataProblems() const {
    std::vector<std::string> problems;
    const std::string owner = "SandwichStateHandler '" + GetObject().Path() + "'";
    if (!topBread) problems.push_back(owner + ": topBread is not set");
    // The size must match exactly, because ShowTopping uses the pickup type directly as the index.
    if (sandwichToppings.size() != static_cast<size_t>(kToppingCount))
        problems.push_back(owner + ": sandwichToppings has " + std::to_string(sandwichToppings.size()) + " entries, " +
                           std::to_string(kToppingCount) + " expected (one per ingredient)");
    // A topping saved active would show on every new slice before any gate was passed.
    for (size_t i = 0; i < sandwichToppings.size(); ++i) {
        const engine::SceneObject* t = sandwichToppings[i].Get();
        if (!t)
            problems.push_back(owner + ": sandwichToppings[" + std::to_string(i) + "] is not set");
        else if (t->ActiveSelf())
            problems.push_back(owner + ": sandwichToppings[" + std::to_string(i) + "] must be saved inactive");
    }
    const auto* clips = GetComponent<engine::ClipPlayer>();
    if (!clips)
        problems.push_back(owner + ": no ClipPlayer (the topping bounce and \"BreadSliceDestroy\")");
    else if (std::find(clips->clips.begin(), clips->clips.end(), "BreadSliceDestroy") == clips->clips.end())
        problems.push_back(owner + ": its ClipPlayer lacks \"BreadSliceDestroy\"");
    const auto* trigger = GetComponent<engine::Collider>();
    if (!trigger || !trigger->isTrigger) problems.push_back(owner + ": needs a trigger collider");
    return problems;
}

MS_REGISTER(SandwichStateHandler) {
    r.MS_FIELD(topBread)
        .MS_FIELD(sandwichToppings)
        .MS_STATE(_animation)
        .MS_METHOD(TurnOff);
}

} // namespace game
