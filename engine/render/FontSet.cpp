/*
 * Loads up to three TrueType faces through stb_truetype and answers glyph, measuring and
 * rasterising queries from them. FindGlyph picks a face and glyph index, and the resulting
 * GlyphRef is what the other per-glyph queries take. They share one em-to-pixel scale, so
 * advances, kerning, boxes and bitmaps agree at a given pixel size. A face that failed to load is
 * a null slot, for which queries return zeros or do nothing.
 */
#include "engine/render/FontSet.h"

#include "engine/core/Log.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

// info keeps pointers into data, so the bytes must stay unchanged for as long as the face is used.
// Holding each Face behind a unique_ptr also keeps its address fixed.
struct FontSet::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

std::unique_ptr<FontSet::Face> FontSet::LoadFace(const std::string& path, int index, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open the file";
        return nullptr;
    }
    auto face = std::make_unique<FontSet::Face>();
    face->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // stb_truetype trusts its input; the size check keeps it from reading past a tiny file.
    int offset = face->data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), index);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        error = "not a TrueType font (or no font at that index)";
        return nullptr;
    }
    return face;
}

// Constructor and destructor are defined here because unique_ptr needs the complete Face type to
// delete it.
FontSet::FontSet() = default;
FontSet::~FontSet() = default;

bool FontSet::Load(const FontPaths& paths) {
    struct Entry {
        FontFace face;
        const std::string* path;
        int index;
    };
    const Entry entries[] = {{FontFace::Regular, &paths.regular, 0},
                             {FontFace::Bold, &paths.bold, 0},
                             {FontFace::Cjk, &paths.cjk, paths.cjkIndex}};
    for (const Entry& e : entries) {
        std::string error;
        auto& slot = faces_[static_cast<int>(e.face)];
        // The slot is overwritten even on failure, so a failed reload drops the face that was
        // there before.
        slot = LoadFace(*e.path, e.index, error);
        if (slot) continue;
        if (e.face == FontFace::Regular)
            Log::Errorf("Fonts: regular font '{}' unusable ({}); text will not be drawn", *e.path, error);
        else
            Log::Warningf("Fonts: {} font '{}' unusable ({}); falling back to the regular font",
                          e.face == FontFace::Bold ? "bold" : "CJK", *e.path, error);
    }
    return IsLoaded();
}

bool FontSet::IsLoaded() const {
    return faces_[0] != nullptr;
}

bool FontSet::HasFace(FontFace face) const {
    return faces_[static_cast<int>(face)] != nullptr;
}

const FontSet::Face* FontSet::FaceFor(FontFace face) const {
    return faces_[static_cast<int>(face)].get();
}

// stb_truetype returns index 0 for a character the font lacks, so 0 moves the search on. A bold
// Chinese character typically misses in bold and regular and is found in the CJK face, without
// bold.
GlyphRef FontSet::FindGlyph(char32_t codepoint, bool bold) const {
    auto lookup = [&](FontFace face) -> int {
        const Face* f = FaceFor(face);
        return f ? stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint)) : 0;
    };
    if (bold) {
        if (int g = lookup(FontFace::Bold)) return {FontFace::Bold, g};
    }
    if (int g = lookup(FontFace::Regular)) return {FontFace::Regular, g};
    if (int g = lookup(FontFace::Cjk)) return {FontFace::Cjk, g};
    // No face has the character: index 0 comes from the bold face for bold text if that is loaded,
    // otherwise from the regular one.
    return {bold && HasFace(FontFace::Bold) ? FontFace::Bold : FontFace::Regular, 0};
}

float FontSet::Advance(GlyphRef glyph, float pixelSize) const {
    const Face* f = FaceFor(glyph.face);
    if (!f) return 0;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f->info, glyph.index, &advance, &bearing);
    // Font units become pixels without rounding: an advance of 1024 in a 2048-unit em at 16 pixels
    // is 8.
    return advance * stbtt_ScaleForMappingEmToPixels(&f->info, pixelSize);
}

float FontSet::Kerning(GlyphRef left, GlyphRef right, float pixelSize) const {
    // Glyph indices mean something only within their own font, so pairs across faces cannot be
    // looked up.
    if (left.face != right.face) return 0;
    const Face* f = FaceFor(left.face);
    if (!f) return 0;
    return stbtt_GetGlyphKernAdvance(&f->info, left.index, right.index) *
           stbtt_ScaleForMappingEmToPixels(&f->info, pixelSize);
}

LineMetrics FontSet::Metrics(float pixelSize) const {
    const Face* f = FaceFor(FontFace::Regular);
    if (!f) return {};
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
    float s = stbtt_ScaleForMappingEmToPixels(&f->info, pixelSize);
    // stb_truetype gives descent as negative below the baseline, hence the sign changes. With a
    // 2048-unit em at 16 pixels, ascent 1920, descent -512 and gap 0 become 15, 4 and 19.
    return {ascent * s, -descent * s, (ascent - descent + gap) * s};
}

GlyphBox FontSet::Box(GlyphRef glyph, float pixelSize) const {
    const Face* f = FaceFor(glyph.face);
    if (!f) return {};
    GlyphBox b;
    float s = stbtt_ScaleForMappingEmToPixels(&f->info, pixelSize);
    stbtt_GetGlyphBitmapBox(&f->info, glyph.index, s, s, &b.x0, &b.y0, &b.x1, &b.y1);
    return b;
}

void FontSet::Rasterize(GlyphRef glyph, float pixelSize, uint8_t* out, int width, int height,
                        int stride) const {
    const Face* f = FaceFor(glyph.face);
    if (!f || width <= 0 || height <= 0) return;
    // Must be the same scale as in Box(), or the glyph would not fit the width and height taken
    // from there.
    float s = stbtt_ScaleForMappingEmToPixels(&f->info, pixelSize);
    stbtt_MakeGlyphBitmap(&f->info, out, width, height, stride, s, s, glyph.index);
}

FontSet& DefaultFonts() {
    static FontSet fonts;
    static bool loaded = false;
    if (!loaded) {
        loaded = true; // once, so that a missing font is logged once
        fonts.Load();
    }
    return fonts;
}

} // namespace engine
