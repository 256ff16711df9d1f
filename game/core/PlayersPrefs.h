#pragma once
// The player's progress and wallet in the prefs store, and the catalogue of every key the game
// keeps. Nothing is cached: each call reads or writes the store at that moment, so a value written
// in one scene is what the next scene reads. Other systems keep their own keys and reach the
// store directly with the literal strings listed in KeyCatalogue.h.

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
    static int GetCurrentLevelToShow();
    static void SetCurrentLevelToShow(int num);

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
