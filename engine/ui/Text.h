#pragma once
// Text: UTF-8 text drawn in its RectTransform's rect. Rich-text tags <color=#RRGGBB> and <b>
// pass through to the renderer, which also wraps and (with bestFit) shrinks the text to fit.
// Unlike an Image it does not catch touches unless raycastTarget is set, so a caption laid
// over a button never steals its clicks.

#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

#include <string>

namespace engine {

class Text : public Graphic {
    MS_COMPONENT(Text)
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40.0f; ///< Reference pixels; drawn at fontSize x canvas scale.
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
};

} // namespace engine
