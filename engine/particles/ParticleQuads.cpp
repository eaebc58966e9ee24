#include "engine/particles/ParticleQuads.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

} // namespace

BlendFunc effectiveParticleBlend(BlendFunc described, bool premultipliedTexture) {
    if (premultipliedTexture && described.src == blend::SRC_ALPHA) described.src = blend::ONE;
    return described;
}

int drawParticles(const ParticleEmitter& emitter, const ParticleDrawParams& params) {
    const auto& particles = emitter.particles();
    if (!params.texture || particles.empty()) return 0;
    const bool premultiplied = params.texture->hasPremultipliedAlpha();
    DrawState state;
    state.texture = params.texture;
    state.blend = effectiveParticleBlend(emitter.config().blend, premultiplied);

    Vertex* v = Renderer::current().allocateQuads(state, static_cast<int>(particles.size()));
    const float nodeR = params.color.r / 255.f, nodeG = params.color.g / 255.f,
                nodeB = params.color.b / 255.f;
    const float nodeA = params.opacity / 255.f;
    const AffineTransform& m = params.toTarget;
    for (const Particle& p : particles) {
        const Vec2 centre = params.originToLocal.apply(p.origin) + p.position;
        const float half = p.size * 0.5f;
        // Clockwise spin: the quad's axes turn by -rotation in the y-up local space.
        const float rad = -degreesToRadians(p.rotation);
        const float c = std::cos(rad) * half, s = std::sin(rad) * half;
        const Vec2 ax{c, s}, ay{-s, c};
        const Vec2 corners[4] = {centre - ax - ay, centre + ax - ay, centre - ax + ay, centre + ax + ay};

        float a = std::clamp(p.color.a, 0.f, 1.f) * nodeA;
        float r = std::clamp(p.color.r, 0.f, 1.f) * nodeR, g = std::clamp(p.color.g, 0.f, 1.f) * nodeG,
              b = std::clamp(p.color.b, 0.f, 1.f) * nodeB;
        if (premultiplied) {
            r *= a;
            g *= a;
            b *= a;
        }
        const uint8_t cr = toByte(r), cg = toByte(g), cb = toByte(b), ca = toByte(a);
        static constexpr float us[4] = {0, 1, 0, 1}, vs[4] = {1, 1, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const Vec2 q = m.apply(corners[k]);
            v[k] = {q.x, q.y, 0, cr, cg, cb, ca, us[k], vs[k]};
        }
        v += 4;
    }
    return static_cast<int>(particles.size());
}

Texture2D* defaultParticleTexture() {
    // Never destroyed: see the GL device's statics.
    static Texture2D* texture = [] {
        constexpr int N = 32;
        std::vector<uint8_t> rgba(N * N * 4);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const float dx = (x + 0.5f - N / 2.f) / (N / 2.f), dy = (y + 0.5f - N / 2.f) / (N / 2.f);
                const float d = std::sqrt(dx * dx + dy * dy);
                const float alpha = std::clamp(1.f - d, 0.f, 1.f);
                const uint8_t a = toByte(alpha * alpha * (3 - 2 * alpha));
                uint8_t* px = &rgba[static_cast<std::size_t>(y * N + x) * 4];
                px[0] = px[1] = px[2] = px[3] = a;
            }
        Texture2D* t = Texture2D::createWithData(rgba.data(), N, N, true);
        if (t) t->retain();
        return t;
    }();
    return texture;
}

} // namespace eng
