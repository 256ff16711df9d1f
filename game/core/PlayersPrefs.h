#pragma once
// The player's progress and wallet in the prefs store. Nothing is cached: each call reads or writes
// the store at that moment, so a value written in one scene is what the next scene reads.
//
// Every key the game keeps (32-bit ints unless noted). Other systems reach the store directly with
// these literal strings; "created" means the owner writes the default when the key is absent.
//   "CurrentLevel"            next catalogue index (0); +1 per completed level, wraps to 0
//   "CurrentLevelToShow"      levels completed (0); the title shows this + 1; never wraps
//   "Cash"                    cash (0); GetCash rewrites a negative value as 0
//   "Spins"                   wheel spins (created as 1)           "Keys"  keys held (0)
//   "SelectedSkins" / "SelectedHairs"   highlighted skin / hairstyle (0; nothing writes them)
//   "SelectedSkins"+n / "HairStatus"+n  1 when skin / hairstyle n is unlocked (n in decimal)
//   "Sound", "Vibration"      settings, 1 on / 0 off (created as 1)
//   "Charm", "Health", "Speed"                          stat levels (created as 1)
//   "OnCashCharmOnce", "OnCashHealthOnce", "OnCashSpeedOnce"   stat bought with cash (created 0)
//   "OpenMeta", "GameFlow", "ShowDoor", "AdTimer", "LevelFlow", "HideAction", "CompAdId"
//                             saved remote flags ("GameFlow" written 0 at each start,
//                             "CompAdId" created as 1, the others created as 0)
//   "ABTestOpenMetaIdRecieved", "ABTestShowDoorRecieved", "ABTestGameFlowIdRecieved"  1 (existence)
//   "PolicyShown", "RateUsShown", "DirectToMeta"+n      1 (existence)
//   "<Type>_EasyOnce" for BrideMakeOver, StageDecor, BabyMakeOver, Career, Propose, CashStack
//                             1 (existence): the easier first play has been used
//   "LinePref"                the meta scene's guided first visit is over (0/1)
//   "CurrentRewardValue"+room, "CurrentAmountDeducted"+room    a meta room's stage and paid cash
//   "PrimaryRewardedMeta"     which rewarded pickup stands first in the meta scene
//   "TIMER_KEY"               text: date-time of the next free spin; flushed at once when written

#include <cstdint>
#include <string>

namespace engine {
class PrefsStore;
}

namespace game {

class PlayersPrefs {
  public:
    // Key strings (set once; SkinStatus is deliberately the same string as SelectedSkins).
    static inline const std::string CashPrefString = "Cash";
    static inline const std::string SpinsPrefString = "Spins";
    static inline const std::string SelectedSkins = "SelectedSkins";
    static inline const std::string SkinStatus = "SelectedSkins";
    static inline const std::string HairStatus = "HairStatus";
    static inline const std::string SelectedHairs = "SelectedHairs";
    static inline const std::string Keys = "Keys";
    static inline const std::string CurrentLevel = "CurrentLevel";
    static inline const std::string CurrentLevelToShow = "CurrentLevelToShow";

    static int GetCurrentLevel();
    static void SetCurrentLevel(int num);
    /// Levels completed; a negative saved count is damage, logged and reset to 0.
    static int GetCurrentLevelToShow();
    static void SetCurrentLevelToShow(int num);
    /// The number the level title shows: levels completed + 1, saturating at the int maximum.
    static int GetLevelNumberToShow();
    /// One more level completed (saturating).
    static void CountCompletedLevel();

    /// The cash, never negative: a negative stored value is first rewritten as 0.
    static int GetCash();
    static void SetCash(int val);
    /// Raw stored value + `value`, saturating at the 32-bit limits; refreshes the HUD's cash text.
    static void AddCash(int value);
    /// Raw stored value − `value`, with no floor (GetCash clamps later); refreshes the HUD.
    static void DeductCash(int value);

    static int GetSkins();
    static int GetHairs();
    static int GetSkinStatus(int Skinnum);
    static void SetSkinStatus(int skinNum, int value);
    static int GetHairStatus(int Skinnum);
    static void SetHairStatus(int skinNum, int value);
    static int GetKeys();
    static void SetKeys(int Key);

    /// Called after AddCash and DeductCash: the in-level HUD refreshes its cash text here when a
    /// HUD exists in the current scene.
    static void RefreshCashDisplay();

    /// The store of the running game (a memory store when no runtime has one, so calls before
    /// start-up never crash).
    static engine::PrefsStore& Store();
};

} // namespace game
