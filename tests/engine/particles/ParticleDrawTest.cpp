// Particles drawn on the real GLES2 path with a fixed seed.
#include "engine/particles/ParticleQuads.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/GLTestContext.h"

namespace {

using namespace eng;

class ParticleDrawTest : public test::GLTest {};

ParticleConfig confetti() {
    ParticleConfig c;
    c.maxParticles = 200;
    c.lifespan = {2, 0};
    c.emissionRate = 100;
    c.angle = {90, 60};
    c.speed = {150, 50};
    c.gravity = {0, -100};
    c.startSize = {8, 0};
    c.endSize = {-1, 0};
    c.startColor = {0.5f, 0.5f, 0.5f, 1};
    c.startColorVariance = {0.5f, 0.5f, 0.5f, 0};
    c.endColor = {0.5f, 0.5f, 0.5f, 1};
    c.endColorVariance = {0.5f, 0.5f, 0.5f, 0};
    c.sourcePositionVariance = {40, 10};
    c.blend = {blend::ONE, blend::ZERO}; // opaque squares: each pixel shows one particle exactly
    return c;
}

RefPtr<Texture2D> whiteTexture() {
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    return RefPtr<Texture2D>(Texture2D::createWithData(white.data(), 4, 4, true));
}

test::Pixels drawRun(uint64_t seed, Texture2D* texture, ParticleEmitter** keep = nullptr) {
    static std::unique_ptr<ParticleEmitter> last;
    last = std::make_unique<ParticleEmitter>(confetti(), seed);
    for (int i = 0; i < 45; ++i)
        last->update(1.f / 60, {384, 300});
    Renderer& r = Renderer::current();
    r.beginFrame();
    ParticleDrawParams params;
    params.texture = texture;
    drawParticles(*last, params);
    r.endFrame();
    if (keep) *keep = last.get();
    return test::readFrame();
}

TEST_F(ParticleDrawTest, AFixedSeedGivesTheSameFrame) {
    RefPtr<Texture2D> white = whiteTexture();
    test::Pixels a = drawRun(42, white.get());
    test::Pixels b = drawRun(42, white.get());
    test::Pixels c = drawRun(43, white.get());
    EXPECT_TRUE(test::pixelsMatch(b, a, "particles_seed42"));
    EXPECT_NE(a.rgba, c.rgba);
    EXPECT_EQ(Renderer::current().lastFrameStats().drawCalls, 1); // one texture, one batch
}

TEST_F(ParticleDrawTest, EachParticleIsDrawnWhereTheSimulationPutIt) {
    RefPtr<Texture2D> white = whiteTexture();
    ParticleEmitter* e = nullptr;
    test::Pixels frame = drawRun(7, white.get(), &e);
    ASSERT_GT(e->particles().size(), 50u);
    const auto& ps = e->particles();
    int checked = 0;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        const Vec2 c = ps[i].origin + ps[i].position;
        // Skip particles that a later one (drawn over it) covers at the centre.
        bool covered = false;
        for (std::size_t k = i + 1; k < ps.size() && !covered; ++k) {
            const Vec2 o = ps[k].origin + ps[k].position;
            covered = std::fabs(o.x - c.x) < 5 && std::fabs(o.y - c.y) < 5;
        }
        const int px = int(std::floor(c.x)), py = int(std::floor(c.y));
        if (covered || px < 0 || py < 0 || px >= 768 || py >= 1024) continue;
        const Color4B want{uint8_t(std::lround(ps[i].color.r * 255)),
                           uint8_t(std::lround(ps[i].color.g * 255)),
                           uint8_t(std::lround(ps[i].color.b * 255)), 255};
        EXPECT_EQ(frame.at(px, 1023 - py), want) << "particle " << i << " at " << c.x << "," << c.y;
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST_F(ParticleDrawTest, PremultipliedTexturesTurnSrcAlphaIntoOne) {
    EXPECT_EQ(effectiveParticleBlend(BlendFunc::straight(), true), BlendFunc::premultiplied());
    EXPECT_EQ(effectiveParticleBlend(BlendFunc::additive(), true), (BlendFunc{blend::ONE, blend::ONE}));
    EXPECT_EQ(effectiveParticleBlend(BlendFunc::additive(), false), BlendFunc::additive());
    // A half-transparent red particle over black, additive, on a premultiplied texture: red at half.
    ParticleConfig c = confetti();
    c.maxParticles = 1;
    c.emissionRate = 100;
    c.speed = {0, 0};
    c.gravity = {};
    c.sourcePositionVariance = {};
    c.startSize = {20, 0};
    c.startColor = c.endColor = {1, 0, 0, 0.5f};
    c.startColorVariance = c.endColorVariance = {0, 0, 0, 0};
    c.blend = BlendFunc::additive();
    ParticleEmitter e(c);
    e.update(0.02f, {100, 100});
    ASSERT_EQ(e.particles().size(), 1u);
    RefPtr<Texture2D> white = whiteTexture();
    Renderer& r = Renderer::current();
    r.beginFrame();
    ParticleDrawParams params;
    params.texture = white.get();
    drawParticles(e, params);
    r.endFrame();
    EXPECT_EQ(test::readFrame().at(100, 1023 - 100), (Color4B{128, 0, 0, 255}));
}

TEST_F(ParticleDrawTest, SpinTurnsQuadsClockwise) {
    ParticleConfig c = confetti();
    c.maxParticles = 1;
    c.speed = {0, 0};
    c.gravity = {};
    c.sourcePositionVariance = {};
    c.startSize = {100, 0};
    c.startSpin = c.endSpin = {30, 0};
    c.startColorVariance = c.endColorVariance = {0, 0, 0, 0};
    c.startColor = c.endColor = {1, 1, 1, 1};
    ParticleEmitter e(c);
    e.update(0.02f, {300, 300});
    ASSERT_EQ(e.particles().size(), 1u);
    RefPtr<Texture2D> white = whiteTexture();
    Renderer& r = Renderer::current();
    r.beginFrame();
    ParticleDrawParams params;
    params.texture = white.get();
    drawParticles(e, params);
    r.endFrame();
    test::Pixels frame = test::readFrame();
    // Half-size 50: the corner that was at +45 degrees is now at +15 (clockwise, y up); 65 points out
    // along +15 degrees is inside, along -15 degrees (where a counter-clockwise turn puts a corner) outside.
    auto lit = [&](float degrees, float radius) {
        const float a = degreesToRadians(degrees);
        const int x = int(300 + radius * std::cos(a)), y = int(300 + radius * std::sin(a));
        return frame.at(x, 1023 - y).r == 255;
    };
    EXPECT_TRUE(lit(15, 65));
    EXPECT_FALSE(lit(-15, 65));
    EXPECT_TRUE(lit(-15, 45));
}

} // namespace
