#include "engine/text/GlyphQuads.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::vector<GlyphQuad> buildGlyphQuads(const TextLayoutResult& layout, const GlyphTexelLookup& lookup,
                                       const std::function<Size(int page)>& pageSize, bool flipX,
                                       bool flipY) {
    std::vector<GlyphQuad> quads;
    quads.reserve(layout.glyphs.size());
    for (const PlacedGlyph& g : layout.glyphs) {
        int page = 0;
        Rect texels;
        if (!lookup(g.codepoint, page, texels)) continue;
        const Size ps = pageSize(page);
        if (ps.width <= 0 || ps.height <= 0) continue;
        GlyphQuad q{g.rect,
                    texels.getMinX() / ps.width,
                    texels.getMinY() / ps.height,
                    texels.getMaxX() / ps.width,
                    texels.getMaxY() / ps.height,
                    page};
        if (flipX) {
            q.rect.origin.x = layout.size.width - g.rect.getMaxX();
            std::swap(q.u0, q.u1);
        }
        if (flipY) {
            q.rect.origin.y = layout.size.height - g.rect.getMaxY();
            std::swap(q.v0, q.v1);
        }
        quads.push_back(q);
    }
    std::stable_sort(quads.begin(), quads.end(),
                     [](const GlyphQuad& a, const GlyphQuad& b) { return a.page < b.page; });
    return quads;
}

TextPaint textPaint(Color3B color, uint8_t opacity, BlendFunc blend, bool premultipliedTexture) {
    if (!premultipliedTexture) return {{color.r, color.g, color.b, opacity}, blend};
    const float a = opacity / 255.f;
    auto channel = [a](uint8_t c) { return static_cast<uint8_t>(std::lround(c * a)); };
    if (blend.src == blend::SRC_ALPHA) blend.src = blend::ONE;
    return {{channel(color.r), channel(color.g), channel(color.b), opacity}, blend};
}

bool glyphQuadBounds(const std::vector<GlyphQuad>& quads, Rect& box) {
    if (quads.empty()) return false;
    float x0 = quads[0].rect.getMinX(), x1 = quads[0].rect.getMaxX();
    float y0 = quads[0].rect.getMinY(), y1 = quads[0].rect.getMaxY();
    for (const GlyphQuad& q : quads) {
        x0 = std::min(x0, q.rect.getMinX());
        x1 = std::max(x1, q.rect.getMaxX());
        y0 = std::min(y0, q.rect.getMinY());
        y1 = std::max(y1, q.rect.getMaxY());
    }
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void drawGlyphQuads(const std::vector<GlyphQuad>& quads, const std::vector<Texture2D*>& pages,
                    const AffineTransform& m, Color4B color, const DrawState& base) {
    Renderer& renderer = Renderer::current();
    std::size_t i = 0;
    while (i < quads.size()) {
        // One run per page: the quads are sorted by page.
        std::size_t end = i;
        while (end < quads.size() && quads[end].page == quads[i].page)
            ++end;
        const int page = quads[i].page;
        Texture2D* texture =
            page >= 0 && static_cast<std::size_t>(page) < pages.size() ? pages[page] : nullptr;
        if (texture) {
            DrawState state = base;
            state.texture = texture;
            Vertex* v = renderer.allocateQuads(state, static_cast<int>(end - i));
            for (std::size_t k = i; k < end; ++k, v += 4) {
                const GlyphQuad& q = quads[k];
                const Vec2 corners[4] = {{q.rect.getMinX(), q.rect.getMinY()},
                                         {q.rect.getMaxX(), q.rect.getMinY()},
                                         {q.rect.getMinX(), q.rect.getMaxY()},
                                         {q.rect.getMaxX(), q.rect.getMaxY()}};
                const float us[4] = {q.u0, q.u1, q.u0, q.u1}, vs[4] = {q.v1, q.v1, q.v0, q.v0};
                for (int c = 0; c < 4; ++c) {
                    const Vec2 p = m.apply(corners[c]);
                    v[c] = {p.x, p.y, 0, color.r, color.g, color.b, color.a, us[c], vs[c]};
                }
            }
        }
        i = end;
    }
}

} // namespace eng
