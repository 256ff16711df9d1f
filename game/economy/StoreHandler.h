#pragma once
// The skin and hairstyle store, opened from the level HUD's start panel. Each item has a button
// and a 3D model on the store's stage; skin 0 and hairstyle 0 are always available, the others
// once unlocked. The player buys an unlock for the price on the store's unlock buttons, and the
// unlock picks a random locked item of that page.
//
// Showing an item does not save it: the saved selections ("SelectedSkins", "SelectedHairs") are
// read here and written nowhere, so the store opens on them (0 unless set elsewhere).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/interaction/ObjectProperties.h"

#include <string>
#include <vector>

namespace game {

class StoreHandler : public engine::Component {
    MS_COMPONENT(StoreHandler)
  public:
    using Obj = engine::Ref<engine::SceneObject>;

    // [SECTION] Scene data
    /// Models and buttons, same order. A button's second child marks it selected, its third is
    /// the lock icon.
    ObjectProperties Skins;
    ObjectProperties Hairs;
    /// The store's pages; one is shown at a time.
    std::vector<Obj> AllObjects;
    /// Shown whenever the displayed item changes.
    Obj ChangeEffect;

    // [SECTION] State
    std::vector<int> LockedSkins;
    /// Position in the work list picked by the last unlock (skins and hairstyles alike).
    int RandomNum = 0;
    std::vector<int> LockedHairs;

    // [SECTION] Scene data: the price of an unlock and where the store shows money
    /// Cash for one random unlock; must be positive (no free unlocks).
    int UnlockPrice = 1000;
    /// Labels that show the price (the unlock buttons).
    std::vector<engine::Ref<engine::Text>> UnlockPriceTexts;
    /// The player's cash, shown while the store is open (the HUD's cash is hidden then).
    engine::Ref<engine::Text> CashValue;

    void Start() override;

    // [SECTION] Bound to the store's buttons
    /// Shows page `num` alone, then refreshes both groups on the saved selections. A page that
    /// does not exist is refused with a log line and nothing changes.
    void ShowObject(int num);
    /// Buttons of skin 0 and of unlocked skins become usable; the rest keep their scene state.
    void UpdateSkins();
    void UpdateHairs();
    /// Displays skin `value` alone and marks its button. A number without a model shows skin 0.
    void ShowSkins(int value);
    void ShowHairs(int value);
    /// Unlocks one random locked skin (nothing when all are unlocked).
    void UnlockRandomSkin();
    void UnlockRandomHairs();
    /// The unlock buttons: charges UnlockPrice (read against the saved cash now) and unlocks and
    /// shows a random locked item. Nothing is charged when nothing is locked or cash is short.
    void BuyRandomSkin();
    void BuyRandomHair();

    /// What the scene must give the store, one line per problem, for the asset checker.
    [[nodiscard]] std::vector<std::string> SceneDataProblems() const;

  private:
    struct Group;
    static const Group& SkinGroup();
    static const Group& HairGroup();
    void Refresh(const Group& g);
    void Show(const Group& g, int value);
    /// The item unlocked, or -1.
    int UnlockRandom(const Group& g);
    void Buy(const Group& g);
    void ShowCash();
};

} // namespace game
