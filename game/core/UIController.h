#pragma once
// The in-level interface of every level scene: start panel, running HUD (title, level number,
// cash, progress meter panel, distance bar, restart), the settings / wheel / house buttons and the
// panels the level types open at their finish (fail and revive, level complete, rating prompt,
// finish needle, action choice). It lives on the HUD canvas object, next to the stat upgrades.
// Controls in the scene call its operations; other systems reach it through Instance() and skip
// the call when the level has no HUD.
//
// The rating prompt stops game time while it is open (everything waiting on game time waits too)
// and always ends by restoring it and handing over to the level-complete screen.

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace game {

class UIController : public engine::SceneSingleton<UIController> {
    MS_COMPONENT(UIController)
  public:
    template <class T>
    using Ref = engine::Ref<T>;
    using Obj = engine::Ref<engine::SceneObject>;

    // [SECTION] Scene data, in the order the scenes list them
    /// The start panel, shown until the run starts.
    Obj InitInstPanel;
    Ref<engine::Text> levelTitleTxt;
    /// The progress meter's panel.
    Obj playerProgressPanel;
    /// The distance-to-finish bar's panel.
    Obj LevelProgressPanel;
    Ref<engine::Slider> levelProgressSlider;
    Ref<engine::Image> levelProgressFillImg;
    /// "Level " + number.
    Ref<engine::Text> levelNoTitleTxt;
    Obj Cashpanel;
    Ref<engine::Text> CashValue;
    /// Template of the small indicator made for each cash bill picked up.
    Obj CashPickIndicatorPrefab;
    Obj FailPanel;
    /// The fail screen's normal buttons and its revive offer.
    Obj NormalBtns;
    Obj ReviveBtns;
    Obj CompletePanel;
    Obj RateUsPanel;
    /// The filled stars of the rating prompt, in order.
    std::vector<Obj> Stars;
    Obj XFinishSliderPanel;
    /// Swings the finish needle; its animation events keep the zone under the needle current.
    Ref<engine::Animator> XChooseSlider;
    Obj ChooseActionPanel;
    Obj ChooseActionPanelMom;
    Obj ChooseActionPanelPropose;
    Obj ChooseActionPanelSandwich;
    /// Carries the settings controller.
    Obj SettingsPanel;
    /// The fortune wheel.
    Obj SpinPanel;
    Obj RestartBtn;
    /// Leads to the meta scene; hidden on the first catalogue entry.
    Obj HouseBtn;
    /// The forced pointer to the meta scene.
    Obj MetaDirectivePanel;
    Obj MetaDirectiveAnimatedHand;
    /// The skin and hair store: its own canvas and the stage its camera shows.
    Obj ShopPanel;

    // [SECTION] State
    /// The run-start report has been sent in this scene.
    bool Once = false;
    /// Stars chosen in the rating prompt.
    int currentStar = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;

    // [SECTION] Called by other systems
    /// Shows the saved cash (see CashText).
    void UpdateCashDisplay();
    /// A copy of CashPickIndicatorPrefab under this object.
    void InstantiateCashPickIndicator();
    void SetLevelTitle(std::string levelTitle);
    /// Hides the start panel; shows the restart button and the distance bar.
    void OnLevelStart();
    /// Hides the start panel, restart button, distance bar, meter panel and cash.
    void OnLevelFinish();
    /// Opens the rating prompt and stops game time.
    void ShowRateUsPanel();
    /// Reward operations of the paid action choices.
    void GiveChooseActionBoyReward();
    void GiveChooseActionMomReward();
    void GiveChooseActionProposeReward();
    void GiveChooseActionSandwichReward();
    /// Shows the meta pointer once per level number, on the level scene whose completed-level
    /// count is `levelIndex`.
    void ShowMetaDirectiveAfterLevel(int levelIndex);
    /// The fail panel, with the revive offer or with the try-again button only (a level whose
    /// revive reward would reach nobody).
    void ShowFailPanel(bool offerRevive);

    // [SECTION] Bound to controls in the scene
    /// The start panel: turns steering input on and reports the run start once per scene.
    void ActivateSteerInputManager();
    /// Loads the active scene again by name, at once.
    void RestartScene();
    /// Interstitial, fade out, then reload the active scene by number 550 ms later. Once per
    /// scene; the reload is skipped if another scene became active meanwhile.
    void Restart();
    /// Development control: loads the scene after this one (0..4 → next, else 0).
    void SceneSwitch();
    void OnSettingsPressed();
    /// The settings panel's close control.
    void OnSettingsClosePressed();
    /// Opens the fortune wheel: the HUD canvas and the main camera step aside.
    void OnSpinPressed();
    void OnSpinClosePressed();
    void OnHousePressed();
    /// Opens the store over the start panel; the HUD canvas steps aside while it is open.
    void OnShopPressed();
    void OnShopClosePressed();
    /// Stops the finish needle and plays the level's final interaction for the zone it stopped on.
    void On4XFinishNeedleStop();
    /// Action 0 is free and plays at once; any other costs a rewarded advertisement.
    void ChooseActionPressed(int actionID);
    void ChooseActionPressedMom(int actionID);
    void ChooseActionPressedPropose(int actionID);
    void ChooseActionPressedSandwich(int actionID);
    void RevivePressed();
    /// The star buttons pass 1 to 5.
    void StarPressed(int i);
    void SetPlayerForward(float val);

    // [SECTION] Rating prompt flow
    engine::TimedSequence AfterStarsFlow();
    void TakeToRateOnStore();
    void CloseRateUsPanel();

    // [SECTION] Helpers
    /// The cash text: below 1000 plain decimal; otherwise thousands with one decimal rounded half
    /// away from zero and "k" (1234 → "1.2k", 1250 → "1.3k", 1000 → "1.0k").
    static std::string CashText(int cash);

  private:
    engine::DelaySequence RestartSequence();
    /// A restart is under way in this scene: later presses ask for no second interstitial.
    bool restartRequested_ = false;
    /// The subscription to the steering's run start (OnLevelStart), while enabled.
    engine::Connection levelStart_;
};

} // namespace game
