// Drawing of the coloured layers (their state lives in engine/scene/Layer.h): one quad of vertex
// colours with the position-colour program and the layer's blend function (straight alpha by default).
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

#include <cmath>

namespace eng {

namespace {

void drawColourQuad(const Size& size, const Color4F colours[4], const BlendFunc& blend) {
    const AffineTransform& m = MatrixStack::modelView().top();
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    DrawState state;
    state.blend = blend;
    Vertex* out = Renderer::current().allocateQuads(state, 1);
    auto byte = [](float f) { return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.apply(corners[i]);
        out[i] = {p.x, p.y, 0, byte(colours[i].r), byte(colours[i].g), byte(colours[i].b), byte(colours[i].a),
                  0,   0};
    }
}

} // namespace

bool LayerColor::drawBounds(Rect& box, int& quads) const {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return false;
    box = {0, 0, size.width, size.height};
    quads = 1;
    return true;
}

void LayerColor::draw() {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    Color4F c{m_color.r / 255.f, m_color.g / 255.f, m_color.b / 255.f, m_opacity / 255.f};
    const Color4F colours[4] = {c, c, c, c};
    drawColourQuad(size, colours, m_blendFunc);
}

void LayerGradient::draw() {
    const Size& size = getContentSize();
    float length = m_vector.length();
    if (size.width <= 0 || size.height <= 0 || length <= 0) return;
    // Each corner takes the start colour in proportion to how far it lies against the direction: the
    // corner the direction points away from is pure start, the one it points to pure end. Compressed
    // interpolation stretches the direction so the extremes land on corners, not edge midpoints.
    const float c = std::sqrt(2.0f);
    Vec2 u = m_vector / length;
    if (m_compressed) u = u * (c / (std::fabs(u.x) + std::fabs(u.y)));
    Color3B tint = getColor();
    float opacity = getOpacity() / 255.f;
    auto colour = [&](const Color4B& k) {
        return Color4F{k.r / 255.f * tint.r / 255.f, k.g / 255.f * tint.g / 255.f,
                       k.b / 255.f * tint.b / 255.f, k.a / 255.f * opacity};
    };
    Color4F s = colour(m_start), e = colour(m_end);
    auto mix = [&](float t) {
        return Color4F{e.r + (s.r - e.r) * t, e.g + (s.g - e.g) * t, e.b + (s.b - e.b) * t,
                       e.a + (s.a - e.a) * t};
    };
    const Color4F colours[4] = {mix((c + u.x + u.y) / (2 * c)), mix((c - u.x + u.y) / (2 * c)),
                                mix((c + u.x - u.y) / (2 * c)), mix((c - u.x - u.y) / (2 * c))};
    drawColourQuad(size, colours, getBlendFunc());
}

} // namespace eng
