/*
 * Turns the saved level number into a scene to load and moves that number on when a level is
 * completed. Reads go through GetCheckedCurrentLevel, which repairs the save as it reads, so
 * LoadLevel and LevelCompleted work on a checked entry. A level scene that lacks the entry's
 * variant reports back through SkipEntryWithoutVariant, which saves the next entry and loads
 * again. Failed loads arrive through a listener added in Awake and lead to the meta scene.
 */
#include "game/core/GameController.h"
#include "game/services/SurvivorGuard.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"
#include "engine/platform/DesignAnalytics.h"
#include "engine/platform/NativeToast.h"
#include "game/core/Fading.h"
#include "game/core/LevelCompleteController.h"
#include "game/core/PlayersPrefs.h"
#include "game/core/UIController.h"
#include "game/services/ABTestController.h"
#include "game/services/AdsManager.h"

namespace game {

namespace {

// [SECTION] Calls into the HUD, completion screen, ads and analytics. Each skips when its
// component or service is absent.

void ShowCompletePanel() {
    // The level-complete screen starts on this activation.
    if (UIController* ui = UIController::Instance())
        if (engine::SceneObject* panel = ui->CompletePanel.Get()) panel->SetActive(true);
}

void SendCompletePanelShown(int levelNumber) {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    if (engine::DesignAnalytics* design = rt ? rt->GetService<engine::DesignAnalytics>() : nullptr)
        design->AddDesignEvent("Complete_PanelShown_Level" + std::to_string(levelNumber));
}

void OpenRatingPrompt() {
    if (LevelCompleteController* complete = LevelCompleteController::Instance()) complete->ShowRateUsPanel();
}

void ApplyGameFlow() {
    if (LevelCompleteController* complete = LevelCompleteController::Instance())
        complete->DecideAndApplyGameFlow();
}

void ShowInterstitialIfPlacedHere(int savedLevel) {
    // CompAdPlaceId 0 places the level-end interstitial here; the first level's is a flag of its own.
    if (ABTestController::CompAdPlaceId != 0) return;
    // The level has already been advanced when this runs, so 1 means that entry 0, the first
    // level, was just completed.
    if (savedLevel == 1 && !ABTestController::FirstLevelAd) return;
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial();
}

void FadeOut() {
    if (Fading* fader = Fading::Instance()) fader->BeginFade(1);
}

int CurrentSceneInstance() {
    // 0 stands for no runtime; LevelCompleted then skips its check for repeated calls.
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->Scenes().ActiveScene().InstanceId() : 0;
}

} // namespace

void GameController::Awake() {
    // A duplicate must stop here: going on would keep it across scene loads and add a second
    // listener, so one failed load would be answered twice.
    if (DestroyIfSurvivorExists(*this)) return;
    engine::Runtime::Current().Scenes().DontDestroyOnLoad(GetObject());
    // The callback holds a Ref and checks it, not a bare this, so a failure reported after the
    // controller is gone does nothing. The connection is kept in loadFailed_.
    loadFailed_ = engine::Runtime::Current().Scenes().AddLoadFailedListener(
        [self = engine::Ref<GameController>(this)](const std::string& name, int) {
            if (GameController* gc = self.Get()) gc->OnSceneLoadFailed(name);
        });
    if (AllLevelsData.empty())
        engine::Log::Error("GameController: the level catalogue (AllLevelsData) is empty");
}

Level GameController::GetLevelInfo(int num) const {
    if (AllLevelsData.empty()) {
        engine::Log::Error("GameController: the level catalogue (AllLevelsData) is empty");
        return Level{};
    }
    if (num < 0 || num >= static_cast<int>(AllLevelsData.size())) {
        engine::Log::Warningf("GameController: no catalogue entry {} ({} entries); using entry 0", num,
                              AllLevelsData.size());
        return AllLevelsData.front();
    }
    return AllLevelsData[static_cast<size_t>(num)];
}

// May write to the save, so it is more than a getter: an index out of range becomes 0, and an
// entry whose scene is not in the build list is replaced by the next playable one.
int GameController::GetCheckedCurrentLevel() {
    int saved = PlayersPrefs::GetCurrentLevel();
    const int count = static_cast<int>(AllLevelsData.size());
    if (count == 0) return 0; // nothing to index; GetLevelInfo reports the empty catalogue
    if (saved < 0 || saved >= count) {
        engine::Log::Warningf(
            "GameController: saved level {} is outside the catalogue ({} entries); starting again "
            "at entry 0",
            saved, count);
        PlayersPrefs::SetCurrentLevel(0);
        saved = 0;
    }
    return SkipUnplayableEntries(saved);
}

bool GameController::IsPlayable(const Level& level) {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    // An empty name means the build list has no scene with this number. Without a runtime there is
    // no list to ask, so the entry counts as playable.
    return !rt || !rt->Scenes().NameOf(static_cast<int>(level.levelType)).empty();
}

bool GameController::SkipEntryWithoutVariant(int variant, int variants) {
    const int count = static_cast<int>(AllLevelsData.size());
    const int entry = GetCheckedCurrentLevel();
    // With 3 entries the first two calls skip and the third gives up, since by then each entry has
    // had its turn. EntryPlayable sets the count back to 0 when a variant is found, so only an
    // unbroken run of failures gets this far.
    if (count == 0 || ++skippedInARow_ >= count) {
        engine::Log::Errorf("GameController: catalogue entry {} asks for variant {} of a scene with {} variants, "
                            "and no entry of the catalogue can be played; playing variant 0",
                            entry, variant, variants);
        // Cleared so that a later level load starts a fresh run of skips.
        skippedInARow_ = 0;
        return false;
    }
    engine::Log::Errorf("GameController: catalogue entry {} asks for variant {} of a scene with {} variants; "
                        "skipping it",
                        entry, variant, variants);
    // Saved before LoadLevel, which reads the level back from the save. The modulo wraps the last
    // entry to 0.
    PlayersPrefs::SetCurrentLevel((entry + 1) % count);
    LoadLevel();
    return true;
}

// Expects `from` to be a valid index. With 4 entries, from = 3 and only entry 1 playable, it tries
// 3, 0 and 1, logs 3 and 0 as skipped, then saves and returns 1.
int GameController::SkipUnplayableEntries(int from) {
    const int count = static_cast<int>(AllLevelsData.size());
    for (int step = 0; step < count; ++step) {
        const int i = (from + step) % count;
        if (!IsPlayable(AllLevelsData[static_cast<size_t>(i)])) continue;
        // The saved entry itself is fine: nothing to log or save.
        if (i == from) return i;
        for (int skipped = from; skipped != i; skipped = (skipped + 1) % count)
            engine::Log::Errorf("GameController: catalogue entry {} names scene {}, which is not in the build list; "
                                "skipping it",
                                skipped, static_cast<int>(AllLevelsData[static_cast<size_t>(skipped)].levelType));
        PlayersPrefs::SetCurrentLevel(i);
        return i;
    }
    return from; // nothing playable at all: the load fails and says so
}

void GameController::LevelCompleted() {
    const int scene = CurrentSceneInstance();
    if (scene != 0 && scene == completedSceneInstance_) {
        engine::Log::Warning("GameController: LevelCompleted called again for the same level; ignored");
        return;
    }
    // Recorded before the steps below, so a call that comes back from one of them is already
    // refused.
    completedSceneInstance_ = scene;

    ShowCompletePanel();
    // The sequence waits half a second, so its ad check reads the level number saved further down,
    // not the one just played.
    StartSequence(ShowDelayedAd(), "ShowDelayedAd");

    // Read before the save moves on. The event name counts from 1, so entry 0 is reported as
    // Level1.
    const int saved = GetCheckedCurrentLevel();
    SendCompletePanelShown(saved + 1);

    int next = saved + 1;
    // After the last entry play starts over: with 10 entries, finishing entry 9 saves 0.
    if (next >= static_cast<int>(AllLevelsData.size())) next = 0;
    PlayersPrefs::SetCurrentLevel(next);
    PlayersPrefs::CountCompletedLevel();

    // Next is 2 only after entry 1, the second level. The rating prompt then takes the place of
    // the game flow; this method does not run both.
    if (next == 2)
        OpenRatingPrompt();
    else
        ApplyGameFlow();
}

engine::TimedSequence GameController::ShowDelayedAd() {
    co_await engine::WaitForSeconds(0.5);
    ShowInterstitialIfPlacedHere(PlayersPrefs::GetCurrentLevel());
}

void GameController::LoadLevel() {
    if (AllLevelsData.empty()) {
        engine::Log::Error("GameController: the level catalogue (AllLevelsData) is empty; nothing to load");
        return;
    }
    // The fade only sets a direction and returns, so it plays while the scene loads in the
    // background.
    FadeOut();
    const Level level = GetLevelInfo(GetCheckedCurrentLevel());
    engine::Runtime::Current().Scenes().LoadSceneAsync(static_cast<int>(level.levelType));
}

void GameController::OnSceneLoadFailed(const std::string& sceneName) {
    engine::Runtime& rt = engine::Runtime::Current();
    const bool meta = sceneName == MetaSceneName;
    if (engine::NativeToast* toast = rt.GetService<engine::NativeToast>())
        toast->Show(meta ? "The house could not be loaded." : LoadFailedMessage, engine::ToastLength::Long);
    // The meta scene is the way back; when it is the one failing, the player stays where they are.
    if (!meta) LoadMeta();
}

void GameController::LoadMeta() {
    FadeOut();
    engine::Runtime::Current().Scenes().LoadSceneAsync(MetaSceneName);
}

void GameController::LoadLevelDelayed(float delay) {
    // The delayed variants end in the plain LoadLevel or LoadMeta, so the saved level is read when
    // the delay is over, not when the call is made.
    StartSequence(LoadDelayedLevel(delay), "LoadDelayedLevel");
}

void GameController::LoadMetaDelayed(float delay) {
    StartSequence(LoadDelayedMeta(delay), "LoadDelayedMeta");
}

engine::TimedSequence GameController::LoadDelayedLevel(float delay) {
    co_await engine::WaitForSeconds(delay);
    LoadLevel();
}

engine::TimedSequence GameController::LoadDelayedMeta(float delay) {
    co_await engine::WaitForSeconds(delay);
    LoadMeta();
}

int GameController::GetRandomIntExcluding(int min, int max, int exclude) {
    const bool excludeInRange = exclude >= min && exclude < max;
    // Counted in 64 bits because max - min can overflow an int for a very wide range. An exclude
    // outside [min, max) takes nothing away.
    const int64_t candidates = (max > min ? static_cast<int64_t>(max) - min : 0) - (excludeInRange ? 1 : 0);
    if (candidates <= 0) {
        engine::Log::Warningf(
            "GetRandomIntExcluding: nothing to draw in [{}, {}) other than {}; returning {}", min, max,
            exclude, min);
        return min;
    }
    // One draw over the candidates, skipping `exclude`: uniform like redrawing, and always ends.
    int r = engine::Random::Range(min, excludeInRange ? max - 1 : max);
    // Drawing from [1, 5) without 3 picks from [1, 4); 1 and 2 stay and 3 becomes 4, so each of 1,
    // 2 and 4 is equally likely.
    if (excludeInRange && r >= exclude) ++r;
    return r;
}

MS_REGISTER(GameController) {
    r.MS_FIELD(AllLevelsData)
        .MS_METHOD(LevelCompleted)
        .MS_METHOD(LoadLevel)
        .MS_METHOD(LoadMeta)
        .MS_METHOD(LoadLevelDelayed)
        .MS_METHOD(LoadMetaDelayed)
        .MS_METHOD(GetCheckedCurrentLevel)
        .MS_STATIC(_instance)
        .MS_STATIC_METHOD(GetRandomIntExcluding);
}

// Clears the static instance reference, which would otherwise outlast the controller it points to.
MS_STATIC_RESET(GameController, [] { GameController::_instance = {}; });

} // namespace game
