// Text and particle costs on the CPU: laying out a label, building its glyph quads, stepping and
// drawing a full particle system. Drawing records into the renderer without a GL context, so the
// figures are the engine's own work (command building), not the rasteriser's.
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleQuads.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphQuads.h"
#include "engine/text/Utf8.h"

#include <benchmark/benchmark.h>

namespace {

using namespace eng;

const char* const PARAGRAPH = "The snow queen's sleigh glides past the bakery, the toy shop and the skating "
                              "rink; every window glows and every child waves. Pick a dress, a scarf and a "
                              "hat, then walk the couple down the runway under the lights!";

void text_layout_paragraph(benchmark::State& state) {
    auto face = FontFace::get("Arial", 24);
    const std::u32string text = decodeUtf8(PARAGRAPH);
    for (auto _ : state) {
        auto r = layoutText(text, *face, {{400, 0}, TextHAlignment::Center, TextVAlignment::Top});
        benchmark::DoNotOptimize(r.glyphs.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(text_layout_paragraph);

void text_glyph_quads(benchmark::State& state) {
    auto face = FontFace::get("Arial", 24);
    auto layout =
        layoutText(decodeUtf8(PARAGRAPH), *face, {{400, 0}, TextHAlignment::Left, TextVAlignment::Top});
    const float page = static_cast<float>(face->atlas().pageSize());
    for (auto _ : state) {
        auto quads = buildGlyphQuads(
            layout,
            [&](char32_t c, int& p, Rect& t) {
                const FontFace::Glyph* g = face->glyph(c);
                if (!g || g->slot.page < 0) return false;
                p = g->slot.page;
                t = {float(g->slot.x), float(g->slot.y), g->metrics.width, g->metrics.height};
                return true;
            },
            [page](int) { return Size(page, page); }, false, false);
        benchmark::DoNotOptimize(quads.data());
    }
}
BENCHMARK(text_glyph_quads);

ParticleConfig fullSystem(int count) {
    ParticleConfig c;
    c.maxParticles = count;
    c.lifespan = {2, 0.5f};
    c.emissionRate = count / 2.f;
    c.angle = {90, 30};
    c.speed = {100, 30};
    c.gravity = {0, -50};
    c.radialAcceleration = {10, 5};
    c.tangentialAcceleration = {5, 5};
    c.startSize = {16, 4};
    c.endSize = {4, 2};
    c.startSpin = {0, 90};
    c.endSpin = {180, 90};
    c.startColorVariance = {0.2f, 0.2f, 0.2f, 0};
    return c;
}

// Steps a system kept near its particle count (N = maxParticles).
void particles_update(benchmark::State& state) {
    ParticleEmitter e(fullSystem(static_cast<int>(state.range(0))), 1);
    for (int i = 0; i < 180; ++i)
        e.update(1.f / 60, {384, 512});
    for (auto _ : state)
        e.update(1.f / 60, {384, 512});
    state.counters["particles"] = static_cast<double>(e.particles().size());
}
BENCHMARK(particles_update)->Arg(1000)->Arg(10000);

// Builds the quads of a full system into the renderer (one batch), frame by frame.
void particles_draw(benchmark::State& state) {
    ParticleEmitter e(fullSystem(static_cast<int>(state.range(0))), 1);
    for (int i = 0; i < 180; ++i)
        e.update(1.f / 60, {384, 512});
    std::vector<uint8_t> white(16 * 4, 255);
    RefPtr<Texture2D> texture(Texture2D::createWithData(white.data(), 4, 4, true));
    ParticleDrawParams params;
    params.texture = texture.get();
    Renderer& r = Renderer::current();
    for (auto _ : state) {
        r.beginFrame();
        benchmark::DoNotOptimize(drawParticles(e, params));
        r.endFrame();
    }
    state.counters["quads"] = r.lastFrameStats().quads;
    state.counters["draw_calls"] = r.lastFrameStats().drawCalls;
}
BENCHMARK(particles_draw)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
