#pragma once
// The autoplay bot: plays levels as a player would, through touches and button presses only.
// It touches the start panel, steers towards the good choice pickups and cash ahead and away
// from hurdles, visits the house every fifth completed level (the HUD's button), walks a freely
// walked scene (the house) where its walk guide says with a drag of one finger, answers the panels
// (no-thanks, claim, needle, stars, choices) and watches the rewarded ads it is offered with a set
// probability. The panels and their answers it finds by what the registry says they are
// (engine/ui/Prompts.h), the rest through the game's own types, so a renamed panel, button or
// field cannot silently lose it.

#include "app/Options.h"

#include <random>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace app {

class GameHost;

struct LevelResult {
    int levelNumber = 0; ///< as the title shows it
    std::string levelType;
    std::string outcome; ///< "win", "fail" or "stuck"
    int cash = 0;
    double seconds = 0;
};

class Autoplay {
  public:
    Autoplay(GameHost& host, AutoplayPolicy policy, double watchAdsProbability);

    /// One frame of decisions: posts touches and presses buttons. Call before each step.
    void Tick();
    /// Plays `levels` levels headless (stepping the host); prints a line per level and a summary.
    std::vector<LevelResult> PlayLevels(int levels);

  private:
    void Steer();
    bool AnswerPanels();
    void StartLevelIfWaiting();
    /// In a scene with a walk guide: drags towards the guide's next goal. False elsewhere.
    bool WalkFreely();
    void LiftWalkFinger();

    GameHost& host_;
    AutoplayPolicy policy_;
    double watchAds_;
    // The bot's own dice: the game's random stream stays the game's, so a session the bot played
    // replays without it.
    std::mt19937_64 rng_;
    bool fingerDown_ = false;
    float fingerX_ = 0.5f;
    double nextPressAt_ = 0;
    double nextTouchAt_ = 0;
    double fingerDownAt_ = 0;
    float randomBias_ = 0;
    double randomBiasUntil_ = 0;
    // Free walking: the finger held as a joystick, where it went down, the scene it walks in
    // (its instance id), what it wants there and since when it is there.
    bool walkFingerDown_ = false;
    float walkOriginX_ = 0, walkOriginY_ = 0;
    int walkScene_ = 0;
    bool walkToLeave_ = false;
    double walkSince_ = 0;
    double walkFingerAt_ = 0;
    int houseVisitedAt_ = -1; // the completed-level count of the last visit to the house
};

} // namespace app
