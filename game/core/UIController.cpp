/*
 * Runs the level HUD: it shows and hides panels, keeps the cash text current and passes button
 * presses on to the current level, the ads, the analytics and the scene manager. Start prepares
 * the HUD from saved data, the first steering input switches it to the running state, and
 * OnLevelFinish clears it. Paid action choices take two steps: the press stores the action and
 * requests a rewarded ad, and a later reward call plays it. The rating prompt holds the game clock
 * while open, and both of its exits release it before the game flow is decided.
 */
#include "game/core/UIController.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"
#include "engine/platform/DesignAnalytics.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "game/core/Fading.h"
#include "game/core/GameController.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/SettingsController.h"
#include "game/levels/kit/FinishNeedle.h"
#include "game/levels/kit/LevelController.h"
#include "game/movement/PlayerController.h"
#include "game/movement/SteerController.h"
#include "game/services/ABTestController.h"
#include "game/services/AdsManager.h"
#include "game/services/Data_GF.h"
#include "game/services/FirebaseCall.h"
#include "game/services/GameClockHolds.h"
#include "game/services/ReportLevelProgress.h"

#include <cstdint>
#include <utility>

namespace game {

namespace {

using Obj = engine::Ref<engine::SceneObject>;

void SetActive(const Obj& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// [SECTION] Calls into other systems. Each one is skipped when its component or service is absent.

engine::DesignAnalytics* DesignService() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->GetService<engine::DesignAnalytics>() : nullptr;
}

void SendNamedEvent(const std::string& name) {
    if (FirebaseCall* firebase = FirebaseCall::Instance.Get()) firebase->Event(name);
}

void SendDesignEvent(const std::string& name) {
    if (engine::DesignAnalytics* d = DesignService()) d->AddDesignEvent(name);
}

void ShowInterstitial() {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial();
}

void DecideAndApplyGameFlow() {
    if (LevelCompleteController* complete = LevelCompleteController::Instance())
        complete->DecideAndApplyGameFlow();
}

// [SECTION] Action choice

// The four action panels of the finales, each with the rewarded advertisement its paid actions
// cost. The choice itself belongs to the current level (LevelController::StoreChosenAction,
// PlayChosenAction), which hands it to its finale.
struct ActionRow {
    const char* label;
    // A pointer to member, not a panel: the rows are compile-time constants, and ui.*row.panel
    // picks the field from whichever HUD is passed in. For kMom that is ui.ChooseActionPanelMom.
    Obj UIController::*panel;
    RewardedAdType rewardType;
};

constexpr ActionRow kBoy{"ChooseActionPanel", &UIController::ChooseActionPanel, RewardedAdType::ChooseActionBoy};
constexpr ActionRow kMom{"ChooseActionPanelMom", &UIController::ChooseActionPanelMom,
                         RewardedAdType::ChooseActionMom};
constexpr ActionRow kPropose{"ChooseActionPanelPropose", &UIController::ChooseActionPanelPropose,
                             RewardedAdType::ChooseActionPropose};
constexpr ActionRow kSandwich{"ChooseActionPanelSandwich", &UIController::ChooseActionPanelSandwich,
                              RewardedAdType::ChooseActionSandwich};

void TriggerAction(LevelController& level) {
    level.PlayChosenAction();
}

// Action 0 is the free one: it plays at once and closes the panel. Any other accepted number waits
// for the ad, so pressing 2 stores 2 on the level, requests the ad and leaves the panel open until
// the reward call for the same row.
void ChooseAction(UIController& ui, const ActionRow& row, int actionID) {
    LevelController* level = CurrentLevel();
    if (!level) return;
    // The level can refuse the number; then nothing plays, no ad is requested and the panel stays
    // as it was.
    if (!level->StoreChosenAction(actionID)) return;
    if (actionID == 0) {
        TriggerAction(*level);
        SetActive(ui.*row.panel, false);
        return;
    }
    // The panel stays open until the reward comes; without one nothing happens.
    Data_GF::RequestRewardedAd(row.rewardType);
}

void GiveActionReward(UIController& ui, const ActionRow& row) {
    // One action per opening of the panel: a repeated report of the same reward, or a reward that
    // arrives after the free choice was taken, plays nothing more.
    const Obj& panel = ui.*row.panel;
    // A row whose panel is unset passes this check, because there is then no panel state to tell a
    // repeated reward from a first one.
    if (panel.Get() && !panel->ActiveSelf()) {
        engine::Log::Warningf("{}: action reward with its panel already closed; ignored", row.label);
        return;
    }
    LevelController* level = CurrentLevel();
    if (!level) return;
    TriggerAction(*level);
    // Closing the panel is what makes the check above reject a second report, so it has to follow
    // each played action, here and in ChooseAction.
    SetActive(panel, false);
}

} // namespace

// [SECTION] First frame

void UIController::OnEnable() {
    // The run starts with the first steering input; the HUD follows it from there.
    levelStart_ = SteerController::OnLevelStart.Subscribe([this] { OnLevelStart(); });
}

void UIController::OnDisable() {
    levelStart_.Disconnect();
}

void UIController::OnDestroy() {
    levelStart_.Disconnect();
}

// UpgradesManager is found by its registered name rather than by its C++ type, so renaming its
// registration would silently skip that step.
void UIController::Start() {
    // Once lets ActivateSteerInputManager report the level start a single time after this point.
    Once = false;
    UpdateCashDisplay();
    // The stat upgrades on this object start with the HUD.
    if (const engine::TypeInfo* upgrades = engine::Registry::Find("UpgradesManager"))
        if (engine::Component* c = upgrades->FindOn(GetObject())) c->SetEnabled(true);
    // The saved sound and vibration settings apply although the settings panel is closed.
    SettingsController::ApplySavedSettings(SettingsPanel.Get());
    // The test below uses the catalogue index, not the count of completed levels, so when the
    // index wraps to 0 the house button is hidden again.
    SetActive(HouseBtn, false);
    if (PlayersPrefs::GetCurrentLevel() > 0) SetActive(HouseBtn, true);
    // The test value picks after how many completed levels the player is pointed to the meta
    // scene: 2 means four levels, 1 means three, and other values show no prompt from here.
    switch (ABTestController::OpenMetaID) {
    case 2:
        ShowMetaDirectiveAfterLevel(4);
        break;
    case 1:
        ShowMetaDirectiveAfterLevel(3);
        break;
    default:
        break;
    }
}

// [SECTION] Called by other systems

std::string UIController::CashText(int cash) {
    if (cash < 1000) return std::to_string(cash);
    // Tenths of a thousand, rounded half away from zero on the exact decimal value.
    const int64_t tenths = (static_cast<int64_t>(cash) + 50) / 100;
    // 1250 gives 13 tenths and reads "1.3k"; 1049 gives 10 and reads "1.0k"; 999950 gives 10000
    // and reads "1000.0k". The addition is done in 64 bits, so it cannot overflow near the int
    // maximum.
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "k";
}

void UIController::UpdateCashDisplay() {
    if (engine::Text* t = CashValue.Get()) t->text = CashText(PlayersPrefs::GetCash());
}

void UIController::InstantiateCashPickIndicator() {
    if (engine::SceneObject* prefab = CashPickIndicatorPrefab.Get())
        engine::Instantiate(*prefab, &GetObject());
}

void UIController::SetLevelTitle(std::string levelTitle) {
    if (engine::Text* t = levelTitleTxt.Get()) t->text = std::move(levelTitle);
}

void UIController::OnLevelStart() {
    SetActive(InitInstPanel, false);
    SetActive(RestartBtn, true);
    SetActive(LevelProgressPanel, true);
}

void UIController::OnLevelFinish() {
    SetActive(InitInstPanel, false);
    SetActive(RestartBtn, false);
    SetActive(LevelProgressPanel, false);
    SetActive(playerProgressPanel, false);
    SetActive(Cashpanel, false);
}

// The two button groups are always set to opposite states, and before the panel appears, so a
// group left on by an earlier failure does not show up beside the other.
void UIController::ShowFailPanel(bool offerRevive) {
    SetActive(NormalBtns, !offerRevive);
    SetActive(ReviveBtns, offerRevive);
    SetActive(FailPanel, true);
}

// Prompts once per level number. With 3 levels completed and levelIndex 3, "DirectToMeta3" is
// stored and the panel opens; on the next HUD start the key exists and nothing happens. A count
// that does not match returns before any key is touched.
void UIController::ShowMetaDirectiveAfterLevel(int levelIndex) {
    if (levelIndex != PlayersPrefs::GetCurrentLevelToShow()) return;
    const std::string key = "DirectToMeta" + std::to_string(levelIndex);
    engine::PrefsStore& store = PlayersPrefs::Store();
    if (store.HasKey(key)) return;
    store.SetInt(key, 1);
    SetActive(MetaDirectivePanel, true);
    SetActive(MetaDirectiveAnimatedHand, true);
    // The event carries the catalogue index, while the check above uses the completed count; the
    // two differ once the index has wrapped.
    const std::string event = "Main_To_Meta_Force" + std::to_string(PlayersPrefs::GetCurrentLevel());
    SendNamedEvent(event);
    SendDesignEvent(event);
}

// [SECTION] Start panel, restart, scene switch

void UIController::ActivateSteerInputManager() {
    if (SteerController* steer = SteerController::Instance()) SetActive(steer->SteerInputManager, true);
    if (LevelController* level = CurrentLevel()) level->OnStartPanelPressed();
    // Pressing the start panel again still enables steering and tells the level, but the start is
    // reported once.
    if (!Once) {
        Once = true;
        ReportLevelProgress(ProgressStage::Start);
    }
}

void UIController::RestartScene() {
    engine::SceneManager& scenes = engine::Runtime::Current().Scenes();
    scenes.LoadScene(scenes.ActiveScene().Name());
}

void UIController::Restart() {
    // This flag is not cleared again here: the scene load is expected to replace the HUD, and
    // further presses during the wait must not start a second ad, fade or reload.
    if (restartRequested_) return;
    restartRequested_ = true;
    StartDelaySequence(RestartSequence());
}

engine::DelaySequence UIController::RestartSequence() {
    ShowInterstitial();
    if (Fading* fader = Fading::Instance()) fader->BeginFade(1, 1);
    // Taken before the wait and compared after it. If the house button, for instance, has opened
    // the meta scene meanwhile, a reload would act on that scene instead of the level.
    const int sceneBefore = engine::Runtime::Current().Scenes().ActiveScene().InstanceId();
    co_await engine::Delay(550);
    engine::SceneManager& scenes = engine::Runtime::Current().Scenes();
    if (scenes.ActiveScene().InstanceId() != sceneBefore) {
        engine::Log::Info("UIController: another scene opened during the restart; not reloading");
        co_return;
    }
    scenes.LoadScene(scenes.ActiveScene().BuildIndex());
}

void UIController::SceneSwitch() {
    engine::SceneManager& scenes = engine::Runtime::Current().Scenes();
    const int current = scenes.ActiveScene().BuildIndex();
    // Steps through the build numbers 0 to 5: from 2 it loads 3 and from 4 it loads 5, while 5 and
    // above, or a negative index, lead back to 0.
    scenes.LoadScene(current >= 0 && current <= 4 ? current + 1 : 0);
}

// [SECTION] Settings, wheel, house, shop

void UIController::OnSettingsPressed() {
    SetActive(SettingsPanel, true);
}

void UIController::OnSettingsClosePressed() {
    SetActive(SettingsPanel, false);
}

void UIController::OnSpinPressed() {
    SetActive(SpinPanel, true);
    // The Canvas component is disabled, not the HUD's object, so this controller stays active and
    // its close handler can turn the canvas and the camera back on.
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    if (LevelManager* lm = LevelManager::Instance()) SetActive(lm->MainCamera, false);
}

void UIController::OnSpinClosePressed() {
    SetActive(SpinPanel, false);
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    if (LevelManager* lm = LevelManager::Instance()) SetActive(lm->MainCamera, true);
}

void UIController::OnHousePressed() {
    const std::string event = "Main_To_Meta_" + std::to_string(PlayersPrefs::GetCurrentLevel());
    SendNamedEvent(event);
    SendDesignEvent(event);
    if (GameController* gc = GameController::Instance()) gc->LoadMeta();
}

void UIController::OnShopPressed() {
    // Checked first because the canvas is switched off below: without a panel the player would be
    // left with neither HUD nor shop.
    if (!ShopPanel.Get()) {
        engine::Log::Warning("UIController: no ShopPanel in this HUD; the store stays closed");
        return;
    }
    SetActive(ShopPanel, true);
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
}

void UIController::OnShopClosePressed() {
    SetActive(ShopPanel, false);
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
}

// [SECTION] Finish needle, action choice, revive

void UIController::On4XFinishNeedleStop() {
    // The animator is stopped before the value is used, so that no further swing event changes
    // FinishNeedle::stop while the level reads it.
    if (engine::Animator* needle = XChooseSlider.Get()) needle->SetEnabled(false);
    engine::Log::Info("Needle Value is now : " + std::to_string(FinishNeedle::stop));
    if (LevelController* level = CurrentLevel()) level->OnFinishNeedleStop();
    SetActive(XFinishSliderPanel, false);
}

// The four presses and the four rewards differ in nothing but their row. A press and its reward
// have to use the same row, or the wrong panel would be checked and closed.
void UIController::ChooseActionPressed(int actionID) {
    ChooseAction(*this, kBoy, actionID);
}
void UIController::ChooseActionPressedMom(int actionID) {
    ChooseAction(*this, kMom, actionID);
}
void UIController::ChooseActionPressedPropose(int actionID) {
    ChooseAction(*this, kPropose, actionID);
}
void UIController::ChooseActionPressedSandwich(int actionID) {
    ChooseAction(*this, kSandwich, actionID);
}

void UIController::GiveChooseActionBoyReward() {
    GiveActionReward(*this, kBoy);
}
void UIController::GiveChooseActionMomReward() {
    GiveActionReward(*this, kMom);
}
void UIController::GiveChooseActionProposeReward() {
    GiveActionReward(*this, kPropose);
}
void UIController::GiveChooseActionSandwichReward() {
    GiveActionReward(*this, kSandwich);
}

void UIController::RevivePressed() {
    Data_GF::RequestRewardedAd(RewardedAdType::Revive);
}

void UIController::SetPlayerForward(float val) {
    if (PlayerController* pc = PlayerController::Instance()) pc->SetRunnerForward(val);
}

// [SECTION] Rating prompt

void UIController::ShowRateUsPanel() {
    // This hold is paired with the releases in TakeToRateOnStore and CloseRateUsPanel. Another way
    // of closing the panel needs the same release, or the clock stays held.
    GameClockHolds::Hold(ClockHolder::RatingPrompt);
    for (const Obj& star : Stars)
        SetActive(star, false);
    SetActive(RateUsPanel, true);
}

void UIController::StarPressed(int i) {
    const int count = static_cast<int>(Stars.size());
    if (i < 1 || i > count) engine::Log::Warningf("UIController: StarPressed({}) with {} stars", i, count);
    // Stars count from 1 and indices from 0: pressing 3 of 5 lights indices 0, 1 and 2 and turns 3
    // and 4 off, so a lower second choice also puts stars out. An out-of-range 0 lights none and 9
    // lights all five.
    for (int s = 0; s < count; ++s)
        SetActive(Stars[static_cast<size_t>(s)], s < i);
    // A number outside 1 to 5 is stored too; AfterStarsFlow then takes neither branch and the
    // panel stays open for another press.
    currentStar = i;
    // A second star within the wait replaces the first choice: the prompt hands over once.
    StopSequence("AfterStarsFlow");
    StartSequence(AfterStarsFlow(), "AfterStarsFlow");
}

// Waits in real seconds because the prompt holds the game clock, and a wait in game time could not
// be relied on to end. After it, 4 or 5 stars lead to the store review and 1 to 3 just close the
// prompt.
engine::TimedSequence UIController::AfterStarsFlow() {
    co_await engine::WaitForRealSeconds(1.0);
    if (currentStar == 4 || currentStar == 5)
        TakeToRateOnStore();
    else if (currentStar >= 1 && currentStar <= 3)
        CloseRateUsPanel();
}

void UIController::TakeToRateOnStore() {
    // Normal time again, unless the offline panel holds the clock too.
    GameClockHolds::Release(ClockHolder::RatingPrompt);
    SetActive(RateUsPanel, false);
    // The review object is switched on when an AdsManager exists; the game flow is decided either
    // way, so a missing one does not stall the level's end.
    if (AdsManager* ads = AdsManager::Instance.Get()) SetActive(ads->ReviewManager, true);
    DecideAndApplyGameFlow();
}

void UIController::CloseRateUsPanel() {
    GameClockHolds::Release(ClockHolder::RatingPrompt);
    for (const Obj& star : Stars)
        SetActive(star, false);
    SetActive(RateUsPanel, false);
    DecideAndApplyGameFlow();
}

MS_REGISTER(UIController) {
    r.MS_PANEL(InitInstPanel, Start)
        .MS_FIELD(levelTitleTxt)
        .MS_FIELD(playerProgressPanel)
        .MS_FIELD(LevelProgressPanel)
        .MS_FIELD(levelProgressSlider)
        .MS_FIELD(levelProgressFillImg)
        .MS_FIELD(levelNoTitleTxt)
        .MS_FIELD(Cashpanel)
        .MS_FIELD(CashValue)
        .MS_FIELD(CashPickIndicatorPrefab)
        .MS_PANEL(FailPanel, RunFailed)
        .MS_FIELD(NormalBtns)
        .MS_FIELD(ReviveBtns)
        .MS_PANEL(CompletePanel, RunWon)
        .MS_PANEL(RateUsPanel, Prompt)
        .MS_FIELD(Stars)
        .MS_PANEL(XFinishSliderPanel, Prompt)
        .MS_FIELD(XChooseSlider)
        .MS_PANEL(ChooseActionPanel, Prompt)
        .MS_PANEL(ChooseActionPanelMom, Prompt)
        .MS_PANEL(ChooseActionPanelPropose, Prompt)
        .MS_PANEL(ChooseActionPanelSandwich, Prompt)
        .MS_FIELD(SettingsPanel)
        .MS_FIELD(SpinPanel)
        .MS_FIELD(RestartBtn)
        .MS_FIELD(HouseBtn)
        .MS_FIELD(MetaDirectivePanel)
        .MS_FIELD(MetaDirectiveAnimatedHand)
        .MS_FIELD(ShopPanel)
        .MS_FIELD(Once)
        .MS_FIELD(currentStar)
        .MS_METHOD(UpdateCashDisplay)
        .MS_METHOD(InstantiateCashPickIndicator)
        .MS_METHOD(SetLevelTitle)
        .MS_METHOD(OnLevelStart)
        .MS_METHOD(OnLevelFinish)
        .MS_METHOD(ShowRateUsPanel)
        .MS_METHOD(GiveChooseActionBoyReward)
        .MS_METHOD(GiveChooseActionMomReward)
        .MS_METHOD(GiveChooseActionProposeReward)
        .MS_METHOD(GiveChooseActionSandwichReward)
        .MS_METHOD(ShowMetaDirectiveAfterLevel)
        .MS_METHOD(ActivateSteerInputManager)
        .MS_METHOD(RestartScene)
        .MS_ANSWER(Restart, Proceed)
        .MS_METHOD(SceneSwitch)
        .MS_METHOD(OnSettingsPressed)
        .MS_METHOD(OnSettingsClosePressed)
        .MS_METHOD(OnSpinPressed)
        .MS_METHOD(OnSpinClosePressed)
        .MS_METHOD(OnHousePressed)
        .MS_METHOD(OnShopPressed)
        .MS_METHOD(OnShopClosePressed)
        .MS_ANSWER(On4XFinishNeedleStop, Proceed)
        .MS_ANSWER(ChooseActionPressed, Proceed, 0)
        .MS_ANSWER(ChooseActionPressedMom, Proceed, 0)
        .MS_ANSWER(ChooseActionPressedPropose, Proceed, 0)
        .MS_ANSWER(ChooseActionPressedSandwich, Proceed, 0)
        .MS_ANSWER(RevivePressed, Rewarded)
        .MS_ANSWER(StarPressed, Proceed, 5)
        .MS_METHOD(SetPlayerForward)
        .MS_METHOD(TakeToRateOnStore)
        .MS_METHOD(CloseRateUsPanel)
        .MS_STATIC(_instance)
        .MS_STATIC_METHOD(CashText);
}

MS_STATIC_RESET(UIController, [] { UIController::_instance = {}; });

} // namespace game
