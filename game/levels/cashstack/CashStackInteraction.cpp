/*
 * Runs a level scored by an amount of cash instead of the meter's own value. Gates and loose bills
 * change cashStackAmount, and ChangeCash then animates the stack's height and banknote tiling
 * towards it and redraws the bar. At the finish the amount is compared with cashStackWinAmount:
 * too little fails the level, enough lets the player run on over the platforms while the stack
 * shrinks. The first platform for which StopsAt answers true ends the run through LevelComplete.
 * The sequences run across frames and share cashStackAmount and stopCashDeduct with the contact
 * handlers, so a change to either reaches an animation already under way.
 */
#include "game/levels/cashstack/CashStackInteraction.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label3D.h"
#include "game/core/EndMultiplierController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/interaction/CashPickUpSetter.h"
#include "game/interaction/LevelSteps.h"
#include "game/interaction/ProgressSliderController.h"
#include "game/interaction/SceneDataCheck.h"
#include "game/levels/kit/EasyFirstPlay.h"
#include "game/movement/CameraManagerRunner.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/services/ABTestController.h"
#include "game/services/ReportLevelProgress.h"

#include <cmath>

namespace game {

namespace {

constexpr const char* kOwner = "CashStackInteraction";

/// Shows `fill` (clamped) on the meter's bar without changing the meter's value: the bar's slider
/// redraws its fill image from its own value every frame, so both are set.
void ShowMeterFill(float fill) {
    ProgressSliderController* meter = ProgressSliderController::Instance();
    if (!meter) return;
    fill = engine::Clamp01(fill);
    if (engine::Slider* bar = meter->ProgressSlider.Get()) bar->SetValueWithoutNotify(fill);
    if (engine::Image* image = meter->FillImg.Get()) image->SetFillAmount(fill);
}

const char* SignOf(CashStackPickups kind) {
    switch (kind) {
    case CashStackPickups::Add: return "+";
    case CashStackPickups::Subtract: return "-";
    case CashStackPickups::Multiply: return "x";
    case CashStackPickups::Divide: return "/";
    }
    // Reached only by a value outside the four enumerators; the switch has no default, which lets
    // a compiler warn about an enumerator without a case.
    return "?";
}

} // namespace

// [SECTION] Creation and first frame

void CashStackInteraction::Awake() { instance = this; }

void CashStackInteraction::OnDestroy() {
    // A wait begun in this run ends with it, whatever loads next.
    levelScope.Cancel();
    // The reference is cleared only while it still points here, because the Awake of a newer
    // controller may already have replaced it.
    if (instance.Get() == this) instance = {};
    LevelInteraction<CashStackInteraction>::OnDestroy();
}

void CashStackInteraction::Start() {
    cashStackAmount = 0;
    stopCashDeduct = false;
    stoppedAtStage = false;
    _temp = 0;
    StartMeter("Cash");
    // From here on the bar shows the amount, not the meter's value.
    ShowMeterFill(0);
    // TakeEasyFirstPlay stands last in the condition, so a variant other than 0 never reaches it
    // and the once key is not asked for there.
    const LevelManager* lm = LevelManager::Instance();
    if (lm && lm->currentVarientId == 0 && TakeEasyFirstPlay(PlayersPrefs::Store(), kEasyOnceKey))
        cashStackWinAmount =
            FirstPlayValue(ABTestController::LevelFlowID, kEasyWinAmount, kEasyWinAmountFlow2, cashStackWinAmount);
}

// [SECTION] Contacts

void CashStackInteraction::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.GetObject();
    if (o.tag == "ChoicePickup") {
        // Taken by another of the player's colliders in the same step, or the row's other gate.
        if (!StillThere(other)) return;
        OnChoicePickup(o);
    } else if (o.tag == "Cash") {
        // The common controller has hidden the bill already: no test of its active flag here.
        OnCash();
    } else if (o.tag == "StageStop") {
        OnStageStop(o);
    } else if (o.tag == "Finish") {
        OnFinish(o);
    }
}

// Both OnChoicePickup and MeaningOf use this function, so what a gate is said to be worth agrees
// with what it does. It changes no state; an empty optional means the gate has no usable result.
std::optional<float> CashStackInteraction::GateResult(CashStackPickups kind, float amount, int n) {
    const float f = static_cast<float>(n);
    switch (kind) {
    case CashStackPickups::Add: return amount + f;
    // The result is not clamped: 5 less 8 gives -3. AnimateCash sets the amount to 0 once a
    // frame's height falls below 1. An empty stack stays at 0.
    case CashStackPickups::Subtract: return amount == 0 ? 0.0f : amount - f;
    // An empty stack counts as 1 here, since multiplying 0 would leave the gate without effect:
    // "x3" on nothing gives 3.
    case CashStackPickups::Multiply: return (amount == 0 ? 1.0f : amount) * f;
    case CashStackPickups::Divide:
        // An operand of 0 would make the amount infinite (or NaN on an empty stack).
        if (n <= 0) return std::nullopt;
        return amount == 0 ? 0.0f : amount / f;
    }
    return std::nullopt;
}

void CashStackInteraction::OnChoicePickup(engine::SceneObject& gate) {
    if (!AcceptsPickups()) return;
    // The gate is used up before its data is looked at, so one without a PickUp or with a bad
    // operand disappears too.
    gate.SetActive(false);
    PickUp* pickup = gate.GetComponent<PickUp>();
    if (!pickup) return;
    const CashStackPickups kind = pickup->cashStackPickUpType;
    const int n = pickup->currentItemID;
    // The result is worked out before ShowStack, so a refused gate leaves a hidden stack hidden.
    const std::optional<float> result = GateResult(kind, cashStackAmount, n);
    if (!result) {
        engine::Log::Errorf("{}: the gate '{}' is \"{}{}\"; a \"/\" gate needs an operand of at least 1, so it "
                            "changes nothing",
                            kOwner, gate.Path(), SignOf(kind), n);
        return;
    }
    ShowStack();
    // Has to be noted before the switch, whose cases overwrite cashStackAmount.
    const bool empty = cashStackAmount == 0;
    switch (kind) {
    case CashStackPickups::Add:
        cashStackAmount = *result;
        ChangeCash(cashStackAmount);
        SetActive(cashVfxSmall, true);
        PlaySfx(&SoundManager::GoodPickUpSfx);
        break;
    case CashStackPickups::Subtract:
    case CashStackPickups::Divide:
        if (empty) {
            // ShowStack has just made the stack visible, so with nothing to take away it is hidden
            // again; the amount stays 0 and no drop effect plays.
            SetActive(cashStackObj, false);
        } else {
            cashStackAmount = *result;
            ChangeCash(cashStackAmount);
            SetActive(cashVfxDrop, true);
        }
        PlaySfx(&SoundManager::BadPickUpSfx);
        break;
    case CashStackPickups::Multiply:
        cashStackAmount = *result;
        ChangeCash(cashStackAmount);
        SetActive(cashVfxSmall, true);
        SetActive(cashVfxBig, true);
        PlaySfx(&SoundManager::GoodPickUpSfx);
        break;
    }
    engine::Log::Debugf("{}: {} {}{}, amount {}", kOwner, gate.Path(), SignOf(kind), n, cashStackAmount);
}

void CashStackInteraction::OnCash() {
    if (!AcceptsPickups()) return;
    ShowStack();
    // A loose bill is worth exactly 1, whatever the stack holds.
    cashStackAmount += 1;
    ChangeCash(cashStackAmount);
    if (cashVfxShort.empty()) {
        engine::Log::Errorf("{}.cashVfxShort is empty; a bill shows no effect", kOwner);
        return;
    }
    // The index is run state a scenario or a shorter list may have left out of range.
    if (_temp < 0 || _temp >= static_cast<int>(cashVfxShort.size())) _temp = 0;
    SetActive(cashVfxShort[static_cast<size_t>(_temp)], true);
    // The index goes round the list, so bills taken in quick succession use different effects:
    // with three entries the order is 0, 1, 2, 0.
    if (++_temp >= static_cast<int>(cashVfxShort.size())) _temp = 0;
}

void CashStackInteraction::OnStageStop(engine::SceneObject& stage) {
    // The platforms count only for a run that passed the finish, and only until the player stopped.
    if (!HasSucceeded() || stoppedAtStage) return;
    // Only the trigger is switched off, not the object: the platform stays in place while a
    // further collider of the player finds no trigger to enter.
    if (auto* trigger = stage.GetComponent<engine::Collider>()) trigger->SetEnabled(false);
    auto* platform = stage.GetComponent<EndMultiplierController>();
    if (!platform) {
        engine::Log::Errorf("{}: the platform '{}' has no EndMultiplierController; the player runs on", kOwner,
                            stage.Path());
        return;
    }
    // The full amount is compared, because DeductLevelCompleteCash shrinks only the visible stack
    // and leaves cashStackAmount alone.
    if (StopsAt(platform->multiplier, cashStackAmount)) LevelComplete();
}

// The limits are exclusive: an amount equal to kStopAtX2Below runs past x2. The x4 platform stops
// nobody, so whoever passes x3 goes on to x5, which stops everyone.
bool CashStackInteraction::StopsAt(Multiplier stage, float amount) {
    switch (stage) {
    case Multiplier::x2: return amount < kStopAtX2Below;
    case Multiplier::x3: return amount < kStopAtX3Below;
    case Multiplier::x4: return false;
    case Multiplier::x5: return true;
    }
    return false;
}

void CashStackInteraction::OnFinish(engine::SceneObject& finish) {
    if (IsDecided()) return;
    finish.SetActive(false);
    if (SteerController* steer = SteerController::Instance()) steer->TakeMeToCenter();
    // The outcome is decided before the UI and the camera are told; both of those steps follow a
    // win and a failure alike.
    CheckLevelCompleteFail();
    if (UIController* ui = UIController::Instance()) ui->OnLevelFinish();
    StartSequence(AdjustCamera(), "AdjustCamera");
}

// [SECTION] The stack

void CashStackInteraction::ShowStack() {
    if (engine::SceneObject* stack = cashStackObj.Get(); stack && !stack->ActiveSelf()) stack->SetActive(true);
}

engine::MeshRenderer* CashStackInteraction::StackRenderer() const {
    engine::SceneObject* stack = cashStackObj.Get();
    if (!stack) return nullptr;
    // A renderer on the stack object itself takes precedence; the children are searched only when
    // it has none.
    if (auto* r = stack->GetComponent<engine::MeshRenderer>()) return r;
    return stack->GetComponentInChildren<engine::MeshRenderer>(true);
}

void CashStackInteraction::SetStackHeight(float y) {
    if (engine::SceneObject* stack = cashStackObj.Get()) {
        engine::Vec3 s = stack->LocalScale();
        s.y = y;
        stack->SetLocalScale(s);
    }
}

float CashStackInteraction::BanknoteTiling() const {
    engine::MeshRenderer* r = StackRenderer();
    // Without a second material the tiling reads as 1, the same value an emptied stack is reset
    // to, so callers can calculate with it unchecked.
    return r && r->materials.size() > 1 ? r->materials[1].textureScale.y : 1.0f;
}

void CashStackInteraction::SetBanknoteTiling(float v) {
    // The banknotes are the second material; a renderer without one is reported by the checker.
    engine::MeshRenderer* r = StackRenderer();
    if (r && r->materials.size() > 1) r->materials[1].textureScale = {1, v};
}

void CashStackInteraction::ChangeCash(float amount) {
    const engine::SceneObject* stack = cashStackObj.Get();
    // The animation starts from the height on screen and not from the previous amount, so a pickup
    // taken midway causes no jump: a stack drawn at 4 on its way to 6 heads for 7 from 4.
    const float from = stack ? stack->LocalScale().y : 1.0f;
    StartSequence(AnimateCash(from, amount, kCashAnimSeconds), "AnimateCash");
    // ShowMeterFill clamps the quotient, so amounts above kMeterFullAmount leave the bar full and
    // a negative one leaves it empty.
    ShowMeterFill(cashStackAmount / kMeterFullAmount);
}

// Moves the stack's height from start to end within the given seconds, one step a frame. One unit
// of vertical scale stands for one unit of cash, so end is normally the amount itself. It can also
// write cashStackAmount, when the height shows that the stack has run out.
engine::TimedSequence CashStackInteraction::AnimateCash(float start, float end, float time) {
    float elapsed = 0;
    while (elapsed < time) {
        // A straight line over time: from 2 to 6, half the time gives 4.
        const float h = start + (end - start) * elapsed / time;
        SetStackHeight(h);
        const float v = BanknoteTiling();
        // The tiling is read back each frame, so this closes a growing share of the remaining gap
        // and is no straight line: with amount 6, a tiling of 2 becomes 4 at half time, and 5.5 if
        // the next step falls at three quarters.
        SetBanknoteTiling(v + (cashStackAmount - v) * elapsed / time);
        elapsed += engine::Time::DeltaTime();
        if (h < 1) {
            // The stack ran out: the amount is nothing, whatever was left below 1 or 0.
            cashStackAmount = 0;
            SetActive(cashStackObj, false);
            // Leaves the loop and not the sequence, because the reset below must still run for the
            // hidden stack.
            break;
        }
        co_await engine::EndOfFrame();
    }
    // The loop ends before its fraction is drawn at 1, so the exact height and tiling are set
    // here.
    if (cashStackAmount != 0) {
        SetStackHeight(end);
        SetBanknoteTiling(cashStackAmount);
    } else {
        // An emptied stack returns to unit scale although it is hidden: the next ChangeCash starts
        // from this height, and a leftover height below 1 would end that animation in its first
        // step.
        if (engine::SceneObject* stack = cashStackObj.Get()) stack->SetLocalScale(engine::Vec3::One());
        SetBanknoteTiling(1);
    }
}

engine::TimedSequence CashStackInteraction::DeductLevelCompleteCash(float start, float end, float time) {
    float elapsed = 0;
    while (elapsed < time) {
        const float h = start + (end - start) * elapsed / time;
        SetStackHeight(h);
        const float v = BanknoteTiling();
        // The tiling follows the drawn height h here, not cashStackAmount as in AnimateCash,
        // because the amount stays whole while the stack shrinks.
        SetBanknoteTiling(v + (h - v) * elapsed / time);
        elapsed += engine::Time::DeltaTime();
        // LevelCompleteSequence raises this flag, and the stack then keeps the height it has just
        // been given.
        if (stopCashDeduct) co_return;
        co_await engine::EndOfFrame();
    }
}

engine::TimedSequence CashStackInteraction::AdjustCamera() {
    CameraManagerRunner* rig = CameraManagerRunner::s_Instance.Get();
    if (!rig) co_return;
    // The rig and its camera may be destroyed between two frames, so they are kept as references
    // and looked up again in each step; a raw pointer held across co_await could dangle.
    const engine::Ref<CameraManagerRunner> rigRef = rig;
    engine::Camera* camera = rig->GetObject().GetComponent<engine::Camera>();
    const engine::Ref<engine::Camera> cameraRef = camera;
    // The starting values are copied once, so each step blends from the same origin; blending from
    // the live values would bend the motion.
    const engine::Vec3 offset = rig->m_Offset, lookAt = rig->m_LookAtOffset;
    const float fov = camera ? camera->fieldOfView : 50.0f;
    constexpr float kOffsetY = -3, kOffsetZ = 3.18f, kLookY = -3.24f, kLookZ = -2.82f, kFov = 50;
    // Capturing by reference is sound across the waits because the captured locals live in the
    // coroutine's frame. The x parts of both offsets are left as they are. Starting from a field
    // of view of 60, t = 0.5 gives 55.
    auto apply = [&](float t) {
        CameraManagerRunner* r = rigRef.Get();
        if (!r) return;
        r->m_Offset.y = engine::Lerp(offset.y, kOffsetY, t);
        r->m_Offset.z = engine::Lerp(offset.z, kOffsetZ, t);
        r->m_LookAtOffset.y = engine::Lerp(lookAt.y, kLookY, t);
        r->m_LookAtOffset.z = engine::Lerp(lookAt.z, kLookZ, t);
        if (engine::Camera* c = cameraRef.Get()) c->fieldOfView = engine::Lerp(fov, kFov, t);
    };
    float elapsed = 0;
    while (elapsed < 1.0f) {
        apply(elapsed / 1.0f);
        elapsed += engine::Time::DeltaTime();
        co_await engine::EndOfFrame();
    }
    // The last step in the loop lies below 1, so this call sets the exact end position.
    apply(1);
}

// [SECTION] Endings

void CashStackInteraction::CheckLevelCompleteFail() {
    if (IsDecided()) return;
    // An amount equal to the goal wins.
    if (cashStackAmount >= cashStackWinAmount) {
        // Success is only decided here. The level is completed later, when OnStageStop finds the
        // platform to stop at, and that handler ignores runs for which HasSucceeded is false.
        DecideSuccess();
        PlaySfx(&SoundManager::WinSfx);
        if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoNormal();
        const engine::SceneObject* stack = cashStackObj.Get();
        // The stack shrinks from its present height down to 1 while the player runs over the
        // platforms.
        StartSequence(DeductLevelCompleteCash(stack ? stack->LocalScale().y : 1.0f, 1, kDeductSeconds),
                      "DeductLevelCompleteCash");
        return;
    }
    LevelFail();
    ReportLevelProgress(ProgressStage::Fail);
}

void CashStackInteraction::LevelFail() {
    if (!DecideFailure()) return;
    PlayRunnerFailure("Sad");
    // No revive in this level.
    StartDelaySequence(FailPanelWithoutRevive(kFailPanelMs, levelScope.Take()));
}

void CashStackInteraction::LevelComplete() {
    if (!HasSucceeded() || stoppedAtStage) return;
    // Set before the sequence starts, so a second platform or a direct call cannot start another
    // completion during the wait.
    stoppedAtStage = true;
    StartDelaySequence(LevelCompleteSequence(levelScope.Take()));
}

engine::DelaySequence CashStackInteraction::LevelCompleteSequence(LevelScope::Token alive) {
    // Stops DeductLevelCompleteCash at its next step, so the stack no longer shrinks while the
    // player celebrates.
    stopCashDeduct = true;
    if (PlayerController* pc = PlayerController::Instance()) pc->SetWalktoIdle();
    SetPlayerBool("Happy", true);
    StartFinishAnim();
    if (engine::SceneObject* model = character.Get()) model->SetLocalEulerAngles({0, 90, 0});
    co_await engine::Delay(kCompleteWaitMs);
    // A restart or another scene within the wait: this run completes nothing.
    if (!alive) co_return;
    // The controller is looked up after the wait, not before it, so no pointer is held across the
    // delay.
    if (GameController* gc = GameController::Instance()) gc->LevelCompleted();
}

void CashStackInteraction::StartFinishAnim() {
    engine::SceneObject* cam = finishCamera.Get();
    // The finish camera is moved to the player before it is switched on below, so it does not show
    // a view from its saved place first.
    if (cam) cam->SetPosition(GetObject().Position());
    // Only the Camera component is disabled; the rig's object stays active.
    if (CameraManagerRunner* runner = CameraManagerRunner::s_Instance.Get())
        if (auto* camera = runner->GetObject().GetComponent<engine::Camera>()) camera->SetEnabled(false);
    if (cam) cam->SetActive(true);
}

// [SECTION] Level hooks

PickupMeaning CashStackInteraction::MeaningOf(const engine::SceneObject& pickup) const {
    if (pickup.tag != "ChoicePickup") return PickupMeaning::Unknown;
    const PickUp* p = pickup.GetComponent<PickUp>();
    if (!p || p->levelType != LevelType::CashStack) return PickupMeaning::Unknown;
    const std::optional<float> result = GateResult(p->cashStackPickUpType, cashStackAmount, p->currentItemID);
    // A gate that would change nothing is neither good nor bad, such as "-5" on an empty stack.
    // With 10 in hand, "/2" gives 5 and is Bad, "x2" gives 20 and is Good.
    if (!result || *result == cashStackAmount) return PickupMeaning::Unknown;
    return *result > cashStackAmount ? PickupMeaning::Good : PickupMeaning::Bad;
}

// [SECTION] Scene data

std::vector<std::string> CashStackInteraction::SceneDataProblems(const std::vector<const PickUp*>& pickups) const {
    std::vector<std::string> problems;
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(std::string(kOwner) + "." + what);
    };
    need(bool(character), "character is not set");
    need(bool(finishCamera), "finishCamera is not set");
    // An unset reference passes this test, which avoids a null access and a second line for the
    // same field.
    need(!finishCamera || !finishCamera->ActiveSelf(), "finishCamera must be saved inactive");
    need(bool(cashVfxSmall), "cashVfxSmall is not set");
    need(bool(cashVfxBig), "cashVfxBig is not set");
    need(bool(cashVfxDrop), "cashVfxDrop is not set");
    need(!cashVfxShort.empty(), "cashVfxShort is empty (a loose bill shows one of them)");
    for (size_t i = 0; i < cashVfxShort.size(); ++i)
        need(bool(cashVfxShort[i]), "cashVfxShort[" + std::to_string(i) + "] is not set");
    need(bool(cashStackObj), "cashStackObj is not set");
    if (const engine::SceneObject* stack = cashStackObj.Get()) {
        need(!stack->ActiveSelf(), "cashStackObj must be saved inactive (the stack starts empty)");
        const engine::Vec3 s = stack->LocalScale();
        // The vertical scale is read as the cash height, so the first ChangeCash would start from
        // a wrong amount at any other scale.
        need(s.x == 1 && s.y == 1 && s.z == 1, "cashStackObj must be saved at unit scale");
        const engine::MeshRenderer* r = StackRenderer();
        need(r && r->materials.size() >= 2,
             "cashStackObj needs a MeshRenderer with at least two materials (index 1 the banknotes)");
    }
    for (const PickUp* p : pickups) {
        if (!p || p->levelType != LevelType::CashStack) continue;
        const std::string gate = "the gate '" + p->GetObject().Path() + "'";
        if (!p->GetObject().GetComponent<CashPickUpSetter>())
            problems.push_back(gate + " has no CashPickUpSetter to label it");
        else if (!p->GetObject().GetComponentInChildren<engine::Label3D>(true))
            problems.push_back(gate + " has no Label3D child for its label");
        // The operand test matters only for "/" gates, where GateResult refuses 0 and below. It
        // covers both lists of looks, not just the current item.
        if (p->cashStackPickUpType != CashStackPickups::Divide) continue;
        for (const auto* list : {&p->positiveVariations, &p->negativeVariations})
            for (const GameobjectsData& look : *list)
                if (look.itemID <= 0)
                    problems.push_back(gate + " divides by " + std::to_string(look.itemID) +
                                       "; a \"/\" gate needs an operand of at least 1");
    }
    return problems;
}

namespace {
// The asset checker's view of a cash-stack scene: the stack, its effects and every gate.
const int kSceneCheck = AddSceneDataCheck<CashStackInteraction>();
} // namespace

MS_REGISTER(CashStackInteraction) {
    r.MS_FIELD(character)
        .MS_FIELD(cashStackObj)
        .MS_FIELD(finishCamera)
        .MS_FIELD(cashVfxSmall)
        .MS_FIELD(cashVfxBig)
        .MS_FIELD(cashVfxDrop)
        .MS_FIELD(cashVfxShort)
        .MS_FIELD(cashStackWinAmount)
        .MS_STATE(cashStackAmount)
        .MS_STATE(stopCashDeduct)
        .MS_STATE(_temp)
        .MS_STATE(stoppedAtStage)
        .MS_STATE(hasFailed)
        .MS_STATE(hasSucceeded)
        .MS_STATIC(instance)
        .MS_STATIC(_instance)
        .MS_METHOD(ChangeCash)
        .MS_METHOD(CheckLevelCompleteFail)
        .MS_METHOD(LevelComplete)
        .MS_METHOD(LevelFail)
        .MS_METHOD(StartFinishAnim);
}

// Clears the references held in statics, which would otherwise remain after their controller is
// gone.
MS_STATIC_RESET(CashStackInteraction, [] {
    CashStackInteraction::instance = {};
    CashStackInteraction::_instance = {};
});

} // namespace game
