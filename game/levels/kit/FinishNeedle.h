#pragma once
// Where the 4x finish needle stopped: 2, 3 or 5 (0 before it stops). The HUD's needle writes it
// (SetNeedleX), the staircase finale's final scene reads it; one value for every level type.

namespace game {

struct FinishNeedle {
    static inline int stop = 0;
};

} // namespace game
