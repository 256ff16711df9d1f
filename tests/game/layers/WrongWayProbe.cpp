// Compiled with game/core's include path: a level type sits above core, so this must not build.
#include "game/levels/babyraise/BabyRaiseInteraction.h"

int LayerProbeWrongWay() { return 0; }
