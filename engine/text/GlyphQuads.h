// Turns a text layout into textured quads, and draws them through the renderer. Shared by the
// system-font and the bitmap-font label.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

#include <functional>
#include <vector>

namespace eng {

class Texture2D;

struct GlyphQuad {
    Rect rect;            // label-local, points
    float u0, v0, u1, v1; // texture coordinates of rect's left, top, right, bottom edges
    int page;             // which texture
};

// Where a glyph's bitmap is: its page and its texel rectangle (y down from the page's top row).
using GlyphTexelLookup = std::function<bool(char32_t codepoint, int& page, Rect& texels)>;

// One quad per placed glyph that the lookup knows, grouped by page so a label costs one draw call per
// page. Flips mirror the text inside the layout's box. `pageSize(page)` gives the page's texel size.
std::vector<GlyphQuad> buildGlyphQuads(const TextLayoutResult& layout, const GlyphTexelLookup& lookup,
                                       const std::function<Size(int page)>& pageSize, bool flipX, bool flipY);

// The vertex colour and the blend that draw text in `color` at `opacity` with the blend set on the
// label. On premultiplied textures the colour is premultiplied by the opacity and a SRC_ALPHA source
// factor becomes ONE, so a straight-alpha blend set by game code gives the same picture.
struct TextPaint {
    Color4B color;
    BlendFunc blend;
};
TextPaint textPaint(Color3B color, uint8_t opacity, BlendFunc blend, bool premultipliedTexture);

// The box around the quads' rectangles; false when there are none.
bool glyphQuadBounds(const std::vector<GlyphQuad>& quads, Rect& box);

// Records the quads: `transform` maps label-local points to the render target (MatrixStack top),
// `pages[i]` is page i's texture, `color` is used as it is for every vertex (premultiply it first
// when the textures are premultiplied). Quads whose page has no texture are skipped.
void drawGlyphQuads(const std::vector<GlyphQuad>& quads, const std::vector<Texture2D*>& pages,
                    const AffineTransform& transform, Color4B color, const DrawState& state);

} // namespace eng
