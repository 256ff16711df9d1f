/*
 * Turns a finger drag, or a walk target when there is no drag, into a ground direction written to
 * the runner's moveInput. Update reads the finger, redraws the stick, then feeds one of the two; a
 * drag that begins cancels the walk. The origin is kept in screen pixels and the stick value as a
 * vector of length 0 to 1, which the view camera's heading turns into world x and z.
 */
#include "game/movement/DragJoystick.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/movement/runnerController.h"

#include <cmath>

namespace game {

namespace {

// Tries the scene lookup, then ids in each loaded scene, then names below each loaded root. The
// first hit wins, so with duplicate names the result depends on this order.
engine::SceneObject* FindNamed(const std::string& name) {
    engine::Runtime& rt = engine::Runtime::Current();
    if (engine::SceneObject* o = rt.Scenes().FindObject(name)) return o;
    for (engine::Scene* s : rt.Scenes().LoadedScenes())
        if (engine::SceneObject* o = engine::SceneLoader::FindById(*s, name)) return o;
    for (engine::SceneObject* root : engine::detail::LoadedRoots()) {
        if (root->name == name) return root;
        if (engine::SceneObject* o = root->FindDeep(name)) return o;
    }
    return nullptr;
}

void Show(const engine::Ref<engine::RectTransform>& rt, bool on) {
    if (engine::RectTransform* r = rt.Get()) r->GetObject().SetActive(on);
}

} // namespace

void DragJoystick::Start() {
    ShowStick();
}

float DragJoystick::RadiusPixels() const {
    // Used when the ring has no canvas: a screen 960 pixels high gives 0.5, so a radius of 100
    // becomes 50 pixels.
    float scale = static_cast<float>(engine::Screen::Height()) / 1920.0f;
    if (const engine::RectTransform* r = ring.Get())
        if (const engine::Canvas* c = engine::Canvas::RootOf(r->GetObject())) scale = c->ScaleFactor();
    return std::max(1.0f, radius * scale);
}

engine::Vec2 DragJoystick::StickFor(engine::Vec2 drag) const {
    const float r = RadiusPixels();
    const float length = drag.Length();
    // With a radius of 100 pixels and a dead zone of 0.1, a 55 pixel drag gives (55 - 10) / 90 =
    // 0.5. Measuring from the dead zone's edge lets the stick start at 0 there instead of jumping.
    // The small floor on the divisor covers a dead zone as large as the radius.
    const float dead = deadZone * r;
    if (length <= dead || length <= 0) return {};
    const float m = std::min(1.0f, (length - dead) / std::max(1e-3f, r - dead));
    return drag * (m / length);
}

engine::Vec2 DragJoystick::GroundDirection(engine::Vec2 stick) const {
    engine::Vec3 forward = engine::Vec3::Forward();
    const engine::SceneObject* cam = viewCamera.Get();
    if (!cam)
        if (const engine::Camera* main = engine::Camera::Main()) cam = &main->GetObject();
    if (cam) {
        const engine::Vec3 f = cam->Forward();
        // A camera looking straight down has no heading on the ground, so the previous forward
        // stays rather than normalizing a vector near zero.
        if (f.x * f.x + f.z * f.z > 1e-6f) forward = engine::Vec3{f.x, 0, f.z}.Normalized();
    }
    // Forward turned a quarter on the ground: (0, 0, 1) gives (1, 0, 0).
    const engine::Vec3 right{forward.z, 0, -forward.x};
    const engine::Vec3 d = right * stick.x + forward * stick.y;
    return {d.x, d.z};
}

void DragJoystick::ReadFinger() {
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (dragging) {
        for (const engine::Touch& t : touches) {
            if (t.fingerId != fingerId) continue;
            if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) break;
            value = StickFor(t.position - origin);
            return;
        }
        // Reached when the finger has lifted, was cancelled or is no longer listed. Another finger
        // already down can take over on the next Update.
        dragging = false;
        fingerId = -1;
        value = {};
        return;
    }
    for (const engine::Touch& t : touches) {
        // Moved and stationary touches count too, so a finger that went down earlier can still
        // start a drag.
        if (t.phase != engine::TouchPhase::Began && t.phase != engine::TouchPhase::Moved &&
            t.phase != engine::TouchPhase::Stationary)
            continue;
        // A finger that went down on a button is the button's.
        if (engine::UiSystem::Raycast(t.startPosition)) continue;
        dragging = true;
        fingerId = t.fingerId;
        origin = t.startPosition;
        value = StickFor(t.position - origin);
        walkTarget = {};
        return;
    }
}

void DragJoystick::Update() {
    ReadFinger();
    ShowStick();
    if (dragging) {
        Feed(GroundDirection(value));
        return;
    }
    engine::SceneObject* target = walkTarget.Get();
    runnerController* legs = locomotion.Get();
    if (!target || !legs) {
        // Also drops a target whose object is gone. Feeding zero matters, since moveInput would
        // otherwise keep the last direction.
        walkTarget = {};
        Feed({});
        return;
    }
    const engine::Vec3 to = target->Position() - legs->GetObject().Position();
    // Height is left out, so a target above or below the runner can still be reached.
    const engine::Vec2 ground{to.x, to.z};
    const float distance = ground.Length();
    // Returns before the division by distance below. Further out, 0.25 units feeds a length of
    // 0.5, and from 0.15 down the length holds at 0.3 so the walk does not stall short of the
    // target.
    if (distance <= arriveDistance) {
        walkTarget = {};
        Feed({});
        return;
    }
    // Slows down over the last half metre, so it stops on the spot rather than past it.
    Feed(ground * (std::min(1.0f, std::max(0.3f, distance / 0.5f)) / distance));
}

void DragJoystick::OnDisable() {
    dragging = false;
    fingerId = -1;
    value = {};
    walkTarget = {};
    // Update stops running once disabled, so the last direction must be cleared here.
    Feed({});
    ShowStick();
}

void DragJoystick::Feed(engine::Vec2 ground) {
    if (runnerController* legs = locomotion.Get()) legs->moveInput = ground;
}

void DragJoystick::ShowStick() {
    const bool on = dragging && IsActiveAndEnabled();
    Show(ring, on);
    Show(knob, on);
    if (!on) return;
    engine::RectTransform* r = ring.Get();
    const engine::Canvas* c = r ? engine::Canvas::RootOf(r->GetObject()) : nullptr;
    const float scale = c ? c->ScaleFactor() : 1.0f;
    // Both sit at the canvas's bottom-left anchor; positions in reference units.
    if (r) r->anchoredPosition = origin / scale;
    // The stick value is at most 1 long, so the knob stays within one radius of the origin however
    // far the finger goes. Dividing by the scale turns pixels into canvas units: 300 pixels at
    // scale 0.5 is 600.
    if (engine::RectTransform* k = knob.Get()) k->anchoredPosition = (origin + value * RadiusPixels()) / scale;
}

bool DragJoystick::WalkToObject(std::string name) {
    engine::SceneObject* target = FindNamed(name);
    if (!target) {
        engine::Log::Warningf("DragJoystick: no object '{}' to walk to", name);
        return false;
    }
    WalkTo(*target);
    return true;
}

void DragJoystick::WalkTo(engine::SceneObject& target) {
    // Only records the goal. During a drag the finger keeps control, and the walk begins once it
    // lifts.
    walkTarget = &target;
}

void DragJoystick::StopWalking() {
    walkTarget = {};
    // Clears the input at once; a drag in progress writes its direction again on the next Update.
    Feed({});
}

MS_REGISTER(DragJoystick) {
    r.MS_FIELD(locomotion)
        .MS_FIELD(viewCamera)
        .MS_FIELD(ring)
        .MS_FIELD(knob)
        .MS_FIELD(radius)
        .MS_FIELD(deadZone)
        .MS_FIELD(arriveDistance)
        .MS_STATE(dragging)
        .MS_STATE(fingerId)
        .MS_STATE(origin)
        .MS_STATE(value)
        .MS_STATE(walkTarget)
        .MS_METHOD(WalkToObject)
        .MS_METHOD(StopWalking);
}

} // namespace game
