#include "engine/scene/TransitionFade.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace eng {

TransitionFade* TransitionFade::create(float seconds, Scene* incoming, const Color3B& color) {
    auto* t = new TransitionFade;
    t->m_color = color;
    return finishCreate(t, t->initWithDuration(seconds, incoming));
}

uint8_t TransitionFade::veilOpacity() const {
    float p = progress();
    float amount = p < 0.5f ? p * 2 : (1 - p) * 2;
    return uint8_t(std::lround(std::clamp(amount, 0.0f, 1.0f) * 255));
}

void TransitionFade::visit() {
    bool firstHalf = progress() < 0.5f && getOutScene();
    Scene* shown = firstHalf ? getOutScene() : getInScene();
    if (shown) shown->visit();
    uint8_t alpha = veilOpacity();
    if (alpha == 0) return;
    // The veil covers the whole design area in the current target's units, whatever the scenes did.
    Size win = Director::instance().getWinSize();
    MatrixStack::modelView().pushAbsolute(AffineTransform::identity());
    DrawState state;
    state.blend = BlendFunc::straight();
    Vertex* v = Renderer::current().allocateQuads(state, 1);
    const Vec2 corners[4] = {{0, 0}, {win.width, 0}, {0, win.height}, {win.width, win.height}};
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i].x, corners[i].y, 0, m_color.r, m_color.g, m_color.b, alpha, 0, 0};
    MatrixStack::modelView().pop();
}

} // namespace eng
