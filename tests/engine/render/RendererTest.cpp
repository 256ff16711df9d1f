// Renders small known frames offscreen and checks pixels.

#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/GlApi.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// Many positions below take a 64 x 64 target for granted, such as the centre pixel at (32, 32).
constexpr int kW = test::kGlWidth, kH = test::kGlHeight;

using Rgba = std::array<int, 4>;

// Tests fill frame, call Render() and look at pixels through At(). The renderer is shared through
// SharedGl(), so textures and other renderer state outlive a test, while frame and pixels start
// fresh for each one.
class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The context check comes first, so the assertion after it can blame the renderer alone.
        MS_REQUIRE_GL();
        ASSERT_TRUE(test::SharedGl().rendererOk) << "a GL context exists but the renderer did not initialise";
        renderer = &test::SharedGl().renderer;
        // Opaque blue behind everything: an untouched pixel reads {0, 0, 255, 255} unless a test
        // picks another colour.
        frame.camera.clearColor = {0, 0, 1, 1};
    }

    // Draws and reads back in one step. ReadPixels() also fills in width and height, which At()
    // needs to find a pixel.
    void Render(int w = kW, int h = kH) {
        renderer->Render(frame, w, h);
        ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
    }

    // Rows run from the top with four bytes per pixel. In a 64 wide image (20, 15) starts at byte
    // (15 * 64 + 20) * 4 = 3920. Call it after Render(), with x and y inside the size that was
    // read back.
    Rgba At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    static UiQuad Quad(ScreenRect rect, Color color) {
        UiQuad q;
        q.rect = rect;
        q.color = color;
        return q;
    }

    // A unit box 5 units in front of a camera at the origin looking along +Z.
    static MeshDraw BoxAhead(Color color, float scale = 2) {
        MeshDraw d;
        // At the default scale of 2 the box spans -1 to 1 in x and y and 4 to 6 in z, so its near
        // face covers the middle of the view.
        d.world = Mat4::TRS({0, 0, 5}, Quat::Identity(), {scale, scale, scale});
        d.color = color;
        return d;
    }

    Renderer* renderer = nullptr;
    RenderFrame frame;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

// The tolerance is in steps of 0 to 255 and holds for each channel separately. All four are
// checked even if one fails, so a failure shows the full colour.
void ExpectNear(Rgba got, Rgba want, int tolerance, const char* where) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << where << " channel " << i;
}

TEST_F(RendererTest, UiQuadOnTheClearColour) {
    // The rect is left, top, width and height: columns 10 to 39 and rows 10 to 29 are covered, and
    // the corner checks below pin both ends.
    frame.ui.emplace_back(Quad({10, 10, 30, 20}, {1, 0, 0, 1}));
    Render();
    EXPECT_EQ(width, kW);
    EXPECT_EQ(height, kH);
    ExpectNear(At(20, 15), {255, 0, 0, 255}, 1, "inside");
    ExpectNear(At(10, 10), {255, 0, 0, 255}, 1, "top-left pixel of the rect (rows read from the top)");
    ExpectNear(At(39, 29), {255, 0, 0, 255}, 1, "bottom-right pixel of the rect");
    ExpectNear(At(41, 31), {0, 0, 255, 255}, 1, "outside");
    ExpectNear(At(5, 50), {0, 0, 255, 255}, 1, "far outside");
}

TEST_F(RendererTest, CopiesTheFrameToTheWindow) {
    frame.ui.emplace_back(Quad({0, 0, 64, 32}, {1, 0, 0, 1})); // top half
    Render();
    uint8_t top[4] = {}, bottom[4] = {};
    // Framebuffer 0 is the window. ReadPixels() would not do here, since the renderer draws into a
    // target of its own.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // In a window 64 high, GL row 48 is row 15 from the top and GL row 16 is row 47, one in each
    // half.
    glReadPixels(32, 48, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, top); // GL rows count from the bottom
    glReadPixels(32, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bottom);
    ExpectNear({top[0], top[1], top[2], top[3]}, {255, 0, 0, 255}, 1, "window top");
    ExpectNear({bottom[0], bottom[1], bottom[2], bottom[3]}, {0, 0, 255, 255}, 1, "window bottom");
}

TEST_F(RendererTest, CameraThatCannotProjectIsFixedUpAndSaidOnce) {
    // A near plane at 0 and a zero angle both make a perspective matrix unusable. At the corrected
    // 1 degree the view is only about 0.07 units high at the box's near face, 4 units away, so the
    // box covers it all. The second render shows that the warning is not repeated.
    frame.camera.nearZ = 0;
    frame.camera.fovY = 0;
    frame.meshes = {BoxAhead({1, 1, 1, 1})};
    frame.meshes[0].unlit = true;
    LogCapture log;
    Render();
    Render();
    EXPECT_EQ(log.Count("cannot project"), 1);
    ExpectNear(At(32, 32), {255, 255, 255, 255}, 1, "the box fills a 1 degree view");
}

TEST_F(RendererTest, UiItemsDrawInListOrderAndBlend) {
    // Half-transparent black over white leaves 255 * 0.5, about 128. The third quad covers the
    // whole target, so it would blacken the white half too if its zero alpha were ignored.
    frame.ui.emplace_back(Quad({0, 0, 64, 64}, {1, 1, 1, 1}));
    frame.ui.emplace_back(Quad({0, 0, 32, 64}, {0, 0, 0, 0.5f}));
    frame.ui.emplace_back(Quad({0, 0, 64, 64}, {0, 0, 0, 0})); // a faded-out fader draws nothing
    Render();
    ExpectNear(At(16, 30), {128, 128, 128, 255}, 2, "half black over white");
    ExpectNear(At(48, 30), {255, 255, 255, 255}, 1, "white");
}

TEST_F(RendererTest, FillsRoundedCornersAndRotation) {
    UiQuad bar = Quad({0, 0, 64, 32}, {1, 1, 1, 1});
    bar.fill = UiFill::Horizontal;
    // Half of 64 pixels: columns 0 to 31 are filled, and the clear colour shows through the rest.
    bar.fillAmount = 0.5f;
    frame.ui.emplace_back(bar);
    UiQuad pill = Quad({0, 32, 64, 32}, {0, 1, 0, 1});
    // The radius is half the height, which rounds both ends into half circles. The pixel at (1,
    // 33) lies about 20.5 from the corner circle's centre at (16, 48), beyond the radius of 16.
    pill.cornerRadius = 16;
    frame.ui.emplace_back(pill);
    Render();
    ExpectNear(At(8, 16), {255, 255, 255, 255}, 1, "filled half");
    ExpectNear(At(56, 16), {0, 0, 255, 255}, 1, "unfilled half");
    ExpectNear(At(32, 48), {0, 255, 0, 255}, 1, "pill middle");
    ExpectNear(At(1, 33), {0, 0, 255, 255}, 1, "cut corner");

    frame.ui.clear();
    // The quad turns about its centre at (32, 32). Upright it covers columns 28 to 35 and rows 8
    // to 55; turned by 90 degrees these swap, so (10, 32) is covered and (32, 12) is not.
    UiQuad tall = Quad({28, 8, 8, 48}, {1, 1, 1, 1});
    tall.rotationDeg = 90; // now lies across
    frame.ui.emplace_back(tall);
    Render();
    ExpectNear(At(10, 32), {255, 255, 255, 255}, 1, "rotated arm");
    ExpectNear(At(32, 12), {0, 0, 255, 255}, 1, "where the unrotated quad was");
}

TEST_F(RendererTest, LitBoxIsBrighterFacingTheLightAndUnlitShowsItsColour) {
    frame.camera.clearColor = {0, 0, 0, 1};
    frame.light.ambient = {0.2f, 0.2f, 0.2f, 1};
    frame.meshes = {BoxAhead({1, 0.2f, 0.2f, 1})};
    // The direction is the way the light travels, not the way towards the light.
    frame.light.direction = {0, 0, 1}; // from behind the camera onto the box's face
    Render();
    const Rgba lit = At(32, 32);
    EXPECT_GT(lit[0], 200);
    // The box's red is five times its green, so lighting must keep roughly that ratio and not wash
    // the colour out.
    EXPECT_GT(lit[0], lit[1] * 3);
    ExpectNear(At(2, 2), {0, 0, 0, 255}, 1, "background");

    frame.light.direction = {0, 0, -1}; // from behind the box: its face sees only ambient
    Render();
    const Rgba shaded = At(32, 32);
    EXPECT_LT(shaded[0], lit[0] / 2);
    EXPECT_GT(shaded[0], 20);

    // Unlit skips the light altogether, so the box's own colour comes back exactly: 0.2 * 255 =
    // 51.
    frame.meshes[0].unlit = true;
    Render();
    ExpectNear(At(32, 32), {255, 51, 51, 255}, 2, "unlit");
}

TEST_F(RendererTest, TheCapsAndTheSidesOfABoxTakeTheirOwnColours) {
    frame.camera.clearColor = {0, 0, 0, 1};
    MeshDraw caps = BoxAhead({0, 0, 1, 1});
    caps.unlit = true;
    caps.part = MeshPart::Caps;
    // Copying caps keeps the same transform and the unlit flag, so the two draws make up one box
    // and differ in part and colour alone.
    MeshDraw sides = caps;
    sides.color = {1, 0, 0, 1};
    sides.part = MeshPart::Sides;
    frame.meshes = {caps, sides};
    Render();
    ExpectNear(At(32, 32), {255, 0, 0, 255}, 2, "a side, seen straight on");

    // From above the same box shows its top cap.
    frame.camera.position = {0, 5, 5};
    // Pitching by 90 degrees turns the view from +Z to straight down, from a point directly above
    // the box's centre.
    frame.camera.rotation = Quat::Euler(90, 0, 0);
    Render();
    ExpectNear(At(32, 32), {0, 0, 255, 255}, 2, "the top, seen from above");

    // Caps alone leave the sides out.
    frame.meshes = {caps};
    // The camera goes back to its default, looking along +Z, where the caps are edge-on and
    // hidden. Replacing the whole struct also resets the clear colour, so it is set again.
    frame.camera = CameraView{};
    frame.camera.clearColor = {0, 0, 0, 1};
    Render();
    ExpectNear(At(32, 32), {0, 0, 0, 255}, 2, "no sides drawn");
}

TEST_F(RendererTest, WorldPlusXShowsOnTheRightOfTheScreen) {
    // Steering right moves the player to larger x; the screen must agree.
    frame.camera.clearColor = {0, 0, 0, 1};
    MeshDraw right = BoxAhead({1, 0, 0, 1}, 1);
    right.world = Mat4::TRS({1.5f, 0, 5}, Quat::Identity(), {1, 1, 1});
    right.unlit = true;
    frame.meshes = {right};
    Render();
    // A quarter in from the right edge must be red, and its mirror image on the left must stay
    // background, so a flipped x axis fails both checks.
    EXPECT_GT(At(kW * 3 / 4, kH / 2)[0], 200) << "the box at +x is on the right";
    EXPECT_LT(At(kW / 4, kH / 2)[0], 20);
    // Closed meshes are still drawn from outside after the mirror (front faces kept).
    frame.meshes[0].world = Mat4::TRS({0, 0, 5}, Quat::Euler(20, 30, 0), {2, 2, 2});
    Render();
    EXPECT_GT(At(kW / 2, kH / 2)[0], 200);
}

TEST_F(RendererTest, InstancingDrawsManyBoxesInOneCall) {
    for (int i = 0; i < 200; ++i) {
        MeshDraw d;
        // Twenty columns by ten rows, with x from -3 to 2.7 and y from -1.5 to 1.2. The spacing of
        // 0.3 against a size of 0.2 keeps the boxes apart.
        d.world =
            Mat4::TRS({(i % 20 - 10) * 0.3f, (i / 20 - 5) * 0.3f, 10}, Quat::Identity(), {0.2f, 0.2f, 0.2f});
        d.color = {1, 1, 0, 1};
        frame.meshes.push_back(d);
    }
    Render();
    DrawStats stats = renderer->LastStats();
    // The boxes share mesh and texture, so they form one batch despite their separate transforms.
    // Each has six faces of two triangles: 200 * 12 = 2400.
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.triangles, 200 * 12);
    EXPECT_EQ(stats.items, 200);
    EXPECT_EQ(stats.culledMeshes, 0);
}

TEST_F(RendererTest, LayerCullDistanceHidesFarMeshesOfThatLayer) {
    frame.camera.layerCullDistances[8] = 40;
    MeshDraw far = BoxAhead({1, 1, 1, 1}, 20);
    // The near face stands at 40 and the bounding sphere reaches closer still, yet a limit of 40
    // culls the box. The limit is therefore not measured to the nearest point of its bounds.
    far.world = Mat4::TRS({0, 0, 50}, Quat::Identity(), {20, 20, 20});
    far.unlit = true;
    far.layer = 8;
    frame.meshes = {far};
    Render();
    ExpectNear(At(32, 32), {0, 0, 255, 255}, 1, "culled");
    EXPECT_EQ(renderer->LastStats().culledMeshes, 1);
    frame.camera.layerCullDistances[8] = 60;
    Render();
    ExpectNear(At(32, 32), {255, 255, 255, 255}, 1, "within the distance");
}

TEST_F(RendererTest, FogAndTransparency) {
    frame.meshes = {BoxAhead({1, 0, 0, 1})};
    frame.meshes[0].unlit = true;
    frame.camera.fog = true;
    frame.camera.fogColor = {0, 1, 0, 1};
    frame.camera.fogStart = 0;
    frame.camera.fogEnd = 1; // everything past one unit is fog
    Render();
    ExpectNear(At(32, 32), {0, 255, 0, 255}, 1, "fogged box");

    frame.camera.fog = false;
    // Half white over blue gives 128 in red and green, while blue stays at 255 because both
    // colours are full there. Fog must be off first, or it would replace the box's colour.
    frame.meshes[0].color = {1, 1, 1, 0.5f};
    Render();
    ExpectNear(At(32, 32), {128, 128, 255, 255}, 2, "half white over blue");
}

TEST_F(RendererTest, SkyGradientRunsFromHorizonToZenith) {
    frame.camera.skyGradient = true;
    frame.camera.clearColor = {0, 0, 1, 1};
    frame.camera.horizonColor = {1, 1, 1, 1};
    // clearColor is the colour overhead and horizonColor the one at eye level. A blend linear in
    // the angle would still leave red near 128 at 45 degrees; the limit of 60 asks for a quicker
    // change to blue.
    frame.camera.fovY = 90; // the top row looks 45 degrees up, the bottom one 45 down
    Render();
    const Rgba top = At(32, 0), middle = At(32, 32), bottom = At(32, 63);
    EXPECT_LT(top[0], 60);
    EXPECT_GT(top[2], 250);
    EXPECT_GT(middle[0], 200); // at the horizon
    ExpectNear(bottom, {255, 255, 255, 255}, 1, "below the horizon");
}

TEST_F(RendererTest, TexturesKeepRowZeroAtTheTopAndBadIdsShowWhite) {
    const uint8_t texels[] = {255, 0, 0,   255, 0,   255, 0, 255,  // top row: red, green
                              0,   0, 255, 255, 255, 255, 0, 255}; // bottom row: blue, yellow
    int id = renderer->CreateTexture(2, 2, texels);
    ASSERT_GE(id, 3);
    UiQuad q = Quad({0, 0, 64, 64}, {1, 1, 1, 1});
    q.textureId = id;
    frame.ui.emplace_back(q);
    Render();
    // The wide tolerance leaves room for texture filtering, which can mix neighbouring texels away
    // from their centres.
    ExpectNear(At(2, 2), {255, 0, 0, 255}, 40, "top-left texel");
    ExpectNear(At(61, 61), {255, 255, 0, 255}, 40, "bottom-right texel");

    // The quad in the frame keeps the id, which from here on names no texture.
    renderer->UnloadTexture(id);
    LogCapture log;
    Render();
    ExpectNear(At(32, 32), {255, 255, 255, 255}, 1, "unloaded texture");
    Render();
    EXPECT_EQ(log.Count("texture id"), 1); // said once, not every frame
}

TEST_F(RendererTest, LoadTextureFailureNamesTheFile) {
    // The expected line is announced before the call that logs it. The returned -1 is the same id
    // that a mesh uses for having no texture.
    test::ExpectErrorLine("cannot load texture '/nonexistent/pic.png'");
    EXPECT_EQ(renderer->LoadTexture("/nonexistent/pic.png"), -1);
}

TEST_F(RendererTest, TextAndCjkTextDraw) {
    frame.camera.clearColor = {0, 0, 0, 1};
    // Draws one string alone and returns its count of bright pixels together with a copy of the
    // image. The copy is needed because the next Render() overwrites pixels.
    auto brightPixels = [&](const std::string& s) {
        frame.ui.clear();
        UiText t;
        t.rect = {4, 4, 56, 56};
        t.text = s;
        t.fontSize = 40;
        frame.ui.emplace_back(t);
        Render();
        int bright = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                bright += At(x, y)[0] > 128;
        return std::make_pair(bright, pixels);
    };
    auto [plain, plainImage] = brightPixels("Hi");
    EXPECT_GT(plain, 40);
    // Two CJK characters that would look alike if they fell back to the missing-glyph box.
    auto [first, firstImage] = brightPixels("剩");
    auto [second, secondImage] = brightPixels("余");
    EXPECT_GT(first, 40);
    EXPECT_GT(second, 40);
    EXPECT_NE(firstImage, secondImage);
    auto [none, noneImage] = brightPixels("");
    EXPECT_EQ(none, 0);
}

TEST_F(RendererTest, SpritesLabelsAndLinesDrawInTheWorld) {
    frame.camera.clearColor = {1, 1, 1, 1};
    // Looking 30 degrees down at a blob on the ground 6 units ahead.
    frame.camera.rotation = Quat::AngleAxis(30, Vec3::Right());
    // The blob lies on the centre line of the view: 6 * sin 30 = 3 down and 6 * cos 30 = 5.196
    // ahead.
    frame.sprites = {MakeBlobShadow({0, -3, 5.196f}, 2, 0.8f)};
    Render();
    const Rgba blob = At(32, 32);
    EXPECT_LT(blob[0], 150);
    ExpectNear(At(2, 2), {255, 255, 255, 255}, 1, "away from the blob");

    frame.sprites.clear();
    // The line and the label below are at z = 5 straight ahead, so the camera has to stop looking
    // down.
    frame.camera.rotation = Quat::Identity();
    frame.lines = {{{-5, 0, 5}, {5, 0, 5}, {1, 0, 0, 1}, 0.4f}};
    Render();
    ExpectNear(At(32, 32), {255, 0, 0, 255}, 2, "line across the view");

    frame.lines.clear();
    // Black text on white: counting dark pixels avoids tying the test to the exact shapes and
    // places of the glyphs.
    frame.labels = {{{0, 0, 5}, "Wo", 3.0f, {0, 0, 0, 1}}};
    Render();
    int dark = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            dark += At(x, y)[0] < 100;
    EXPECT_GT(dark, 50);
    // Both letters go out in one draw call, and the lists cleared above add none.
    EXPECT_EQ(renderer->LastStats().drawCalls, 1);
}

TEST_F(RendererTest, ScreenshotMatchesTheReadBackAndBadPathsFail) {
    frame.ui.emplace_back(Quad({0, 0, 16, 8}, {1, 0, 0, 1}));
    Render(48, 32); // a size other than the window's: the renderer has its own target
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 32);
    const auto path = std::filesystem::temp_directory_path() / "ms_render_test_shot.png";
    ASSERT_TRUE(renderer->SaveScreenshotPng(path.string()));
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, so the decoded image can
    // be compared byte for byte with pixels: 48 * 32 * 4 = 6144 bytes.
    stbi_uc* png = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 32);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), png));
    EXPECT_EQ(png[0], 255); // red at the top-left, so the rows were flipped
    // stb_image allocated the buffer, so it is released through the library too.
    stbi_image_free(png);
    std::filesystem::remove(path);

    // The directory does not exist, so the file cannot be opened. The failure must show both in
    // the log, with the path, and in the return value.
    test::ExpectErrorLine("cannot write screenshot '/nonexistent/dir/shot.png'");
    EXPECT_FALSE(renderer->SaveScreenshotPng("/nonexistent/dir/shot.png"));
}

} // namespace
} // namespace engine
