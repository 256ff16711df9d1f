/*
 * Compares the player's static progress value with the happy-end threshold, keeps the verdict in
 * happyEnd and hands it to the listed friends, who then react on their own sequences.
 */
#include "game/interaction/FinishCharactersController.h"

#include "engine/data/Registry.h"
#include "game/interaction/ManFriendController.h"
#include "game/movement/PlayerController.h"

namespace game {

void FinishCharactersController::TriggerCharactersBehaviour() {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    // Reaching the threshold exactly already counts as happy.
    happyEnd = PlayerController::playerProgressValue >= player->happyEndThreshold;
    for (auto& friendRef : manFriends) {
        ManFriendController* man = friendRef.Get();
        if (!man) continue;
        if (happyEnd)
            man->TriggerFinishSuccess();
        else
            man->TriggerFinishFail();
    }
}

MS_REGISTER(FinishCharactersController) {
    r.MS_FIELD(manFriends)
        .MS_FIELD(happyEnd)
        .MS_METHOD(TriggerCharactersBehaviour);
}

} // namespace game
