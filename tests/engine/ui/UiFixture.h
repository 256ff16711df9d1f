/*
 * Gives a UI test its own runtime, builds objects in the active scene and feeds in scripted
 * touches, so that a test can lay out widgets, step frames and inspect what was drawn or clicked.
 * The builders stack: a button is a rect with an image and a button component added. The touch
 * helpers step the runtime themselves, while a change to a widget needs a Step before it shows in
 * the draw list that ItemsOf reads. Screen size, input script and draw list are reached through
 * static calls, not through the fixture.
 */
#pragma once
// A headless runtime with the UI installed on a 1080 x 1920 screen, and builders for canvases,
// rects and buttons that count their clicks.

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScript.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

namespace engine::test {

// Field order matters: Centred and FullScreen fill this struct by position.
struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};
};

// Both anchors meet at the parent's centre, so sizeDelta is the size itself.
inline RectSpec Centred(float w, float h, Vec2 offset = {0, 0}) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {w, h}, offset};
}
// The anchors span the parent, so a zero sizeDelta makes the rect exactly as large as the parent.
inline RectSpec FullScreen() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

class UiTest : public ::testing::Test {
  public:
    UiTest() {
        UiSystem::Install(rt);
        // Set again for each test, because the size is held outside the fixture and some tests
        // change it to 540 x 960.
        Screen::SetSize(1080, 1920);
    }

    Scene& Active() { return rt.Scenes().ActiveScene(); }

    SceneObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0, bool overlay = false) {
        SceneObject* o = Active().CreateObject(name);
        auto* c = o->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        c->overlay = overlay;
        return o;
    }
    SceneObject* MakeRect(const std::string& name, SceneObject* parent, const RectSpec& s) {
        SceneObject* o = Active().CreateObject(name, parent);
        // This local rt hides the fixture's Runtime of the same name.
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = s.anchorMin;
        rt->anchorMax = s.anchorMax;
        rt->pivot = s.pivot;
        rt->sizeDelta = s.sizeDelta;
        rt->anchoredPosition = s.anchoredPosition;
        return o;
    }
    Image* MakeImage(const std::string& name, SceneObject* parent, const RectSpec& s,
                     Color color = Color::White()) {
        auto* img = MakeRect(name, parent, s)->AddComponent<Image>();
        img->color = color;
        return img;
    }
    /// A button with an image; each click adds one to clicks[name].
    Button* MakeButton(const std::string& name, SceneObject* parent, const RectSpec& s) {
        SceneObject* o = MakeRect(name, parent, s);
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        // name is captured by value, as the caller's string may be gone by the time of a click.
        // Buttons with equal names share one counter.
        b->AddOnClick([this, name] { ++clicks[name]; });
        return b;
    }

    /// A finger down and up at a top-left screen point within one frame, then the two frames
    /// that show it Began and Ended.
    void Tap(Vec2 topLeft) {
        InputScript::TapTopLeft(0, topLeft);
        rt.Step();
        rt.Step();
    }
    void Down(Vec2 topLeft, int finger = 0) {
        const Vec2 p = Screen::TopLeftToTouch(topLeft);
        InputScript::Down(finger, p.x, p.y);
        rt.Step();
    }
    void MoveTo(Vec2 topLeft, int finger = 0) {
        const Vec2 p = Screen::TopLeftToTouch(topLeft);
        InputScript::Move(finger, p.x, p.y);
        rt.Step();
    }
    void Up(Vec2 topLeft, int finger = 0) {
        const Vec2 p = Screen::TopLeftToTouch(topLeft);
        InputScript::Up(finger, p.x, p.y);
        rt.Step();
    }

    /// Draw-list items made by `object`, in draw order.
    template <class Item>
    std::vector<Item> ItemsOf(const SceneObject* object) const {
        std::vector<Item> out;
        // Items are matched by type and by source handle, and copied, so the result stays usable
        // after the next frame is drawn.
        for (const auto& item : UiSystem::LastDrawList().items)
            if (auto* i = std::get_if<Item>(&item); i && i->source == object->GetHandle()) out.push_back(*i);
        return out;
    }

    static constexpr Vec2 kCentre{540, 960};

    Runtime rt;
    std::map<std::string, int> clicks;
};

} // namespace engine::test
