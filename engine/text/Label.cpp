#include "engine/text/Label.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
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
float Label::textScale() const {
    // Glyphs are rasterised at the size they take on screen, so text stays sharp when the view
    // enlarges the design area (a 1536 x 2048 window draws each point as 2 x 2 pixels).
    float scale = Renderer::current().view().scaleX;
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    scale = std::clamp(scale, 0.25f, 4.f);
    scale = std::min(scale, 512.f / m_fontSize); // FontFace's largest size
    return std::round(scale * 64) / 64;
}

void Label::rebuild() {
    const float scale = textScale();
    if (m_faceDirty || !m_face || scale != m_textScale) {
        m_face = FontFace::get(m_fontName, m_fontSize * scale);
        m_textScale = scale;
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
    // Laid out in the face's pixels, then brought back to points.
    const Size box{m_dimensions.width > 0 ? m_dimensions.width * scale : 0,
                   m_dimensions.height > 0 ? m_dimensions.height * scale : 0};
    m_layout = layoutText(decodeUtf8(m_text), face, {box, m_hAlignment, m_vAlignment});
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
    if (scale != 1) {
        const float k = 1 / scale;
        auto toPoints = [k](Rect& r) {
            r.origin = r.origin * k;
            r.size = r.size * k;
        };
        for (auto& q : m_quads)
            toPoints(q.rect);
        for (auto& g : m_layout.glyphs)
            toPoints(g.rect);
        for (auto& l : m_layout.lines)
            toPoints(l);
        for (auto& b : m_layout.baselines)
            b *= k;
        m_layout.size = m_layout.size * k;
    }
    // A given box is kept exactly, whatever the rounding through pixels did.
    if (m_dimensions.width > 0) m_layout.size.width = m_dimensions.width;
    if (m_dimensions.height > 0) m_layout.size.height = m_dimensions.height;
    setContentSize(m_layout.size);
}

bool Label::drawBounds(Rect& box, int& quads) const {
    if (m_dirty || textScale() != m_textScale || !glyphQuadBounds(m_quads, box)) return false;
    quads = int(m_quads.size());
    return true;
}

void Label::draw() {
    if (m_dirty || textScale() != m_textScale) rebuild();
    if (!m_face || m_quads.empty() || m_opacity == 0) return;
    std::vector<Texture2D*> pages;
    for (int i = 0; i < m_face->atlas().pageCount(); ++i)
        pages.push_back(m_face->pageTexture(i));
    const TextPaint paint = textPaint(m_color, m_opacity, m_blend, true); // atlas pages are premultiplied
    DrawState state;
    state.blend = paint.blend;
    drawGlyphQuads(m_quads, pages, MatrixStack::modelView().top(), paint.color, state);
}

} // namespace eng
