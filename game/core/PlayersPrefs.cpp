/*
 * Reads and writes the player's saved progress, cash, unlock flags and keys through the store that
 * Store() returns. Level counting and cash changes go through SaturatingAdd, so they stop at the
 * 32-bit limits instead of wrapping. AddCash and DeductCash also refresh the HUD's text, while
 * SetCash writes the store alone, so a caller that wants the new value on screen has to call
 * RefreshCashDisplay as well.
 */
#include "game/core/PlayersPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/UIController.h"
#include "game/services/GameStore.h"

#include <limits>

namespace game {

namespace {
// The sum is formed in 64 bits and then clamped: 2147483647 + 1 gives 2147483647. The second
// operand is 64-bit because DeductCash may pass the negation of the lowest int, which does not fit
// in 32 bits.
int SaturatingAdd(int32_t a, int64_t b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}
} // namespace

engine::PrefsStore& PlayersPrefs::Store() {
    return GameStore();
}

int PlayersPrefs::GetCurrentLevel() {
    return Store().GetInt(CurrentLevel, 0);
}
void PlayersPrefs::SetCurrentLevel(int num) {
    Store().SetInt(CurrentLevel, num);
}
int PlayersPrefs::GetCurrentLevelToShow() {
    const int saved = Store().GetInt(CurrentLevelToShow, 0);
    if (saved >= 0) return saved;
    // A count of completed levels is never negative: the save is damaged there.
    engine::Log::Warningf("PlayersPrefs: saved {} is {}, not a count of levels; using 0", CurrentLevelToShow, saved);
    // Writing the 0 back means a damaged value is reported once, not on every later read.
    Store().SetInt(CurrentLevelToShow, 0);
    return 0;
}
int PlayersPrefs::GetLevelNumberToShow() {
    return SaturatingAdd(GetCurrentLevelToShow(), 1);
}
void PlayersPrefs::CountCompletedLevel() {
    SetCurrentLevelToShow(SaturatingAdd(GetCurrentLevelToShow(), 1));
}
void PlayersPrefs::SetCurrentLevelToShow(int num) {
    Store().SetInt(CurrentLevelToShow, num);
}

int PlayersPrefs::GetCash() {
    // The clamp is written back, so it changes later sums: with -30 stored, a read here followed
    // by AddCash(50) gives 50, while AddCash(50) without the read gives 20.
    if (Store().GetInt(CashPrefString, 0) < 0) Store().SetInt(CashPrefString, 0);
    return Store().GetInt(CashPrefString, 0);
}

void PlayersPrefs::SetCash(int val) {
    Store().SetInt(CashPrefString, val);
}

void PlayersPrefs::AddCash(int value) {
    // Saturating: a wrap would turn a large balance negative and the next GetCash would wipe it.
    Store().SetInt(CashPrefString, SaturatingAdd(Store().GetInt(CashPrefString, 0), value));
    RefreshCashDisplay();
}

void PlayersPrefs::DeductCash(int value) {
    // The value is widened before it is negated, because negating the lowest int in 32 bits would
    // overflow. With 20 stored, deducting 50 stores -30; if a HUD shows a cash text, the refresh
    // below reads it through GetCash, which rewrites it as 0.
    Store().SetInt(CashPrefString,
                   SaturatingAdd(Store().GetInt(CashPrefString, 0), -static_cast<int64_t>(value)));
    RefreshCashDisplay();
}

void PlayersPrefs::RefreshCashDisplay() {
    // Scenes without a HUD (the meta scene) only write the store.
    if (UIController* ui = UIController::Instance()) ui->UpdateCashDisplay();
}

int PlayersPrefs::GetSkins() {
    return Store().GetInt(SelectedSkins, 0);
}
int PlayersPrefs::GetHairs() {
    return Store().GetInt(SelectedHairs, 0);
}
// Skin 3 is stored under "SelectedSkins3", next to the bare "SelectedSkins" that GetSkins reads;
// the appended number keeps the two apart.
int PlayersPrefs::GetSkinStatus(int Skinnum) {
    return Store().GetInt(SkinStatus + std::to_string(Skinnum), 0);
}
void PlayersPrefs::SetSkinStatus(int skinNum, int value) {
    Store().SetInt(SkinStatus + std::to_string(skinNum), value);
}
int PlayersPrefs::GetHairStatus(int Skinnum) {
    return Store().GetInt(HairStatus + std::to_string(Skinnum), 0);
}
void PlayersPrefs::SetHairStatus(int skinNum, int value) {
    Store().SetInt(HairStatus + std::to_string(skinNum), value);
}
int PlayersPrefs::GetKeys() {
    return Store().GetInt(Keys, 0);
}
void PlayersPrefs::SetKeys(int Key) {
    Store().SetInt(Keys, Key);
}

// A facade of static operations: scenarios and tools reach the saved state through it by name.
MS_REGISTER_STRUCT(PlayersPrefs) {
    r.MS_STATIC_METHOD(GetCurrentLevel)
        .MS_STATIC_METHOD(SetCurrentLevel)
        .MS_STATIC_METHOD(GetCurrentLevelToShow)
        .MS_STATIC_METHOD(SetCurrentLevelToShow)
        .MS_STATIC_METHOD(GetCash)
        .MS_STATIC_METHOD(SetCash)
        .MS_STATIC_METHOD(AddCash)
        .MS_STATIC_METHOD(DeductCash)
        .MS_STATIC_METHOD(GetSkins)
        .MS_STATIC_METHOD(GetHairs)
        .MS_STATIC_METHOD(GetSkinStatus)
        .MS_STATIC_METHOD(SetSkinStatus)
        .MS_STATIC_METHOD(GetHairStatus)
        .MS_STATIC_METHOD(SetHairStatus)
        .MS_STATIC_METHOD(GetKeys)
        .MS_STATIC_METHOD(SetKeys)
        .MS_STATIC_METHOD(RefreshCashDisplay);
}

} // namespace game
