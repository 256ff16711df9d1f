#pragma once
// The OpenGL 3.3 renderer: draws a RenderFrame (see RenderFrame.h) into its own framebuffer,
// copies the result to the current context's window, and can read it back for screenshots.
// Needs a current GL 3.3 core context (Window provides one, on a display or offscreen).
// Main thread only.
//
// Per frame: opaque meshes (instanced, one draw per primitive and texture), the sky, lines,
// sprites (far to near), transparent meshes (far to near), labels, then the UI in list order.

#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontSet;

/// Textures every renderer has from Init on (see BuiltinTextures.h).
inline constexpr int kWhiteTexture = 0;
inline constexpr int kCheckerTexture = 1;
inline constexpr int kRadialGradientTexture = 2; ///< White, alpha 1 at the centre to 0 at the rim.

struct RendererConfig {
    int msaaSamples = 4;            ///< 0 turns multisampling off; lowered when the driver offers fewer.
    const FontSet* fonts = nullptr; ///< nullptr: DefaultFonts().
};

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Creates programs, meshes and built-in textures in the current context; false (logged)
    /// when the context cannot run them.
    bool Init(const RendererConfig& config = {});
    /// Frees every GL object; the context must still be current. Safe to call twice.
    void Shutdown();
    [[nodiscard]] bool IsReady() const;

    /// Draws `frame` at width x height pixels and copies it to the default framebuffer.
    void Render(const RenderFrame& frame, int width, int height);
    [[nodiscard]] DrawStats LastStats() const;

    /// The last rendered image, RGBA, rows from the top; false before the first Render.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    /// Writes the last rendered image as a PNG; false (logged, naming the file) on failure.
    bool SaveScreenshotPng(const std::string& path);

    /// Loads a PNG/JPEG/TGA/BMP file as a texture; -1 (logged, naming the file) on failure.
    int LoadTexture(const std::string& path);
    /// A texture from width x height RGBA pixels, row 0 at the top; -1 for a bad size.
    int CreateTexture(int width, int height, const uint8_t* rgba);
    /// Frees a texture made by LoadTexture or CreateTexture; its id is not reused. Draws that
    /// still use it show white.
    void UnloadTexture(int id);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
