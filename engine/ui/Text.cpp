/*
 * Registers the text component and its alignment names for data.
 */
#include "engine/ui/Text.h"

#include "engine/data/Registry.h"

using engine::Text;
using engine::TextAnchor;
// The numbers match the enumerators' order in TextAnchor, row by row from the top, so a change to
// that enum must be repeated here.
MS_REGISTER_ENUM(TextAnchor, {{"UpperLeft", 0},
                              {"UpperCenter", 1},
                              {"UpperRight", 2},
                              {"MiddleLeft", 3},
                              {"MiddleCenter", 4},
                              {"MiddleRight", 5},
                              {"LowerLeft", 6},
                              {"LowerCenter", 7},
                              {"LowerRight", 8}});
MS_REGISTER(Text) {
    // These first two fields are inherited from Graphic.
    r.MS_FIELD(color)
        .MS_FIELD(raycastTarget)
        .MS_FIELD(text)
        .MS_FIELD(fontSize)
        .MS_FIELD(alignment)
        .MS_FIELD(wrap)
        .MS_FIELD(bestFit);
}
