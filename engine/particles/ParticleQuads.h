// Draws an emitter's live particles as textured quads through the renderer.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/particles/ParticleEmitter.h"

namespace eng {

class Texture2D;

struct ParticleDrawParams {
    Texture2D* texture = nullptr;            // the whole texture on every quad; null draws nothing
    BlendFunc blend = BlendFunc::additive(); // as the description gives it
    AffineTransform toTarget;         // the system's local points to the render target (MatrixStack top)
    AffineTransform originToLocal;    // a particle's `origin` space to the system's local points
    Color3B color = Color3B::white(); // the node's colour and opacity, applied on top of each particle's
    uint8_t opacity = 255;
};

// The blend actually used: a premultiplied texture turns SRC_ALPHA into ONE, with vertex colours
// premultiplied, so straight-alpha descriptions look the same on premultiplied pictures.
BlendFunc effectiveParticleBlend(BlendFunc described, bool premultipliedTexture);

// One quad per live particle (size × size points around its position, spun clockwise by its rotation).
// Returns the number of quads recorded.
int drawParticles(const ParticleEmitter& emitter, const ParticleDrawParams& params);

// A 32 × 32 soft white dot (premultiplied), for descriptions whose texture cannot be loaded. Shared.
Texture2D* defaultParticleTexture();

} // namespace eng
