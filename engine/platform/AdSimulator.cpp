/*
 * Simulates an ad network: slots are loaded, shown and closed on a timer, and the outcomes reach
 * the sink as notices. A slot goes from Idle through Loading to Ready; a full-screen ad then goes
 * to Showing and back to Idle, and at most one is on screen at a time. Public calls change state
 * under mutex_ and leave the later steps to the dispatcher, which come back through FinishLoad,
 * EndCountdown or CloseEarly. Those steps check that their slot or show still exists, since it may
 * have gone while they waited. Helpers ending in Locked expect the caller to hold mutex_, while
 * the sink is called after it is released.
 */
#include "engine/platform/AdSimulator.h"

#include "engine/core/Log.h"
#include "engine/platform/MaskSecret.h"

#include <algorithm>
#include <utility>

namespace engine {

// The later initializers read config_ and name_ because the parameters have already been moved
// from. This needs both members to be declared before dispatcher_ and random_ in the class.
AdSimulator::AdSimulator(Runtime& runtime, AdSimulatorConfig config, std::string name, NoticeSink sink)
    : config_(std::move(config)), name_(std::move(name)), sink_(std::move(sink)),
      dispatcher_(CallbackDispatcher::Create(runtime, config_.delivery, name_)), random_(config_.seed) {}

AdSimulator::~AdSimulator() {
    // Scheduled steps use this object: no step may run once its members start to go.
    dispatcher_->Stop();
}

// [SECTION] Slots

AdSimulator::SlotId AdSimulator::CreateSlot(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    // Ids count up and are not handed out again, so a step waiting for a destroyed slot cannot hit
    // a newer one.
    const SlotId id = nextSlot_++;
    Slot& slot = slots_[id];
    slot.format = format;
    slot.adUnitId = adUnitId;
    return id;
}

void AdSimulator::DestroySlot(SlotId slot) {
    std::lock_guard lock(mutex_);
    slots_.erase(slot);
    // An ad on screen goes down with its slot without a Hidden notice, and its end task is
    // cancelled so that nothing is left to finish it.
    if (screen_ && screen_->slot == slot) {
        dispatcher_->Cancel(screen_->endTask);
        screen_.reset();
    }
}

bool AdSimulator::HasSlot(SlotId slot) const {
    std::lock_guard lock(mutex_);
    return slots_.count(slot) > 0;
}

bool AdSimulator::Load(SlotId slot, std::optional<AdError> refusal) {
    // Asked before taking the lock: the answer may come from another service.
    const bool online = !config_.isOnline || config_.isOnline();
    std::lock_guard lock(mutex_);
    auto it = slots_.find(slot);
    // A slot that is loading, ready or showing refuses a second load, so one load at a time is
    // pending per slot.
    if (it == slots_.end() || it->second.state != SlotState::Idle) return false;
    Slot& s = it->second;
    s.state = SlotState::Loading;
    AdError error;
    // The first reason that applies wins: the caller's refusal, no network, scripted no-fill, then
    // chance. The result is fixed here and only delivered after the delay, so a setting changed
    // meanwhile affects the next load.
    if (refusal) {
        error = *refusal;
    } else if (!online) {
        error = {AdErrorCode::NetworkError, "no network connection"};
    } else if (s.format == AdFormat::Rewarded && config_.rewardedBehaviour == RewardedBehaviour::NoFill) {
        error = {AdErrorCode::NoFill, "no fill"};
    } else {
        const double p = SettingsLocked(s.format).fillProbability;
        // Only a real chance draws, so always/never leave the random sequence alone.
        const bool fills = p >= 1.0 || (p > 0.0 && DrawLocked() < p);
        // With a probability of 0.25, a draw of 0.2 fills and a draw of 0.3 does not.
        if (!fills) error = {AdErrorCode::NoFill, "no fill"};
    }
    Log::Debugf("{}: loading {} {}", name_, AdFormatLabel(s.format), MaskSecret(s.adUnitId));
    dispatcher_->Schedule(config_.loadDelaySeconds, [this, slot, error] { FinishLoad(slot, error); });
    return true;
}

bool AdSimulator::IsReady(SlotId slot) const {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(slot);
    return it != slots_.end() && it->second.state == SlotState::Ready;
}

void AdSimulator::Show(SlotId slot, const std::string& placement) {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(slot);
    if (it == slots_.end() || it->second.format == AdFormat::Banner) return;
    Slot& s = it->second;
    // A failed show leaves the slot as it was, so an ad that was ready but blocked by another can
    // be shown later. When both reasons apply, NotReady is reported.
    if (s.state != SlotState::Ready || screen_) {
        AdNotice failed = NoticeLocked(AdEventKind::DisplayFailed, slot, s, placement);
        failed.error = s.state != SlotState::Ready
                           ? AdError{AdErrorCode::NotReady, "ad not ready"}
                           : AdError{AdErrorCode::AlreadyShowing, "another ad is on screen"};
        Log::Debugf("{}: cannot show {} {}: {}", name_, AdFormatLabel(s.format), MaskSecret(s.adUnitId),
                    failed.error.message);
        ScheduleNotices(0, {failed});
        return;
    }
    s.state = SlotState::Showing;
    Screen screen;
    screen.showId = nextShow_++;
    screen.slot = slot;
    screen.format = s.format;
    screen.adUnitId = s.adUnitId;
    screen.placement = placement;
    screen.startSeconds = dispatcher_->NowSeconds();
    screen.seconds = std::max(0.0, SettingsLocked(s.format).showSeconds);
    Log::Debugf("{}: showing {} {} at \"{}\"", name_, AdFormatLabel(s.format), MaskSecret(s.adUnitId),
                placement);
    ScheduleNotices(0, {NoticeLocked(AdEventKind::Displayed, slot, s, placement),
                        NoticeLocked(AdEventKind::RevenuePaid, slot, s, placement)});
    // The end step carries this number, so it can tell its own show from a later one, even of the
    // same slot.
    const std::uint64_t showId = screen.showId;
    // The early close never outlasts the countdown: 5 seconds against a 3 second ad closes at 3.
    // It still goes through CloseEarly, so no reward is given even then.
    if (s.format == AdFormat::Rewarded && config_.rewardedBehaviour == RewardedBehaviour::Close)
        screen.endTask = dispatcher_->Schedule(std::min(config_.earlyCloseSeconds, screen.seconds),
                                               [this, showId] { CloseEarly(showId); });
    else
        screen.endTask = dispatcher_->Schedule(screen.seconds, [this, showId] { EndCountdown(showId); });
    screen_ = std::move(screen);
}

void AdSimulator::SetBannerVisible(SlotId slot, bool visible) {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(slot);
    if (it == slots_.end() || it->second.format != AdFormat::Banner) return;
    Slot& s = it->second;
    s.bannerVisible = visible;
    // A banner pays once per fill, when it is both loaded and visible. Hiding and showing it again
    // pays nothing until FinishLoad clears the flag.
    if (visible && s.state == SlotState::Ready && !s.bannerPaid) {
        s.bannerPaid = true;
        ScheduleNotices(0, {NoticeLocked(AdEventKind::RevenuePaid, slot, s, {})});
    }
}

bool AdSimulator::IsBannerVisible(SlotId slot) const {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(slot);
    // Visibility can be requested before the banner has loaded, so the flag alone does not mean
    // that it is on screen.
    return it != slots_.end() && it->second.bannerVisible && it->second.state == SlotState::Ready;
}

// [SECTION] Script and screen

void AdSimulator::SetRewardedBehaviour(RewardedBehaviour behaviour) {
    std::lock_guard lock(mutex_);
    // Load reads this for NoFill and Show reads it for Close, so an ad already on screen keeps the
    // ending it was given.
    config_.rewardedBehaviour = behaviour;
}

RewardedBehaviour AdSimulator::GetRewardedBehaviour() const {
    std::lock_guard lock(mutex_);
    return config_.rewardedBehaviour;
}

void AdSimulator::SetFillProbability(AdFormat format, double probability) {
    std::lock_guard lock(mutex_);
    SettingsLocked(format).fillProbability = std::clamp(probability, 0.0, 1.0);
}

std::optional<ShowingAdInfo> AdSimulator::ShowingAd() const {
    std::lock_guard lock(mutex_);
    if (!screen_) return std::nullopt;
    ShowingAdInfo info;
    info.format = screen_->format;
    info.network = name_;
    info.adUnitId = screen_->adUnitId;
    info.placement = screen_->placement;
    info.secondsLeft = std::max(0.0, screen_->startSeconds + screen_->seconds - dispatcher_->NowSeconds());
    // Has to match the rule in UserClose, or the close control would be offered when pressing it
    // does nothing.
    info.canClose = screen_->format == AdFormat::Rewarded || info.secondsLeft <= 0;
    return info;
}

bool AdSimulator::UserClose() {
    std::lock_guard lock(mutex_);
    if (!screen_) return false;
    // An ad of 5 seconds started at 10 has 3 left at 12: an interstitial refuses to close, while a
    // rewarded ad closes without its reward.
    const bool countdownOver = screen_->startSeconds + screen_->seconds - dispatcher_->NowSeconds() <= 0;
    if (screen_->format != AdFormat::Rewarded && !countdownOver) return false;
    dispatcher_->Cancel(screen_->endTask);
    // Closing a rewarded ad whose countdown has run out earns the reward even when the
    // countdown's own step has not been delivered yet.
    ScheduleNotices(0, HideLocked(countdownOver));
    return true;
}

bool AdSimulator::UserClick() {
    std::lock_guard lock(mutex_);
    if (!screen_) return false;
    auto it = slots_.find(screen_->slot);
    if (it == slots_.end()) return false;
    ScheduleNotices(0, {NoticeLocked(AdEventKind::Clicked, screen_->slot, it->second, screen_->placement)});
    return true;
}

// [SECTION] Steps

const AdFormatSettings& AdSimulator::SettingsLocked(AdFormat format) const {
    switch (format) {
    case AdFormat::Interstitial:
        return config_.interstitial;
    case AdFormat::Rewarded:
        return config_.rewarded;
    case AdFormat::Banner:
        return config_.banner;
    case AdFormat::AppOpen:
        return config_.appOpen;
    }
    // Reached only by a value that is none of the four formats.
    return config_.interstitial;
}

AdFormatSettings& AdSimulator::SettingsLocked(AdFormat format) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is valid because this object is not const here.
    return const_cast<AdFormatSettings&>(std::as_const(*this).SettingsLocked(format));
}

double AdSimulator::DrawLocked() {
    // 53 random bits → [0, 1), the same on every standard library (unlike the distributions).
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

AdNotice AdSimulator::NoticeLocked(AdEventKind kind, SlotId slot, const Slot& s,
                                   const std::string& placement) const {
    AdNotice notice;
    notice.kind = kind;
    notice.slot = slot;
    notice.format = s.format;
    notice.adUnitId = s.adUnitId;
    notice.placement = placement;
    // Revenue and reward are copied from the settings when the notice is built, not when it is
    // delivered.
    if (kind == AdEventKind::RevenuePaid) notice.revenueUsd = SettingsLocked(s.format).revenueUsd;
    if (kind == AdEventKind::Rewarded) notice.reward = config_.reward;
    return notice;
}

void AdSimulator::ScheduleNotices(double delay, std::vector<AdNotice> notices) {
    if (notices.empty()) return;
    // Slots are checked again on delivery, so notices for a slot destroyed in the meantime are
    // dropped. The survivors are copied out to let the sink run without the lock.
    dispatcher_->Schedule(delay, [this, notices = std::move(notices)] {
        std::vector<AdNotice> live;
        {
            std::lock_guard lock(mutex_);
            for (const AdNotice& n : notices)
                if (slots_.count(n.slot)) live.push_back(n);
        }
        Emit(live);
    });
}

void AdSimulator::FinishLoad(SlotId slot, AdError error) {
    std::vector<AdNotice> out;
    {
        std::lock_guard lock(mutex_);
        auto it = slots_.find(slot);
        // The slot may have been destroyed during the delay.
        if (it == slots_.end() || it->second.state != SlotState::Loading) return;
        Slot& s = it->second;
        if (error.IsError()) {
            s.state = SlotState::Idle;
            out.push_back(NoticeLocked(AdEventKind::LoadFailed, slot, s, {}));
            out.back().error = error;
        } else {
            s.state = SlotState::Ready;
            // Each new fill may pay again.
            s.bannerPaid = false;
            out.push_back(NoticeLocked(AdEventKind::Loaded, slot, s, {}));
            // A banner made visible before its load finished is paid here, because
            // SetBannerVisible pays only for a slot that is Ready.
            if (s.format == AdFormat::Banner && s.bannerVisible) {
                s.bannerPaid = true;
                out.push_back(NoticeLocked(AdEventKind::RevenuePaid, slot, s, {}));
            }
        }
    }
    Emit(out);
}

void AdSimulator::EndCountdown(std::uint64_t showId) {
    std::vector<AdNotice> out;
    {
        std::lock_guard lock(mutex_);
        // The show may have ended already, with another ad now on screen; the number keeps this
        // step from touching that one.
        if (!screen_ || screen_->showId != showId) return;
        screen_->endTask = 0;
        // The reward comes when the countdown ends, not when the ad closes. The flag keeps a later
        // UserClose from granting it twice.
        if (screen_->format == AdFormat::Rewarded && !screen_->rewardGranted) {
            screen_->rewardGranted = true;
            auto it = slots_.find(screen_->slot);
            if (it != slots_.end())
                out.push_back(
                    NoticeLocked(AdEventKind::Rewarded, screen_->slot, it->second, screen_->placement));
        }
        // Without autoClose the ad stays on screen until UserClose or until its slot is destroyed.
        if (config_.autoClose) {
            std::vector<AdNotice> hidden = HideLocked(false);
            out.insert(out.end(), hidden.begin(), hidden.end());
        }
    }
    Emit(out);
}

void AdSimulator::CloseEarly(std::uint64_t showId) {
    std::vector<AdNotice> out;
    {
        std::lock_guard lock(mutex_);
        if (!screen_ || screen_->showId != showId) return;
        // Ending before the countdown step forfeits the reward.
        out = HideLocked(false);
    }
    Emit(out);
}

// Needs screen_ to be set. Rewarded is placed before Hidden, so a listener knows about the reward
// by the time the ad closes, and the slot is Idle again and may load.
std::vector<AdNotice> AdSimulator::HideLocked(bool grantReward) {
    std::vector<AdNotice> out;
    auto it = slots_.find(screen_->slot);
    if (it != slots_.end()) {
        if (grantReward && screen_->format == AdFormat::Rewarded && !screen_->rewardGranted)
            out.push_back(NoticeLocked(AdEventKind::Rewarded, screen_->slot, it->second, screen_->placement));
        it->second.state = SlotState::Idle;
        out.push_back(NoticeLocked(AdEventKind::Hidden, screen_->slot, it->second, screen_->placement));
    }
    // Cleared last, because the notices above read the slot and placement from it.
    screen_.reset();
    return out;
}

// Must be called without mutex_ held, so that a sink can call back into the simulator, for
// instance to load again on Hidden. Notices go out in list order, and an empty sink discards them.
void AdSimulator::Emit(const std::vector<AdNotice>& notices) {
    for (const AdNotice& n : notices)
        if (sink_) sink_(n);
}

} // namespace engine
