/*
 * Formats frame statistics into lines, joins them into one text and measures it to size the box
 * behind it.
 */
#include "engine/render/DebugOverlay.h"

#include "engine/render/TextLayout.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

std::vector<std::string> DebugOverlayLines(const DebugOverlayInfo& info) {
    // A frame time of zero shows 0 fps instead of dividing by zero.
    const float fps = info.frameMs > 0 ? 1000.0f / info.frameMs : 0.0f;
    std::vector<std::string> lines{
        fmt::format("frame {:.1f} ms ({:.0f} fps)  draw calls {}", info.frameMs, fps, info.stats.drawCalls),
        fmt::format("triangles {}  items {}  culled {}", info.stats.triangles, info.stats.items,
                    info.stats.culledMeshes)};
    lines.insert(lines.end(), info.extraLines.begin(), info.extraLines.end());
    return lines;
}

void AppendDebugOverlay(RenderFrame& frame, const DebugOverlayInfo& info, int screenWidth, int screenHeight) {
    const std::vector<std::string> lines = DebugOverlayLines(info);
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    // A height of 1080 gives about 19; below 672 the minimum of 12 holds.
    const float fontSize = std::max(12.0f, static_cast<float>(screenHeight) / 56.0f);
    const float pad = fontSize * 0.5f;
    Vec2 size = MeasureText(text, fontSize);
    const float maxWidth = static_cast<float>(screenWidth) - 2 * pad;
    // Adding the box's own padding back gives at most maxWidth, which leaves a margin of pad on
    // both sides. The inner max keeps the width from going negative in a very narrow window.
    size.x = std::min(size.x, std::max(maxWidth - 2 * pad, 0.0f));

    UiQuad box;
    box.rect = {pad, pad, size.x + 2 * pad, size.y + 2 * pad};
    box.color = {0, 0, 0, 0.6f};
    box.cornerRadius = pad;
    // Goes in before the label so that the text draws on top.
    frame.ui.emplace_back(box);

    UiText label;
    label.rect = {2 * pad, 2 * pad, size.x + 1, size.y + 1};
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = Color::FromHex(0xF4F1C9);
    label.wrap = false;
    frame.ui.emplace_back(label);
}

} // namespace engine
