#pragma once
// Everything the renderer draws in one frame, as plain data. The renderer keeps nothing of it
// between frames: whoever owns the scene fills a RenderFrame each frame and hands it over.
//
// Conventions
// - World: the engine's right-handed world (+Y up, +Z forward along the track). A camera with the
//   identity rotation looks along +Z and sees world +X on the right of the screen (the renderer
//   mirrors its view for that, as the game's steering expects).
// - Colours are display values (no sRGB conversion); alpha below 1 makes a mesh or sprite
//   transparent (drawn after the opaque ones, far to near, without writing depth).
// - Texture ids come from Renderer::LoadTexture / CreateTexture or the built-in ids in Renderer.h;
//   -1 means plain white. Textures have row 0 at the top (v = 0 is the top of the image).
// - UI coordinates are pixels of the render target with the origin at the top-left, y down.
//
// Unit primitives (MeshKind), all centred on their local origin:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   height 2 along Y, diameter 1
//   Cylinder  height 2 along Y, diameter 1 (capped)
//   Cone      height 1 along Y (apex at +0.5), base diameter 1 (capped)
//   Plane     10 x 10 on XZ, facing +Y, one-sided
//   Quad      1 x 1 on XY, facing -Z (towards a camera looking along +Z), two-sided; its texture
//             reads unmirrored from the -Z side (u grows along local -X, v along local -Y)

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// [SECTION] 3D view

struct CameraView {
    Vec3 position;
    Quat rotation;      ///< Looks along its local +Z.
    float fovY = 60.0f; ///< Vertical field of view in degrees.
    float nearZ = 0.3f;
    float farZ = 1000.0f;
    Color clearColor = Color::FromHex(0x5EB6F0); ///< The sky: solid, or its zenith when skyGradient.
    /// When set, the sky blends from horizonColor at the horizon up to clearColor overhead.
    bool skyGradient = false;
    Color horizonColor = Color::FromHex(0xCDEBFA);
    /// Per scene layer: meshes farther than this from the camera are not drawn; 0 = the far plane.
    std::array<float, 32> layerCullDistances{};
    bool fog = false;
    Color fogColor = Color::FromHex(0xCDEBFA);
    float fogStart = 30.0f; ///< Distance from the camera where linear fog begins.
    float fogEnd = 120.0f;  ///< Distance where everything is fully fog-coloured.
};

struct DirectionalLight {
    Vec3 direction{0.3f, -1.0f, 0.45f}; ///< The way the light travels (from the sun into the scene).
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient{0.45f, 0.47f, 0.52f, 1.0f}; ///< Added everywhere; brighter on upward faces.
};

// [SECTION] World items

enum class MeshKind : uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad, Cone };
inline constexpr int kMeshKindCount = 7;

/// The part of a primitive a draw covers, so that one surface can wear two materials: the caps
/// are the faces looking up and down (a Box's top and bottom, a Cylinder's or a Cone's discs),
/// the sides everything else. Kinds without caps are all sides.
enum class MeshPart : uint8_t { Whole, Caps, Sides };
inline constexpr int kMeshPartCount = 3;

struct MeshDraw {
    MeshKind mesh = MeshKind::Box;
    MeshPart part = MeshPart::Whole;
    Mat4 world; ///< Local-to-world transform of the unit primitive (non-uniform scale is fine).
    Color color = Color::White(); ///< Multiplies the texture.
    int textureId = -1;
    Vec2 textureScale{1, 1}; ///< UV tiling.
    int layer = 0;           ///< Scene layer 0..31, for CameraView::layerCullDistances.
    bool unlit = false;      ///< Shows the colour as is, ignoring light and ambient (fog still applies).
};

/// A world-space line drawn as a flat ribbon turned towards the camera; unlit.
struct LineDraw {
    Vec3 a;
    Vec3 b;
    Color color = Color::White();
    float width = 0.05f; ///< In world units.
};

/// A textured rectangle in the world, unlit, alpha-blended, depth-tested.
struct SpriteDraw {
    Mat4 world;      ///< Position, rotation and scale; the sprite lies on its local XY plane, facing -Z.
    Vec2 size{1, 1}; ///< Width along local X, height along local Y, before the world scale.
    Color color = Color::White();
    int textureId = -1;
    /// Keeps only the world position and scale and turns the sprite to face the camera.
    bool billboard = false;
};

/// One line of world-space text, centred on `position` and turned to face the camera.
struct LabelDraw {
    Vec3 position;
    std::string text;         ///< UTF-8 with the same tags as UiText.
    float worldHeight = 0.5f; ///< Height of one line of text in world units.
    Color color = Color::White();
};

// [SECTION] UI items (drawn after the 3D view, in list order)

struct ScreenRect {
    float x = 0, y = 0; ///< Top-left corner in pixels.
    float width = 0, height = 0;
    constexpr bool operator==(const ScreenRect&) const = default;
};

enum class UiFill : uint8_t { None, Horizontal, Vertical, Radial360 };

/// A filled or textured rectangle. Fill origins: Horizontal 0 = left, 1 = right; Vertical
/// 0 = bottom, 1 = top; Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
struct UiQuad {
    ScreenRect rect;
    Color color = Color::White();
    int textureId = -1;
    UiFill fill = UiFill::None;
    float fillAmount = 1.0f; ///< 0..1, the part of the quad shown when fill is not None.
    int fillOrigin = 0;
    bool clockwise = true;     ///< Radial360 only: sweep direction as seen on screen.
    float rotationDeg = 0.0f;  ///< About the rect centre; positive turns counter-clockwise on screen.
    float cornerRadius = 0.0f; ///< In pixels; anti-aliased rounded corners.
};

enum class TextAlignH : uint8_t { Left, Center, Right };
enum class TextAlignV : uint8_t { Top, Middle, Bottom };

/// Text in a rectangle. `text` is UTF-8 and may use <color=#RRGGBB> (or #RRGGBBAA) ... </color>
/// and <b> ... </b>; malformed or unmatched tags show as written. Text that does not fit
/// vertically overflows the rect (aligned as asked) unless bestFit shrinks it.
struct UiText {
    ScreenRect rect;
    std::string text;
    float fontSize = 32.0f;       ///< Pixels per em; with bestFit, the largest size tried.
    Color color = Color::White(); ///< Tag colours replace its RGB; its alpha multiplies all.
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;     ///< Breaks lines at the rect width (at spaces, or between CJK characters).
    bool bestFit = false; ///< Shrinks the font size until the text fits inside the rect.
};

using UiItem = std::variant<UiQuad, UiText>;

// [SECTION] The frame

struct RenderFrame {
    CameraView camera;
    DirectionalLight light;
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    std::vector<SpriteDraw> sprites;
    std::vector<LabelDraw> labels;
    std::vector<UiItem> ui; ///< A full-screen fader is simply the last UiQuad.
};

/// What the last Render call cost.
struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
    int items = 0;        ///< Meshes, lines, sprites, labels and UI items submitted.
    int culledMeshes = 0; ///< Meshes skipped: outside the view or beyond their layer's distance.
};

} // namespace engine
