/*
 * Tests the overlay in two stages: the text lines built from frame statistics, then the box and
 * text item appended to a frame's UI list. The second stage needs real fonts, because the box is
 * compared with the measured text.
 */
#include "engine/render/DebugOverlay.h"

#include "tests/engine/render/FontFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DebugOverlayLines, ShowsFrameTimeAndDrawStats) {
    DebugOverlayInfo info;
    // 1000 / 16.6 is about 60.2, shown as 60 fps.
    info.frameMs = 16.6f;
    info.stats.drawCalls = 12;
    info.stats.triangles = 3400;
    info.stats.items = 2040;
    info.stats.culledMeshes = 120;
    info.extraLines = {"scene Level_3"};
    EXPECT_EQ(DebugOverlayLines(info),
              (std::vector<std::string>{"frame 16.6 ms (60 fps)  draw calls 12",
                                        "triangles 3400  items 2040  culled 120", "scene Level_3"}));
    // A zero frame time must give 0 fps, not the result of a division by zero.
    info.frameMs = 0; // the very first frame
    EXPECT_EQ(DebugOverlayLines(info)[0], "frame 0.0 ms (0 fps)  draw calls 12");
}

class DebugOverlayAppend : public test::FontFixture {};

TEST_F(DebugOverlayAppend, AddsABoxThenItsTextOnTopOfTheUi) {
    // AppendDebugOverlay measures with the default fonts, the same files the fixture checked.
    RenderFrame frame;
    // Takes index 0, so the overlay's items must follow at 1 and 2 and be drawn later.
    frame.ui.emplace_back(UiQuad{});
    DebugOverlayInfo info;
    info.frameMs = 8;
    AppendDebugOverlay(frame, info, 540, 960);
    ASSERT_EQ(frame.ui.size(), 3u);
    const auto* box = std::get_if<UiQuad>(&frame.ui[1]);
    const auto* text = std::get_if<UiText>(&frame.ui[2]);
    // get_if yields null for the wrong alternative, so stop before the pointers are used.
    ASSERT_TRUE(box && text);
    EXPECT_EQ(text->text, "frame 8.0 ms (125 fps)  draw calls 0\ntriangles 0  items 0  culled 0");
    EXPECT_LT(box->color.a, 1.0f);
    // The box holds the text and stays on screen.
    EXPECT_LE(box->rect.x, text->rect.x);
    EXPECT_GE(box->rect.x + box->rect.width, text->rect.x + text->rect.width - 1);
    EXPECT_GE(box->rect.y + box->rect.height, text->rect.y + text->rect.height - 1);
    EXPECT_LE(box->rect.x + box->rect.width, 540);
    // Without extra lines the text has two lines, and line spacing makes them taller than two font
    // sizes.
    EXPECT_GT(text->rect.height, 2 * text->fontSize);
}

} // namespace
} // namespace engine
