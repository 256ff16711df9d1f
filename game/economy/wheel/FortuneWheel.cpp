/*
 * Runs a prize wheel from payment to payout. CheckSpinAvailable decides how the next spin is paid,
 * onClickSpinNow takes that payment, and StartSpin launches RotateWheel, which hands over to
 * ShowHideParticles and then the win panel. SectorUnderPointer records the sector it is given, and
 * the last one recorded decides the prize. Claim adds the prize to the saved cash and makes the
 * wheel ready again. The spinning flag stays set from RotateWheel until Claim, so presses in
 * between do nothing. AnimateWheel stops every running sequence, so it must come before a new one
 * is started.
 */
#include "game/economy/wheel/FortuneWheel.h"

#include "engine/anim/AnimationCurveCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SoundManager.h"
#include "game/core/UIController.h"
#include "game/economy/wheel/DotLight.h"
#include "game/economy/wheel/TimerForSpin.h"
#include "game/economy/wheel/WheelPart.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/services/AdsManager.h"
#include "game/services/Data_GF.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Takes a pointer to a SoundManager member, so callers can name a clip without testing for a
// manager; without one there is no sound.
void PlaySound(engine::AssetRef<engine::AudioClip> SoundManager::*clip) {
    if (SoundManager* sm = SoundManager::GetInstance()) sm->PlayOneShotClip(sm->*clip);
}

// Lights of the ring: seven slots stay empty, a gap for the stand.
constexpr int kGapSlots = 7;
// Slots count from 0, so 7 to 13 stay empty and the eighth light lands in slot 14.
constexpr int kGapFirstSlot = 7;

} // namespace

// [SECTION] Creation

void FortuneWheel::Awake() {
    SetCoins(PlayersPrefs::GetCash());
    engine::PrefsStore& store = PlayersPrefs::Store();
    // A player without the key starts with one spin. A saved 0 is kept, because only a missing key
    // is filled.
    if (!store.HasKey(PlayersPrefs::SpinsPrefString)) store.SetInt(PlayersPrefs::SpinsPrefString, 1);
    spinAvailable = store.GetInt(PlayersPrefs::SpinsPrefString, 1);
    CheckSpinAvailable();
    dots = illuminatiDots;
    spinning = false;

    // Integer division keeps the sector angle in whole degrees: 8 prizes give 45. The test for an
    // empty list avoids dividing by zero.
    anglePerReward = prizes.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(prizes.size()));
    wheelParts.clear();
    if (engine::SceneObject* parent = wheelPartsParent.Get()) {
        for (WheelPart* part : parent->GetComponentsInChildren<WheelPart>(true)) {
            // The list's size is the index of the part being placed, so the angle is set before
            // the part is added. At 45 degrees the third part turns to -90.
            part->GetObject().SetLocalEulerAngles(
                {0, 0, -anglePerReward * static_cast<float>(wheelParts.size())});
            wheelParts.emplace_back(part);
        }
    }

    lightObjs.clear();
    if (engine::SceneObject* parent = lightsParent.Get()) {
        std::vector<DotLight*> lights = parent->GetComponentsInChildren<DotLight>(true);
        // The gap counts as slots, so 17 lights make 24 slots of 15 degrees. It also keeps the
        // divisor above 0 when there are no lights.
        const int slots = static_cast<int>(lights.size()) + kGapSlots;
        anglePerLight = static_cast<float>(360 / slots);
        size_t next = 0;
        // j walks the slots and next walks the lights; a skipped slot does not use up a light.
        // With 15 degrees per slot, light 7 goes to slot 14 at -210 degrees.
        for (int j = 0; j < slots && next < lights.size(); ++j) {
            if (j >= kGapFirstSlot && j < kGapFirstSlot + kGapSlots) continue;
            lights[next]->GetObject().SetLocalEulerAngles({0, 0, -anglePerLight * static_cast<float>(j)});
            lightObjs.emplace_back(lights[next++]);
        }
    }

    audSource.clear();
    // Several sources let quick ticks overlap; PlayHitClip looks for a free one.
    for (int i = 0; i < kTickSources; ++i) {
        auto* source = GetObject().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = false;
        audSource.emplace_back(source);
    }
    // Comes last because it uses the lights and sprites collected above.
    AnimateWheel(true);
}

void FortuneWheel::OnEnable() {
    SetActive(currencyObj, false);
}

// [SECTION] Properties

void FortuneWheel::SetSelectedReward(int value) {
    // std::clamp needs a range that is not reversed, so the upper end is held at 0 when there are
    // no prizes. With 8 prizes, a value of 9 becomes 7.
    _selectReward = std::clamp(value, 0, std::max(0, rewardCount() - 1));
    engine::SceneObject* status = nullptr;
    if (TimerForSpin* timer = timer4Spin.Get())
        if (engine::Text* t = timer->timerText.Get()) status = &t->GetObject();
    // The same setter shows a prize during a spin and clears the display otherwise, so spinning
    // must be right before the call. The timer's text gives way to the prize and returns
    // afterwards.
    if (spinning) {
        SetActive(Arrow, false);
        SetActive(Shine, false);
        if (status) status->SetActive(false);
        if (engine::Text* t = selectedText.Get()) t->text = PrizeLabel(_selectReward);
        if (engine::Image* img = selectedImage.Get()) {
            img->sprite = selectedSprite;
            img->GetObject().SetActive(true);
        }
    } else {
        if (engine::Text* t = selectedText.Get()) t->text.clear();
        if (engine::Image* img = selectedImage.Get()) img->GetObject().SetActive(false);
        if (status) status->SetActive(true);
        SetActive(Arrow, true);
        SetActive(Shine, true);
    }
}

// Changes the member and its text only; the saved cash is changed separately through PlayersPrefs.
void FortuneWheel::SetCoins(int value) {
    _coins = value;
    if (engine::Text* t = coinsText.Get()) t->text = GetValueFormated(value);
}

int FortuneWheel::targetToStopOn() {
    return engine::Random::Range(0, kStopPositions);
}

std::string FortuneWheel::PrizeLabel(int index) const {
    return index >= 0 && index < rewardCount() ? prizes[static_cast<size_t>(index)] : std::string();
}

std::string FortuneWheel::GetValueFormated(int val) {
    // Widened before taking the absolute value, because the lowest int has no positive
    // counterpart.
    const std::string digits = std::to_string(std::abs(static_cast<long long>(val)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one before
        // the 2 and one before the 5. Excluding i = 0 keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return val < 0 ? "-" + out : out;
}

// [SECTION] Paying for a spin

bool FortuneWheel::HasPrizes() const {
    if (!prizes.empty()) return true;
    engine::Log::Errorf("{}/FortuneWheel: no prizes; the wheel does not spin", GetObject().Path());
    return false;
}

void FortuneWheel::SetStatus(const std::string& text) {
    if (TimerForSpin* timer = timer4Spin.Get())
        if (engine::Text* t = timer->timerText.Get()) t->text = text;
}

void FortuneWheel::SetSpinInteractable(bool on) {
    if (engine::Button* b = spinButton.Get()) b->interactable = on;
}

// Tries the ways to pay in a fixed order: saved spins, cash, an advertisement when timed turns are
// off, and the timer last. spinType carries the choice to onClickSpinNow: 2 for a saved spin, 3
// for cash, 1 for the timer.
void FortuneWheel::CheckSpinAvailable() {
    SetActive(VideoIcon, false);
    TimerForSpin* timer = timer4Spin.Get();
    // Tested against the cash saved now; the text is left to a running counter.
    _coins = PlayersPrefs::GetCash();
    if (availableTurn && spinAvailable > 0) {
        // The stored number replaces the member, so a change has to be saved before this call to
        // count, as AwardSpins does.
        spinAvailable = PlayersPrefs::Store().GetInt(PlayersPrefs::SpinsPrefString, spinAvailable);
        if (timer) {
            timer->SetEnabled(false);
            timer->ResetTime();
        }
        SetStatus("剩余次数: " + std::to_string(spinAvailable));
        spinType = 2;
    } else if (coinsTurn && Coins() >= cost) {
        if (timer) {
            timer->SetEnabled(false);
            timer->ResetTime();
        }
        SetStatus("Spin And Win");
        spinType = 3;
    } else if (!timedTurn) {
        // spinType keeps its older value here; the active video icon is what sends the next press
        // to the advertisement.
        SetStatus("获得旋转次数");
        SetActive(VideoIcon, true);
        SetSpinInteractable(true);
        return;
    } else {
        if (timer) {
            timer->SetEnabled(true);
            timer->ResetTime();
        }
        SetStatus("Spin And Win");
        spinType = 1;
    }
    SetSpinInteractable(true);
}

void FortuneWheel::onClickSpinNow() {
    // A press (or an earned advertisement) while the wheel turns pays for nothing.
    if (spinning) return;
    // spinning is false at this point, so this clears the previous prize from the display and
    // brings the arrow and shine back.
    SetSelectedReward(0);
    SetActive(winPanel, false);
    // Tested before spinType, which can still hold an earlier way of paying while the icon is
    // shown.
    if (VideoIcon && VideoIcon->ActiveSelf()) {
        WatchVideoToSpin();
        return;
    }
    if (!HasPrizes()) return;
    TimerForSpin* timer = timer4Spin.Get();
    // A timed spin needs the countdown at 0 or below; with time left the press does nothing. The
    // next interval starts with the spin, not with the claim.
    if (spinType == 1 && timer && timer->remainingTime <= 0) {
        SetSpinInteractable(false);
        timer->StartInterval();
        StartSpin();
    } else if (spinType == 2) {
        spinAvailable -= 1;
        // Written before the wheel starts, so the spin counts as used even if it is cut short.
        PlayersPrefs::Store().SetInt(PlayersPrefs::SpinsPrefString, spinAvailable);
        SetSpinInteractable(false);
        SetStatus("剩余次数: " + std::to_string(spinAvailable));
        StartSpin();
    } else if (spinType == 3) {
        // The cash may have changed since this way of paying was chosen, so it is read again. If
        // it no longer covers the cost, nothing is taken and another way is chosen.
        SetCoins(PlayersPrefs::GetCash());
        if (Coins() < cost) {
            engine::Log::Infof("FortuneWheel: {} cash cannot pay a spin of {}", Coins(), cost);
            CheckSpinAvailable();
            return;
        }
        // The shown balance and the saved cash are reduced separately and must drop by the same
        // amount: 1200 with a cost of 500 leaves 700 in both.
        SetCoins(Coins() - cost);
        PlayersPrefs::DeductCash(cost);
        SetSpinInteractable(false);
        StartSpin();
    }
}

// [SECTION] Spinning

void FortuneWheel::StartSpin() {
    // Takes no payment itself; that is done in onClickSpinNow. The test prevents a second rotation
    // from starting over a running one.
    if (spinning) return;
    const int a = targetToStopOn();
    SetActive(BackBtn, false);
    SetActive(currencyObj, false);
    // Must precede the start of RotateWheel, because it stops all sequences and would end the
    // rotation as well.
    AnimateWheel(false);
    // The target is whole turns plus sectors: stop position 3 at 45 degrees with a speedMultiplier
    // of 5 gives 135 + 1800 = 1935 degrees.
    StartSequence(RotateWheel(static_cast<float>(duration),
                              anglePerReward * static_cast<float>(a) + static_cast<float>(speedMultiplier) * 360.0f),
                  "RotateWheel");
}

engine::TimedSequence FortuneWheel::RotateWheel(float time, float maxAngle) {
    spinning = true;
    float t = 0;
    // From where it stands, read as 0..360, so every spin turns forwards by whole turns at least.
    float start = 0;
    if (engine::SceneObject* w = wheelToRotate.Get()) {
        start = std::fmod(w->LocalEulerAngles().z, 360.0f);
        if (start < 0) start += 360.0f;
    }
    // The distance is measured to the target, so the resting angle does not depend on the start:
    // from 100 to 1935 the wheel turns 1835 degrees.
    const float delta = maxAngle - start;
    while (t < time) {
        // The curve maps the elapsed share of the time to the share of the distance. A time of 0
        // skips the loop, so there is no division by zero.
        if (engine::SceneObject* w = wheelToRotate.Get())
            w->SetLocalEulerAngles({0, 0, start + delta * animationCurve.Evaluate(t / time)});
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends before the curve is read at 1, so the exact end angle is set here, whatever
    // the frame rate.
    if (engine::SceneObject* w = wheelToRotate.Get()) w->SetLocalEulerAngles({0, 0, start + delta});
    StartSequence(ShowHideParticles(), "ShowHideParticles");
}

void FortuneWheel::SectorUnderPointer(const WheelPart& part) {
    // The picture is stored first because SetSelectedReward puts it on the screen. The random stop
    // position only sets the angle; the index recorded here picks the prize.
    selectedSprite = part.Picture();
    SetSelectedReward(part.myIndex);
}

engine::TimedSequence FortuneWheel::ShowHideParticles() {
    SetAllActive(winParticles, false);
    // The label only chooses sounds and particles. The amount comes from prizesRewardVal at the
    // same index after the pause.
    const std::string label = PrizeLabel(SelectedReward());
    if (label == kLostLabel) {
        PlaySound(&SoundManager::Duck);
        PlaySound(&SoundManager::crowdLossSound);
    } else {
        PlaySound(label == kJackpotLabel ? &SoundManager::Jackpot : &SoundManager::coinPickClip);
        SetAllActive(winParticles, true);
        PlaySound(&SoundManager::crowdWinSound);
    }
    co_await engine::WaitForSeconds(2.0);
    // Reset first, so a prize without an entry in the list pays 0 and not the amount of the
    // previous spin.
    currentRewardval = 0;
    if (HasItemAt(prizesRewardVal, SelectedReward(), "FortuneWheel", "prizesRewardVal", "the prize is 0"))
        currentRewardval = prizesRewardVal[static_cast<size_t>(SelectedReward())];
    ShowWinPanal();
}

// Reads currentRewardval and selectedSprite, so both must be final before the call.
void FortuneWheel::ShowWinPanal() {
    SetActive(TryAgainButton, false);
    SetActive(DoubleRewardButton, false);
    if (engine::Image* img = winPanalImage.Get()) img->GetObject().SetActive(true);
    if (engine::Image* img = winPanalJackPotImage.Get()) img->GetObject().SetActive(false);
    engine::Log::Info("Came here with Current Reward value : " + std::to_string(currentRewardval));
    if (engine::Text* t = winPanalText.Get())
        t->text = "恭喜！！！ 你赢了 <color=#00FF0B><b>" + std::to_string(currentRewardval) + " 现金.</b></color>";
    if (engine::Image* img = winPanalImage.Get()) img->sprite = selectedSprite;
    SetActive(DoubleRewardButton, true);
    SetActive(winPanel, true);
    // Opens the prize for one claim; Claim refuses to pay until this has been set again.
    offering_ = true;
}

// [SECTION] The prize

void FortuneWheel::Claim(int value) {
    // The single and the doubled prize both arrive here. The first to come clears offering_, so a
    // second press or a late reward adds nothing.
    if (!offering_) {
        engine::Log::Warning("FortuneWheel: no prize on the win panel; nothing to claim");
        return;
    }
    offering_ = false;
    currentRewardval = value;
    // Must precede the counter, which its stop of all sequences would otherwise end.
    AnimateWheel(true);
    // Cleared before SetSelectedReward(0), which would otherwise display prize 0 as if it had been
    // won.
    spinning = false;
    SetActive(currencyObj, true);
    const int before = PlayersPrefs::GetCash();
    // The counter writes the text from now on, starting at the old cash.
    SetCoins(before + currentRewardval);
    // The old cash was read before AddCash, so the counter can run up to the new total: 200 with a
    // prize of 500 counts from 200 to 700.
    StartSequence(IncrementCoroutine(coinsText, before + currentRewardval, before), "IncrementCoroutine");
    SetActive(winPanel, false);
    // Saved before CheckSpinAvailable, which tests the saved cash against the cost of a spin.
    PlayersPrefs::AddCash(currentRewardval);
    SetSelectedReward(0);
    CheckSpinAvailable();
    SetAllActive(winParticles, false);
    SetActive(BackBtn, true);
}

void FortuneWheel::GiveReward() {
    Claim(currentRewardval);
}

void FortuneWheel::GiveDoubleReward() {
    // The argument is worked out before Claim overwrites currentRewardval: 500 is paid as 1000.
    Claim(2 * currentRewardval);
}

// Only requests the advertisement. The panel and offering_ stay as they are, so the single prize
// can still be claimed if no reward follows.
void FortuneWheel::WatchVideoSpinReward() {
    PlaySound(&SoundManager::click);
    ads_support::SendNamedEvent("rewarded_ad_double_spin_reward");
    Data_GF::RequestRewardedAd(RewardedAdType::FortuneWheelRewardDouble);
}

void FortuneWheel::WatchVideoToSpin() {
    Data_GF::RequestRewardedAd(RewardedAdType::FortuneWheelSpins);
}

void FortuneWheel::AwardSpins() {
    // With availableTurn on, a player at 0 gets 2 spins saved, the check selects them and hides
    // the video icon, and the automatic press uses one, leaving 1. During a spin that press is
    // ignored and both remain.
    spinAvailable += 2;
    PlayersPrefs::Store().SetInt(PlayersPrefs::SpinsPrefString, spinAvailable);
    CheckSpinAvailable();
    onClickSpinNow();
}

void FortuneWheel::BackPressed() {
    if (UIController* ui = UIController::Instance()) {
        ui->UpdateCashDisplay();
        ui->OnSpinClosePressed();
    }
}

void FortuneWheel::AddCoins() {
    SetCoins(Coins() + cost);
    CheckSpinAvailable();
}

void FortuneWheel::AddSpin() {
    spinAvailable += 1;
}

void FortuneWheel::AddSpins() {
    spinAvailable += 5;
}

engine::TimedSequence FortuneWheel::IncrementCoroutine(engine::Ref<engine::Text> l, int targetValue,
                                                       int startingValue) {
    if (engine::Text* t = l.Get()) t->text = std::to_string(startingValue);
    SetActive(CoinsAnim, true);
    PlaySound(&SoundManager::coinsCounting);
    float t = 0;
    constexpr float kCountSeconds = 1.5f;
    // Runs for at least one frame, and k is capped at 1 so a long frame cannot overshoot. From 200
    // to 700, k is 0.5 after 0.75 seconds and the text shows 450.
    do {
        t += engine::Time::DeltaTime();
        const float k = std::min(1.0f, t / kCountSeconds);
        // Worked out in double, so the difference between two large ints cannot overflow.
        const double v = startingValue + (static_cast<double>(targetValue) - startingValue) * k;
        if (engine::Text* text = l.Get()) text->text = GetValueFormated(static_cast<int>(v));
        co_await engine::NextFrame();
    } while (t < kCountSeconds);
    // Ends the counting sound together with the count.
    if (SoundManager* sm = SoundManager::GetInstance()) sm->StopOneShotClip();
    if (engine::Text* text = l.Get()) text->text = GetValueFormated(targetValue);
}

// [SECTION] Lights and ticks

const std::string& FortuneWheel::Dot(int i) const {
    // The function returns a reference, so the fallback string has to outlive the call.
    static const std::string none;
    return i >= 0 && i < static_cast<int>(dots.size()) ? dots[static_cast<size_t>(i)] : none;
}

// Sprite 0 is off and 1 is on. An index outside the ring is ignored, so light patterns need no
// check of their own.
void FortuneWheel::SetLight(int index, int dot) {
    if (index < 0 || index >= lightCount()) return;
    if (DotLight* light = lightObjs[static_cast<size_t>(index)].Get())
        if (engine::SpriteRenderer* sr = light->spRend.Get()) sr->sprite = Dot(dot);
}

void FortuneWheel::AnimateWheel(bool playAnim) {
    // Ends everything this component runs, including a rotation, the prize show and the cash
    // counter, not just the lights.
    StopAllSequences();
    // A stopped pattern can leave lights on, so the ring is cleared before the next one starts.
    for (int i = 0; i < lightCount(); ++i) SetLight(i, 0);
    if (!GetObject().ActiveInHierarchy()) return;
    if (playAnim) {
        StartSequence(PlayAnimationWhenStationary(), "Lights");
    } else {
        // Three runners start ten lights apart and move at the same pace. On a ring too short for
        // a start index, that runner goes back to 0 on its first step.
        for (int from : {0, 10, 20}) StartSequence(LightAnimDuringSpinning(from), "Lights");
    }
}

engine::TimedSequence FortuneWheel::PlayAnimationWhenStationary() {
    // Blinks even against odd a random number of times, then a light runs once round the ring.
    int first = 0;
    for (;;) {
        co_await engine::WaitForSeconds(0.2);
        count += 1;
        // first is the sprite of the even lights and 1 - first that of the odd ones, so flipping
        // first swaps the two sets.
        for (int i = 0; i < lightCount(); ++i) SetLight(i, i % 2 == 0 ? first : 1 - first);
        // The limit is drawn again at each blink. Counts below 10 continue whatever is drawn, and
        // with an exclusive upper bound the blinking ends at 29 at the latest.
        if (count < engine::Random::Range(10, 30)) {
            first = 1 - first;
            continue;
        }
        for (int index = 0; index < lightCount(); ++index) {
            SetLight(index, 1);
            co_await engine::WaitForSeconds(0.05);
            SetLight(index, 0);
            co_await engine::WaitForSeconds(0.0);
        }
        count = 0;
        first = 0;
    }
}

engine::TimedSequence FortuneWheel::LightAnimDuringSpinning(int index) {
    for (;;) {
        // This pause comes before the test, so a ring with no lights or just one still waits on
        // each pass and does not loop without end in a single frame.
        co_await engine::WaitForSeconds(0.05);
        // Leaves room for index + 1. With 24 lights the last pair is 22 and 23; then index 24
        // fails the test and goes back to 0.
        if (index < lightCount() - 1) {
            SetLight(index, 1);
            SetLight(index + 1, 1);
            co_await engine::WaitForSeconds(0.1);
            SetLight(index, 0);
            SetLight(index + 1, 0);
            index += 2;
        } else {
            index = 0;
        }
    }
}

void FortuneWheel::PlayHitClip() {
    for (const auto& ref : audSource) {
        engine::AudioSource* source = ref.Get();
        // A source still playing is passed over so its tick is not cut off. When all are busy, the
        // new tick is dropped.
        if (!source || source->IsPlaying()) continue;
        source->clip = tingSound;
        source->Play();
        return;
    }
}

void FortuneWheel::HitStart(const std::string& /*sp*/) {
    PlayHitClip();
}

// [SECTION] Scene data check

std::vector<std::string> FortuneWheel::SceneDataProblems() const {
    std::vector<std::string> problems;
    const std::string at = GetObject().Path() + "/FortuneWheel: ";
    auto add = [&](const std::string& line) { problems.push_back(at + line); };
    if (prizes.empty()) add("prizes is empty; the wheel has nothing to win");
    // Both lists are read with the same index, so unequal lengths would leave a prize without its
    // value.
    if (prizesRewardVal.size() != prizes.size())
        add("prizesRewardVal has " + std::to_string(prizesRewardVal.size()) + " values for " +
            std::to_string(prizes.size()) + " prizes");
    // Looks at the scene's list and not at dots, which is a copy made in Awake. Two entries are
    // needed because SetLight is called with 0 and 1.
    if (illuminatiDots.size() != 2)
        add("illuminatiDots has " + std::to_string(illuminatiDots.size()) + " sprites; it needs off and on");
    if (animationCurve.Empty()) add("animationCurve has no keys; the wheel would not turn");
    if (duration <= 0) add("duration must be above 0 seconds");
    if (!timedTurn && !availableTurn && !coinsTurn) add("no way to pay a spin (timedTurn, availableTurn, coinsTurn)");
    struct Named {
        const char* name;
        bool set;
    };
    // Each reference is reduced to a name and a bool, so one loop can report references of
    // different types.
    for (const Named& r : {Named{"spinButton", static_cast<bool>(spinButton)}, Named{"timer4Spin", static_cast<bool>(timer4Spin)},
                           Named{"wheelToRotate", static_cast<bool>(wheelToRotate)},
                           Named{"wheelPartsParent", static_cast<bool>(wheelPartsParent)},
                           Named{"lightsParent", static_cast<bool>(lightsParent)}, Named{"winPanel", static_cast<bool>(winPanel)},
                           Named{"winPanalText", static_cast<bool>(winPanalText)}, Named{"VideoIcon", static_cast<bool>(VideoIcon)},
                           Named{"BackBtn", static_cast<bool>(BackBtn)}})
        if (!r.set) add(std::string(r.name) + " is not set");
    if (engine::SceneObject* parent = wheelPartsParent.Get()) {
        const auto parts = parent->GetComponentsInChildren<WheelPart>(true);
        // Awake spaces the sectors by the number of prizes, so the counts must match for the
        // sectors to fill the ring evenly.
        if (parts.size() != prizes.size())
            add("wheelPartsParent has " + std::to_string(parts.size()) + " sectors for " + std::to_string(prizes.size()) +
                " prizes");
        // kPictureChild counts from 0, while the message adds 1 to give the number of children a
        // sector needs.
        for (const WheelPart* part : parts)
            if (part->GetObject().ChildCount() <= WheelPart::kPictureChild)
                add("sector " + part->GetObject().name + " has no picture (child " +
                    std::to_string(WheelPart::kPictureChild + 1) + ")");
    }
    if (TimerForSpin* timer = timer4Spin.Get())
        if (timer->time.size() != 3)
            add("timer4Spin.time has " + std::to_string(timer->time.size()) + " values; it needs hours, minutes, seconds");
    return problems;
}

namespace {
// Adds the check during static initialisation; nothing reads the value.
const int kSceneCheck = engine::AddComponentSceneCheck<FortuneWheel>();
} // namespace

// wheelParts, lightObjs, dots and audSource are not listed; Awake fills them from the scene each
// time.
MS_REGISTER(FortuneWheel) {
    r.MS_FIELD(prizes)
        .MS_FIELD(prizesRewardVal)
        .MS_FIELD(winParticles)
        .MS_FIELD(BackBtn)
        .MS_FIELD(tingSound)
        .MS_FIELD(speedMultiplier)
        .MS_FIELD(duration)
        .MS_FIELD(timedTurn)
        .MS_FIELD(availableTurn)
        .MS_FIELD(coinsTurn)
        .MS_FIELD(cost)
        .MS_FIELD(illuminatiDots)
        .MS_FIELD(animationCurve)
        .MS_FIELD(spinButton)
        .MS_FIELD(Arrow)
        .MS_FIELD(Shine)
        .MS_FIELD(VideoIcon)
        .MS_FIELD(CoinsAnim)
        .MS_FIELD(currencyObj)
        .MS_FIELD(coinsText)
        .MS_FIELD(selectedText)
        .MS_FIELD(selectedImage)
        .MS_FIELD(timer4Spin)
        .MS_FIELD(wheelToRotate)
        .MS_FIELD(wheelPartsParent)
        .MS_FIELD(lightsParent)
        .MS_FIELD(winPanel)
        .MS_FIELD(DoubleRewardButton)
        .MS_FIELD(TryAgainButton)
        .MS_FIELD(winPanalText)
        .MS_FIELD(winPanalImage)
        .MS_FIELD(winPanalJackPotImage)
        .MS_STATE(currentRewardval)
        .MS_STATE(spinAvailable)
        .MS_STATE(selectedSprite)
        .MS_STATE(count)
        .MS_STATE(spinning)
        .MS_STATE(anglePerReward)
        .MS_STATE(anglePerLight)
        .MS_STATE(spinType)
        .MS_STATE(_selectReward)
        .MS_STATE(_coins)
        .MS_METHOD(onClickSpinNow)
        .MS_METHOD(GiveReward)
        .MS_METHOD(WatchVideoSpinReward)
        .MS_METHOD(WatchVideoToSpin)
        .MS_METHOD(BackPressed)
        .MS_METHOD(AwardSpins)
        .MS_METHOD(GiveDoubleReward)
        .MS_METHOD(AddCoins)
        .MS_METHOD(AddSpin)
        .MS_METHOD(AddSpins)
        .MS_METHOD(CheckSpinAvailable)
        .MS_METHOD(StartSpin)
        .MS_METHOD(AnimateWheel)
        .MS_METHOD(PlayHitClip)
        .MS_METHOD(HitStart)
        .MS_METHOD(ShowWinPanal);
}

} // namespace game
