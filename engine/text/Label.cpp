#include "engine/text/Label.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontFace.h"
#include "engine/text/Utf8.h"

#include <cmath>

namespace eng {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label;
    return finishCreate(label,
                        label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment));
}

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    m_text = text;
    m_fontName = fontName;
    m_fontSize = std::isfinite(fontSize) ? std::clamp(fontSize, 1.f, 512.f) : 20.f;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    // Like sprites, labels are placed by their centre unless told otherwise.
    setAnchorPoint({0.5f, 0.5f});
    rebuild();
    return m_face != nullptr;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    rebuild();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == m_fontName) return;
    m_fontName = fontName;
    m_faceDirty = true;
    rebuild();
}

void Label::setFontSize(float size) {
    size = std::isfinite(size) ? std::clamp(size, 1.f, 512.f) : m_fontSize;
    if (size == m_fontSize) return;
    m_fontSize = size;
    m_faceDirty = true;
    rebuild();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == m_dimensions) return;
    m_dimensions = dimensions;
    rebuild();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    rebuild();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == m_vAlignment) return;
    m_vAlignment = alignment;
    rebuild();
}

void Label::setFlipX(bool flip) {
    if (flip == m_flipX) return;
    m_flipX = flip;
    rebuild();
}

void Label::setFlipY(bool flip) {
    if (flip == m_flipY) return;
    m_flipY = flip;
    rebuild();
}

const TextLayoutResult& Label::layout() {
    if (m_dirty) rebuild();
    return m_layout;
}

// Layout runs when the text or its box changes, not every frame: the content size must be right as
// soon as the game sets the text (it positions other nodes from it).
void Label::rebuild() {
    if (m_faceDirty || !m_face) {
        m_face = FontFace::get(m_fontName, m_fontSize);
        m_faceDirty = false;
    }
    m_dirty = false;
    m_quads.clear();
    if (!m_face) {
        m_layout = {};
        setContentSize(m_dimensions);
        return;
    }
    const FontFace& face = *m_face;
    m_layout = layoutText(decodeUtf8(m_text), face, {m_dimensions, m_hAlignment, m_vAlignment});
    const float pageSize = static_cast<float>(face.atlas().pageSize());
    m_quads = buildGlyphQuads(
        m_layout,
        [&face](char32_t c, int& page, Rect& texels) {
            const FontFace::Glyph* g = face.glyph(c);
            if (!g || g->slot.page < 0) return false;
            page = g->slot.page;
            texels = {static_cast<float>(g->slot.x), static_cast<float>(g->slot.y), g->metrics.width,
                      g->metrics.height};
            return true;
        },
        [pageSize](int) { return Size(pageSize, pageSize); }, m_flipX, m_flipY);
    setContentSize(m_layout.size);
}

void Label::draw() {
    if (m_dirty) rebuild();
    if (!m_face || m_quads.empty() || m_opacity == 0) return;
    std::vector<Texture2D*> pages;
    for (int i = 0; i < m_face->atlas().pageCount(); ++i)
        pages.push_back(m_face->pageTexture(i));
    const float a = m_opacity / 255.f;
    const bool premultiplied = m_blend.src == blend::ONE;
    auto channel = [&](uint8_t c) { return static_cast<uint8_t>(premultiplied ? std::lround(c * a) : c); };
    DrawState state;
    state.blend = m_blend;
    drawGlyphQuads(m_quads, pages, MatrixStack::modelView().top(),
                   {channel(m_color.r), channel(m_color.g), channel(m_color.b), m_opacity}, state);
}

} // namespace eng
