/*
 * Judges the ending once per call and passes the same verdict to each balloon in the list, which
 * then waits and acts by itself. The judged value is a static of PlayerController, so a verdict is
 * reached even without a player instance. A separate check, registered for the scene checker,
 * reports unset entries and movers that would leave a balloon still or let it drift too early.
 */
#include "game/interaction/BalloonController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/CheckAllAssets.h"
#include "engine/data/Registry.h"
#include "game/interaction/Balloon.h"
#include "game/interaction/ConstantMover.h"
#include "game/movement/PlayerController.h"

namespace game {

void BalloonController::FreeAllBalloons() {
    PlayerController* player = PlayerController::Instance();
    // 0.6 is used when there is no player. Reaching the threshold exactly counts as happy, so 0.6
    // against 0.6 frees the balloons.
    const float threshold = player ? player->happyEndThreshold : 0.6f;
    happyEnd = PlayerController::playerProgressValue >= threshold;
    if (player) player->SetWalkSpeed(kEndingWalkSpeed);
    engine::Log::Debugf("BalloonController on '{}': {} balloons {}", GetObject().Path(), BalloonMoveUps.size(),
                        happyEnd ? "fly off" : "pop");
    for (const engine::Ref<Balloon>& ref : BalloonMoveUps) {
        Balloon* balloon = ref.Get();
        // An unset entry is skipped so that the rest of the group still reacts.
        if (!balloon) continue;
        if (happyEnd)
            balloon->TriggerFreeBalloon();
        else
            balloon->TriggerPopBalloon();
    }
}

std::vector<std::string> BalloonController::SceneDataProblems() const {
    std::vector<std::string> problems;
    const std::string owner = "BalloonController on '" + GetObject().Path() + "'";
    if (BalloonMoveUps.empty()) problems.push_back(owner + ": BalloonMoveUps is empty");
    for (size_t i = 0; i < BalloonMoveUps.size(); ++i) {
        const Balloon* b = BalloonMoveUps[i].Get();
        const std::string at = owner + ": BalloonMoveUps[" + std::to_string(i) + "]";
        if (!b) {
            problems.push_back(at + " is not set");
            continue;
        }
        // Freeing a balloon works only by enabling its mover, so one saved enabled would drift
        // from the start.
        const ConstantMover* mover = b->BalloonMoveUp.Get();
        if (!mover)
            problems.push_back(at + ".BalloonMoveUp is not set");
        else if (mover->IsEnabled())
            problems.push_back(at + ".BalloonMoveUp must be saved disabled");
    }
    return problems;
}

namespace {
// The constant exists for its initialiser, which registers the check during static initialisation.
const int kSceneCheck = engine::AddComponentSceneCheck<BalloonController>();
} // namespace

MS_REGISTER(BalloonController) {
    r.MS_FIELD(BalloonMoveUps).MS_FIELD(happyEnd).MS_METHOD(FreeAllBalloons);
}

} // namespace game
