#include "engine/text/FontFace.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontResolver.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <vector>

namespace eng {

namespace {

constexpr const char* LOG_CAT = "Font";

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            log(LogLevel::Error, LOG_CAT, "FreeType failed to start; labels will be empty");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>>& faceCache() {
    // Never destroyed: faces own textures, and textures must not outlive the GL device's own statics.
    static auto* cache = new std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>>;
    return *cache;
}

// Pages sized so a handful of glyphs of the face's size fit, without wasting memory on small text.
int pageSizeFor(float size) {
    if (size <= 40) return 512;
    if (size <= 100) return 1024;
    return 2048;
}

} // namespace

FontFace::FontFace(std::string file, float size)
    : m_file(std::move(file)), m_size(size), m_atlas(pageSizeFor(size)) {}

FontFace::~FontFace() {
    if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
}

std::shared_ptr<FontFace> FontFace::get(const std::string& fontNameOrPath, float size) {
    if (!(size >= 1)) size = 1; // also catches NaN
    if (size > 512) {
        log(LogLevel::Warning, LOG_CAT, "font size %.0f clamped to 512", static_cast<double>(size));
        size = 512;
    }
    const std::string file = resolveFontFile(fontNameOrPath);
    if (file.empty()) return nullptr;
    // Sizes are kept in 1/64 pixels, FreeType's own unit, so 20 and 20.0001 share a face.
    const auto key = std::make_pair(file, static_cast<int>(std::lround(size * 64)));
    auto& cache = faceCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<FontFace> face(new FontFace(file, size));
    if (!face->open()) {
        // A broken file named explicitly still gives text, in the default face.
        const std::string fallback = defaultFontFile();
        if (fallback.empty() || fallback == file) return nullptr;
        face.reset(new FontFace(fallback, size));
        if (!face->open()) return nullptr;
    }
    cache.emplace(key, face);
    return face;
}

void FontFace::purgeUnused() {
    auto& cache = faceCache();
    for (auto it = cache.begin(); it != cache.end();)
        it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
}

bool FontFace::open() {
    FT_Library lib = library();
    if (!lib) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, m_file.c_str(), 0, &face) != 0 || !face) {
        log(LogLevel::Warning, LOG_CAT, "cannot open font file '%s'", m_file.c_str());
        return false;
    }
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, std::lround(m_size * 64), 72, 72) != 0) {
        log(LogLevel::Warning, LOG_CAT, "font file '%s' has no scalable outlines", m_file.c_str());
        FT_Done_Face(face);
        return false;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    m_face = face;
    m_hasKerning = FT_HAS_KERNING(face);
    const FT_Size_Metrics& sm = face->size->metrics;
    m_metrics.ascender = std::round(static_cast<float>(sm.ascender) / 64.f);
    m_metrics.lineHeight = std::round(static_cast<float>(sm.height) / 64.f);
    if (m_metrics.lineHeight <= 0) m_metrics.lineHeight = std::round(m_size * 1.2f);
    return true;
}

const FontFace::Glyph* FontFace::glyph(char32_t codepoint) const {
    if (auto it = m_glyphs.find(codepoint); it != m_glyphs.end()) return &it->second;
    if (m_missing.count(codepoint)) return nullptr;
    FT_Face face = static_cast<FT_Face>(m_face);
    FT_UInt index = face && codepoint >= 0x20 ? FT_Get_Char_Index(face, codepoint) : 0;
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
        m_missing.emplace(codepoint, true);
        return nullptr;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Glyph g;
    g.metrics.advance = std::round(static_cast<float>(slot->advance.x) / 64.f);
    g.metrics.left = static_cast<float>(slot->bitmap_left);
    g.metrics.top = static_cast<float>(slot->bitmap_top);
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w > 0 && h > 0 && bm.buffer) {
        // Normalise to 8-bit coverage with rows top-down whatever FreeType handed back.
        std::vector<uint8_t> coverage(static_cast<std::size_t>(w) * h);
        const int pitch = bm.pitch;
        for (int row = 0; row < h; ++row) {
            const uint8_t* src = pitch >= 0 ? bm.buffer + static_cast<std::ptrdiff_t>(row) * pitch
                                            : bm.buffer + static_cast<std::ptrdiff_t>(h - 1 - row) * -pitch;
            for (int x = 0; x < w; ++x) {
                uint8_t v = 0;
                if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                    v = bm.num_grays == 256 || bm.num_grays == 0
                            ? src[x]
                            : static_cast<uint8_t>(src[x] * 255 / std::max<int>(bm.num_grays - 1, 1));
                else if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    v = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                coverage[static_cast<std::size_t>(row) * w + x] = v;
            }
        }
        if (m_atlas.add(w, h, coverage.data(), w, g.slot)) {
            g.metrics.width = static_cast<float>(w);
            g.metrics.height = static_cast<float>(h);
        } else if (!m_atlasFullLogged) {
            // Once per face: a long text in a large script would otherwise log every glyph.
            m_atlasFullLogged = true;
            log(LogLevel::Warning, LOG_CAT,
                "glyph atlas of %s at %.0f px is full; U+%04X and later glyphs not drawn", m_file.c_str(),
                static_cast<double>(m_size), static_cast<unsigned>(codepoint));
        }
    }
    return &m_glyphs.emplace(codepoint, g).first->second;
}

Texture2D* FontFace::pageTexture(int page) const {
    if (page < 0 || page >= m_atlas.pageCount()) return nullptr;
    if (m_pageTextures.size() < static_cast<std::size_t>(m_atlas.pageCount()))
        m_pageTextures.resize(static_cast<std::size_t>(m_atlas.pageCount()));
    PageTexture& pt = m_pageTextures[static_cast<std::size_t>(page)];
    const unsigned version = m_atlas.pageVersion(page);
    if (pt.texture && pt.version == version) return pt.texture.get();
    // White premultiplied by coverage: the vertex colour tints it, and blending stays premultiplied
    // like every other picture (also correct inside render textures).
    const int size = m_atlas.pageSize();
    const uint8_t* coverage = m_atlas.pageData(page);
    std::vector<uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (std::size_t i = 0, n = static_cast<std::size_t>(size) * size; i < n; ++i)
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = coverage[i];
    if (pt.texture)
        pt.texture->updateData(0, 0, size, size, rgba.data());
    else
        pt.texture.reset(Texture2D::createWithData(rgba.data(), size, size, true));
    pt.version = version;
    return pt.texture.get();
}

bool FontFace::glyphMetrics(char32_t codepoint, GlyphMetrics& out) const {
    const Glyph* g = glyph(codepoint);
    if (!g) return false;
    out = g->metrics;
    return true;
}

float FontFace::kerning(char32_t left, char32_t right) const {
    if (!m_hasKerning) return 0;
    FT_Face face = static_cast<FT_Face>(m_face);
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &delta) != 0)
        return 0;
    return static_cast<float>(delta.x) / 64.f;
}

} // namespace eng
