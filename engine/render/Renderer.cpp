// Index
// [SECTION] GPU resources: meshes, textures, render targets
// [SECTION] Init / Shutdown
// [SECTION] World quads: lines, sprites, labels
// [SECTION] Render
// [SECTION] Read back and screenshots

#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/FontSet.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiMeshBuilder.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>

namespace engine {

namespace {

// Labels are laid out at this size and scaled into the world; big enough to stay sharp close up.
constexpr float kLabelFontSize = 64.0f;

// One primitive's GL objects. BuildPrimitiveMesh puts the side triangles before the caps, so each
// MeshPart is one contiguous run of the index buffer and a draw selects it by offset alone.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    IndexRange parts[kMeshPartCount]; ///< By MeshPart.
};

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
};

// A corner of a line, sprite or glyph quad, already in world space. Lines and sprites carry
// coverage 0 and sample RGBA textures; label glyphs carry 1 because their page has a red channel
// only.
struct WorldVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float coverage;
};

// A run of worldVertices drawn with one texture in one call. Blending depends on draw order, so
// ranges follow the order of the quads: sprites with textures A, B, A make three ranges, not two.
struct WorldRange {
    UiTextureRef texture;
    int firstVertex = 0;
    int vertexCount = 0;
};

// Records the pointer in the bound VAO and captures whatever buffer is bound to GL_ARRAY_BUFFER at
// that moment, so both must be bound first. `offset` is in bytes; a divisor of 1 advances the
// attribute once per instance instead of once per vertex.
void SetFloatAttrib(GLuint index, GLint size, GLsizei stride, size_t offset, GLuint divisor = 0) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, divisor);
}

// Sets RGB only; alpha is dropped. glUniform acts on the program in use, so call Use() on the
// owner of `location` first.
void SetColorUniform(GLint location, Color c, float scale = 1.0f) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

} // namespace

// Owns the GL objects and the scratch buffers reused from frame to frame. Its methods call GL
// directly, so the context they were created in must be current, for Shutdown too.
struct Renderer::Impl {
    // Set as the last step of a successful Init and cleared by Shutdown; drawing, reading back and
    // texture calls check it before they touch GL.
    bool ready = false;
    RendererConfig config;
    // Not owned. The atlas and each frame's text layout use it, so a set passed in the config must
    // outlive this renderer's use of it.
    const FontSet* fonts = nullptr;

    GlProgram meshProgram, worldProgram, skyProgram, uiProgram;
    GpuMesh meshes[kMeshKindCount];
    // Holds the instances of all batches of the frame; each batch reads its own slice.
    GLuint instanceVbo = 0;
    GLuint worldVao = 0, worldVbo = 0;
    GLuint uiVao = 0, uiVbo = 0;
    GLuint skyVao = 0;
    // Wrapping is a property of the use, not of the texture: meshes tile, UI and sprites clamp.
    GLuint repeatSampler = 0, clampSampler = 0;

    // Ids handed out are indices here, so AddTexture only appends and a freed slot stays in place.
    // Erasing one would shift every later id onto another texture.
    std::vector<Texture> textures; // index = texture id; id 0 is freed slot
    // Ids already reported, so that a missing texture logs one line instead of one per draw in
    // every frame.
    std::set<int> warnedTextureIds;
    bool warnedCamera = false;
    std::unique_ptr<GlyphAtlas> atlas;
    // One texture per atlas page, index for index; SyncGlyphPages extends it.
    std::vector<GLuint> glyphPages;

    // Render targets: the scene is drawn into msaaFbo (or straight into resolveFbo without
    // multisampling), resolved into resolveFbo, which ReadPixels reads and the window receives.
    int samples = 0;
    // The size the targets were built for. It is set only once every framebuffer is complete, and
    // is 0 while there are none.
    int targetWidth = 0, targetHeight = 0;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    GLuint resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
    // False when the context has no window surface. Render then skips the final copy, and the
    // image is reachable only through ReadPixels.
    bool hasDefaultFramebuffer = false;
    bool hasImage = false;

    MeshBatcher batcher;
    UiMeshBuilder uiBuilder;
    std::vector<WorldVertex> worldVertices;
    std::vector<WorldRange> worldRanges;
    size_t worldRangeBarrier = 0; // ranges before it are drawn in another pass: never extend them
    std::vector<GlyphQuad> glyphScratch;
    DrawStats stats;

    // [SECTION] GPU resources: meshes, textures, render targets

    void CreateMesh(MeshKind kind) {
        MeshData data = BuildPrimitiveMesh(kind);
        GpuMesh& m = meshes[static_cast<int>(kind)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        SetFloatAttrib(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
        SetFloatAttrib(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        SetFloatAttrib(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
        // The element buffer binding is stored in the VAO, so it has to be made while the VAO is
        // bound. That is why DrawMeshBatches binds only the VAO before an indexed draw.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        // The split into parts is known only from the CPU data, which goes away at the end of this
        // call. A Sphere gets an empty Caps range, while its Whole and Sides ranges both cover
        // everything.
        for (int p = 0; p < kMeshPartCount; ++p) m.parts[p] = PartRange(data, static_cast<MeshPart>(p));
        // Instance attributes are pointed at the batch's slice of instanceVbo before each draw.
        for (GLuint a = 3; a <= 8; ++a)
            glEnableVertexAttribArray(a);
        // Unbinding keeps the next mesh's buffer bindings from altering this VAO.
        glBindVertexArray(0);
    }

    // Uploads the pixels and returns the new slot's index as the id. The callers have already
    // checked the size and the pointer; `rgba` must hold width * height * 4 bytes.
    int AddTexture(int width, int height, const uint8_t* rgba) {
        Texture t{0, width, height};
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        // Both samplers minify with mipmaps, and a texture without its full chain would be
        // incomplete under them and not sample its pixels.
        glGenerateMipmap(GL_TEXTURE_2D);
        textures.push_back(t);
        return static_cast<int>(textures.size()) - 1;
    }

    // Gives a drawable texture for any id: an out-of-range or freed one falls back to white, which
    // UnloadTexture refuses to delete. Since -1 would be reported as missing too, BuildWorldQuads
    // turns negative ids into kWhiteTexture beforehand.
    GLuint TextureFor(int id) {
        if (id >= 0 && id < static_cast<int>(textures.size()) && textures[id].id) return textures[id].id;
        if (warnedTextureIds.insert(id).second)
            Log::Warningf("Renderer: texture id {} is not loaded; drawing white instead", id);
        return textures[kWhiteTexture].id;
    }

    // The page index is not checked here. It holds because SyncGlyphPages makes a texture for each
    // atlas page before the frame's first draw.
    GLuint TextureFor(UiTextureRef ref) {
        if (ref.glyphPage) return glyphPages[ref.index];
        return TextureFor(ref.index);
    }

    // Uploads the glyph pages that text layout filled since the last frame.
    void SyncGlyphPages() {
        // Has to run after both the labels and the UI have been built, since either can add
        // glyphs, and before anything is drawn with them.
        const int size = atlas->PageSize();
        // Pages have one byte per pixel with no row padding. With GL's default alignment of 4, a
        // page 510 wide would be read as 512 bytes per row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int p = 0; p < atlas->PageCount(); ++p) {
            if (p >= static_cast<int>(glyphPages.size())) {
                GLuint tex = 0;
                glGenTextures(1, &tex);
                glBindTexture(GL_TEXTURE_2D, tex);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
                // One level only, which keeps the page complete under the mipmapping samplers.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
                glyphPages.push_back(tex);
            }
            // A changed page is uploaded whole, however few glyphs were added; unchanged pages
            // cost nothing.
            if (!atlas->IsDirty(p)) continue;
            glBindTexture(GL_TEXTURE_2D, glyphPages[p]);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RED, GL_UNSIGNED_BYTE,
                            atlas->PagePixels(p).data());
            atlas->MarkClean(p);
        }
    }

    // Skips names that are 0, so EnsureTargets can also call it when creation stopped halfway.
    // Zeroing the names and the size makes the next EnsureTargets build afresh.
    void DestroyTargets() {
        GLuint fbos[] = {msaaFbo, resolveFbo};
        GLuint rbs[] = {msaaColor, msaaDepth, resolveColor, resolveDepth};
        for (GLuint f : fbos)
            if (f) glDeleteFramebuffers(1, &f);
        for (GLuint r : rbs)
            if (r) glDeleteRenderbuffers(1, &r);
        msaaFbo = msaaColor = msaaDepth = resolveFbo = resolveColor = resolveDepth = 0;
        targetWidth = targetHeight = 0;
    }

    // Zero `samples` gives plain single-sample storage. Being static, it cannot see the member of
    // the same name; callers pass the count they need.
    static GLuint MakeRenderbuffer(GLenum format, int samples, int w, int h) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
        return rb;
    }

    // Rebuilds the targets only when the size changes; otherwise it returns on the first line. On
    // failure everything is released and Render drops the frame, and the next frame tries again.
    bool EnsureTargets(int w, int h) {
        if (w == targetWidth && h == targetHeight && resolveFbo) return true;
        DestroyTargets();
        glGenFramebuffers(1, &resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        resolveColor = MakeRenderbuffer(GL_RGBA8, 0, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
        // Without multisampling the scene is drawn straight into resolveFbo, which then needs a
        // depth buffer. With it, resolveFbo only receives resolved colour, so the depth buffer
        // goes to msaaFbo instead.
        if (samples == 0) {
            resolveDepth = MakeRenderbuffer(GL_DEPTH_COMPONENT24, 0, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolveDepth);
        }
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (ok && samples > 0) {
            glGenFramebuffers(1, &msaaFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
            // Colour and depth must have the same sample count, or the framebuffer is incomplete.
            msaaColor = MakeRenderbuffer(GL_RGBA8, samples, w, h);
            msaaDepth = MakeRenderbuffer(GL_DEPTH_COMPONENT24, samples, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
            ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            Log::Errorf("Renderer: cannot create a {}x{} render target ({} samples)", w, h, samples);
            DestroyTargets();
            return false;
        }
        targetWidth = w;
        targetHeight = h;
        return true;
    }

    // [SECTION] Init / Shutdown

    bool Init(const RendererConfig& cfg) {
        config = cfg;
        fonts = cfg.fonts ? cfg.fonts : &DefaultFonts();
        // glGetString returns null when no context is current, which makes it a cheap test before
        // the rest of the setup relies on GL.
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (!version) {
            Log::Error("Renderer: no current OpenGL context");
            return false;
        }
        // The chain stops at the first program that fails to build, and Shutdown then releases
        // those built before it.
        if (!meshProgram.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) ||
            !worldProgram.Build("world", shaders::kWorldVertex, shaders::kWorldFragment) ||
            !skyProgram.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
            !uiProgram.Build("ui", shaders::kUiVertex, shaders::kUiFragment)) {
            Shutdown();
            return false;
        }
        // The slot index is the enum value. A new MeshKind needs kMeshKindCount raised with it, or
        // its slot would lie past the end of `meshes`.
        for (int k = 0; k < kMeshKindCount; ++k)
            CreateMesh(static_cast<MeshKind>(k));
        glGenBuffers(1, &instanceVbo);

        glGenVertexArrays(1, &worldVao);
        glGenBuffers(1, &worldVbo);
        glBindVertexArray(worldVao);
        glBindBuffer(GL_ARRAY_BUFFER, worldVbo);
        // The buffer has no storage yet, but the VAO records the buffer's name and offsets, not
        // its contents. Render can therefore refill worldVbo each frame without setting these
        // attributes again.
        SetFloatAttrib(0, 3, sizeof(WorldVertex), offsetof(WorldVertex, x));
        SetFloatAttrib(1, 2, sizeof(WorldVertex), offsetof(WorldVertex, u));
        SetFloatAttrib(2, 4, sizeof(WorldVertex), offsetof(WorldVertex, r));
        SetFloatAttrib(3, 1, sizeof(WorldVertex), offsetof(WorldVertex, coverage));

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        SetFloatAttrib(0, 2, sizeof(UiVertex), offsetof(UiVertex, x));
        SetFloatAttrib(1, 2, sizeof(UiVertex), offsetof(UiVertex, u));
        SetFloatAttrib(2, 4, sizeof(UiVertex), offsetof(UiVertex, r));
        SetFloatAttrib(3, 2, sizeof(UiVertex), offsetof(UiVertex, localX));
        // Reads three consecutive floats starting at halfWidth, so the order of the UiVertex
        // members matters here, as it does for the other multi-float attributes.
        SetFloatAttrib(4, 3, sizeof(UiVertex), offsetof(UiVertex, halfWidth));
        SetFloatAttrib(5, 1, sizeof(UiVertex), offsetof(UiVertex, coverage));

        glGenVertexArrays(1, &skyVao); // core profile draws need a bound VAO, even an empty one
        glBindVertexArray(0);

        TexturePixels white = MakeWhitePixels(), checker = MakeCheckerPixels(),
                      radial = MakeRadialGradientPixels();
        // `textures` is empty at this point, so these three take ids 0, 1 and 2. The order must
        // agree with the built-in id constants.
        AddTexture(white.width, white.height, white.rgba.data());
        AddTexture(checker.width, checker.height, checker.rgba.data());
        AddTexture(radial.width, radial.height, radial.rgba.data());
        // While bound to a texture unit, a sampler object overrides the texture's own filter and
        // wrap settings, so AddTexture sets none.
        for (auto [sampler, wrap] :
             {std::pair{&repeatSampler, GL_REPEAT}, std::pair{&clampSampler, GL_CLAMP_TO_EDGE}}) {
            glGenSamplers(1, sampler);
            glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, wrap);
            glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, wrap);
        }

        atlas = std::make_unique<GlyphAtlas>(*fonts);

        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Asking for 8 samples where the driver allows 4 gives 4, and a negative request gives 0,
        // which turns multisampling off.
        samples = std::clamp(cfg.msaaSamples, 0, static_cast<int>(maxSamples));

        // Binding 0 selects the window's framebuffer; a context without a surface does not report
        // it as complete.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        hasDefaultFramebuffer = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // GL keeps an error flag until it is read, so this one check covers all the calls above.
        // It also picks up an error left on the context before Init.
        GLenum error = glGetError();
        if (error != GL_NO_ERROR) {
            Log::Errorf("Renderer: OpenGL error 0x{:x} while setting up", error);
            Shutdown();
            return false;
        }
        Log::Infof("Renderer: {} on {}, {}x MSAA", version,
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)), samples);
        ready = true;
        return true;
    }

    // Also cleans up after an Init that failed partway: names still 0 are skipped. The names are
    // reset afterwards, so Init can run again on the same object.
    void Shutdown() {
        meshProgram.Destroy();
        worldProgram.Destroy();
        skyProgram.Destroy();
        uiProgram.Destroy();
        for (GpuMesh& m : meshes) {
            if (m.vao) glDeleteVertexArrays(1, &m.vao);
            if (m.vbo) glDeleteBuffers(1, &m.vbo);
            if (m.ibo) glDeleteBuffers(1, &m.ibo);
            m = {};
        }
        GLuint buffers[] = {instanceVbo, worldVbo, uiVbo};
        for (GLuint b : buffers)
            if (b) glDeleteBuffers(1, &b);
        GLuint vaos[] = {worldVao, uiVao, skyVao};
        for (GLuint v : vaos)
            if (v) glDeleteVertexArrays(1, &v);
        instanceVbo = worldVbo = uiVbo = worldVao = uiVao = skyVao = 0;
        GLuint samplers[] = {repeatSampler, clampSampler};
        for (GLuint smp : samplers)
            if (smp) glDeleteSamplers(1, &smp);
        repeatSampler = clampSampler = 0;
        for (Texture& t : textures)
            if (t.id) glDeleteTextures(1, &t.id);
        // Makes every texture id handed out so far meaningless; ids start from the built-in ones
        // again after the next Init.
        textures.clear();
        for (GLuint p : glyphPages)
            glDeleteTextures(1, &p);
        glyphPages.clear();
        atlas.reset();
        DestroyTargets();
        ready = false;
        hasImage = false;
    }

    // [SECTION] World quads: lines, sprites, labels

    void UseWorldTexture(UiTextureRef texture) {
        // Makes the last range one that takes `texture`, opening a new range only if needed. Two
        // white lines share one range of 12 vertices; a sprite with texture 5 then opens a range
        // at firstVertex 12. At the barrier the first test fails, so a new pass starts its own
        // range.
        const int first = static_cast<int>(worldVertices.size());
        if (worldRanges.size() > worldRangeBarrier && worldRanges.back().texture == texture) return;
        worldRanges.push_back({texture, first, 0});
    }

    // Two triangles p0 p1 p2, p0 p2 p3.
    void AddWorldQuad(UiTextureRef texture, const Vec3 p[4], const Vec2 uv[4], Color c, float coverage) {
        UseWorldTexture(texture);
        // The quad is written out as six vertices because world quads are drawn without an index
        // buffer.
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int i : order)
            worldVertices.push_back({p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a, coverage});
        // The open range always reaches the end of worldVertices, so its count is the distance
        // from its first vertex to the end.
        worldRanges.back().vertexCount =
            static_cast<int>(worldVertices.size()) - worldRanges.back().firstVertex;
    }

    // Fills worldVertices with the lines in list order, followed by the sprites from far to near.
    // These draws write no depth, so where they overlap, this order decides what shows on top. It
    // resets the ranges, so it must run before BuildLabelQuads, which appends.
    void BuildWorldQuads(const RenderFrame& frame, Vec3 right, Vec3 up, Vec3 forward) {
        worldVertices.clear();
        worldRanges.clear();
        worldRangeBarrier = 0;
        const Vec3 eye = frame.camera.position;
        const UiTextureRef white{false, kWhiteTexture};

        for (const LineDraw& line : frame.lines) {
            Vec3 dir = line.b - line.a;
            // Shorter than a millionth of a unit (1e-12 is the squared length), a line has no
            // usable direction to build a ribbon from.
            if (dir.LengthSquared() < 1e-12f || line.color.a <= 0) continue;
            // Perpendicular to both the line and the view ray to its midpoint, so the ribbon shows
            // its full width there.
            Vec3 side = Cross(dir, eye - (line.a + line.b) * 0.5f).Normalized();
            if (side.LengthSquared() < 0.5f) side = Cross(dir, up).Normalized(); // seen end-on
            side *= line.width * 0.5f;
            const Vec3 p[4] = {line.a - side, line.b - side, line.b + side, line.a + side};
            const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            AddWorldQuad(white, p, uv, line.color, 0);
        }

        // Distance along the view axis, not straight-line distance, so a sprite is not sorted
        // farther back merely for being near the screen edge.
        auto depthOf = [&](Vec3 p) { return Dot(p - eye, forward); };

        // Indices are sorted instead of the sprites, as the frame is const. The stable sort keeps
        // list order at equal depth, so coplanar sprites do not swap places from frame to frame.
        std::vector<int> order(frame.sprites.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        // Matrices are column-major, so elements 12 to 14 hold the translation.
        auto spriteCentre = [&](int i) {
            const Mat4& w = frame.sprites[i].world;
            return Vec3{w.m[12], w.m[13], w.m[14]};
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return depthOf(spriteCentre(a)) > depthOf(spriteCentre(b)); });
        for (int i : order) {
            const SpriteDraw& s = frame.sprites[i];
            if (s.color.a <= 0) continue;
            const float hw = s.size.x * 0.5f, hh = s.size.y * 0.5f;
            Vec3 p[4];
            if (s.billboard) {
                const Vec3 c = spriteCentre(i);
                // The lengths of the first two columns are the world scale along X and Y; the
                // rotation they also carry is dropped. With size.x 1 and an X scale of 2, hw * sx
                // is 1, so the sprite comes out 2 units wide.
                const float sx = Vec3{s.world.m[0], s.world.m[1], s.world.m[2]}.Length();
                const float sy = Vec3{s.world.m[4], s.world.m[5], s.world.m[6]}.Length();
                const Vec3 r = right * (hw * sx), u = up * (hh * sy);
                // Corners run top-left, top-right, bottom-right, bottom-left as seen on screen,
                // which is the order of the uv array below.
                p[0] = c - r + u;
                p[1] = c + r + u;
                p[2] = c + r - u;
                p[3] = c - r - u;
            } else {
                // Texture right runs along local -X so it reads unmirrored from the -Z side.
                p[0] = s.world.TransformPoint({hw, hh, 0});
                p[1] = s.world.TransformPoint({-hw, hh, 0});
                p[2] = s.world.TransformPoint({-hw, -hh, 0});
                p[3] = s.world.TransformPoint({hw, -hh, 0});
            }
            const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            AddWorldQuad({false, s.textureId < 0 ? kWhiteTexture : s.textureId}, p, uv, s.color, 0);
        }
    }

    void BuildLabelQuads(const RenderFrame& frame, Vec3 right, Vec3 up, Vec3 forward) {
        // Must be set before the first glyph quad is added, so that Render can draw the label
        // ranges separately from those of lines and sprites.
        worldRangeBarrier = worldRanges.size();
        const Vec3 eye = frame.camera.position;
        std::vector<int> order(frame.labels.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return Dot(frame.labels[a].position - eye, forward) >
                   Dot(frame.labels[b].position - eye, forward);
        });
        // One line's height in layout pixels is the divisor for the world scale below, hence the
        // early return when it is not positive.
        const float lineHeight = fonts->Metrics(kLabelFontSize).lineHeight;
        if (lineHeight <= 0) return;
        for (int i : order) {
            const LabelDraw& label = frame.labels[i];
            if (label.text.empty() || label.color.a <= 0) continue;
            TextLayoutOptions options;
            options.fontSize = kLabelFontSize;
            options.alignH = TextAlignH::Center;
            options.color = label.color;
            TextLayout layout = LayoutText(label.text, options, *fonts);
            glyphScratch.clear();
            // Fetches the glyphs through the atlas, which may gain new ones here; their pixels
            // reach the GPU in SyncGlyphPages.
            AppendGlyphQuads(layout, *atlas, glyphScratch);
            // World units per layout pixel. If a line is 80 pixels high and worldHeight is 0.5,
            // the scale is 0.00625 and text 160 pixels wide spans 1 unit.
            const float s = label.worldHeight / lineHeight;
            const Vec2 half = layout.size * 0.5f;
            // Maps a layout pixel, measured from the top-left with y down, to the world.
            // Subtracting half the layout size puts the middle of the text on label.position, and
            // y is flipped because `up` points the other way.
            auto at = [&](float x, float y) {
                return label.position + right * ((x - half.x) * s) + up * ((half.y - y) * s);
            };
            for (const GlyphQuad& q : glyphScratch) {
                const Vec3 p[4] = {at(q.x0, q.y0), at(q.x1, q.y0), at(q.x1, q.y1), at(q.x0, q.y1)};
                const Vec2 uv[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
                // The glyph's own colour is used, not the label's, because tags can recolour part
                // of the text.
                AddWorldQuad({true, q.page}, p, uv, q.color, 1);
            }
        }
    }

    // Draws ranges [first, last) in order. The world program, its VAO and the sampler must already
    // be set, which useWorldProgram in Render does.
    void DrawWorldRanges(size_t first, size_t last) {
        for (size_t r = first; r < last; ++r) {
            const WorldRange& range = worldRanges[r];
            if (range.vertexCount == 0) continue;
            glBindTexture(GL_TEXTURE_2D, TextureFor(range.texture));
            glDrawArrays(GL_TRIANGLES, range.firstVertex, range.vertexCount);
            ++stats.drawCalls;
            stats.triangles += range.vertexCount / 3;
        }
    }

    // [SECTION] Render

    void SetFogUniforms(const GlProgram& program, const CameraView& cam) {
        // The third component switches fog on or off. `program` must be in use, since these calls
        // go to the current program.
        glUniform4f(program.Uniform("uFog"), cam.fogStart, cam.fogEnd, cam.fog ? 1.0f : 0.0f, 0.0f);
        SetColorUniform(program.Uniform("uFogColor"), cam.fogColor);
        glUniform3f(program.Uniform("uCameraPos"), cam.position.x, cam.position.y, cam.position.z);
    }

    // Draws one half of the batch list: Render calls it for opaque batches, then for transparent
    // ones. The instances must already be in instanceVbo, and blending and depth writes are left
    // as the caller set them.
    void DrawMeshBatches(bool transparent, const CameraView& cam, const Mat4& viewProjection,
                         const DirectionalLight& light) {
        const auto& batches = batcher.Batches();
        bool any = std::any_of(batches.begin(), batches.end(),
                               [&](const MeshBatch& b) { return b.transparent == transparent; });
        if (!any) return;
        meshProgram.Use();
        glUniformMatrix4fv(meshProgram.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
        glUniform1i(meshProgram.Uniform("uTexture"), 0);
        Vec3 toLight = (-light.direction).Normalized();
        // A zero light direction gives no unit vector, so the light then comes from straight
        // above.
        if (toLight.LengthSquared() < 0.5f) toLight = Vec3::Up();
        glUniform3f(meshProgram.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
        SetColorUniform(meshProgram.Uniform("uLightColor"), light.color, light.intensity);
        SetColorUniform(meshProgram.Uniform("uAmbient"), light.ambient);
        SetFogUniforms(meshProgram, cam);
        glBindSampler(0, repeatSampler);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (const MeshBatch& b : batches) {
            if (b.transparent != transparent) continue;
            const GpuMesh& m = meshes[static_cast<int>(b.mesh)];
            glBindVertexArray(m.vao);
            // This draw call starts at instance 0 with no way to offset it, so the instance
            // attributes are pointed at the batch's first instance instead.
            const size_t base = static_cast<size_t>(b.firstInstance) * sizeof(MeshInstance);
            const GLsizei stride = sizeof(MeshInstance);
            // A matrix attribute takes one location per column: column c goes to location 3 + c,
            // 16 * c bytes into `world`.
            for (GLuint c = 0; c < 4; ++c)
                SetFloatAttrib(3 + c, 4, stride, base + offsetof(MeshInstance, world) + c * 4 * sizeof(float),
                               1);
            SetFloatAttrib(7, 4, stride, base + offsetof(MeshInstance, color), 1);
            SetFloatAttrib(8, 4, stride, base + offsetof(MeshInstance, params), 1);
            glBindTexture(GL_TEXTURE_2D, TextureFor(b.textureId));
            // Quads are two-sided signs; everything else is closed or seen from its front.
            if (b.mesh == MeshKind::Quad)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            const IndexRange part = m.parts[static_cast<int>(b.part)];
            // Asking a kind without caps for MeshPart::Caps draws nothing and adds nothing to the
            // stats.
            if (part.count == 0) continue;
            // GL takes the index offset in bytes. A Box has four side faces of 6 indices, so its
            // caps start at index 24, byte 96.
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.count), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(static_cast<uintptr_t>(part.first) * sizeof(uint32_t)),
                                    b.instanceCount);
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(part.count) / 3 * b.instanceCount;
        }
        // Line ribbons, sprites, glyphs and UI quads come next and may wind either way, so culling
        // must be off for them.
        glDisable(GL_CULL_FACE);
    }

    // A camera that cannot make a projection (zero near plane, far before near, a flat or
    // inverted field of view) is fixed up, and said once.
    CameraView SaneCamera(const CameraView& in) {
        // Near is corrected first because the far limit depends on it: near 0 and far 0 become
        // 0.01 and 0.02. The rotation is normalised as well, but without a warning.
        CameraView c = in;
        c.nearZ = std::max(c.nearZ, 0.01f);
        c.farZ = std::max(c.farZ, c.nearZ * 2.0f);
        c.fovY = std::clamp(c.fovY, 1.0f, 179.0f);
        c.rotation = c.rotation.Normalized();
        if ((c.nearZ != in.nearZ || c.farZ != in.farZ || c.fovY != in.fovY) && !warnedCamera) {
            warnedCamera = true;
            Log::Warningf(
                "Renderer: camera near {} far {} fov {} cannot project; using near {} far {} fov {}",
                in.nearZ, in.farZ, in.fovY, c.nearZ, c.farZ, c.fovY);
        }
        return c;
    }

    // Builds all vertex and instance data on the CPU first, then draws opaque meshes, sky, lines
    // and sprites, transparent meshes, labels and UI, and finally resolves and copies to the
    // window.
    void Render(const RenderFrame& frame, int width, int height) {
        // Cleared before the early returns, so a skipped frame reports zeros and not the previous
        // frame's costs.
        stats = {};
        if (!ready || width <= 0 || height <= 0) return;
        if (!EnsureTargets(width, height)) return;
        stats.items = static_cast<int>(frame.meshes.size() + frame.lines.size() + frame.sprites.size() +
                                       frame.labels.size() + frame.ui.size());

        const CameraView cam = SaneCamera(frame.camera);
        // The view is mirrored (world +X on the right of the screen), hence clockwise front faces.
        const Mat4 view = Mat4::View(cam.position, cam.rotation);
        const Mat4 projection =
            Mat4::Perspective(cam.fovY, static_cast<float>(width) / height, cam.nearZ, cam.farZ);
        const Mat4 viewProjection = projection * view;
        // The view matrix rows are the camera's screen axes in world space.
        const Vec3 right{view.m[0], view.m[4], view.m[8]};
        const Vec3 up{view.m[1], view.m[5], view.m[9]};
        // The third row points backwards, as GL cameras look down -Z, so it is negated to get the
        // viewing direction.
        const Vec3 forward{-view.m[2], -view.m[6], -view.m[10]};

        batcher.Build(frame.meshes, cam, viewProjection, kWhiteTexture);
        stats.culledMeshes = batcher.CulledCount();
        BuildWorldQuads(frame, right, up, forward);
        // Taken between the two builders: ranges below this index are lines and sprites, those
        // from it on are labels.
        const size_t labelRangesStart = worldRanges.size();
        BuildLabelQuads(frame, right, up, forward);
        uiBuilder.Build(frame.ui, *atlas, *fonts, kWhiteTexture);
        SyncGlyphPages();

        glBindFramebuffer(GL_FRAMEBUFFER, samples > 0 ? msaaFbo : resolveFbo);
        glViewport(0, 0, width, height);
        // glClear obeys the scissor test and the colour and depth masks, so these are put in a
        // known state first, whatever other code left behind.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glActiveTexture(GL_TEXTURE0);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);

        // Opaque meshes.
        glEnable(GL_DEPTH_TEST);
        // Lets a fragment at exactly the cleared depth of 1.0 pass, which GL_LESS would reject.
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        const auto& instances = batcher.Instances();
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Allocating without data gives the buffer fresh storage, so the driver need not wait for
        // draws still reading last frame's instances.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                     nullptr, GL_STREAM_DRAW);
        if (!instances.empty())
            glBufferSubData(GL_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                            instances.data());
        DrawMeshBatches(false, cam, viewProjection, frame.light);

        // Drawn after the opaque meshes, so the depth test can skip sky pixels they already cover.
        if (cam.skyGradient) {
            glDepthMask(GL_FALSE);
            skyProgram.Use();
            const Mat4 inverse = viewProjection.Inverse();
            glUniformMatrix4fv(skyProgram.Uniform("uInverseViewProjection"), 1, GL_FALSE, inverse.m);
            glUniform3f(skyProgram.Uniform("uCameraPos"), cam.position.x, cam.position.y, cam.position.z);
            SetColorUniform(skyProgram.Uniform("uZenith"), cam.clearColor);
            SetColorUniform(skyProgram.Uniform("uHorizon"), cam.horizonColor);
            glBindVertexArray(skyVao);
            // No vertex attributes are bound, so the shader has to derive the three corners by
            // itself.
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats.drawCalls;
            ++stats.triangles;
        }

        // Everything blended: depth-tested against the opaque scene, writing no depth.
        glEnable(GL_BLEND);
        // Destination alpha stays 1 so that screenshots are opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // One upload serves both the line and sprite pass and the label pass.
        if (!worldVertices.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, worldVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(worldVertices.size() * sizeof(WorldVertex)),
                         worldVertices.data(), GL_STREAM_DRAW);
        }
        // Run again before the labels because DrawMeshBatches changes the program, the sampler and
        // the VAO.
        auto useWorldProgram = [&] {
            worldProgram.Use();
            glUniformMatrix4fv(worldProgram.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
            glUniform1i(worldProgram.Uniform("uTexture"), 0);
            SetFogUniforms(worldProgram, cam);
            glBindSampler(0, clampSampler);
            glBindVertexArray(worldVao);
        };
        if (labelRangesStart > 0) {
            useWorldProgram();
            DrawWorldRanges(0, labelRangesStart);
        }
        // Placed between the two world passes: a transparent mesh blends over lines and sprites
        // even when it is behind them, and labels blend over it.
        DrawMeshBatches(true, cam, viewProjection, frame.light);
        if (worldRanges.size() > labelRangesStart) {
            useWorldProgram();
            DrawWorldRanges(labelRangesStart, worldRanges.size());
        }

        // UI on top, in list order.
        const auto& uiVertices = uiBuilder.Vertices();
        if (!uiVertices.empty()) {
            glDisable(GL_DEPTH_TEST);
            uiProgram.Use();
            // Passing the height as the bottom and 0 as the top makes y grow downwards, so pixel
            // (0, 0) is the top-left corner.
            const Mat4 ortho =
                Mat4::Orthographic(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1);
            glUniformMatrix4fv(uiProgram.Uniform("uProjection"), 1, GL_FALSE, ortho.m);
            glUniform1i(uiProgram.Uniform("uTexture"), 0);
            glBindSampler(0, clampSampler);
            glBindVertexArray(uiVao);
            glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)),
                         uiVertices.data(), GL_STREAM_DRAW);
            for (const UiRange& range : uiBuilder.Ranges()) {
                if (range.vertexCount == 0) continue;
                glBindTexture(GL_TEXTURE_2D, TextureFor(range.texture));
                glDrawArrays(GL_TRIANGLES, range.firstVertex, range.vertexCount);
                ++stats.drawCalls;
                stats.triangles += range.vertexCount / 3;
            }
        }

        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // A sampler left on unit 0 would override the texture settings of any other code that
        // draws there.
        glBindSampler(0, 0);
        glBindVertexArray(0);

        if (samples > 0) {
            // Blitting from a multisampled to a single-sampled framebuffer averages the samples.
            // Source and destination rectangles must match in size for that.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        if (hasDefaultFramebuffer) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        hasImage = true;
    }

    // [SECTION] Read back and screenshots

    bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
        if (!ready || !hasImage) return false;
        w = targetWidth;
        h = targetHeight;
        // The cast makes the product size_t before it can overflow an int.
        rgba.resize(static_cast<size_t>(w) * h * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // GL reads bottom-up; callers get rows from the top.
        const size_t row = static_cast<size_t>(w) * 4;
        std::vector<uint8_t> swap(row);
        // Swaps row y with row h - 1 - y. For h = 5 that is 0 with 4 and 1 with 3; the middle row
        // 2 stays put.
        for (int y = 0; y < h / 2; ++y) {
            uint8_t* a = &rgba[y * row];
            uint8_t* b = &rgba[(h - 1 - y) * row];
            std::copy(a, a + row, swap.data());
            std::copy(b, b + row, a);
            std::copy(swap.data(), swap.data() + row, b);
        }
        return true;
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

// Deletes GL objects, so a renderer that is still initialised must be destroyed before its
// context.
Renderer::~Renderer() {
    if (impl_->ready) impl_->Shutdown();
}

// Calling it again starts over: textures loaded earlier are gone and their ids must not be used
// any more.
bool Renderer::Init(const RendererConfig& config) {
    if (impl_->ready) impl_->Shutdown();
    return impl_->Init(config);
}

void Renderer::Shutdown() {
    if (impl_->ready) impl_->Shutdown();
}

bool Renderer::IsReady() const {
    return impl_->ready;
}

void Renderer::Render(const RenderFrame& frame, int width, int height) {
    impl_->Render(frame, width, height);
}

DrawStats Renderer::LastStats() const {
    return impl_->stats;
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    return impl_->ReadPixels(rgba, width, height);
}

// Saves the last rendered frame, so Render must have run since Init. The rows from ReadPixels
// already run top to bottom, as PNG expects.
bool Renderer::SaveScreenshotPng(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Errorf("Renderer: no frame to save as '{}'", path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Log::Errorf("Renderer: cannot write screenshot '{}'", path);
        return false;
    }
    return true;
}

int Renderer::LoadTexture(const std::string& path) {
    if (!impl_->ready) {
        Log::Errorf("Renderer: texture '{}' asked for before Init", path);
        return -1;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image expand the pixels to RGBA whatever the file holds; `channels`
    // receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Errorf("Renderer: cannot load texture '{}': {}", path, stbi_failure_reason());
        return -1;
    }
    int id = impl_->AddTexture(w, h, pixels);
    // glTexImage2D has copied the pixels by now, so they can be freed.
    stbi_image_free(pixels);
    return id;
}

// `rgba` must hold width * height * 4 bytes with the top row first; its length cannot be checked
// here. The pixels are copied, so the caller may release them afterwards.
int Renderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (!impl_->ready || width <= 0 || height <= 0 || !rgba) {
        Log::Errorf("Renderer: cannot create a {}x{} texture{}", width, height,
                    impl_->ready ? "" : " before Init");
        return -1;
    }
    return impl_->AddTexture(width, height, rgba);
}

void Renderer::UnloadTexture(int id) {
    if (!impl_->ready || id < 0 || id >= static_cast<int>(impl_->textures.size())) return;
    // The built-in textures take the lowest ids, and TextureFor relies on the white one as its
    // fallback.
    if (id <= kRadialGradientTexture) {
        Log::Warningf("Renderer: built-in texture {} cannot be unloaded", id);
        return;
    }
    Texture& t = impl_->textures[id];
    if (t.id) glDeleteTextures(1, &t.id);
    // Keeps the slot but marks it as freed. Items that still use this id are drawn white, with one
    // warning.
    t = {};
}

} // namespace engine
