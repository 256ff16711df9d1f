// The scene's sky, weather and fireworks: what the components do over frames and what the scene
// view hands the renderer. No GL needed.

#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Fireworks.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderers.h"
#include "engine/render/SceneView.h"
#include "engine/render/WeatherParticles.h"
#include "tests/engine/render/GlTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Components live on objects in the runtime's active scene, and the view turns that scene into a
// RenderFrame. Most tests set a component up, let the runtime run some frames, then look at the
// component or at what Build() collects.
class SceneEffectsTest : public ::testing::Test {
  protected:
    // The null parent puts the object at the top of the scene.
    SceneObject* Make(const std::string& name) { return rt.Scenes().ActiveScene().CreateObject(name, nullptr); }
    RenderFrame Build() {
        RenderFrame f;
        view.Build(f, 320, 240, nullptr);
        return f;
    }
    // Each test starts with a camera at the origin, which the weather follows and the view looks
    // through.
    void SetUp() override {
        cameraObject = Make("Camera");
        cameraObject->AddComponent<Camera>();
    }

    Runtime rt;
    SceneView view;
    SceneObject* cameraObject = nullptr;
};

TEST_F(SceneEffectsTest, ASecondMaterialDressesTheSidesOfAShapeWithCapsOnly) {
    // Splitting needs both a shape with caps and a second material. The cylinder's third material
    // adds no draw, and the sphere's second one is ignored because a sphere has no caps.
    struct Case {
        MeshKind kind;
        int materials;
        std::vector<MeshPart> parts;
    } cases[] = {{MeshKind::Box, 2, {MeshPart::Caps, MeshPart::Sides}},
                 {MeshKind::Cylinder, 3, {MeshPart::Caps, MeshPart::Sides}},
                 {MeshKind::Box, 1, {MeshPart::Whole}},
                 {MeshKind::Sphere, 2, {MeshPart::Whole}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SceneObject* o = Make("Stack");
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = c.kind;
        r->materials.clear();
        for (int i = 0; i < c.materials; ++i) {
            Material m;
            // The material's index goes into its red and its tiling, so a draw shows which
            // material it took: materials[1] gives red 1 and a y tiling of 10.
            m.color = {static_cast<float>(i), 0, 1, 1};
            m.textureScale = {1, 10.0f * static_cast<float>(i)};
            r->materials.push_back(m);
        }
        const RenderFrame f = Build();
        ASSERT_EQ(f.meshes.size(), c.parts.size());
        for (size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(f.meshes[i].part, c.parts[i]);
            // Caps and wholes wear materials[0], sides materials[1].
            const float which = c.parts[i] == MeshPart::Sides ? 1.0f : 0.0f;
            EXPECT_EQ(f.meshes[i].color.r, which);
            EXPECT_EQ(f.meshes[i].textureScale.y, 10.0f * which);
        }
        // The object must go before the next case, or its draws would be counted in that case's
        // frame too.
        DestroyImmediate(o);
    }
}

// Checks every particle lies in the weather's box as it stands now.
void ExpectInsideBox(const WeatherParticles& w, const char* when) {
    // The box stands on this point: half of area.x and area.z to each side and area.y upwards. The
    // bottom check leaves half a unit of slack, the others 0.01. The assertions stop at the first
    // stray particle instead of reporting hundreds.
    const Vec3 floor = w.FloorCentre();
    for (const auto& p : w.Particles()) {
        ASSERT_GE(p.position.y, floor.y - 0.5f) << when;
        ASSERT_LE(p.position.y, floor.y + w.area.y + 0.01f) << when;
        ASSERT_LE(std::abs(p.position.x - floor.x), w.area.x * 0.5f + 0.01f) << when;
        ASSERT_LE(std::abs(p.position.z - floor.z), w.area.z * 0.5f + 0.01f) << when;
    }
}

TEST_F(SceneEffectsTest, WeatherFillsItsBoxAtOnceAndStaysAroundARunningCamera) {
    SceneObject* o = Make("Rain");
    // Kept inactive while the fields are set, because activation fills the box at once and must
    // use these values.
    o->SetActive(false);
    auto* w = o->AddComponent<WeatherParticles>();
    w->density = 400;
    w->area = {10, 8, 20};
    w->aheadOfCamera = 5;
    o->SetActive(true);

    ASSERT_EQ(w->Particles().size(), 400u) << "full from the first frame, not trickling in";
    // The camera stands at z = 0, so the box's centre is aheadOfCamera in front of it.
    EXPECT_EQ(w->FloorCentre().z, 5.0f);
    ExpectInsideBox(*w, "on activation");
    // With drops spread evenly over a height of 8, about half of the 400 lie above 4. The wide
    // limits of 100 and 300 leave room for chance.
    const auto high = std::count_if(w->Particles().begin(), w->Particles().end(),
                                    [](const auto& p) { return p.position.y > 4; });
    EXPECT_GT(high, 100) << "spread over the whole height";
    EXPECT_LT(high, 300);

    // One frame: every drop falls by fallSpeed * dt (or starts again at the top).
    const auto before = w->Particles();
    rt.Step();
    const float fall = w->fallSpeed * static_cast<float>(rt.Config().frameTime);
    int fell = 0;
    for (size_t i = 0; i < before.size(); ++i)
        if (std::abs(before[i].position.y - fall - w->Particles()[i].position.y) < 1e-3f) ++fell;
    // Drops that reached the floor started again at the top and do not match, so not all 400 are
    // expected.
    EXPECT_GT(fell, 350);

    // The camera runs 120 units down the track; the rain keeps up, just as dense.
    for (int i = 0; i < 60; ++i) {
        // Sixty moves of 2 units make 120, and the 5 units ahead of the camera bring the box's
        // centre to z = 125.
        cameraObject->Translate({0, 0, 2});
        rt.Step();
    }
    EXPECT_EQ(w->Particles().size(), 400u);
    EXPECT_NEAR(w->FloorCentre().z, 125.0f, 1e-3f);
    ExpectInsideBox(*w, "after the run");

    o->SetActive(false);
    EXPECT_TRUE(w->Particles().empty());
    EXPECT_TRUE(Build().meshes.empty()) << "inactive weather draws nothing";
}

TEST_F(SceneEffectsTest, RainDrawsAsStreaksAndSnowAsSwayingFlakes) {
    struct Case {
        WeatherKind kind;
        float drift;
        MeshKind drawn;
        bool sways;
    };
    for (const Case c : {Case{WeatherKind::Rain, 0, MeshKind::Box, false}, Case{WeatherKind::Snow, 1.5f, MeshKind::Sphere, true}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SceneObject* o = Make("Weather");
        o->SetActive(false);
        auto* w = o->AddComponent<WeatherParticles>();
        w->kind = c.kind;
        w->density = 50;
        // With the box fixed in place, a sideways move must come from the drift and not from the
        // camera.
        w->followCamera = false;
        w->drift = c.drift;
        w->fallSpeed = c.kind == WeatherKind::Rain ? 16.0f : 0.5f; // snow slow enough to stay in the box
        o->SetActive(true);
        const float x0 = w->Particles()[0].position.x;
        rt.RunFrames(30);
        // Follows one particle by its index. It must have moved sideways if the case says it
        // sways, and must have kept its x if not.
        EXPECT_EQ(std::abs(w->Particles()[0].position.x - x0) > 1e-3f, c.sways);

        RenderFrame f = Build();
        ASSERT_EQ(f.meshes.size(), 50u);
        for (const MeshDraw& d : f.meshes) {
            EXPECT_EQ(d.mesh, c.drawn);
            EXPECT_TRUE(d.unlit);
        }
        // The diagonal of the matrix holds the scale for an unrotated mesh. Rain must be more than
        // four times as tall as wide, snow equal in both.
        const Vec3 scale{f.meshes[0].world.m[0], f.meshes[0].world.m[5], f.meshes[0].world.m[10]};
        if (c.kind == WeatherKind::Rain)
            EXPECT_GT(scale.y, scale.x * 4) << "a streak along the fall";
        else
            EXPECT_FLOAT_EQ(scale.y, scale.x) << "a round flake";
        DestroyImmediate(o);
    }
}

TEST_F(SceneEffectsTest, EffectsLeaveTheGamesRandomDrawsAlone) {
    // A frame of weather or fireworks draws hundreds of numbers; the game's own choices after
    // it must be the ones it would have made without them.
    auto nextGameDraws = [&](int frames) {
        // Both runs seed alike and activate the same effects, and differ only in how many frames
        // pass. If stepping an effect took numbers from Random, the five draws after 90 frames
        // would no longer match those after none.
        Random::Seed(7);
        SceneObject* o = Make("Effects");
        o->SetActive(false);
        o->AddComponent<WeatherParticles>();
        o->AddComponent<Fireworks>();
        o->SetActive(true);
        rt.RunFrames(frames);
        std::vector<int> draws;
        for (int i = 0; i < 5; ++i) draws.push_back(Random::Range(0, 1000));
        DestroyImmediate(o);
        return draws;
    };
    EXPECT_EQ(nextGameDraws(0), nextGameDraws(90));
}

TEST_F(SceneEffectsTest, FireworksRiseBurstIntoABallOfSparksAndFade) {
    SceneObject* o = Make("Fireworks");
    o->SetActive(false);
    o->SetPosition({0, 1, 50});
    auto* f = o->AddComponent<Fireworks>();
    f->interval = 0.5f;
    // No sideways spread at launch, so the burst can be expected straight above the object.
    f->launchArea = {0, 0, 0};
    f->burstHeight = 10;
    f->launchSpeed = 20;
    f->sparksPerBurst = 30;
    f->sparkLifetime = 1.0f;
    o->SetActive(true);
    rt.Step();
    ASSERT_EQ(f->Shells().size(), 1u) << "the first shell goes up at once";
    EXPECT_GT(f->Shells()[0].position.y, 1.0f);
    EXPECT_TRUE(f->Sparks().empty());

    // Climbing at about 20 units/s to 10 +- 2 above the object, the first bursts within 0.7 s.
    rt.RunSeconds(0.7);
    ASSERT_GE(f->BurstCount(), 1);
    ASSERT_GE(f->Sparks().size(), 30u);
    Vec3 centre{};
    // Thirty sparks make one burst. Averaging their positions cancels the outward motion and
    // leaves the centre, near x = 0 and z = 50.
    for (int i = 0; i < 30; ++i) centre += f->Sparks()[static_cast<size_t>(i)].position;
    centre = centre * (1.0f / 30);
    EXPECT_NEAR(centre.x, 0, 1.0f) << "a ball around the burst, not a fountain";
    EXPECT_NEAR(centre.z, 50, 1.0f);
    // The lowest burst is 80 percent of the height above the object, 1 + 10 * 0.8 = 9, and one
    // more unit is allowed for falling sparks.
    EXPECT_GT(centre.y, 1 + 10 * 0.8f - 1);

    // Launches keep coming every interval while active.
    rt.RunSeconds(2.0);
    // About 2.7 seconds have passed. The shells launched at 0, 0.5, 1, 1.5 and 2 seconds have each
    // had the 0.7 seconds a climb may take.
    EXPECT_GE(f->BurstCount(), 5);
    RenderFrame frame = Build();
    ASSERT_FALSE(frame.sprites.empty());
    for (const SpriteDraw& s : frame.sprites) {
        EXPECT_TRUE(s.billboard);
        EXPECT_LE(s.size.x, f->sparkSize + 1e-5f);
    }
    // Size and alpha must both have dropped in the same spark; one that only shrinks or only fades
    // does not count.
    const auto faded = std::count_if(frame.sprites.begin(), frame.sprites.end(),
                                     [&](const SpriteDraw& s) { return s.size.x < f->sparkSize * 0.7f && s.color.a < 1; });
    EXPECT_GT(faded, 0) << "older sparks shrink and fade";
    EXPECT_FALSE(frame.lines.empty()) << "rising shells draw their trail";

    // Off: nothing left in the sky; no spark outlives its lifetime either way.
    f->interval = 0; // no more launches
    // Long enough for the last shell to climb, at most about 0.7 seconds, and for its sparks to
    // live out their 1 second.
    rt.RunSeconds(2.0);
    EXPECT_TRUE(f->Shells().empty());
    EXPECT_TRUE(f->Sparks().empty());
    f->interval = 0.5f;
    o->SetActive(false);
    EXPECT_TRUE(Build().sprites.empty());
}

TEST_F(SceneEffectsTest, AShellThatCannotReachItsHeightBurstsAtTheTopOfItsClimb) {
    SceneObject* o = Make("Fireworks");
    o->SetActive(false);
    auto* f = o->AddComponent<Fireworks>();
    f->interval = 10;
    // The climb ends after 5 / 5 = 1 second at 5 * 5 / (2 * 5) = 2.5 units, far below burstHeight.
    // The 1.2 seconds run below pass that moment, and the interval of 10 keeps a second shell out
    // of the count.
    f->launchSpeed = 5; // tops out at 2.5 units under gravity -5
    f->burstHeight = 30;
    o->SetActive(true);
    rt.RunSeconds(1.2);
    EXPECT_EQ(f->BurstCount(), 1);
    EXPECT_TRUE(f->Shells().empty());
}

TEST_F(SceneEffectsTest, SkyFogAndMaterialsChangedWhilePlayingShowInTheNextFrame) {
    SceneObject* env = Make("Environment");
    auto* rs = env->AddComponent<RenderSettings>();
    SceneObject* floor = Make("Floor");
    auto* mesh = floor->AddComponent<MeshRenderer>();
    // A frame is built before anything changes, so the second one shows that the view reads the
    // components again and does not keep what it saw first.
    RenderFrame before = Build();
    EXPECT_EQ(before.camera.clearColor, rs->skyColor);

    SkyMaterial night;
    night.skyColor = Color::FromHex(0x0B1030);
    night.horizonColor = Color::FromHex(0x3A2F6B);
    night.ambientLight = {0.2f, 0.2f, 0.3f, 1};
    rs->SetSky(night);
    rs->fogColor = Color::FromHex(0x2A2450);
    Material wood;
    wood.color = Color::FromHex(0x8D5A3B);
    wood.texture = "checker";
    mesh->SetMaterial(wood);

    RenderFrame after = Build();
    EXPECT_EQ(after.camera.clearColor, night.skyColor);
    EXPECT_EQ(after.camera.horizonColor, night.horizonColor);
    EXPECT_TRUE(after.camera.skyGradient);
    EXPECT_EQ(after.light.ambient, night.ambientLight);
    EXPECT_EQ(after.camera.fogColor, Color::FromHex(0x2A2450));
    EXPECT_TRUE(after.camera.fog) << "a new sky leaves fog on";
    ASSERT_EQ(after.meshes.size(), 1u);
    EXPECT_EQ(after.meshes[0].color, wood.color);
}

TEST_F(SceneEffectsTest, FireworksAndRainShowAgainstANightSky) {
    // Unlike the other tests here, this one draws real pixels and needs a context.
    MS_REQUIRE_GL();
    ASSERT_TRUE(test::SharedGl().rendererOk);
    Renderer& renderer = test::SharedGl().renderer;
    // Only the name "radial" finds a texture; other names give -1, meaning none.
    view.SetTextureResolver([](const std::string& name) { return name == "radial" ? kRadialGradientTexture : -1; });
    auto* rs = Make("Environment")->AddComponent<RenderSettings>();
    SkyMaterial night;
    // With the same colour at the horizon and overhead the background is even, so no band of sky
    // can be counted as bright.
    night.skyColor = night.horizonColor = Color::FromHex(0x0B1030);
    rs->SetSky(night);
    rs->fog = false;

    // Pixels clearly brighter than the night sky.
    auto brightPixels = [&] {
        RenderFrame f = Build();
        renderer.Render(f, test::kGlWidth, test::kGlHeight);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer.ReadPixels(rgba, w, h));
        // A pixel counts when its channels add up to more than 270. The sky's 0x0B1030 adds up to
        // 11 + 16 + 48 = 75, far below that.
        int n = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i] + rgba[i + 1] + rgba[i + 2] > 3 * 90) ++n;
        return n;
    };
    EXPECT_EQ(brightPixels(), 0) << "an empty night sky";

    SceneObject* show = Make("Fireworks");
    show->SetActive(false);
    // A burst about 10 units above this base is close to y = 0, level with the camera and 30 units
    // in front of it.
    show->SetPosition({0, -10, 30});
    auto* fw = show->AddComponent<Fireworks>();
    fw->launchArea = {0, 0, 0};
    fw->burstHeight = 10;
    fw->sparkSize = 1.2f;
    show->SetActive(true);
    rt.RunSeconds(0.9);
    // Without live sparks the pixel count below would say nothing about how they are drawn.
    ASSERT_FALSE(fw->Sparks().empty());
    EXPECT_GT(brightPixels(), 20) << "the burst glows";
    // Switched off before the rain starts, so the next bright pixels can come only from the rain.
    show->SetActive(false);

    SceneObject* rain = Make("Rain");
    rain->SetActive(false);
    rain->SetPosition({0, -6, 0});
    auto* w = rain->AddComponent<WeatherParticles>();
    w->particleSize = 0.15f;
    // No step is needed before drawing, because weather fills its box on activation.
    rain->SetActive(true);
    EXPECT_GT(brightPixels(), 20) << "rain streaks across the view";
}

} // namespace
} // namespace engine
