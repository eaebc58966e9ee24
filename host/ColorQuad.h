// A rectangle of one colour, or a vertical gradient, the size of its content: what the host's demo and
// its dialog are drawn with. Anchor in the middle.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

namespace host {

class ColorQuad : public eng::Node, public eng::RGBAProtocol {
public:
    // Autoreleased; `size` in points.
    static ColorQuad* create(eng::Color3B color, eng::Size size);
    // The colour at the bottom edge (the top edge has getColor()); a plain quad has both the same.
    void setBottomColor(eng::Color3B c) { m_bottom = c; }
    void setColor(const eng::Color3B& c) override { m_color = c; }
    const eng::Color3B& getColor() const override { return m_color; }
    void setOpacity(uint8_t o) override { m_opacity = o; }
    uint8_t getOpacity() const override { return m_opacity; }
    void draw() override;

protected:
    ColorQuad() = default;

private:
    eng::Color3B m_color, m_bottom;
    uint8_t m_opacity = 255;
};

} // namespace host
