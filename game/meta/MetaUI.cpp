/*
 * Runs one visit to the house from the saved LinePref value: Awake sets up either the opened house
 * or the guided layout, and GoToExit switches from the guided one to the opened one. An ad build
 * takes two steps: ShowRewardedAd stores the asking pad's index in currentRewardIndex, and
 * GiveBuildReward uses it up when the reward arrives. The walk-goal queries read the same pads,
 * LinePref and exit flag without changing them, so the guide follows the current state of the
 * visit. A static check of the scene's data stands apart and needs no running visit.
 */
#include "game/meta/MetaUI.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/DesignAnalytics.h"
#include "engine/ui/Label3D.h"
#include "engine/ui/Text.h"
#include "game/core/Fading.h"
#include "game/core/GameController.h"
#include "game/core/PlayersPrefs.h"
#include "game/levels/kit/SceneHelpers.h"
#include "game/meta/MetaRewardedController.h"
#include "game/meta/PadFillRing.h"
#include "game/meta/RoomButtonScript.h"
#include "game/services/ABTestController.h"
#include "game/services/AdsManager.h"
#include "game/services/Data_GF.h"
#include "game/services/FirebaseCall.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Null when no Runtime is current or it has no such service. The senders below test for that, so
// events are dropped quietly and game logic goes on.
engine::DesignAnalytics* Design() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->GetService<engine::DesignAnalytics>() : nullptr;
}

void SendNamed(const std::string& name) {
    if (FirebaseCall* firebase = FirebaseCall::Instance.Get()) firebase->Event(name);
}

void SendDesign(const std::string& name) {
    if (engine::DesignAnalytics* d = Design()) d->AddDesignEvent(name);
}

void SendAdReward(const std::string& placement) {
    if (engine::DesignAnalytics* d = Design())
        d->AddAdEvent(engine::AdEventAction::RewardReceived, engine::AdEventType::RewardedVideo, Data_GF::kAdNetwork,
                      placement);
}

/// "Meta_Start" / "Meta_Exit": the named event and the two design events of the saved level.
void SendVisitEvents(const std::string& what) {
    // With level 7 and CompAdPlaceId 2, "Meta_Start" gives the named event "Meta_Start7" and the
    // design events "Meta_Start_7" and "Meta_Start_2_7". Only the named event joins the level
    // without an underscore.
    const std::string level = std::to_string(PlayersPrefs::GetCurrentLevel());
    SendNamed(what + level);
    SendDesign(what + "_" + level);
    SendDesign(what + "_" + std::to_string(ABTestController::CompAdPlaceId) + "_" + level);
}

} // namespace

int MetaUI::LinePref() {
    // A save without the key reads as 0, which means the guided visit is still to be finished.
    return PlayersPrefs::Store().GetInt(LinePrefKey, 0);
}

void MetaUI::SetLinePref(int value) {
    PlayersPrefs::Store().SetInt(LinePrefKey, value);
}

void MetaUI::Awake() {
    UpdateCash();
    // Both buttons start hidden whichever branch follows. This must come before StartShowExitBtn,
    // whose sequence turns the cash-fall button on again.
    SetActive(exitBtn, false);
    SetCashFallBtn(false);
    if (Fading* fader = Fading::Instance()) fader->BeginFade(-1);
    if (LinePref() != 0) {
        StartShowExitBtn();
        SetActive(allRooms, true);
        SetActive(allNewRewardeds, true);
    } else {
        // The full 400 is added on top of what is there, not topped up to 400: 150 becomes 550,
        // while a player with 400 or more gets nothing. The text was already written above, so it
        // has to be refreshed after the gift.
        if (PlayersPrefs::GetCash() < kFirstVisitCash) {
            PlayersPrefs::AddCash(kFirstVisitCash);
            UpdateCash();
        }
        SetActive(lineRendererRoom, true);
        SetActive(allRooms, false);
        SetActive(allNewRewardeds, false);
    }
    SendVisitEvents("Meta_Start");
}

void MetaUI::Start() {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowBanner();
    // A first room finished in an earlier visit that did not get to save the end of the guided
    // visit (quit in the same frame): the house opens now.
    if (LinePref() == 0)
        if (RoomButtonScript* first = firstRoom.Get(); first && first->IsComplete()) GoToExit();
}

void MetaUI::OnEnable() {
    EnterWalkGuide(*this);
}

void MetaUI::OnDisable() {
    // Drops a pending exit-button wait, so ShowExitBtn does not go on for a disabled component.
    // Leaving the walk guide mirrors OnEnable; the two calls must stay paired.
    StopAllSequences();
    LeaveWalkGuide(*this);
}

void MetaUI::UpdateCash() {
    if (engine::Text* t = cashText.Get()) t->text = std::to_string(PlayersPrefs::GetCash());
}

void MetaUI::StartShowExitBtn() {
    if (!GetObject().ActiveInHierarchy()) return;
    // Stopping the sequence by name first means a repeated call restarts the delay and never
    // leaves two waits running side by side.
    StopSequence("ShowExitBtn");
    StartSequence(ShowExitBtn(), "ShowExitBtn");
}

engine::TimedSequence MetaUI::ShowExitBtn() {
    SetActive(exitTrigger, true);
    SetCashFallBtn(true);
    co_await engine::WaitForSeconds(kExitButtonDelay);
    SetActive(exitBtn, true);
}

void MetaUI::ExitFn() {
    // The gate and the button can both land here, so the flag is set before anything else;
    // otherwise the level load, the interstitial and the exit events could happen twice.
    // NextWalkGoal reads the same flag.
    if (_metaExiting) return;
    _metaExiting = true;
    // Without a GameController only the load is skipped; the interstitial request and the exit
    // events still follow.
    if (GameController* gc = GameController::Instance())
        gc->LoadLevel();
    else
        engine::Log::Warning("MetaUI: no GameController (the house was opened on its own); nothing to load");
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial();
    SendVisitEvents("Meta_Exit");
}

void MetaUI::SetCashFallBtn(bool shown) {
    // Inside this class the plain name MetaRewardedController is the field, so the type needs its
    // game:: prefix.
    if (game::MetaRewardedController* c = MetaRewardedController.Get()) SetActive(c->CashFallBtn, shown);
}

void MetaUI::GoToExit() {
    // Saved first: from here on OnRoomCompleted no longer reacts and WalkGoalObject leaves its
    // guided branch. The sequence started at the end switches on the exit gate that can then
    // become the walk goal.
    SetLinePref(1);
    SetActive(allRooms, true);
    SetActive(allNewRewardeds, true);
    SetActive(lineRendererRoom, false);
    SetActive(lineRendererExit, true);
    StartShowExitBtn();
}

void MetaUI::OnRoomCompleted(RoomButtonScript& room) {
    // Pads are compared by address, and only while LinePref is 0, so finishing another room, or
    // the first one again later, changes nothing.
    if (LinePref() == 0 && firstRoom.Get() == &room) GoToExit();
}

void MetaUI::ShowRewardedAd(RoomButtonScript& currentBtn) {
    int index = -1;
    // The loop has no early exit, so if a pad is listed twice the later index wins; both lead to
    // the same pad.
    for (size_t i = 0; i < roomButtonScripts.size(); ++i)
        if (roomButtonScripts[i].Get() == &currentBtn) index = static_cast<int>(i);
    if (index < 0) {
        // Its reward would have no pad to build: no ad for nothing.
        engine::Log::Warningf("MetaUI: pad '{}' ({}) is not in roomButtonScripts; no rewarded ad",
                              currentBtn.GetObject().name, currentBtn.prefName);
        return;
    }
    // There is one slot: a new request replaces a pad still waiting. It is filled before the ad is
    // requested, so a reward delivered during that call already finds its pad.
    currentRewardIndex = index;
    Data_GF::RequestRewardedAd(RewardedAdType::MetaBuild);
}

void MetaUI::GiveBuildReward() {
    const int index = currentRewardIndex;
    // Covers three cases at once: -1 when no pad is waiting, an index past the end of the list,
    // and a reference that no longer resolves.
    RoomButtonScript* pad = index >= 0 && index < static_cast<int>(roomButtonScripts.size())
                                ? roomButtonScripts[static_cast<size_t>(index)].Get()
                                : nullptr;
    if (!pad) {
        engine::Log::Warningf("MetaUI: a build reward for pad {} of {}, which is not there; nothing built", index,
                              roomButtonScripts.size());
        return;
    }
    // Cleared before the pad builds, so a second reward for the same ad finds -1 and builds
    // nothing, and a new request made from within GiveReward would not be wiped afterwards.
    currentRewardIndex = -1;
    pad->GiveReward();
    const std::string level = std::to_string(PlayersPrefs::GetCurrentLevel());
    // For prefName "Sofa" on level 7 the named event is "Rewarded_MetaSofa", the ad placements are
    // "Rewarded_MetaSofa" and "Rewarded_Meta7", and the design event is
    // "Rewarded_Meta_RewardReceived7".
    SendNamed("Rewarded_Meta" + pad->prefName);
    SendAdReward("Rewarded_Meta" + pad->prefName);
    SendAdReward("Rewarded_Meta" + level);
    SendDesign("Rewarded_Meta_RewardReceived" + level);
}

// [SECTION] Walk guide

engine::SceneObject* MetaUI::WalkGoalObject(WalkIntent intent) const {
    // Goals are tried in a fixed order and the first match wins: a pad already filling, the first
    // room during the guided visit, then for Progress the next pad and a ride, and last the exit
    // gate. A pad is open only while it is enabled and not complete, and a null reference counts
    // as closed.
    auto open = [](const RoomButtonScript* pad) { return pad && pad->IsActiveAndEnabled() && !pad->IsComplete(); };
    // Stay on a pad that is taking its price or filling; one that has run out of cash, or asked
    // for its ad, has nothing more to give now.
    const int cash = PlayersPrefs::GetCash();
    for (const auto& ref : roomButtonScripts) {
        const RoomButtonScript* pad = ref.Get();
        if (!open(pad) || !pad->_startFilling) continue;
        const bool busy = pad->rewardType == RewardType::Currency ? cash > 0 : !pad->_rewardOnce;
        if (busy) return &pad->GetObject();
    }
    if (LinePref() == 0) {
        // The guided visit has no other goal: with the first room missing, disabled or complete
        // the answer is null, not the exit.
        const RoomButtonScript* first = firstRoom.Get();
        return open(first) ? &first->GetObject() : nullptr;
    }
    if (intent == WalkIntent::Progress) {
        // The order of roomButtonScripts decides which pad comes next.
        for (const auto& ref : roomButtonScripts) {
            const RoomButtonScript* pad = ref.Get();
            // An ATM pays out for good and builds nothing: not a step of the house.
            if (!open(pad) || pad->_rewardOnce || pad->isAtm) continue;
            // Any cash at all is enough, since a price can be paid in parts: 30 cash still leads
            // to a pad with 100 to go. With 0 cash a pad is passed over unless its remaining price
            // is already 0.
            if (pad->rewardType == RewardType::Currency && cash <= 0 && pad->RemainingPrice() > 0) continue;
            return &pad->GetObject();
        }
        // Nothing left to build: one ride on the way out, when the prominent one is there.
        if (const game::MetaRewardedController* rides = MetaRewardedController.Get())
            if (engine::SceneObject* ride = rides->RideToTake()) return ride;
    }
    // Any intent but Progress comes straight here once no pad is busy. The gate must be active in
    // the hierarchy, so before ShowExitBtn has switched it on there may be no goal.
    engine::SceneObject* exit = exitTrigger.Get();
    return exit && exit->ActiveInHierarchy() ? exit : nullptr;
}

std::optional<engine::Vec3> MetaUI::NextWalkGoal(WalkIntent intent) const {
    if (_metaExiting) return std::nullopt;
    if (engine::SceneObject* goal = WalkGoalObject(intent)) return goal->Position();
    return std::nullopt;
}

// [SECTION] Scene data

std::vector<std::string> MetaUI::SceneDataProblems(const engine::Scene& scene) {
    std::vector<std::string> problems;
    std::vector<const MetaUI*> uis;
    std::vector<const RoomButtonScript*> pads;
    for (const auto& root : scene.Roots()) {
        for (const MetaUI* ui : root->GetComponentsInChildren<MetaUI>(true)) uis.push_back(ui);
        for (const RoomButtonScript* p : root->GetComponentsInChildren<RoomButtonScript>(true)) pads.push_back(p);
    }
    // The check is given scenes of other kinds too; without a MetaUI the scene is not a house and
    // nothing is reported, even if it holds pads.
    if (uis.empty()) return problems;
    auto say = [&](const engine::Component& c, const std::string& what) {
        problems.push_back(c.GetObject().name + "." + c.TypeName() + ": " + what);
    };
    // Only the first MetaUI found is examined in detail; extra ones add a single line.
    const MetaUI& ui = *uis.front();
    if (uis.size() > 1) say(ui, "more than one MetaUI in the scene");
    if (!ui.cashText) say(ui, "cashText is not set");
    if (!ui.exitTrigger && !ui.exitBtn) say(ui, "neither exitTrigger nor exitBtn is set: no way out of the house");
    auto listed = [&](const RoomButtonScript* pad) {
        for (const auto& r : ui.roomButtonScripts)
            if (r.Get() == pad) return true;
        return false;
    };
    // The price of all stages must fit the first visit's gift, because the other rooms stay hidden
    // until this one is done. Two stages of 150 cost 300 and pass, two of 250 cost 500 and are
    // reported, and exactly 400 passes.
    const RoomButtonScript* first = ui.firstRoom.Get();
    if (!first)
        say(ui, "firstRoom is not set: the guided first visit has no room to finish");
    else if (first->rewardType == RewardType::Currency && first->currencyAmount * first->rewardCount > kFirstVisitCash)
        say(ui, "firstRoom costs " + std::to_string(first->currencyAmount * first->rewardCount) +
                    ", more than the first visit's " + std::to_string(kFirstVisitCash) + " cash");
    std::vector<std::string> names;
    for (const RoomButtonScript* pad : pads) {
        if (pad->prefName.empty())
            say(*pad, "prefName is empty");
        else if (std::find(names.begin(), names.end(), pad->prefName) != names.end())
            say(*pad, "prefName '" + pad->prefName + "' is used by another pad: they would share their progress");
        // Added even when it was a repeat, so a third pad with the same name is reported as well.
        // Empty names take the first branch and never count as repeats.
        names.push_back(pad->prefName);
        // WalkGoalObject goes through the same list, so an unlisted pad would not become a walk
        // goal either, unless it is the first room.
        if (!listed(pad)) say(*pad, "not in MetaUI.roomButtonScripts: its ad reward could not reach it");
        if (!pad->fillImage) say(*pad, "fillImage is not set");
        if (pad->rewardCount < 1 || pad->rewardCount > 2)
            say(*pad, "rewardCount is " + std::to_string(pad->rewardCount) + ", not 1 or 2");
        // ATM pads build nothing, so they need no objects to show or hide.
        if (!pad->isAtm) {
            if (!pad->ObjectToActivate1) say(*pad, "ObjectToActivate1 is not set");
            if (!pad->ObjectToHide) say(*pad, "ObjectToHide is not set");
            if (pad->rewardCount == 2 && !pad->ObjectToActivate2) say(*pad, "rewardCount is 2 but ObjectToActivate2 is not set");
        }
        if (pad->rewardType == RewardType::Currency) {
            if (pad->currencyAmount <= 0) say(*pad, "currencyAmount is " + std::to_string(pad->currencyAmount));
            if (pad->multiplaxer < 1) say(*pad, "multiplaxer is " + std::to_string(pad->multiplaxer));
            if (!pad->currencyText) say(*pad, "currencyText is not set");
        }
    }
    for (size_t i = 0; i < ui.roomButtonScripts.size(); ++i)
        if (!ui.roomButtonScripts[i]) say(ui, "roomButtonScripts[" + std::to_string(i) + "] is empty");
    return problems;
}

namespace {
// The constant exists for its initializer, which adds the check during static initialization; its
// value is not read here.
const int kSceneCheck = engine::AddSceneCheck([](const engine::Scene& scene) { return MetaUI::SceneDataProblems(scene); });
} // namespace

MS_REGISTER(MetaUI) {
    r.MS_FIELD(MetaRewardedController)
        .MS_FIELD(CashSpendParticles)
        .MS_FIELD(ATMSprayParticles)
        .MS_FIELD(ATMCashAwardValue)
        .MS_FIELD(cashText)
        .MS_FIELD(allRooms)
        .MS_FIELD(allNewRewardeds)
        .MS_FIELD(exitTrigger)
        .MS_FIELD(exitBtn)
        .MS_FIELD(lineRendererRoom)
        .MS_FIELD(lineRendererExit)
        .MS_FIELD(roomButtonScripts)
        .MS_FIELD(firstRoom)
        .MS_STATE(currentRewardIndex)
        .MS_STATE(_metaExiting)
        .MS_STATIC(_instance)
        .MS_METHOD(UpdateCash)
        .MS_METHOD(ExitFn)
        .MS_METHOD(GoToExit)
        .MS_METHOD(GiveBuildReward)
        .StaticMethod("LinePref", &MetaUI::LinePref);
}

// Empties the shared instance on a static reset, so a MetaUI from before it is not found
// afterwards.
MS_STATIC_RESET(MetaUI, [] { MetaUI::_instance = {}; });

} // namespace game
