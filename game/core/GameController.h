#pragma once
// The level catalogue and the passage between scenes. One game controller lives in the start-up
// scene and survives every later scene load; level scenes find it through Instance() and run
// without it when opened directly.

#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"
#include "engine/core/Singleton.h"
#include "game/core/Level.h"

#include <string>
#include <vector>

namespace game {

class GameController : public engine::SceneSingleton<GameController> {
    MS_COMPONENT(GameController)
  public:
    /// The catalogue in play order; the saved "CurrentLevel" indexes it. Scene data.
    std::vector<Level> AllLevelsData;

    void Awake() override;

    /// Catalogue entry `num`. An index outside the catalogue logs a line and gives entry 0 (or a
    /// default entry when the catalogue is empty).
    [[nodiscard]] Level GetLevelInfo(int num) const;

    /// The saved "CurrentLevel", checked against the catalogue: a value outside it (a shorter
    /// catalogue, a damaged or edited save) is stored back as 0 with one log line, and an entry
    /// whose scene is not in the build list gives way to the next one that is. Every reader of
    /// the saved level that indexes the catalogue goes through here.
    int GetCheckedCurrentLevel();
    /// The entry's scene is in the build list (always true without a runtime).
    [[nodiscard]] static bool IsPlayable(const Level& level);
    /// The level scene found that the saved entry's variant is not one of its `variants`: logs
    /// it, saves the next entry and loads it. False (the scene plays its variant 0) when every
    /// entry of the catalogue was skipped this way in a row, so a broken catalogue cannot loop.
    bool SkipEntryWithoutVariant(int variant, int variants);
    /// The level scene found the saved entry's variant: the run of skipped entries ends.
    void EntryPlayable() { skippedInARow_ = 0; }

    /// A level ended in success: opens the level-complete screen, schedules the interstitial,
    /// advances the saved level and opens the rating prompt or applies the game flow. Acts at
    /// most once per loaded level scene; a repeated call is logged and ignored.
    void LevelCompleted();
    /// 0.5 s of game time after a completion, the interstitial when the flags allow it.
    engine::TimedSequence ShowDelayedAd();

    /// Fades out (when the scene has a fader) and loads the saved level's scene in the background.
    void LoadLevel();
    /// The same for the meta scene, by name.
    void LoadMeta();
    /// LoadLevel / LoadMeta after `delay` seconds of game time (for controls bound in scenes).
    void LoadLevelDelayed(float delay);
    void LoadMetaDelayed(float delay);
    engine::TimedSequence LoadDelayedLevel(float delay);
    engine::TimedSequence LoadDelayedMeta(float delay);

    /// A uniform integer in [min, max) other than `exclude`; `min` (with a log line) when the
    /// range holds nothing else.
    static int GetRandomIntExcluding(int min, int max, int exclude);

    static inline const std::string MetaSceneName = "MetaGame";
    /// What the player reads when a scene cannot be loaded.
    static inline const std::string LoadFailedMessage = "This level could not be loaded. Back to your house.";

    /// A scene failed to load (the engine logged why): tells the player and, for a level, goes
    /// to the meta scene so the player is not left on the loading screen.
    void OnSceneLoadFailed(const std::string& sceneName);

  private:
    /// From entry `from` on (wrapping), the first entry whose scene can be loaded, saved as the
    /// current level when it is another one; each skipped entry is logged.
    int SkipUnplayableEntries(int from);
    /// Instance id of the level scene whose completion was handled (0: none yet).
    int completedSceneInstance_ = 0;
    int skippedInARow_ = 0;
    engine::Connection loadFailed_;
};

} // namespace game
