#pragma once
// The cash-stack level's controller, on the player next to the common interaction controller
// (which removes the loose bills and credits the saved cash). The player carries a stack of
// banknotes whose local y-scale is the amount shown; arithmetic gates ("+", "-", "x", "/" and an
// integer operand, the PickUp's currentItemID) and loose bills (+1) change the amount. At the
// finish an amount at or above cashStackWinAmount runs on over the multiplier platforms while the
// stack shrinks; the player stops on the first platform the amount picks (x2 below 30, x3 below
// 80, x5 otherwise; x4 never stops), cheers, and the level completes 5 s later. Below it the
// player stops sad and the fail panel opens 1.5 s later.
//
// The amount is single-precision and may dip below 0 (10 off 4 is -6): the stack's animation
// then runs below unit height, the amount becomes exactly 0 and the stack is hidden.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "game/core/Multiplier.h"
#include "game/interaction/PickUp.h"
#include "game/levels/kit/LevelInteraction.h"
#include "game/levels/kit/SceneHelpers.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Collider;
class MeshRenderer;
} // namespace engine

namespace game {

class CashStackInteraction : public LevelInteraction<CashStackInteraction> {
    MS_COMPONENT(CashStackInteraction)
  public:
    /// The controller of the running level, set on creation.
    static inline engine::Ref<CashStackInteraction> instance;

    // [SECTION] Scene data
    /// The player's visible model; turned sideways when the player stops on a platform.
    ObjRef character;
    /// The carried stack, saved inactive at unit scale; its MeshRenderer's materials[1] shows the
    /// banknotes, tiled once per unit of amount.
    ObjRef cashStackObj;
    /// The success scene's camera, saved inactive.
    ObjRef finishCamera;
    /// Gain, big-gain and loss effects; only ever activated (each switches itself off).
    ObjRef cashVfxSmall, cashVfxBig, cashVfxDrop;
    /// Short effects for loose bills, used in turn.
    ObjRefs cashVfxShort;
    float cashStackWinAmount = 20;

    // [SECTION] Run state
    float cashStackAmount = 0;
    /// Ends the stack's shrinking on the platforms.
    bool stopCashDeduct = false;
    /// The next index into cashVfxShort.
    int _temp = 0;
    /// The player stopped on a platform (the completion wait is under way).
    bool stoppedAtStage = false;

    // [SECTION] Tuning
    static constexpr const char* kEasyOnceKey = "CashStack_EasyOnce";
    static constexpr float kEasyWinAmount = 10;
    static constexpr float kEasyWinAmountFlow2 = 20;
    /// The amounts below which the player stops on x2, and on x3.
    static constexpr float kStopAtX2Below = 30;
    static constexpr float kStopAtX3Below = 80;
    /// The meter is full at this amount.
    static constexpr float kMeterFullAmount = 100;
    static constexpr float kCashAnimSeconds = 0.5f;
    static constexpr float kDeductSeconds = 5.0f;
    static constexpr int kFailPanelMs = 1500;
    static constexpr int kCompleteWaitMs = 5000;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // [SECTION] Operations
    /// Shows `amount`: the stack grows or shrinks to it over 0.5 s and the meter shows the amount.
    void ChangeCash(float amount);
    /// At the finish: success (the run goes on over the platforms) or the failure, decided once.
    void CheckLevelCompleteFail();
    /// The player stops on a platform and cheers; the level completes 5 s later.
    void LevelComplete();
    /// The player stops sad; the fail panel opens 1.5 s later. Decided once per run.
    void LevelFail();
    /// The success camera takes over from the runner camera, at the player.
    void StartFinishAnim();

    engine::TimedSequence AnimateCash(float start, float end, float time);
    engine::TimedSequence DeductLevelCompleteCash(float start, float end, float time);
    engine::TimedSequence AdjustCamera();

    /// What a gate of `kind` with operand `n` makes of `amount`; nullopt for a gate that does
    /// nothing (a "/" with n <= 0, an unknown kind). Subtracting from or dividing an empty stack
    /// keeps it at 0; multiplying an empty one counts it as 1 first.
    [[nodiscard]] static std::optional<float> GateResult(CashStackPickups kind, float amount, int n);
    /// Whether the player stops on a platform of `stage` with `amount`.
    [[nodiscard]] static bool StopsAt(Multiplier stage, float amount);

    // [SECTION] Level hooks
    /// A gate is good when it raises the amount now and bad when it lowers it.
    [[nodiscard]] PickupMeaning MeaningOf(const engine::SceneObject& pickup) const override;

    /// The scene-data problems of this component and of the level's gates (`pickups`), one line
    /// each; empty when sound.
    [[nodiscard]] std::vector<std::string> SceneDataProblems(const std::vector<const PickUp*>& pickups) const;

  private:
    void OnChoicePickup(engine::SceneObject& gate);
    void OnCash();
    void OnStageStop(engine::SceneObject& stage);
    void OnFinish(engine::SceneObject& finish);
    void ShowStack();
    engine::MeshRenderer* StackRenderer() const;
    void SetStackHeight(float y);
    void SetBanknoteTiling(float v);
    [[nodiscard]] float BanknoteTiling() const;
    engine::DelaySequence LevelCompleteSequence(LevelScope::Token alive);
};

} // namespace game
