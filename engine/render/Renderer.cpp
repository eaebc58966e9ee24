#include "engine/render/Renderer.h"

namespace eng {

Renderer& Renderer::current() {
    static Renderer renderer;
    return renderer;
}

void Renderer::beginFrame() {}
void Renderer::endFrame() {}

} // namespace eng
