// Labels: text drawn from fonts, as scene nodes.
//
// Label draws system fonts (a family name such as "Arial", or a TTF path) through FreeType; glyphs
// come from the face's shared atlas, so all labels of one font and size batch into one draw call per
// atlas page. Glyphs are rasterised at the view's scale (pixels per design point), so text is sharp
// on any window size; sizes and positions stay in points. LabelBMFont (LabelBMFont.h) draws BMFont bitmap
// fonts. Both lay text out with TextLayout: explicit newlines, word wrap inside the dimensions, alignment in
// the box. Depends on engine/scene (Node), engine/render (Renderer, Texture2D) and FreeType + fontconfig.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"
#include "engine/text/GlyphQuads.h"
#include "engine/text/TextLayout.h"

#include <memory>
#include <string>

namespace eng {

class FontFace;

class Label : public Node, public RGBAProtocol {
public:
    // Autoreleased. `text` is UTF-8; `fontSize` in points; dimensions (0, 0) size the label to its text,
    // a width alone wraps at it. Null only when no font at all is installed.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions = {}, TextHAlignment hAlignment = TextHAlignment::Left,
                         TextVAlignment vAlignment = TextVAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    // Points (clamped to 1..512).
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    // The box the text is laid out in; (0, 0) = the text's own size. The content size follows.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }
    // Mirrors the text inside its box.
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    // Default (ONE, ONE_MINUS_SRC_ALPHA): glyph textures are premultiplied (a SRC_ALPHA source factor
    // is drawn as ONE with premultiplied colours, which gives the same picture).
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void setColor(const Color3B& color) override { m_color = color; }
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(uint8_t opacity) override { m_opacity = opacity; }
    uint8_t getOpacity() const override { return m_opacity; }

    // The laid-out lines and glyph boxes in node space (for tests and hit areas).
    const TextLayoutResult& layout();

    void draw() override;
    // The glyphs' box; unknown while the layout waits to be rebuilt (draw() rebuilds it).
    bool drawBounds(Rect& box, int& quads) const override;

protected:
    Label() = default;

private:
    void rebuild();
    float textScale() const;

    std::string m_text, m_fontName;
    float m_fontSize = 20;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    bool m_flipX = false, m_flipY = false;
    BlendFunc m_blend = BlendFunc::premultiplied();
    Color3B m_color = Color3B::white();
    uint8_t m_opacity = 255;

    std::shared_ptr<FontFace> m_face;
    bool m_faceDirty = true, m_dirty = true;
    float m_textScale = 1; // pixels per point the face was rasterised for
    TextLayoutResult m_layout;
    std::vector<GlyphQuad> m_quads;
};

} // namespace eng
