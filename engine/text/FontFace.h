// System-font text core: a FreeType face at one pixel size with its glyph atlas.
//
// Depends on FreeType and fontconfig (through FontResolver). Faces are shared per (file, size) and
// glyphs are rasterised on first use into the face's GlyphAtlas; each atlas page becomes a texture
// (white, premultiplied coverage) that is uploaded again when new glyphs were added. Main thread only.
#pragma once

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

#include "engine/base/Ref.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Texture2D;

class FontFace : public GlyphSource {
public:
    struct Glyph {
        GlyphMetrics metrics;
        GlyphAtlas::Slot slot; // page -1 for blanks and glyphs that did not fit
    };

    // The shared face for a font name or file (see resolveFontFile) at `size` pixels (clamped to
    // 1..512). Null when no font file can be opened.
    static std::shared_ptr<FontFace> get(const std::string& fontNameOrPath, float size);
    // Drops cached faces that no label holds any more.
    static void purgeUnused();

    ~FontFace() override;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FontMetrics fontMetrics() const override { return m_metrics; }
    bool glyphMetrics(char32_t codepoint, GlyphMetrics& out) const override;
    float kerning(char32_t left, char32_t right) const override;

    // Rasterises on first use; null when the face has no glyph for `codepoint`.
    const Glyph* glyph(char32_t codepoint) const;
    const GlyphAtlas& atlas() const { return m_atlas; }
    // The texture of an atlas page, current with the glyphs rasterised so far; owned by the face.
    Texture2D* pageTexture(int page) const;
    const std::string& file() const { return m_file; }
    float size() const { return m_size; }

private:
    FontFace(std::string file, float size);
    bool open();

    std::string m_file;
    float m_size;
    void* m_face = nullptr; // FT_Face, kept opaque so FreeType headers stay out of this header
    bool m_hasKerning = false;
    mutable bool m_atlasFullLogged = false;
    FontMetrics m_metrics;
    mutable GlyphAtlas m_atlas;
    mutable std::unordered_map<char32_t, Glyph> m_glyphs;
    mutable std::unordered_map<char32_t, bool> m_missing;
    struct PageTexture {
        RefPtr<Texture2D> texture;
        unsigned version = 0;
    };
    mutable std::vector<PageTexture> m_pageTextures;
};

} // namespace eng
