/*
 * Runs a level in which a couple's mood follows the player's pickups and decides the ending. Two
 * values move side by side: the meter drives the animators' blend, while a state index from 0 to
 * 10 picks the couple's places and the emoji. The finish line stores the meter value and sends the
 * player to the stage; the stage stop then judges that stored value, so the two contacts have to
 * come in this order. A win plays an action, drawn at once or chosen in a panel, and a loss plays
 * a kick and opens the fail panel. Both endings wait with a scope token, which disabling the
 * component cancels.
 */
#include "game/levels/proposal/ProposeInteraction.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/interaction/LevelSteps.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/interaction/SceneDataCheck.h"
#include "game/levels/kit/EasyFirstPlay.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/services/ABTestController.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

constexpr const char* kOwner = "ProposeInteraction";
// SceneDataProblems checks both characters' animators for these names. A parameter newly set in
// this code belongs here too, or its absence from an animator goes unreported.
constexpr std::array<const char*, 8> kParameters{"state", "start", "idle", "kick", "kiss", "propose", "dance", "cuddle"};
// The start values that name a state, compared exactly (a designer's 0.25 names none).
constexpr std::array<float, ProposeInteraction::kStateCount> kStateValues{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f,
                                                                         0.6f, 0.7f, 0.8f, 0.9f, 1.0f};

// A character that is unset or has no Animator is skipped, so callers need no test of their own.
void SetBool(const ObjRef& who, const char* name, bool value) {
    if (engine::Animator* a = AnimatorOf(who)) a->SetBool(name, value);
}

} // namespace

// [SECTION] Lifecycle

void ProposeInteraction::Awake() {
    // Set in Awake so that other components can find this one before the level starts.
    instance = this;
}

void ProposeInteraction::OnEnable() {
    LevelInteraction::OnEnable();
    // The callback captures this, so the connection is kept and cut in OnDisable and OnDestroy; a
    // disabled controller does not start the level.
    levelStart_ = SteerController::OnLevelStart.Subscribe([this] { StartLevel(); });
}

void ProposeInteraction::OnDisable() {
    levelStart_.Disconnect();
    // A restart or a scene change: the waits of this run's ending complete nothing.
    levelScope.Cancel();
    LevelInteraction::OnDisable();
}

void ProposeInteraction::OnDestroy() {
    levelStart_.Disconnect();
    levelScope.Cancel();
    // Cleared only if it still points here: another controller may have registered itself before
    // this one is destroyed.
    if (instance.Get() == this) instance = {};
    LevelInteraction::OnDestroy();
}

// [SECTION] Run start

int ProposeInteraction::StateOf(float value) {
    // Exact comparison works because the table and a value written as 0.3 round to the same float.
    // A value reached by adding steps might miss its entry and give -1.
    for (int i = 0; i < kStateCount; ++i)
        if (value == kStateValues[static_cast<size_t>(i)]) return i;
    return -1;
}

void ProposeInteraction::StartLevel() {
    // The meter, the animators and the state index all start from the same startValue: with 0.3
    // the blend is 0.3, the index 3, and the couple moves to statePositions[3]. A value that names
    // no state still sets the meter and the blend but leaves the index and the places alone.
    if (ProgressSliderController* meter = ProgressSliderController::Instance()) meter->UpdateSlider(startValue);
    SetBool(male, "start", true);
    SetBool(female, "start", true);
    SetState(startValue);
    if (const int state = StateOf(startValue); state >= 0) {
        _stateIndex = state;
        StartPositionLerpToState();
    }
    // The remaining steps only choose the winning threshold, which is stored on the player;
    // without a player LevelCompleteFail falls back to kThreshold.
    PlayerController* pc = PlayerController::Instance();
    if (!pc) return;
    const LevelManager* lm = LevelManager::Instance();
    // A missing level manager counts as variant 0. The variant is tested first in the condition
    // below, so TakeEasyFirstPlay is not called for other variants and their plays do not touch
    // the stored key.
    const int variant = lm ? lm->currentVarientId : 0;
    // The first play of the first variant is easier, once per installation.
    if (variant == 0 && TakeEasyFirstPlay(PlayersPrefs::Store(), kEasyOnceKey))
        pc->happyEndThreshold =
            FirstPlayValue(ABTestController::LevelFlowID, kEasyThreshold, kEasyThresholdFlow2, pc->happyEndThreshold);
    else
        pc->happyEndThreshold = kThreshold;
}

// [SECTION] Contacts

void ProposeInteraction::OnTriggerEnter(engine::Collider& other) {
    // Checked before the object is fetched, since the contact may concern something already gone.
    if (!StillThere(other)) return;
    engine::SceneObject& o = other.GetObject();
    if (o.tag == "ChoicePickup") {
        OnChoicePickup(o);
    } else if (o.tag == "Finish") {
        // The finish is switched off before the handler runs, so it cannot be crossed twice and
        // store a second value.
        o.SetActive(false);
        GoToStage();
    } else if (o.tag == "StageStop") {
        o.SetActive(false);
        // The player stops first, so the finish camera is later placed where the player has come
        // to rest.
        if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoIdle();
        LevelCompleteFail();
    }
}

void ProposeInteraction::OnChoicePickup(engine::SceneObject& pickupObject) {
    // After the ending began nothing changes the mood.
    if (!AcceptsPickups()) return;
    // The object disappears even when it has no PickUp, and currentPickUp is then null, so it does
    // not keep pointing at an earlier pickup.
    PickUp* pickup = ChoicePickUpOf(pickupObject, kOwner);
    pickupObject.SetActive(false);
    currentPickUp = pickup;
    if (!pickup) return;
    if (ProgressSliderController* meter = ProgressSliderController::Instance())
        meter->UpdateSlider(pickup->currentProgressValue);
    // The index moves one step whatever the pickup's meter value is, and stays within 0 to 10: a
    // negative pickup at 0 stays at 0, a positive one at 9 gives 10, and at 10 it stays. Pickups
    // of other types move the meter only.
    if (pickup->objectType == ObjectType::Negative) {
        if (_stateIndex > 0) --_stateIndex;
    } else if (pickup->objectType == ObjectType::Positive) {
        if (_stateIndex <= kStateCount - 2) ++_stateIndex;
    }
    // Also at the ends of the scale: the couple still reacts to the pickup.
    ChangeState();
}

void ProposeInteraction::ChangeState() {
    // The blend starts from the value the animator shows now, not from the last target, so a
    // pickup in the middle of a blend causes no jump. The male stands for both, as SetState gives
    // them the same value. The target is read from the meter, so the meter has to be updated
    // before this call.
    const engine::Animator* m = AnimatorOf(male);
    const float from = m ? m->GetFloat("state") : 0.0f;
    StartSequence(AnimationLerp(from, MeterValue(), kLerpSeconds), "AnimationLerp");
    StartPositionLerpToState();
    if (const int slot = SlotFor("emojis", emojis.size()); slot >= 0) SetActive(emojis[static_cast<size_t>(slot)], true);
}

// Turns the state index into an index valid for a list of the given size. With 11 entries state 10
// gives 10; with 8 entries it logs an error and gives 7; an empty list gives -1, which callers
// must test before indexing.
int ProposeInteraction::SlotFor(const char* field, size_t size) const {
    const int state = std::clamp(_stateIndex, 0, kStateCount - 1);
    if (size == 0) {
        engine::Log::Errorf("{}.{}: empty; state {} has no entry", kOwner, field, state);
        return -1;
    }
    if (_stateIndex < 0 || static_cast<size_t>(_stateIndex) >= size) {
        const int clamped = std::clamp(_stateIndex, 0, static_cast<int>(size) - 1);
        engine::Log::Errorf("{}.{}: no entry for state {} (it has {}); using entry {}", kOwner, field, _stateIndex,
                            size, clamped);
        return clamped;
    }
    return state;
}

// Moves the couple to the markers of the current state; with an empty list they stay where they
// are.
void ProposeInteraction::StartPositionLerpToState() {
    const int slot = SlotFor("statePositions", statePositions.size());
    if (slot < 0) return;
    const StatePositions& places = statePositions[static_cast<size_t>(slot)];
    StartSequence(PositionLerp(places.male, places.female, kLerpSeconds), "PositionLerp");
}

void ProposeInteraction::SetBoth(const char* name, bool value) {
    SetBool(male, name, value);
    SetBool(female, name, value);
}

void ProposeInteraction::SetState(float value) {
    if (engine::Animator* a = AnimatorOf(male)) a->SetFloat("state", value);
    if (engine::Animator* a = AnimatorOf(female)) a->SetFloat("state", value);
}

// [SECTION] Blends

engine::TimedSequence ProposeInteraction::AnimationLerp(float start, float end, float time) {
    // Blends linearly over the given time: from 0.2 to 0.4 the value is 0.3 at half time. With a
    // time of 0 the loop is skipped, so nothing is divided by it and the end value is set at once.
    float elapsed = 0;
    while (elapsed < time) {
        SetState(start + (end - start) * elapsed / time);
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame();
    }
    // The last step in the loop lies short of the end, since elapsed is still below time there;
    // this sets the exact value.
    SetState(end);
}

// The markers are passed by value because the coroutine outlives the call that starts it; a
// reference into statePositions could dangle if the list changed. Positions and rotations are
// local, so a marker means the right place only when it shares the characters' parent.
engine::TimedSequence ProposeInteraction::PositionLerp(ObjRef malePos, ObjRef femalePos, float time) {
    engine::SceneObject* m = male.Get();
    engine::SceneObject* f = female.Get();
    if (!m || !f || !malePos || !femalePos) {
        engine::Log::Errorf("{}: the couple or its markers are not set; they stay where they are", kOwner);
        co_return;
    }
    // The start pose is taken once. Reading it again in the loop would interpolate from an already
    // moved character and bend the even movement.
    const engine::Vec3 mFrom = m->LocalPosition(), fFrom = f->LocalPosition();
    const engine::Quat mRotFrom = m->LocalRotation(), fRotFrom = f->LocalRotation();
    const engine::Vec3 mTo = malePos->LocalPosition(), fTo = femalePos->LocalPosition();
    const engine::Quat mRotTo = malePos->LocalRotation(), fRotTo = femalePos->LocalRotation();
    float elapsed = 0;
    while (elapsed < time) {
        const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
        // Through Refs: the frame may have taken a character away.
        if (engine::SceneObject* mm = male.Get()) mm->SetLocalPosition(engine::Lerp(mFrom, mTo, t));
        if (engine::SceneObject* ff = female.Get()) ff->SetLocalPosition(engine::Lerp(fFrom, fTo, t));
        if (engine::SceneObject* mm = male.Get()) mm->SetLocalRotation(engine::Nlerp(mRotFrom, mRotTo, t));
        if (engine::SceneObject* ff = female.Get()) ff->SetLocalRotation(engine::Nlerp(fRotFrom, fRotTo, t));
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame();
    }
    // The markers' places as they are now, not as they were at the start.
    if (engine::SceneObject* mm = male.Get(); mm && malePos) mm->SetLocalPosition(malePos->LocalPosition());
    if (engine::SceneObject* ff = female.Get(); ff && femalePos) ff->SetLocalPosition(femalePos->LocalPosition());
    if (engine::SceneObject* mm = male.Get(); mm && malePos) mm->SetLocalRotation(malePos->LocalRotation());
    if (engine::SceneObject* ff = female.Get(); ff && femalePos) ff->SetLocalRotation(femalePos->LocalRotation());
}

// [SECTION] The stage

void ProposeInteraction::GoToStage() {
    // Stored at the finish line, so the ending is judged by the meter as it was here and not by
    // its value at the stage stop.
    PlayerController::playerProgressValue = MeterValue();
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalkSpeed(kStageWalkSpeed);
    if (SteerController* steer = SteerController::Instance()) steer->TakeMeToCenter();
    if (UIController* ui = UIController::Instance()) ui->OnLevelFinish();
}

void ProposeInteraction::LevelCompleteFail() {
    // One ending per run: a second stage stop, or one after a decided run, plays nothing.
    if (IsDecided()) return;
    // The same threshold is used for the decision here and passed on to CheckLevelFailComplete, so
    // the latched result and the ending that plays agree. Reaching it exactly is a win: 0.5
    // against a threshold of 0.5 succeeds.
    const PlayerController* pc = PlayerController::Instance();
    const float threshold = pc ? pc->happyEndThreshold : kThreshold;
    // Latched before the couple moves: deciding a failure stops the sequences running until now.
    if (threshold <= PlayerController::playerProgressValue)
        DecideSuccess();
    else
        DecideFailure();
    StartSequence(PositionLerp(maleEndPosition, femaleEndPosition, kLerpSeconds), "PositionLerp");
    SetBoth("idle", true);
    if (PlayerController* p = PlayerController::Instance()) StartFinishCamera(finishCamera, p->GetObject().Position());
    CheckLevelFailComplete(threshold);
}

// The parameter is the threshold, not the meter; the meter comes from the stored
// playerProgressValue.
void ProposeInteraction::CheckLevelFailComplete(float val) {
    if (val <= PlayerController::playerProgressValue) {
        // Flows 0 and 2 draw the action and play it at once. Flows 1 and 3 only open the panel,
        // and the ending goes on when TriggerCurrentAction is called after the choice.
        switch (ABTestController::GameFlowID) {
        case 0:
        case 2:
            choosenActionId = GameController::GetRandomIntExcluding(0, 4, 2);
            TriggerCurrentAction();
            return;
        case 1:
        case 3:
            if (UIController* ui = UIController::Instance()) SetActive(ui->ChooseActionPanelPropose, true);
            return;
        default: return;
        }
    }
    // The token is taken after the failure was decided, so that decision does not cancel it.
    StartDelaySequence(FailSequence(levelScope.Take()));
}

// Only records the choice; TriggerCurrentAction plays it. A refused call returns false and leaves
// the earlier id as it was.
bool ProposeInteraction::StoreChosenAction(int actionID) {
    // Only a won run has an action to choose.
    if (!HasSucceeded()) return false;
    choosenActionId = actionID;
    return true;
}

void ProposeInteraction::TriggerCurrentAction() {
    StartDelaySequence(ActionSequence(levelScope.Take()));
}

// The token is tested after each wait, because the level may have been restarted or left
// meanwhile; without the test an old run could still complete the level.
engine::DelaySequence ProposeInteraction::ActionSequence(LevelScope::Token alive) {
    PlaySfx(&SoundManager::WinSfx);
    switch (choosenActionId) {
    case 0: SetBoth("dance", true); break;
    case 1:
        // The couple moves to the kiss markers while the female begins, and the male follows after
        // the delay. In the proposal below the order is reversed: he begins and she answers.
        StartSequence(PositionLerp(maleKissPos, femaleKissPos, kLerpSeconds), "PositionLerp");
        SetBool(female, "kiss", true);
        co_await engine::Delay(kKissDelayMs);
        if (!alive) co_return;
        SetBool(male, "kiss", true);
        break;
    case 2:
        SetBool(male, "propose", true);
        co_await engine::Delay(kKissDelayMs);
        if (!alive) co_return;
        SetBool(female, "propose", true);
        break;
    case 3: SetBoth("cuddle", true); break;
    // An unknown id is logged and goes on to the celebration, so the level still completes.
    default: engine::Log::Warningf("{}: no action {}; the couple only celebrates", kOwner, choosenActionId); break;
    }
    SetActive(kissHearts, true);
    SetActive(fireworks, true);
    SetActive(WinParticle, true);
    FreeTheBalloons();
    // Leaves time for the action and the effects to be seen before the level is completed.
    co_await engine::Delay(kCompleteWaitMs);
    if (!alive) co_return;
    if (GameController* gc = GameController::Instance()) gc->LevelCompleted();
}

// The kicks are staggered, the female first and then the male. Both parameters are cleared before
// the sound and the panel, so the couple does not go on kicking behind it.
engine::DelaySequence ProposeInteraction::FailSequence(LevelScope::Token alive) {
    co_await engine::Delay(kKickFemaleMs);
    if (!alive) co_return;
    SetBool(female, "kick", true);
    co_await engine::Delay(kKickMaleMs);
    if (!alive) co_return;
    SetBool(male, "kick", true);
    FreeTheBalloons();
    co_await engine::Delay(kKickEndMs);
    if (!alive) co_return;
    SetBool(male, "kick", false);
    SetBool(female, "kick", false);
    PlaySfx(&SoundManager::FailSfx);
    co_await engine::Delay(kFailPanelMs);
    if (!alive) co_return;
    // This level offers no revive.
    if (UIController* ui = UIController::Instance()) ui->ShowFailPanel(false);
}

void ProposeInteraction::FreeTheBalloons() {
    // A scene without a balloon group is accepted silently; a group without the controller is
    // reported below.
    engine::SceneObject* group = FreeBalloons.Get();
    if (!group) return;
    // The balloon group's controller floats them away or pops them by the judged meter value.
    const engine::TypeInfo* type = engine::Registry::Find("BalloonController");
    // The controller is found and called by name through the registry, so this code needs no
    // header of it. A type that is not registered ends in the same error as a missing component.
    engine::Component* controller = type ? type->FindOn(*group) : nullptr;
    if (!controller) {
        engine::Log::Errorf("{}.FreeBalloons: '{}' has no BalloonController; the balloons stay", kOwner, group->Path());
        return;
    }
    type->InvokeMethod(*controller, "FreeAllBalloons");
}

// [SECTION] Level hooks and scene data

PickupMeaning ProposeInteraction::MeaningOf(const engine::SceneObject& pickup) const {
    return ChoiceMeaning(pickup);
}

// Gathers all problems in one pass. An empty list means that none of these checks failed.
std::vector<std::string> ProposeInteraction::SceneDataProblems() const {
    std::vector<std::string> problems;
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(std::string(kOwner) + "." + what);
    };
    need(StateOf(startValue) >= 0, "startValue " + std::to_string(startValue) + " names no state (0, 0.1, ... 1.0)");
    // An unset character is reported once: the Animator test passes for it, and the parameters are
    // checked only when there is an Animator to ask.
    for (const auto& [field, ref] : {std::pair{"male", &male}, {"female", &female}}) {
        const engine::Animator* a = AnimatorOf(*ref);
        need(static_cast<bool>(*ref), std::string(field) + " is not set");
        need(!*ref || a, std::string(field) + " has no Animator");
        if (a)
            for (const char* p : kParameters)
                need(a->HasParameter(p), std::string(field) + "'s animator has no parameter \"" + p + "\"");
    }
    for (const auto& [field, ref] : {std::pair{"maleEndPosition", &maleEndPosition},
                                     {"femaleEndPosition", &femaleEndPosition},
                                     {"maleKissPos", &maleKissPos},
                                     {"femaleKissPos", &femaleKissPos}})
        need(static_cast<bool>(*ref), std::string(field) + " is not set");
    // One entry is needed for each state from 0 to 10. With fewer, SlotFor would use the last
    // entry for the states beyond the list.
    need(statePositions.size() == kStateCount,
         "statePositions has " + std::to_string(statePositions.size()) + " entries; 11 are needed");
    need(emojis.size() == kStateCount, "emojis has " + std::to_string(emojis.size()) + " entries; 11 are needed");
    // Markers hold local values, so they must share the characters' parent.
    const engine::SceneObject* parent = male ? male->Parent() : nullptr;
    // The parent is compared only when both markers are set and the male has a parent; a missing
    // marker is already reported by the line for the pair.
    for (size_t i = 0; i < statePositions.size(); ++i) {
        const StatePositions& s = statePositions[i];
        const std::string at = "statePositions[" + std::to_string(i) + "]";
        need(s.male && s.female, at + " lacks a marker");
        if (parent && s.male && s.female)
            need(s.male->Parent() == parent && s.female->Parent() == parent,
                 at + ": its markers are not beside the characters");
    }
    for (size_t i = 0; i < emojis.size(); ++i) need(static_cast<bool>(emojis[i]), "emojis[" + std::to_string(i) + "] is not set");
    return problems;
}

namespace {
// The initializer does the work: it registers the check while the program's statics are set up.
// The constant itself is not read here.
const int kSceneCheck = AddSceneDataCheck<ProposeInteraction>();
} // namespace

// The elements of statePositions are of this type, so its two markers are described apart from the
// component's own fields.
MS_REGISTER_STRUCT(StatePositions) {
    r.MS_FIELD(male).MS_FIELD(female);
}

// Scene references come first, then the state of the run, the statics, and the methods that can be
// called by name.
MS_REGISTER(ProposeInteraction) {
    r.MS_FIELD(startValue)
        .MS_FIELD(statePositions)
        .MS_FIELD(emojis)
        .MS_FIELD(male)
        .MS_FIELD(female)
        .MS_FIELD(fireworks)
        .MS_FIELD(kissHearts)
        .MS_FIELD(WinParticle)
        .MS_FIELD(FreeBalloons)
        .MS_FIELD(maleEndPosition)
        .MS_FIELD(femaleEndPosition)
        .MS_FIELD(maleKissPos)
        .MS_FIELD(femaleKissPos)
        .MS_FIELD(finishCamera)
        .MS_STATE(currentPickUp)
        .MS_STATE(_stateIndex)
        .MS_STATE(hasFailed)
        .MS_STATE(hasSucceeded)
        .MS_STATIC(instance)
        .MS_STATIC(choosenActionId)
        .MS_METHOD(StartLevel)
        .MS_METHOD(GoToStage)
        .MS_METHOD(ChangeState)
        .MS_METHOD(LevelCompleteFail)
        .MS_METHOD(CheckLevelFailComplete)
        .MS_METHOD(TriggerCurrentAction);
}

// Both statics outlive a scene, so an action chosen in an earlier run would otherwise still be set
// in the next one.
MS_STATIC_RESET(ProposeInteraction, [] {
    ProposeInteraction::instance = {};
    ProposeInteraction::choosenActionId = 0;
});

} // namespace game
