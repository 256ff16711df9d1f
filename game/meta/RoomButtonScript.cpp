/*
 * Turns standing on a pad into saved progress and switched room objects. Entering the trigger
 * raises a flag and, on a cash pad, starts a sequence that moves cash into the saved paid amount
 * until the price is met. On a rewarded pad Update fills the ring instead and passes the pad to
 * MetaUI. GiveReward then raises the saved stage and switches the objects to match. Start rebuilds
 * the same view from the saved values, so the store decides and the scene follows.
 */
#include "game/meta/RoomButtonScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/SceneRenderers.h"
#include "engine/ui/Label3D.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SoundManager.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/meta/MetaUI.h"
#include "game/meta/PadFillRing.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Both keys are joined with the room's prefName, so two pads with the same name share progress.
// Changing either text makes existing saves read as 0.
const std::string kStageKey = "CurrentRewardValue";
const std::string kPaidKey = "CurrentAmountDeducted";

void PlayBuildDone() {
    if (SoundManager* sm = SoundManager::GetInstance()) sm->PlayOneShotClip(sm->MetaBuildDone);
}

void SetSpendParticles(bool on) {
    if (MetaUI* ui = MetaUI::Instance()) SetActive(ui->CashSpendParticles, on);
}

void RefreshMetaCash() {
    if (MetaUI* ui = MetaUI::Instance()) ui->UpdateCash();
}

/// Shows a stage object restored from the save: its first child (the build effect) stays hidden.
void ShowRestored(const ObjRef& stage) {
    engine::SceneObject* o = stage.Get();
    if (!o) return;
    o->SetActive(true);
    if (!o->Children().empty()) o->Children().front()->SetActive(false);
}

} // namespace

// [SECTION] Saved progress

int RoomButtonScript::CurrentRewardValue() const {
    return PlayersPrefs::Store().GetInt(kStageKey + prefName, 0);
}

void RoomButtonScript::SetCurrentRewardValue(int value) {
    PlayersPrefs::Store().SetInt(kStageKey + prefName, value);
}

int RoomButtonScript::CurrentAmountDeducted() const {
    return PlayersPrefs::Store().GetInt(kPaidKey + prefName, 0);
}

void RoomButtonScript::SetCurrentAmountDeducted(int value) {
    PlayersPrefs::Store().SetInt(kPaidKey + prefName, value);
}

int RoomButtonScript::RemainingPrice() const {
    if (rewardType != RewardType::Currency) return 0;
    // Stops at 0 when more is saved than the price: price 100 with 120 saved gives 0, not -20.
    return std::max(0, currencyAmount - CurrentAmountDeducted());
}

// [SECTION] Hooks

void RoomButtonScript::Start() {
    if (rewardType == RewardType::Currency) {
        // A paid amount saved above the price (a price lowered since, an edited save) counts as
        // the full price; below 0 as nothing.
        const int paid = CurrentAmountDeducted();
        // The inner max keeps the bounds in order, since std::clamp is undefined when the low
        // bound is above the high one; a price of -5 gives the range 0..0.
        const int clamped = std::clamp(paid, 0, std::max(currencyAmount, 0));
        if (clamped != paid) {
            engine::Log::Warningf("RoomButtonScript '{}': saved paid amount {} outside 0..{}; using {}", prefName,
                                  paid, currencyAmount, clamped);
            // Written back because DeductCash and ShowPaid read the store again.
            SetCurrentAmountDeducted(clamped);
        }
        ShowPaid();
        SetActive(cashSpriteParent, true);
    } else if (engine::Label3D* t = currencyText.Get()) {
        t->GetObject().SetActive(false);
    }
    const int stage = CurrentRewardValue();
    if (stage >= 1) {
        ShowRestored(ObjectToActivate1);
        SetActive(ObjectToHide, false);
    }
    // Without a second stage object the first one stays shown, even if the saved stage is 2 or
    // more.
    if (stage >= 2 && ObjectToActivate2) {
        SetActive(ObjectToActivate1, false);
        ShowRestored(ObjectToActivate2);
    }
    // Only a finished room loses its pad: a two-stage room built to stage 1 still sells stage 2.
    if (stage >= rewardCount) {
        SetActive(canvas, false);
        GetObject().SetActive(false);
    }
}

void RoomButtonScript::Update() {
    // A cash pad's ring shows the paid share, set by ShowPaid; stepping it here too would
    // overwrite that.
    if (rewardType != RewardType::RewardedVideo) return;
    PadFillRing* ring = fillImage.Get();
    if (!ring) return;
    if (ring->StepRewardedFill(_startFilling) && !_rewardOnce) {
        // Raised whether or not MetaUI is found, so neither the request nor the warning repeats
        // each frame. GiveReward lowers it again.
        _rewardOnce = true;
        if (MetaUI* ui = MetaUI::Instance())
            ui->ShowRewardedAd(*this);
        else
            engine::Log::Warningf("RoomButtonScript '{}': no MetaUI in the scene to ask for the ad", prefName);
    }
}

void RoomButtonScript::OnTriggerEnter(engine::Collider& /*other*/) {
    // Trigger events reach disabled components too; an inactive pad sells nothing.
    if (!IsActiveAndEnabled()) return;
    _startFilling = true;
    engine::SceneObject& self = GetObject();
    // The rest position is taken only while the pad is up. A second collider entering a lowered
    // pad would otherwise store the lowered height, and the pad would not rise again.
    if (!pressed_) {
        _orgPos = self.LocalPosition();
        self.SetLocalPosition({_orgPos.x, 0, _orgPos.z});
        pressed_ = true;
    }
    if (rewardType == RewardType::Currency) {
        // Stops a payment still running from an earlier entry, so that two sequences do not each
        // take a step per frame.
        StopSequence("DeductCash");
        StartSequence(DeductCash(), "DeductCash");
    }
}

void RoomButtonScript::OnTriggerExit(engine::Collider& /*other*/) {
    // A stage built underfoot already stopped the filling; the pad still comes back up.
    if (pressed_) {
        GetObject().SetLocalPosition(_orgPos);
        pressed_ = false;
    }
    // A running DeductCash sees this at its next check and ends; the steps it has paid are already
    // saved.
    _startFilling = false;
    SetSpendParticles(false);
    StopSprite();
}

// [SECTION] Paying

engine::TimedSequence RoomButtonScript::DeductCash() {
    for (;;) {
        // Paid in full already (a price of 0 or less, a clamped save): the stage is built.
        if (CurrentAmountDeducted() >= currencyAmount) {
            _startFilling = false;
            SetSpendParticles(false);
            GiveReward();
            co_return;
        }
        const int cash = PlayersPrefs::GetCash();
        if (cash <= 0 || !_startFilling) {
            SetSpendParticles(false);
            co_return;
        }
        // Price 10, multiplaxer 4, cash 50: two frames pay 4 each, leaving 2. Now 4 covers the
        // rest, so multiplaxer becomes 1 and two more frames pay 1 each. The lower bound of 1 on
        // the step keeps the loop advancing if multiplaxer is 0 or negative.
        const int remaining = currencyAmount - CurrentAmountDeducted();
        if (multiplaxer >= remaining) multiplaxer = 1;
        // Never more than the cash there is: a short purse pays what it has, never below zero.
        const int step = std::max(1, std::min({multiplaxer, remaining, cash}));
        // Cash and paid amount change with no wait between them, so stopping the sequence cannot
        // take cash without crediting it.
        PlayersPrefs::DeductCash(step);
        SetCurrentAmountDeducted(CurrentAmountDeducted() + step);
        ShowPaid();
        RefreshMetaCash();
        SetSpendParticles(true);
        GrowSprite();
        co_await engine::EndOfFrame();
        // Checked before the flag: if the last step was paid and the character left during the
        // wait, the stage is still built.
        if (CurrentAmountDeducted() >= currencyAmount) {
            _startFilling = false;
            SetSpendParticles(false);
            GiveReward();
            co_return;
        }
        // After a step off the pad, OnTriggerExit has already hidden the particles.
        if (!_startFilling) co_return;
    }
}

// With 50 paid of 200 the label reads 50/200 and the ring stands at 0.25. A price of 0 or less
// shows a full ring instead of dividing by it.
void RoomButtonScript::ShowPaid() {
    const int paid = CurrentAmountDeducted();
    if (engine::Label3D* t = currencyText.Get()) t->text = std::to_string(paid) + "/" + std::to_string(currencyAmount);
    if (PadFillRing* ring = fillImage.Get())
        ring->SetFillAmount(currencyAmount > 0 ? static_cast<float>(paid) / static_cast<float>(currencyAmount) : 1.0f);
}

// Grows the height once per step paid, whatever the step's size: from the resting 1.28, four steps
// reach 2.28.
void RoomButtonScript::GrowSprite() {
    if (engine::SceneObject* s = cashSprite.Get())
        if (auto* sprite = s->GetComponent<engine::SpriteRenderer>()) sprite->size.y += kCashSpriteGrowth;
}

void RoomButtonScript::StopSprite() {
    if (engine::SceneObject* s = cashSprite.Get())
        if (auto* sprite = s->GetComponent<engine::SpriteRenderer>()) sprite->size = {kCashSpriteSize, kCashSpriteSize};
}

// [SECTION] Building

void RoomButtonScript::GiveReward() {
    _startFilling = false;
    if (PadFillRing* ring = fillImage.Get()) ring->SetFillAmount(0);
    MetaUI* ui = MetaUI::Instance();
    // An ATM pad returns before the stage is touched, so its saved stage does not rise and the pad
    // stays in place.
    if (isAtm) {
        if (ui) {
            PlayersPrefs::AddCash(ui->ATMCashAwardValue);
            // Switched off first because activating an object that is already active does nothing;
            // this way a second payout restarts the effect.
            SetActive(ui->ATMSprayParticles, false);
            SetActive(ui->ATMSprayParticles, true);
            ui->UpdateCash();
        }
        PlayBuildDone();
        _rewardOnce = false;
        return;
    }
    PlayBuildDone();
    // Counts the stages already built, so 0 builds the first and 1 the second. Higher values are
    // still counted below but switch no stage objects.
    const int stage = CurrentRewardValue();
    if (stage == 0) {
        SetActive(ObjectToActivate1, true);
        SetActive(ObjectToHide, false);
    } else if (stage == 1) {
        SetActive(ObjectToActivate1, false);
        SetActive(ObjectToActivate2, true);
        SetActive(ObjectToHide, false);
    }
    SetCurrentRewardValue(stage + 1);
    if (rewardType == RewardType::Currency) {
        // The paid amount belongs to one stage. Left at the full price, it would let the next
        // entry build the following stage for free.
        SetCurrentAmountDeducted(0);
        ShowPaid();
    }
    _rewardOnce = false;
    // Reads the stage saved above, so it must come after that write. With rewardCount 2 the first
    // build saves 1 and the pad stays; the second saves 2 and closes it.
    if (IsComplete()) {
        SetActive(canvas, false);
        if (engine::SceneObject* parent = GetObject().Parent())
            parent->SetActive(false);
        else
            GetObject().SetActive(false);
        if (ui) ui->OnRoomCompleted(*this);
    }
}

MS_REGISTER_ENUM(RewardType, {{"Currency", 0}, {"RewardedVideo", 1}});

MS_REGISTER(RoomButtonScript) {
    r.MS_FIELD(prefName)
        .MS_FIELD(ObjectToActivate1)
        .MS_FIELD(ObjectToHide)
        .MS_FIELD(ObjectToActivate2)
        .MS_FIELD(canvas)
        .MS_FIELD(fillImage)
        .MS_FIELD(rewardCount)
        .MS_FIELD(rewardType)
        .MS_FIELD(multiplaxer)
        .MS_STATE(_orgPos)
        .MS_STATE(_startFilling)
        .MS_FIELD(isAtm)
        .MS_FIELD(currencyAmount)
        .MS_FIELD(currencyText)
        .MS_FIELD(cashSprite)
        .MS_FIELD(cashSpriteParent)
        .MS_STATE(_rewardOnce)
        .MS_METHOD(StopSprite)
        .MS_METHOD(GiveReward);
}

} // namespace game
