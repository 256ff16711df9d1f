/*
 * Runs the interface in two steps. ProcessInput turns the first touch into a press kept in g_ui
 * and, when that finger ends over the same button, into a click; BuildDrawList updates the
 * sliders, walks the UI tree and refills the list that LastDrawList returns. The held press links
 * the two, since drawing rescales the button that PressedButton reports. The list is rebuilt in
 * place, so references to its items hold no longer than until the next build, while hit tests
 * build a fresh tree of their own.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label3D.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiPointerDown.h"
#include "engine/ui/UiTree.h"

#include <cmath>
#include <optional>
#include <utility>

namespace engine {

namespace {

struct UiState {
    Ref<Button> pressed; // the button a finger went down on
    // -1 means no press is held; ProcessInput tests for >= 0.
    int pressFinger = -1;
    bool pressOver = false; // that finger is still over it
    UiDrawList lastDrawList;
    // Buffers reused from frame to frame.
    UiTreeSnapshot snapshot;
    std::vector<Component*> sliders;
};
UiState g_ui;
std::function<void(Button&)> g_pressObserver;

struct UiInstalledTag {};

// A Graphic must opt in through raycastTarget, while an enabled Button or UiPointerDown catches
// touches without any graphic. Interactability is not tested, so a greyed-out button still blocks
// what lies below it.
bool CatchesTouches(const SceneObject& o) {
    for (const auto& c : o.Components()) {
        if (c->IsDestroyed() || !c->IsEnabled()) continue;
        if (auto* g = detail::As<const Graphic>(c.get()); g && g->raycastTarget) return true;
        if (detail::As<const Button>(c.get()) || detail::As<const UiPointerDown>(c.get())) return true;
    }
    return false;
}

/// Index of the topmost catcher at a top-left screen point, or none.
std::optional<size_t> TopmostAt(const UiTreeSnapshot& snap, Vec2 point) {
    // The test reads i before decrementing it, so index 0 is visited and an empty list ends at
    // once without the unsigned index wrapping.
    for (size_t i = snap.nodes.size(); i-- > 0;) {
        const UiNode& n = snap.nodes[i];
        if (n.blocksRaycasts && n.rect.Contains(point) && CatchesTouches(*n.object)) return i;
    }
    return std::nullopt;
}

struct Handler {
    Button* button = nullptr;
    UiPointerDown* pointerDown = nullptr;
};

/// The first enabled Button or UiPointerDown from `object` up to its root canvas.
Handler HandlerFor(SceneObject& object, const Canvas& root) {
    // The nearest handler wins, and a Button wins over a UiPointerDown on the same object. A
    // disabled one is passed over in favour of the parents. The root canvas object is itself
    // examined before the loop stops.
    for (SceneObject* o = &object; o; o = o->Parent()) {
        if (auto* b = o->GetComponent<Button>(); b && b->IsEnabled()) return {b, nullptr};
        if (auto* p = o->GetComponent<UiPointerDown>(); p && p->IsEnabled()) return {nullptr, p};
        if (o == &root.GetObject()) break;
    }
    return {};
}

// Builds a new tree instead of reading g_ui.snapshot, which dates from the last BuildDrawList, so
// objects moved or hidden since then are tested as they are now.
Handler HandlerAt(Vec2 touchPosition) {
    const UiTreeSnapshot snap = UiTree::Build();
    auto hit = TopmostAt(snap, Screen::TouchToTopLeft(touchPosition));
    if (!hit) return {};
    const UiNode& n = snap.nodes[*hit];
    return HandlerFor(*n.object, *n.canvas);
}

const Touch* FindTouch(int fingerId) {
    for (const Touch& t : Input::Touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void ClearPress() {
    g_ui.pressed.Reset();
    g_ui.pressFinger = -1;
    g_ui.pressOver = false;
}

// With centre x 50 and k 0.9, a rect at x 0 of width 100 becomes x 5 and width 90, its centre
// unmoved.
Rect ScaledAbout(const Rect& r, Vec2 centre, float k) {
    return {centre.x + (r.x - centre.x) * k, centre.y + (r.y - centre.y) * k, r.width * k, r.height * k};
}

// [SECTION] Draw list

struct GraphicTint {
    const Graphic* graphic;
    Color tint;
};

/// The next item of `items` as an `Item`, reusing the one left there by the last frame (and its
/// strings' memory); every field is set by the caller.
template <class Item>
Item& NextItem(std::vector<UiDrawItem>& items, size_t& n) {
    // `n` counts the slots already filled this frame. The slot is appended, switched to the wanted
    // type or reused as it is, then counted. A later call may grow the vector, so finish with the
    // returned reference before asking for another.
    if (n == items.size())
        items.emplace_back(std::in_place_type<Item>);
    else if (!std::holds_alternative<Item>(items[n]))
        items[n].emplace<Item>();
    return std::get<Item>(items[n++]);
}

class DrawListBuilder {
  public:
    DrawListBuilder(const UiTreeSnapshot& snap, std::vector<UiDrawItem>& out, size_t& count)
        : snap_(snap), out_(out), count_(count) {
        // The list is static and still holds the last build's pointers, so it must be emptied
        // before it is filled. Tints are gathered up front because a button's target graphic may
        // sit on another object, drawn before or after the button.
        tints_.clear();
        for (const UiNode& n : snap_.nodes)
            if (auto* b = n.object->GetComponent<Button>(); b && b->IsEnabled())
                if (const Graphic* g = b->TargetGraphic())
                    tints_.push_back({g, b->StateColor(n.interactable)});
        FindPop();
    }

    void Nodes(size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            Node(i);
    }

  private:
    // The pressed button's subtree is drawn smaller about the button's centre.
    void FindPop() {
        // The early returns leave popFrom_ and popTo_ both 0, an empty range, so no node is
        // rescaled.
        Button* b = UiSystem::PressedButton();
        if (!b || b->pressedScale == 1.0f) return;
        for (size_t i = 0; i < snap_.nodes.size(); ++i) {
            if (snap_.nodes[i].object != &b->GetObject()) continue;
            popFrom_ = i;
            popTo_ = i + 1;
            // The snapshot is depth first, so a subtree is one unbroken run and the first node
            // that is not a descendant ends it. A button at index 4 with three descendants gives
            // the range 4 up to, but not including, 8.
            while (popTo_ < snap_.nodes.size() && snap_.nodes[popTo_].object->IsChildOf(b->GetObject()))
                ++popTo_;
            popCentre_ = snap_.nodes[i].rect.Center();
            popScale_ = b->pressedScale;
            return;
        }
    }

    Color Tinted(const Graphic& g, float alpha) const {
        Color c = g.TintedColor();
        // The loop does not stop at a match: when several buttons target one graphic, their tints
        // multiply.
        for (const auto& t : tints_)
            if (t.graphic == &g) c = c * t.tint;
        c.a *= alpha;
        return c;
    }

    void Node(size_t i) {
        const UiNode& n = snap_.nodes[i];
        const bool popped = i >= popFrom_ && i < popTo_;
        const float k = popped ? popScale_ : 1.0f;
        const Rect rect = popped ? ScaledAbout(n.rect, popCentre_, k) : n.rect;
        for (const auto& c : n.object->Components()) {
            if (c->IsDestroyed() || !c->IsEnabled()) continue;
            if (auto* img = detail::As<const Image>(c.get())) {
                const Color color = Tinted(*img, n.alpha);
                // Invisible items must be skipped before NextItem, which claims a slot that would
                // otherwise keep last frame's contents.
                if (color.a <= 0) continue;
                UiDrawQuad& q = NextItem<UiDrawQuad>(out_, count_);
                q.color = color;
                q.rect = img->DrawRect(rect);
                q.texture = img->sprite;
                q.fill = img->fillMethod;
                q.fillAmount = img->FillAmount();
                q.fillOrigin = img->fillOrigin;
                q.clockwise = img->fillClockwise;
                q.cornerRadius = img->cornerRadius * n.frame.canvasScale * k;
                q.source = n.object->GetHandle();
            } else if (auto* txt = detail::As<const Text>(c.get())) {
                const Color color = Tinted(*txt, n.alpha);
                if (color.a <= 0 || txt->text.empty()) continue;
                UiDrawText& t = NextItem<UiDrawText>(out_, count_);
                t.color = color;
                t.rect = rect;
                t.text = txt->text;
                // The rect already includes the accumulated scale, but the font size does not, so
                // it is applied here. The absolute value keeps the size positive under a mirrored
                // scale: size 20, canvasScale 2, sy -0.5 and k 0.9 give 18.
                t.fontSize = txt->fontSize * n.frame.canvasScale * std::fabs(n.frame.sy) * k;
                t.alignment = txt->alignment;
                t.wrap = txt->wrap;
                t.bestFit = txt->bestFit;
                t.source = n.object->GetHandle();
            }
        }
    }

    const UiTreeSnapshot& snap_;
    std::vector<UiDrawItem>& out_;
    size_t& count_;
    // Reused from frame to frame (the builder runs once per frame, never nested).
    static inline std::vector<GraphicTint> tints_;
    size_t popFrom_ = 0, popTo_ = 0;
    Vec2 popCentre_;
    float popScale_ = 1.0f;
};

} // namespace

MS_STATIC_RESET(UiSystem, [] {
    // Replacing the whole state drops a press in progress together with the reused buffers.
    g_ui = UiState{};
    g_pressObserver = nullptr;
});

void UiSystem::SetPressObserver(std::function<void(Button&)> observer) {
    g_pressObserver = std::move(observer);
}

void UiSystem::Install(Runtime& runtime) {
    InputSystem::Install(runtime); // hit testing reads this frame's touches, so input goes first
    // The tag marks a runtime that already has the UI steps; without it a second call would add
    // both again and handle each touch twice per frame.
    if (runtime.GetService<UiInstalledTag>()) return;
    runtime.SetService(std::make_shared<UiInstalledTag>());
    runtime.AddSystem(SystemPhase::Input, "ui.input", [] { ProcessInput(); });
    runtime.AddSystem(SystemPhase::Overlay, "ui.draw", [] { BuildDrawList(); });
}

const UiDrawList& UiSystem::LastDrawList() {
    return g_ui.lastDrawList;
}

// [SECTION] Clicks

std::string UiSystem::WhyNotClickable(const Button& button) {
    // The tests run in order and the first failure is the one reported. Destruction comes first
    // because the later tests use the button's object.
    if (button.IsDestroyed()) return "the button is destroyed";
    const SceneObject& o = button.GetObject();
    const std::string path = "'" + o.Path() + "'";
    if (!o.ActiveInHierarchy()) return path + " is not active in the hierarchy";
    if (!button.IsEnabled()) return "the Button on " + path + " is disabled";
    if (!button.interactable) return path + " is not interactable";
    if (!Canvas::RootOf(o)) return path + " is not under a Canvas";
    // The walk goes past the root canvas to the top of the scene, so a disabled Canvas or a
    // forbidding CanvasGroup at any level above the button stops the click.
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        if (auto* c = p->GetComponent<Canvas>(); c && !c->IsEnabled())
            return "the Canvas on '" + p->Path() + "' is disabled";
        if (auto* g = p->GetComponent<CanvasGroup>(); g && g->IsEnabled() && !g->interactable)
            return "the CanvasGroup on '" + p->Path() + "' is not interactable";
    }
    return {};
}

bool UiSystem::Press(Button& button, std::string* whyNot) {
    std::string reason = WhyNotClickable(button);
    if (!reason.empty()) {
        if (whyNot) *whyNot = std::move(reason);
        return false;
    }
    // The observer runs before the listeners, so it is told of the click before they can change
    // anything. Clicks made by ProcessInput do not pass through here.
    if (g_pressObserver) g_pressObserver(button);
    button.InvokeOnClick();
    return true;
}

bool UiSystem::Press(SceneObject& object, std::string* whyNot) {
    if (auto* b = object.GetComponent<Button>()) return Press(*b, whyNot);
    if (whyNot) *whyNot = "'" + object.Path() + "' has no Button";
    return false;
}

Button* UiSystem::PressedButton() {
    // Returns null while the finger has slid off, although the press is still held and becomes
    // visible again if the finger returns.
    return g_ui.pressOver ? g_ui.pressed.Get() : nullptr;
}

void UiSystem::ProcessInput() {
    if (g_ui.pressFinger >= 0) {
        const Touch* t = FindTouch(g_ui.pressFinger);
        Button* b = g_ui.pressed.Get();
        // The press is dropped without a click when its finger is gone from the touch list, its
        // button no longer exists or the touch was cancelled.
        if (!t || !b || t->phase == TouchPhase::Canceled) {
            ClearPress();
        } else {
            // Compared by handler, not by rect: a finger over a label inside the button counts as
            // over it, while one over a panel covering the button does not.
            const bool over = HandlerAt(t->position).button == b;
            if (t->phase == TouchPhase::Ended) {
                // Cleared before the click, so listeners already see no pressed button and
                // whatever they trigger starts from a clean press state. Clickability is asked
                // again because the button may have been disabled since the finger went down.
                ClearPress();
                if (over && WhyNotClickable(*b).empty()) b->InvokeOnClick();
            } else {
                g_ui.pressOver = over;
            }
        }
    }

    const auto& touches = Input::Touches();
    // Only the front touch can start a press, and only in its Began frame. While one finger holds
    // a button, a new touch starts nothing, not even a UiPointerDown.
    if (touches.empty() || touches.front().phase != TouchPhase::Began || g_ui.pressFinger >= 0) return;
    const Touch& first = touches.front();
    const Handler h = HandlerAt(first.position);
    if (h.button) {
        // A non-interactable button takes the touch and does nothing with it.
        if (!WhyNotClickable(*h.button).empty()) return;
        g_ui.pressed = h.button;
        g_ui.pressFinger = first.fingerId;
        g_ui.pressOver = true;
    } else if (h.pointerDown) {
        h.pointerDown->Invoke();
    }
}

// [SECTION] Queries

SceneObject* UiSystem::Raycast(Vec2 touchPosition) {
    const UiTreeSnapshot snap = UiTree::Build();
    auto hit = TopmostAt(snap, Screen::TouchToTopLeft(touchPosition));
    return hit ? snap.nodes[*hit].object : nullptr;
}

bool UiSystem::IsPointerOverRect(const RectTransform& rect, Vec2 touchPosition) {
    return rect.ComputeRect().Contains(Screen::TouchToTopLeft(touchPosition));
}

bool UiSystem::IsPointerOverRect(const RectTransform& rect) {
    const auto& touches = Input::Touches();
    return !touches.empty() && IsPointerOverRect(rect, touches.front().position);
}

bool UiSystem::IsPointerOverUi() {
    const auto& touches = Input::Touches();
    return !touches.empty() && Raycast(touches.front().position) != nullptr;
}

// Works from layout alone: the point is returned even if the object is inactive, covered or off
// screen, so a tap there may reach something else.
Vec2 UiSystem::TouchPointOf(const SceneObject& object) {
    return Screen::TopLeftToTouch(UiLayout::ToScreen(UiLayout::Resolve(object)).Center());
}

// [SECTION] Drawing

void UiSystem::BuildDrawList() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (rt) {
        // A copy: a slider's visuals may enable or disable other sliders.
        g_ui.sliders = ComponentList<Slider>::Of(*rt).InSceneOrder();
        // Sliders go before UiTree::Build so that what they change is laid out and drawn in this
        // same frame. Each is checked just before its turn, since an earlier one may have disabled
        // it.
        for (Component* c : g_ui.sliders)
            if (auto* s = static_cast<Slider*>(c); !s->IsDestroyed() && s->IsEnabled()) s->UpdateVisuals();
    }

    // Built over last frame's list: its items and their strings are reused in place.
    UiDrawList& list = g_ui.lastDrawList;
    // Items below `count` belong to this frame; those from it onwards are leftovers. The builder
    // holds a reference to it, so its nodes and the immediate overlay items below advance the same
    // counter.
    size_t count = 0;
    UiTree::Build(g_ui.snapshot);
    const UiTreeSnapshot& snap = g_ui.snapshot;
    DrawListBuilder builder(snap, list.items, count);
    builder.Nodes(0, snap.firstOverlayNode);
    for (auto& item : Overlay::TakeItems()) {
        if (count == list.items.size())
            list.items.push_back(std::move(item));
        else
            list.items[count] = std::move(item);
        ++count;
    }
    builder.Nodes(snap.firstOverlayNode, snap.nodes.size());
    // Cuts off the leftovers: if 10 items were drawn last frame and 7 now, the last 3 go. It must
    // come before the toast is appended, or the toast would land behind stale items.
    list.items.resize(count, UiDrawItem{});
    Toast::AppendDrawItems(list.items);

    size_t labels = 0;
    if (rt)
        for (Component* c : ComponentList<Label3D>::Of(*rt).InSceneOrder()) {
            auto* l = static_cast<Label3D*>(c);
            if (!l->IsEnabled() || l->text.empty()) continue;
            // World labels are reused in the same way, with `labels` as the count; the final
            // resize drops those left over, or all of them when there is no runtime.
            if (labels == list.worldLabels.size()) list.worldLabels.emplace_back();
            UiWorldLabel& w = list.worldLabels[labels++];
            w.position = l->GetObject().Position() + l->offset;
            w.text = l->text;
            w.worldHeight = l->worldHeight;
            w.color = l->color;
            w.source = l->GetObject().GetHandle();
        }
    list.worldLabels.resize(labels);
}

} // namespace engine
