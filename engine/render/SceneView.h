#pragma once
// SceneView: turns the loaded scenes into a RenderFrame each frame: the current camera, the
// scene's light, sky and fog, every active renderer, and the UI's draw list. Works without a GL
// context (texture names then map to -1), so headless runs and tests can inspect the frame.

#include "engine/render/RenderFrame.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

struct UiDrawList;

class SceneView {
  public:
    /// Maps a texture name to a renderer id (-1 = plain); set by the host when it has a renderer.
    using TextureResolver = std::function<int(const std::string& name)>;
    void SetTextureResolver(TextureResolver resolver) { resolver_ = std::move(resolver); }

    /// Fills `out` for a target of `width` x `height` pixels.
    void Build(RenderFrame& out, int width, int height, const UiDrawList* ui);

    /// Translates the UI's draw list into renderer UI items (appending).
    void AppendUi(const UiDrawList& ui, RenderFrame& out);

  private:
    int Texture(const std::string& name);
    TextureResolver resolver_;
    std::unordered_map<std::string, int> cache_;
};

} // namespace engine
