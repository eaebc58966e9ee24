// A label drawn from a BMFont bitmap font (.fnt text description + page pictures).
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/GlyphQuads.h"

#include <memory>
#include <string>

namespace eng {

class Texture2D;

class LabelBMFont : public Node, public RGBAProtocol {
public:
    // Autoreleased. `fntFile` is a content name or full path; pages are the pictures named by its page
    // lines, next to it (a missing page falls back to the .fnt's name with ".png"). A missing or refused
    // font gives an empty label (logged), never null. `width` > 0 wraps lines at it (points).
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::Left);
    bool initWithString(const std::string& text, const std::string& fntFile, float width,
                        TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // Loads another font; the old one stays when the new one is refused.
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    void setWidth(float width);
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return m_alignment; }
    // Whether a font was loaded.
    bool hasFont() const { return m_font != nullptr; }

    // Default (ONE, ONE_MINUS_SRC_ALPHA): page pictures are premultiplied on load.
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setColor(const Color3B& color) override { m_color = color; }
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(uint8_t opacity) override { m_opacity = opacity; }
    uint8_t getOpacity() const override { return m_opacity; }

    const TextLayoutResult& layout() const { return m_layout; }
    void draw() override;
    // The glyphs' box.
    bool drawBounds(Rect& box, int& quads) const override;

protected:
    LabelBMFont() = default;

private:
    bool loadFont(const std::string& fntFile);
    void rebuild();

    std::string m_text, m_fntFile;
    float m_width = 0;
    TextHAlignment m_alignment = TextHAlignment::Left;
    BlendFunc m_blend = BlendFunc::premultiplied();
    Color3B m_color = Color3B::white();
    uint8_t m_opacity = 255;

    std::shared_ptr<const BMFontConfiguration> m_font;
    std::vector<RefPtr<Texture2D>> m_pages;
    TextLayoutResult m_layout;
    std::vector<GlyphQuad> m_quads;
};

} // namespace eng
