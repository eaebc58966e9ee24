// The current model-view transform while the scene is visited.
//
// A node's visit pushes its node-to-parent transform on top of the current one, draws, and pops.
// Draw calls read `top()` to place their vertices. Render textures start a fresh stack level at
// identity, which is why a node visited between a render texture's begin and end is drawn with its own
// node-to-parent transform only.
#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace eng {

class MatrixStack {
public:
    MatrixStack() { m_stack.push_back(AffineTransform::identity()); }

    // Pushes top() combined with `local` (local applied first).
    void push(const AffineTransform& local) { m_stack.push_back(local.then(m_stack.back())); }
    // Pushes an exact transform (render textures push identity).
    void pushAbsolute(const AffineTransform& transform) { m_stack.push_back(transform); }
    void pop() {
        if (m_stack.size() > 1) m_stack.pop_back();
    }
    const AffineTransform& top() const { return m_stack.back(); }
    std::size_t depth() const { return m_stack.size(); }

    // The stack used by node visits on the main thread.
    static MatrixStack& modelView() {
        static MatrixStack stack;
        return stack;
    }

private:
    std::vector<AffineTransform> m_stack;
};

} // namespace eng
