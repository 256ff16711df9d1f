// render_demo: builds a sample runner scene (a track receding into the haze, a capsule runner,
// pickups, gates and trees, a title, a progress bar and a button), renders one frame offscreen
// and writes it as a PNG.
//
//   render_demo out.png [width height]

#include "engine/core/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// Fills one RenderFrame by hand and renders it to an image. The Add functions append meshes, blob
// shadows, labels, lines and UI items to the frame's separate lists, mostly through the Mesh
// helper, and main then sets the camera and light, renders once and saves. World positions run
// along +z away from the camera, while UI positions are pixels scaled from a 960 high layout. The
// exit code is 2 for bad arguments, 1 when the window, renderer or file fails, and 0 on success.
MeshDraw Mesh(MeshKind kind, Vec3 position, Vec3 scale, Color color, Quat rotation = Quat::Identity()) {
    MeshDraw d;
    d.mesh = kind;
    d.world = Mat4::TRS(position, rotation, scale);
    d.color = color;
    return d;
}

// Tiles are 4 deep and centred at z + 2, so the loop covers z from -12, behind the camera, to 160,
// beyond the fog's end distance.
void AddTrack(RenderFrame& f) {
    const Color tiles[2] = {Color::FromHex(0xF6D7A7), Color::FromHex(0xEDC48C)};
    for (int i = -3; i < 40; ++i) {
        float z = i * 4.0f;
        // The bit test also works for negative i: -3 & 1 is 1, whereas -3 % 2 would be -1 and
        // index outside the array.
        f.meshes.push_back(Mesh(MeshKind::Box, {0, -0.25f, z + 2}, {6, 0.5f, 4}, tiles[i & 1]));
        // Kerbs in alternating colours on both sides.
        Color kerb = (i & 1) ? Color::FromHex(0xFF5A5F) : Color::White();
        // Centred at 3.25 and 0.5 wide, a kerb spans 3.0 to 3.5 and so meets the edge of the 6
        // wide track.
        f.meshes.push_back(Mesh(MeshKind::Box, {3.25f, -0.1f, z + 2}, {0.5f, 0.8f, 4}, kerb));
        f.meshes.push_back(Mesh(MeshKind::Box, {-3.25f, -0.1f, z + 2}, {0.5f, 0.8f, 4}, kerb));
    }
    // Grass on both sides, far below the kerbs so the track reads as raised.
    for (int i = -1; i < 4; ++i) {
        // Centres run from z -20 to 140 in steps of 40.
        MeshDraw grass =
            Mesh(MeshKind::Plane, {0, -0.6f, 20.0f + i * 40.0f}, {8, 1, 4}, Color::FromHex(0x6CC95E));
        f.meshes.push_back(grass);
    }
}

void AddScenery(RenderFrame& f) {
    const Color canopies[3] = {Color::FromHex(0x49B85C), Color::FromHex(0x3FA7A0), Color::FromHex(0x8CCB4A)};
    // Eighteen rows from z 4 to 148.5, with a tree on each side.
    for (int i = 0; i < 18; ++i) {
        float z = 4.0f + i * 8.5f;
        for (float side : {-1.0f, 1.0f}) {
            // The distance from the track cycles through 7, 8.5 and 10, so the trees do not form a
            // straight wall.
            float x = side * (7.0f + (i % 3) * 1.5f);
            f.meshes.push_back(
                Mesh(MeshKind::Cylinder, {x, 0.4f, z}, {0.45f, 0.5f, 0.45f}, Color::FromHex(0x9A6B4F)));
            // Each row has one round and one pointed tree, and the sides swap on the next row: row
            // 0 has its sphere at positive x, row 1 at negative x.
            if ((i + (side > 0 ? 1 : 0)) % 2)
                f.meshes.push_back(Mesh(MeshKind::Sphere, {x, 2.2f, z}, {2.4f, 2.4f, 2.4f}, canopies[i % 3]));
            else
                f.meshes.push_back(
                    Mesh(MeshKind::Cone, {x, 2.4f, z}, {2.2f, 3.0f, 2.2f}, canopies[(i + 1) % 3]));
            // The shadow lies at the height of the grass, not of the track.
            f.sprites.push_back(MakeBlobShadow({x, -0.6f, z}, 3.2f, 0.25f));
        }
    }
}

void AddGameplay(RenderFrame& f) {
    // The runner: capsule body, sphere head, on a soft shadow.
    f.meshes.push_back(Mesh(MeshKind::Capsule, {0, 0.9f, 3}, {0.8f, 0.45f, 0.8f}, Color::FromHex(0x3D7BFF)));
    f.meshes.push_back(Mesh(MeshKind::Sphere, {0, 1.75f, 3}, {0.7f, 0.7f, 0.7f}, Color::FromHex(0xFFD3B0)));
    // At z 2.62 this box sits on the runner's camera-facing side.
    f.meshes.push_back(
        Mesh(MeshKind::Box, {0, 1.05f, 2.62f}, {0.5f, 0.55f, 0.25f}, Color::FromHex(0xFF8A3D)));
    f.meshes.push_back(
        Mesh(MeshKind::Sphere, {0, 1.9f, 3.05f}, {0.74f, 0.5f, 0.74f}, Color::FromHex(0x5A3A2A)));
    f.sprites.push_back(MakeBlobShadow({0, 0, 3}, 1.4f, 0.4f));

    // Rows of pickups.
    for (int i = 0; i < 12; ++i) {
        // The last pickup is at z 33.2, short of the gates at 40.
        float z = 9.0f + i * 2.2f;
        // Integer division groups the pickups in fours: 0 to 3 at x 1.6, 4 to 7 at -1.6, 8 to 11
        // at 1.6 again.
        float x = (i / 4 % 2 ? -1.6f : 1.6f);
        // The last of each four gets the other colour.
        Color gem = i % 4 == 3 ? Color::FromHex(0xFF4FA3) : Color::FromHex(0xFFC933);
        f.meshes.push_back(Mesh(MeshKind::Sphere, {x, 0.7f, z}, {0.6f, 0.6f, 0.6f}, gem));
        f.sprites.push_back(MakeBlobShadow({x, 0, z}, 0.8f, 0.3f));
    }

    // Two choice gates: translucent panels between posts, with a label each.
    const float gateZ = 40.0f;
    struct Gate {
        float x;
        Color color;
        const char* text;
    } gates[2] = {{1.5f, Color::FromHex(0x2ED47A), "+5"}, {-1.5f, Color::FromHex(0xFF5A5F), "x2"}};
    for (const Gate& g : gates) {
        Color panel = g.color;
        panel.a = 0.45f;
        // Panels 2.8 wide centred at 1.5 and -1.5 leave a 0.2 gap in the middle, which the two
        // inner posts cover.
        f.meshes.push_back(Mesh(MeshKind::Box, {g.x, 1.2f, gateZ}, {2.8f, 2.4f, 0.15f}, panel));
        f.meshes.push_back(
            Mesh(MeshKind::Box, {g.x + 1.45f, 1.3f, gateZ}, {0.15f, 2.6f, 0.3f}, Color::White()));
        f.meshes.push_back(
            Mesh(MeshKind::Box, {g.x - 1.45f, 1.3f, gateZ}, {0.15f, 2.6f, 0.3f}, Color::White()));
        // Moved 0.2 towards the camera so that the label clears the panel, whose half thickness is
        // 0.075.
        f.labels.push_back({{g.x, 1.3f, gateZ - 0.2f}, g.text, 1.2f, Color::White()});
    }

    // Hurdles further on.
    for (int i = 0; i < 4; ++i) {
        float z = 55.0f + i * 9.0f;
        float x = i % 2 ? 1.5f : -1.5f;
        f.meshes.push_back(Mesh(MeshKind::Box, {x, 0.5f, z}, {2.5f, 1.0f, 0.6f}, Color::FromHex(0x8E6CFF)));
    }
    // A finish arch far away.
    f.meshes.push_back(Mesh(MeshKind::Box, {3.3f, 2.5f, 110}, {0.6f, 5, 0.6f}, Color::FromHex(0xFF8A3D)));
    f.meshes.push_back(Mesh(MeshKind::Box, {-3.3f, 2.5f, 110}, {0.6f, 5, 0.6f}, Color::FromHex(0xFF8A3D)));
    f.meshes.push_back(Mesh(MeshKind::Box, {0, 5.2f, 110}, {7.2f, 0.8f, 0.6f}, Color::FromHex(0xFF8A3D)));
    // Raised slightly above y 0 so the line does not coincide with the track surface.
    f.lines.push_back({{-3, 0.03f, 108}, {3, 0.03f, 108}, Color::White(), 0.6f});
}

// Items are appended back to front, because list order is what puts a caption over its background.
// Sizes follow the height alone: at 1920 high s is 2 and the progress bar is 720 wide, whatever
// the width.
void AddUi(RenderFrame& f, int w, int h) {
    const float s = static_cast<float>(h) / 960.0f;

    UiText title;
    title.rect = {0, 36 * s, static_cast<float>(w), 80 * s};
    title.text = "<b>Milestones</b>";
    title.fontSize = 64 * s;
    title.alignH = TextAlignH::Center;
    title.alignV = TextAlignV::Middle;
    // A copy of the title, offset and recoloured, then added first so that the title covers it.
    UiText shadow = title;
    shadow.rect.x += 3 * s;
    shadow.rect.y += 4 * s;
    shadow.color = {0.1f, 0.2f, 0.45f, 0.45f};
    f.ui.emplace_back(shadow);
    f.ui.emplace_back(title);

    // Level progress bar: rounded track, horizontal fill, a caption.
    const float barW = 360 * s, barH = 30 * s, barX = (w - barW) * 0.5f, barY = 130 * s;
    UiQuad back;
    // Extends 4 units past the bar on every side, hence 8 more in width and height. A radius of
    // half the height gives fully round ends.
    back.rect = {barX - 4 * s, barY - 4 * s, barW + 8 * s, barH + 8 * s};
    back.color = {0.1f, 0.18f, 0.35f, 0.55f};
    back.cornerRadius = (barH + 8 * s) * 0.5f;
    f.ui.emplace_back(back);
    UiQuad fill;
    // The rect keeps the full 360 width and the fill amount shows about 223 of it, so the rounding
    // belongs to the whole bar and the cut end is straight.
    fill.rect = {barX, barY, barW, barH};
    fill.color = Color::FromHex(0x2ED47A);
    fill.fill = UiFill::Horizontal;
    fill.fillAmount = 0.62f;
    fill.cornerRadius = barH * 0.5f;
    f.ui.emplace_back(fill);
    UiText caption;
    caption.rect = {barX, barY, barW, barH};
    caption.text = "Level 7  <color=#FFE45C>62%</color>";
    caption.fontSize = 20 * s;
    caption.alignH = TextAlignH::Center;
    caption.alignV = TextAlignV::Middle;
    f.ui.emplace_back(caption);

    // Coins, top right; attempts left in Chinese, top left; each on a pill for contrast.
    UiQuad pill;
    pill.color = {0.1f, 0.18f, 0.35f, 0.45f};
    pill.cornerRadius = 22 * s;
    pill.rect = {12 * s, 185 * s, 210 * s, 44 * s};
    f.ui.emplace_back(pill);
    // The list holds copies, so the same pill can be moved and added again. Its right edge lands
    // at w - 12 * s, mirroring the left pill's margin.
    pill.rect = {w - 160 * s, 185 * s, 148 * s, 44 * s};
    f.ui.emplace_back(pill);
    UiQuad coin;
    coin.rect = {w - 152 * s, 190 * s, 34 * s, 34 * s};
    coin.color = Color::FromHex(0xFFC933);
    // Half of the 34 side, which turns the square into a disc.
    coin.cornerRadius = 17 * s;
    f.ui.emplace_back(coin);
    UiText coins;
    coins.rect = {w - 108 * s, 190 * s, 100 * s, 34 * s};
    coins.text = "<b>1 250</b>";
    coins.fontSize = 28 * s;
    coins.alignV = TextAlignV::Middle;
    f.ui.emplace_back(coins);
    UiText attempts;
    attempts.rect = {28 * s, 190 * s, 190 * s, 34 * s};
    attempts.text = "剩余次数: <color=#FFE45C><b>3</b></color>";
    attempts.fontSize = 26 * s;
    attempts.alignV = TextAlignV::Middle;
    f.ui.emplace_back(attempts);

    // A radial countdown badge.
    UiQuad ring;
    ring.rect = {20 * s, 240 * s, 56 * s, 56 * s};
    ring.color = {0.1f, 0.18f, 0.35f, 0.55f};
    ring.cornerRadius = 28 * s;
    f.ui.emplace_back(ring);
    UiQuad timer = ring;
    // Inset by 4 on each side, so the timer shares the ring's centre and leaves a rim visible.
    timer.rect = {24 * s, 244 * s, 48 * s, 48 * s};
    timer.cornerRadius = 24 * s;
    timer.color = Color::FromHex(0xFF8A3D);
    timer.fill = UiFill::Radial360;
    timer.fillOrigin = 2;
    // Seven tenths of a turn, or 252 degrees.
    timer.fillAmount = 0.7f;
    f.ui.emplace_back(timer);

    // The call to action at the bottom.
    const float btnW = 300 * s, btnH = 84 * s, btnX = (w - btnW) * 0.5f, btnY = h - 190 * s;
    UiQuad btnShadow;
    btnShadow.rect = {btnX, btnY + 7 * s, btnW, btnH};
    btnShadow.color = Color::FromHex(0xC25A12);
    btnShadow.cornerRadius = 26 * s;
    f.ui.emplace_back(btnShadow);
    // Copied for its size and radius, then raised by 7 so that the darker quad shows as a lip
    // underneath.
    UiQuad button = btnShadow;
    button.rect.y = btnY;
    button.color = Color::FromHex(0xFF9A3D);
    f.ui.emplace_back(button);
    UiText label;
    label.rect = button.rect;
    label.text = "<b>TAP TO PLAY</b>";
    label.fontSize = 36 * s;
    label.alignH = TextAlignH::Center;
    label.alignV = TextAlignV::Middle;
    f.ui.emplace_back(label);
    UiQuad hintBack;
    hintBack.rect = {30 * s, btnY + btnH + 22 * s, w - 60 * s, 72 * s};
    hintBack.color = {0.1f, 0.18f, 0.35f, 0.45f};
    hintBack.cornerRadius = 16 * s;
    f.ui.emplace_back(hintBack);
    UiText hint;
    hint.rect = {44 * s, btnY + btnH + 26 * s, w - 88 * s, 64 * s};
    hint.text = "Swipe left and right to steer. 恭喜！！！ 你赢了，再来一次吧";
    hint.fontSize = 22 * s;
    hint.alignV = TextAlignV::Middle;
    hint.alignH = TextAlignH::Center;
    f.ui.emplace_back(hint);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s out.png [width height]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    // A width without a height is ignored, and both defaults apply.
    const int width = argc >= 4 ? std::atoi(argv[2]) : 540;
    const int height = argc >= 4 ? std::atoi(argv[3]) : 960;
    // atoi gives 0 for text that is not a number, so such arguments end here too.
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "bad size %dx%d\n", width, height);
        return 2;
    }

    // Declared before the renderer and therefore destroyed after it, so the GL context outlives
    // the renderer.
    Window window;
    WindowConfig config;
    config.width = width;
    config.height = height;
    config.offscreen = true;
    if (!window.Create(config)) return 1;
    Renderer renderer;
    if (!renderer.Init()) return 1;

    RenderFrame frame;
    CameraView& cam = frame.camera;
    cam.position = {0, 6.5f, -6.5f};
    // The view direction is target minus position, here (0, -5.9, 15.5): forward and down over the
    // runner.
    cam.rotation = Quat::LookRotation(Vec3{0, 0.6f, 9} - cam.position);
    cam.fovY = 60;
    cam.clearColor = Color::FromHex(0x3FA0F0);
    cam.skyGradient = true;
    cam.horizonColor = Color::FromHex(0xD8F0FF);
    cam.fog = true;
    // Matching the horizon colour lets distant meshes fade into the sky instead of ending at a
    // visible edge.
    cam.fogColor = cam.horizonColor;
    cam.fogStart = 35;
    cam.fogEnd = 150;
    frame.light.direction = {-0.35f, -1.0f, 0.55f};
    frame.light.color = Color::FromHex(0xFFF4E0);
    frame.light.intensity = 0.62f;
    frame.light.ambient = {0.44f, 0.47f, 0.55f, 1};

    AddTrack(frame);
    AddScenery(frame);
    AddGameplay(frame);
    AddUi(frame, width, height);

    renderer.Render(frame, width, height);
    // Read after Render, since the numbers describe the last frame.
    const DrawStats stats = renderer.LastStats();
    Log::Infof("render_demo: {} items, {} draw calls, {} triangles, {} culled", stats.items, stats.drawCalls,
               stats.triangles, stats.culledMeshes);
    if (!renderer.SaveScreenshotPng(out)) return 1;
    Log::Infof("render_demo: wrote {}", out);
    return 0;
}
