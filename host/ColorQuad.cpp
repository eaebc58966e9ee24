#include "host/ColorQuad.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"

namespace host {

ColorQuad* ColorQuad::create(eng::Color3B color, eng::Size size) {
    auto* q = new ColorQuad;
    q->m_color = color;
    q->m_bottom = color;
    q->setContentSize(size);
    q->setAnchorPoint({0.5f, 0.5f});
    return eng::finishCreate(q, q->init());
}

void ColorQuad::draw() {
    const eng::AffineTransform& t = eng::MatrixStack::modelView().top();
    eng::Size s = getContentSize();
    eng::Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    eng::Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        eng::Vec2 p = t.apply(corners[i]);
        const eng::Color3B& c = i < 2 ? m_bottom : m_color;
        // Premultiplied, as the default blend expects.
        v[i].x = p.x;
        v[i].y = p.y;
        v[i].r = uint8_t(c.r * m_opacity / 255);
        v[i].g = uint8_t(c.g * m_opacity / 255);
        v[i].b = uint8_t(c.b * m_opacity / 255);
        v[i].a = m_opacity;
    }
    eng::Renderer::current().drawQuad(eng::DrawState{}, v);
}

} // namespace host
