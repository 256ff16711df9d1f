/*
 * Turns the live scene into a RenderFrame, the plain lists of draws the renderer works from. Build
 * starts from an empty frame, copies camera, sky, fog and light settings, then walks the drawable
 * components and appends meshes, sprites and lines. Given a UI list, it adds the world labels and
 * hands the rest to AppendUi. Texture names become ids through Texture, whose cache is kept from
 * one Build to the next.
 */
#include "engine/render/SceneView.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Fireworks.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/SceneRenderers.h"
#include "engine/render/WeatherParticles.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
/// The enabled components of type T on active objects, from the runtime's list of them rather
/// than a search of the scene each frame; in scene order, as a search gives them.
template <class T>
class Enabled {
  public:
    // Without a current runtime the range stays on the shared empty list, so loops do nothing. It
    // points at the runtime's own list, not a copy, so that list must not change during a loop.
    Enabled() {
        if (Runtime* rt = Runtime::CurrentOrNull()) items_ = &ComponentList<T>::Of(*rt).InSceneOrder();
    }
    struct Iterator {
        std::vector<Component*>::const_iterator at;
        T* operator*() const { return static_cast<T*>(*at); }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return at != o.at; }
    };
    [[nodiscard]] Iterator begin() const { return {items_->begin()}; }
    [[nodiscard]] Iterator end() const { return {items_->end()}; }

  private:
    static inline const std::vector<Component*> kNone;
    const std::vector<Component*>* items_ = &kNone;
};
} // namespace

// An id of -1 means no texture. Failed lookups are cached as well, so a missing name is not
// resolved again each frame.
int SceneView::Texture(const std::string& name) {
    if (name.empty()) return -1;
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    int id = resolver_ ? resolver_(name) : -1;
    cache_.emplace(name, id);
    return id;
}

void SceneView::Build(RenderFrame& out, int width, int height, const UiDrawList* ui) {
    (void)width;
    (void)height;
    // Clears what the last call left in `out`; anything not set below, such as the camera when the
    // scene has none, keeps RenderFrame's defaults.
    out = RenderFrame{};
    if (Camera* cam = Camera::Current()) {
        SceneObject& o = cam->GetObject();
        out.camera.position = o.Position();
        out.camera.rotation = o.Rotation();
        out.camera.fovY = cam->fieldOfView;
        out.camera.nearZ = cam->nearClipPlane;
        out.camera.farZ = cam->farClipPlane;
        out.camera.layerCullDistances = cam->layerCullDistances;
    }
    if (RenderSettings* rs = RenderSettings::Current()) {
        out.camera.clearColor = rs->skyColor;
        out.camera.horizonColor = rs->horizonColor;
        out.camera.skyGradient = rs->skyGradient;
        out.camera.fog = rs->fog;
        out.camera.fogColor = rs->fogColor;
        out.camera.fogStart = rs->fogStart;
        out.camera.fogEnd = rs->fogEnd;
        out.light.ambient = rs->ambientLight;
    }
    // The frame holds one light, so the first enabled one in scene order wins and the rest are
    // ignored.
    for (Light* l : Enabled<Light>()) {
        if (!l->IsEnabled()) continue;
        out.light.direction = l->GetObject().Forward();
        out.light.color = l->color;
        out.light.intensity = l->intensity;
        break;
    }
    for (MeshRenderer* m : Enabled<MeshRenderer>()) {
        if (!m->IsEnabled()) continue;
        MeshDraw d;
        d.mesh = m->mesh;
        d.world = m->WorldMatrix();
        d.layer = m->GetObject().layer;
        // Both parts of a mesh share `d`: mesh, matrix and layer are set once, and each call
        // overwrites the part and the material fields before pushing a copy.
        auto draw = [&](MeshPart part, const Material& mat) {
            d.part = part;
            d.color = mat.color;
            d.textureId = Texture(mat.texture);
            d.textureScale = mat.textureScale;
            d.unlit = mat.unlit;
            out.meshes.push_back(d);
        };
        // A second material dresses the sides of a shape with caps (a stack of notes, a label
        // round a tin); the first keeps the caps.
        if (m->materials.size() > 1 && HasCaps(m->mesh)) {
            draw(MeshPart::Caps, m->materials[0]);
            draw(MeshPart::Sides, m->materials[1]);
        } else {
            draw(MeshPart::Whole, m->GetMaterial(0));
        }
        // The shadow sits at y = 0.02 whatever the object's height, so it suits ground at about
        // zero. Its size follows the wider horizontal extent: 2 by 1 units gives 2 * 1.2 = 2.4.
        if (m->castShadow) {
            Vec3 p = m->GetObject().TransformPoint(m->offset);
            Vec3 s = Scale(m->GetObject().LossyScale(), m->size);
            out.sprites.push_back(MakeBlobShadow({p.x, 0.02f, p.z}, std::max(s.x, s.z) * 1.2f, 0.35f));
        }
    }
    for (SpriteRenderer* s : Enabled<SpriteRenderer>()) {
        if (!s->IsEnabled()) continue;
        SpriteDraw d;
        d.world = s->GetObject().LocalToWorld();
        d.size = s->size;
        d.color = s->color;
        d.textureId = Texture(s->sprite);
        d.billboard = s->billboard;
        out.sprites.push_back(d);
    }
    for (LineRenderer* l : Enabled<LineRenderer>()) {
        if (!l->IsEnabled()) continue;
        for (size_t i = 1; i < l->points.size(); ++i) {
            Vec3 a = l->points[i - 1], b = l->points[i];
            if (!l->useWorldSpace) {
                a = l->GetObject().TransformPoint(a);
                b = l->GetObject().TransformPoint(b);
            }
            out.lines.push_back({a, b, l->color, l->width});
        }
    }
    const double now = Time::GameTime();
    for (TrailRenderer* t : Enabled<TrailRenderer>()) {
        if (!t->IsEnabled()) continue;
        const auto& pts = t->Points();
        for (size_t i = 1; i < pts.size(); ++i) {
            // The newer end sets the fade of the whole segment. With time 0.4, a point born 0.1 s
            // ago has age 0.25, so width 0.2 shrinks to 0.15. A time of zero or less gives age 1,
            // which is invisible, and avoids the division.
            float age = t->time > 0 ? static_cast<float>((now - pts[i].born) / t->time) : 1.0f;
            Color c = t->color;
            c.a *= Clamp01(1.0f - age);
            out.lines.push_back({pts[i - 1].position, pts[i].position, c, t->width * Clamp01(1.0f - age)});
        }
    }
    for (ParticleBurst* p : FindObjectsOfType<ParticleBurst>()) {
        for (const auto& q : p->Particles()) {
            MeshDraw d;
            d.mesh = MeshKind::Box;
            // Runs from 1 at birth to 0 at the end of life; the 0.01 floor prevents a division by
            // zero. The box shrinks with it, but only to 40% of particleSize.
            float k = Clamp01(1.0f - q.age / std::max(0.01f, p->lifetime));
            d.world = Mat4::TRS(q.position, Quat::Euler(q.age * 300, q.age * 200, 0),
                                Vec3::One() * (p->particleSize * (0.4f + 0.6f * k)));
            d.color = q.color;
            d.unlit = true;
            out.meshes.push_back(d);
        }
    }
    for (WeatherParticles* w : Enabled<WeatherParticles>()) {
        if (!w->IsEnabled()) continue;
        const bool rain = w->kind == WeatherKind::Rain;
        const Vec3 size = rain ? Vec3{w->particleSize, w->StreakLength(), w->particleSize} : Vec3::One() * w->particleSize;
        for (const auto& q : w->Particles()) {
            MeshDraw d;
            d.mesh = rain ? MeshKind::Box : MeshKind::Sphere;
            d.world = Mat4::TRS(q.position, Quat::Identity(), size);
            d.color = w->color;
            d.unlit = true;
            out.meshes.push_back(d);
        }
    }
    for (Fireworks* f : Enabled<Fireworks>()) {
        if (!f->IsEnabled()) continue;
        for (const auto& s : f->Shells()) {
            // A shell is drawn as a streak covering 0.06 s of travel at its current velocity.
            out.lines.push_back({s.position - s.velocity * 0.06f, s.position, s.color, f->sparkSize * 0.3f});
        }
        const int glow = Texture("radial");
        for (const auto& q : f->Sparks()) {
            const float k = Clamp01(1.0f - q.age / std::max(0.01f, f->sparkLifetime));
            SpriteDraw d;
            d.world = Mat4::TRS(q.position, Quat::Identity(), Vec3::One());
            const float size = f->sparkSize * (0.35f + 0.65f * k);
            d.size = {size, size};
            d.color = q.color;
            // Sparks keep their full alpha until k drops below 2/3, a third of the way through
            // their life, then fade out: at k = 0.4 the factor is 0.6.
            d.color.a *= std::min(1.0f, k * 1.5f);
            d.textureId = glow;
            d.billboard = true;
            out.sprites.push_back(d);
        }
    }
    if (ui) {
        for (const auto& l : ui->worldLabels) out.labels.push_back({l.position, l.text, l.worldHeight, l.color});
        AppendUi(*ui, out);
    }
}

// Items are appended in list order, which must be kept because the renderer draws the UI in that
// order.
void SceneView::AppendUi(const UiDrawList& ui, RenderFrame& out) {
    for (const UiDrawItem& item : ui.items) {
        if (const auto* q = std::get_if<UiDrawQuad>(&item)) {
            UiQuad r;
            r.rect = {q->rect.x, q->rect.y, q->rect.width, q->rect.height};
            r.color = q->color;
            r.textureId = Texture(q->texture);
            // The cast relies on both fill enums giving the same number to the same fill.
            r.fill = static_cast<UiFill>(q->fill);
            r.fillAmount = q->fillAmount;
            r.fillOrigin = q->fillOrigin;
            r.clockwise = q->clockwise;
            r.cornerRadius = q->cornerRadius;
            out.ui.emplace_back(r);
        } else if (const auto* t = std::get_if<UiDrawText>(&item)) {
            UiText r;
            r.rect = {t->rect.x, t->rect.y, t->rect.width, t->rect.height};
            r.text = t->text;
            r.fontSize = t->fontSize;
            r.color = t->color;
            // Alignment values count row by row in threes, so the remainder is the column and the
            // quotient the row: 5 gives column 2, row 1.
            const int a = static_cast<int>(t->alignment);
            r.alignH = static_cast<TextAlignH>(a % 3);
            r.alignV = static_cast<TextAlignV>(a / 3);
            r.wrap = t->wrap;
            r.bestFit = t->bestFit;
            out.ui.emplace_back(r);
        }
    }
}

} // namespace engine
