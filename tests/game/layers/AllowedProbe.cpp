// Compiled with game/core's include path: everything core links is visible.
#include "game/core/LevelManager.h"
#include "game/levels/kit/LevelController.h"
#include "game/movement/SteerController.h"
#include "game/services/AdsManager.h"

int LayerProbeAllowed() { return 0; }
