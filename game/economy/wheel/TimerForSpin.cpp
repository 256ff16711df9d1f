/*
 * Counts down to the wheel's free spin by comparing the UTC clock with a saved start time, so time
 * away from the game counts too. While the wheel's timedTurn is on, OnEnable loads interval and
 * stamp through ResetTime, and Update recomputes the wait until it reaches zero. Then the button
 * opens and the component disables itself. StartInterval moves and saves the stamp but does not
 * enable the component again, so that is left to its caller.
 */
#include "game/economy/wheel/TimerForSpin.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/PlayersPrefs.h"
#include "game/economy/wheel/FortuneWheel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>

namespace game {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here: January and February count to the year before, which puts the
    // leap day last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // 1 March gives day 0 and 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool ReadDigits(std::string_view s, size_t at, size_t n, int& out) {
    // On failure `out` may be unset or hold a partial number, so callers must drop it.
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

FortuneWheel* Wheel() {
    return FortuneWheel::Instance();
}

// False as well when there is no wheel, which leaves the timer idle.
bool TimedTurn() {
    FortuneWheel* w = Wheel();
    return w && w->timedTurn;
}

void SetButton(bool interactable) {
    if (FortuneWheel* w = Wheel())
        if (engine::Button* b = w->spinButton.Get()) b->interactable = interactable;
}

} // namespace

std::string TimerForSpin::FormatStamp(double utcSeconds) {
    // The fraction is dropped, so a stamp read back can be up to a second earlier than the one in
    // memory.
    const auto total = static_cast<int64_t>(std::floor(utcSeconds));
    int64_t days = total / 86400;
    int64_t rest = total % 86400;
    // Division truncates toward zero: -1 gives day 0, rest -1, corrected here to day -1, rest
    // 86399 (23:59:59).
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    // civil_from_days
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Month 0 is March, so 10 and 11 become January and February, and the next line gives them the
    // following year.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02d:%02d:%02d+00:00", static_cast<long long>(y), m, d,
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return text;
}

std::optional<double> TimerForSpin::ParseStamp(std::string_view s) {
    int y, mo, d, h, mi, sec;
    // Each length test comes before the index it protects, so a short text ends the chain early.
    if (!(ReadDigits(s, 0, 4, y) && s.size() > 4 && s[4] == '-' && ReadDigits(s, 5, 2, mo) && s.size() > 7 &&
          s[7] == '-' && ReadDigits(s, 8, 2, d) && s.size() > 10 && s[10] == 'T' && ReadDigits(s, 11, 2, h) &&
          s.size() > 13 && s[13] == ':' && ReadDigits(s, 14, 2, mi) && s.size() > 16 && s[16] == ':' &&
          ReadDigits(s, 17, 2, sec)))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    int offset = 0;
    // The seconds were read up to index 18, so the text has at least 19 characters and substr
    // cannot throw.
    const std::string_view zone = s.substr(19);
    if (zone == "Z") {
        offset = 0;
    } else {
        int oh, om;
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !ReadDigits(zone, 1, 2, oh) || zone[3] != ':' ||
            !ReadDigits(zone, 4, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        // Subtracted below to reach UTC: 14:00 at +02:00 has offset 7200 and becomes 12:00.
        offset = (oh * 3600 + om * 60) * (zone[0] == '-' ? -1 : 1);
    }
    const int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    return static_cast<double>(days * 86400 + h * 3600 + mi * 60 + sec - offset);
}

// 1800 seconds shows 0:30:00 and 0.4 shows 0:00:01; the small subtraction keeps rounding noise
// just above a whole second from adding one.
std::string TimerForSpin::CountdownText(double seconds) {
    // Whole seconds still to wait: the full interval shows as it is set, the last second as 0:00:01.
    const auto total = static_cast<int64_t>(std::ceil(seconds - 1e-6));
    char text[64];
    std::snprintf(text, sizeof text, "Next Free Spin: %d:%02d:%02d", static_cast<int>(total / 3600 % 24),
                  static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
    return text;
}

void TimerForSpin::OnEnable() {
    if (TimedTurn()) ResetTime();
}

void TimerForSpin::StoreStamp() {
    engine::PrefsStore& store = PlayersPrefs::Store();
    store.SetString(TIMER_KEY, FormatStamp(timeStamp));
    store.Flush();
}

void TimerForSpin::ResetTime() {
    // Missing entries count as 0 and fractions are cut; {0, 30, 0} gives 1800 seconds.
    auto part = [this](size_t i) { return i < time.size() ? std::trunc(static_cast<double>(time[i])) : 0.0; };
    nextFreeTurn = part(0) * 3600 + part(1) * 60 + part(2);
    const double now = engine::Time::UtcNowSeconds();
    engine::PrefsStore& store = PlayersPrefs::Store();
    if (!store.HasKey(TIMER_KEY)) {
        // The first interval begins when timer mode first runs, not when another way paid.
        timeStamp = now;
        if (IsEnabled()) StoreStamp();
    } else if (std::optional<double> stamp = ParseStamp(store.GetString(TIMER_KEY, ""))) {
        timeStamp = *stamp;
    } else {
        // Never a free spin on a stamp that cannot be read: the interval starts again now.
        engine::Log::Warningf("TimerForSpin: \"{}\" = \"{}\" is not an ISO 8601 date-time; the next free spin "
                              "is due one interval from now",
                              TIMER_KEY, store.GetString(TIMER_KEY, ""));
        timeStamp = now;
        StoreStamp();
    }
    // Known at once, so a press before the first count cannot take a spin that is not due.
    remainingTime = nextFreeTurn - (now - timeStamp);
}

void TimerForSpin::Update() {
    if (!TimedTurn()) return;
    try {
        // Derived from the stamp, not summed from frame times, so skipped frames cause no drift.
        remainingTime = nextFreeTurn - (engine::Time::UtcNowSeconds() - timeStamp);
        if (remainingTime > 0) {
            SetStatus(CountdownText(remainingTime));
            SetButton(false);
        } else {
            ActivateFreeSpin();
        }
    } catch (const std::exception& e) {
        // A failure must not hand out a free spin.
        remainingTime = std::max(remainingTime, 1.0);
        SetButton(false);
        engine::Log::Errorf("TimerForSpin: {}; the free spin stays locked", e.what());
    }
}

void TimerForSpin::ActivateFreeSpin() {
    SetStatus("Spin And Win");
    SetButton(true);
    // Comes last: if a step above throws, the component stays enabled and the next Update tries
    // again.
    SetEnabled(false);
}

void TimerForSpin::StartInterval() {
    timeStamp = engine::Time::UtcNowSeconds();
    StoreStamp();
}

void TimerForSpin::OnApplicationPause(bool paused) {
    // A stamp of 0 means ResetTime has not run yet, and saving it would replace the real one.
    if (paused && TimedTurn() && timeStamp > 0) StoreStamp();
}

void TimerForSpin::SetStatus(const std::string& text) {
    timerText->text = text;
}

MS_REGISTER(TimerForSpin) {
    r.MS_FIELD(timerText)
        .MS_FIELD(time)
        .MS_STATIC(nextFreeTurn)
        .MS_STATE(remainingTime)
        .MS_STATE(timeStamp)
        .MS_METHOD(ResetTime)
        .MS_METHOD(ActivateFreeSpin)
        .MS_METHOD(StartInterval);
}

// nextFreeTurn belongs to the class and outlives its components; ResetTime replaces this default
// with the scene's interval.
MS_STATIC_RESET(TimerForSpin, [] { TimerForSpin::nextFreeTurn = TimerForSpin::kDefaultInterval; });

} // namespace game
