// Sprite throughput ("bunnymark"): N moving 26 x 37 alpha-blended sprites on 4 textures, drawn headless
// on llvmpipe through the whole engine path each frame: move, visit, build and merge draw commands,
// submit, and wait for the GPU (glFinish), so the time is a real frame. Also the texture cache's warm
// lookup. The peers (SFML, SDL2) are measured by bench/peers/bench_render_peers with the same scene.
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int FRAME_W = 800, FRAME_H = 600;
constexpr int BUNNY_W = 26, BUNNY_H = 37;

eng::GLContext* context() {
    static std::unique_ptr<eng::GLContext>* holder = [] {
        eng::setLogLevel(eng::LogLevel::Warning);
        auto* h = new std::unique_ptr<eng::GLContext>(eng::GLContext::createHeadless(FRAME_W, FRAME_H));
        // One design point per pixel so every engine sees the same 800 x 600 scene.
        eng::Director::instance().setFrameSize(FRAME_W, FRAME_H);
        eng::Director::instance().setDesignResolutionSize(FRAME_W, FRAME_H, eng::ResolutionPolicy::NoBorder);
        return h;
    }();
    return holder->get();
}

// A bunny-sized picture with a soft alpha edge, one tint per texture.
eng::Texture2D* bunnyTexture(int which) {
    static const uint8_t tints[4][3] = {{255, 255, 255}, {255, 180, 180}, {180, 255, 180}, {180, 180, 255}};
    std::vector<uint8_t> px(BUNNY_W * BUNNY_H * 4);
    for (int y = 0; y < BUNNY_H; ++y)
        for (int x = 0; x < BUNNY_W; ++x) {
            uint8_t* p = &px[(y * BUNNY_W + x) * 4];
            bool edge = x < 2 || y < 2 || x >= BUNNY_W - 2 || y >= BUNNY_H - 2;
            uint8_t a = edge ? 0 : 255;
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(tints[which][c] * a / 255);
            p[3] = a;
        }
    eng::Texture2D* t = eng::Texture2D::createWithData(px.data(), BUNNY_W, BUNNY_H, true);
    // Nearest filtering, as the peers draw by default (SFML's textures are not smooth, SDL's scale
    // quality is "nearest"), so every engine samples the same way.
    if (t) t->setAliasTexParameters();
    return t;
}

struct Bunny {
    eng::Sprite* sprite;
    float vx, vy;
};

// The usual bunnymark motion: constant x speed, gravity, bounces off the floor and the sides.
void moveBunnies(std::vector<Bunny>& bunnies) {
    const float gravity = 0.5f, maxX = FRAME_W, maxY = FRAME_H;
    for (Bunny& b : bunnies) {
        eng::Vec2 p = b.sprite->getPosition();
        p.x += b.vx;
        p.y -= b.vy; // y up
        b.vy += gravity;
        if (p.x > maxX) {
            b.vx = -b.vx;
            p.x = maxX;
        } else if (p.x < 0) {
            b.vx = -b.vx;
            p.x = 0;
        }
        if (p.y < 0) {
            b.vy *= -0.85f;
            p.y = 0;
        } else if (p.y > maxY) {
            b.vy = 0;
            p.y = maxY;
        }
        b.sprite->setPosition(p);
    }
}

// `interleaved`: textures alternate sprite by sprite (the worst case for batching); otherwise each
// texture's sprites are added together, as a game adds a group of the same picture.
void runBunnymark(benchmark::State& state, bool interleaved) {
    if (!context()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int n = int(state.range(0));
    eng::RefPtr<eng::Texture2D> textures[4];
    for (int i = 0; i < 4; ++i)
        textures[i].reset(bunnyTexture(i));
    eng::RefPtr<eng::Node> root(eng::Node::create());
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> speed(0, 10);
    std::vector<Bunny> bunnies;
    bunnies.reserve(n);
    for (int i = 0; i < n; ++i) {
        int t = interleaved ? i % 4 : i * 4 / n;
        eng::Sprite* s = eng::Sprite::createWithTexture(textures[t].get());
        s->setPosition(float(i % FRAME_W), float(FRAME_H - (i * 7) % FRAME_H));
        root->addChild(s);
        bunnies.push_back({s, speed(rng), speed(rng) - 5});
    }
    eng::AutoreleasePool::current().drain();
    eng::Renderer& r = eng::Renderer::current();
    for (auto _ : state) {
        moveBunnies(bunnies);
        r.beginFrame();
        root->visit();
        r.endFrame();
        context()->swapBuffers(); // glFinish: the frame is really drawn
    }
    state.counters["draw_calls"] = double(r.lastFrameStats().drawCalls);
    state.counters["sprites"] = double(n);
}

void sprites_engine(benchmark::State& state) {
    runBunnymark(state, false);
}
void sprites_engine_alternating(benchmark::State& state) {
    runBunnymark(state, true);
}

void texture_cache_warm_hit(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    std::string folder = std::filesystem::temp_directory_path().string() + "/frostella-bench-render";
    std::filesystem::create_directories(folder);
    {
        eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image);
        std::vector<uint8_t> px(64 * 64 * 4, 200);
        image->initWithRawRGBA(px.data(), 64, 64, false);
        image->saveToFile(folder + "/warm.png");
    }
    eng::FileUtils::instance().setSearchPaths({folder});
    eng::TextureCache& cache = eng::TextureCache::instance();
    if (!cache.addImage("warm.png")) {
        state.SkipWithError("picture not loaded");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.addImage("warm.png"));
}

} // namespace

BENCHMARK(sprites_engine)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(sprites_engine_alternating)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(texture_cache_warm_hit);

BENCHMARK_MAIN();
