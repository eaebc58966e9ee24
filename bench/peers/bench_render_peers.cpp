// Peers for the sprite-throughput benchmark: the bunnymark scene of bench_render.cpp (N moving 26 x 37
// alpha-blended sprites on 4 textures, the same motion, an 800 x 600 target, nearest filtering) drawn by
//   sprites_sfml_calls/N  SFML 2.5, one draw call per sprite (sf::Sprite),
//   sprites_sfml_array/N  SFML 2.5, all sprites in one vertex array on one atlas texture (the floor of
//                         llvmpipe's rasterising cost),
//   sprites_sdl/N         SDL2's batched GLES2 renderer.
// Every frame ends with glFinish so the time is a real frame. SFML needs an X display: without one the
// program runs itself again under xvfb-run. Benchmark-only; nothing here is linked into the game.
#include <SDL.h>
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int FRAME_W = 800, FRAME_H = 600;
constexpr int BUNNY_W = 26, BUNNY_H = 37;
const uint8_t TINTS[4][3] = {{255, 255, 255}, {255, 180, 180}, {180, 255, 180}, {180, 180, 255}};

// Straight-alpha RGBA of bunny `which` (transparent 2-pixel border), as bench_render's picture.
std::vector<uint8_t> bunnyPixels(int which) {
    std::vector<uint8_t> px(BUNNY_W * BUNNY_H * 4);
    for (int y = 0; y < BUNNY_H; ++y)
        for (int x = 0; x < BUNNY_W; ++x) {
            uint8_t* p = &px[(y * BUNNY_W + x) * 4];
            bool edge = x < 2 || y < 2 || x >= BUNNY_W - 2 || y >= BUNNY_H - 2;
            for (int c = 0; c < 3; ++c)
                p[c] = TINTS[which][c];
            p[3] = edge ? 0 : 255;
        }
    return px;
}

struct Bunny {
    float x, y, vx, vy; // y down, as both peers use
    int texture;
};

std::vector<Bunny> makeBunnies(int n) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> speed(0, 10);
    std::vector<Bunny> b(n);
    for (int i = 0; i < n; ++i) {
        b[i].x = float(i % FRAME_W);
        b[i].y = float((i * 7) % FRAME_H);
        b[i].vx = speed(rng);
        b[i].vy = speed(rng) - 5;
        b[i].texture = i * 4 / n; // grouped by texture, as in bench_render
    }
    return b;
}

void move(std::vector<Bunny>& bunnies) {
    const float gravity = 0.5f;
    for (Bunny& b : bunnies) {
        b.x += b.vx;
        b.y += b.vy;
        b.vy += gravity;
        if (b.x > FRAME_W) {
            b.vx = -b.vx;
            b.x = FRAME_W;
        } else if (b.x < 0) {
            b.vx = -b.vx;
            b.x = 0;
        }
        if (b.y > FRAME_H) {
            b.vy *= -0.85f;
            b.y = FRAME_H;
        } else if (b.y < 0) {
            b.vy = 0;
            b.y = 0;
        }
    }
}

// ---- SFML ----

struct SfmlScene {
    sf::RenderTexture target;
    sf::Texture textures[4];
    sf::Texture atlas; // the four bunnies side by side, for the vertex-array case
    bool ok = false;

    SfmlScene() {
        if (!target.create(FRAME_W, FRAME_H)) return;
        sf::Image atlasImage;
        atlasImage.create(BUNNY_W * 4, BUNNY_H, sf::Color::Transparent);
        for (int i = 0; i < 4; ++i) {
            sf::Image image;
            std::vector<uint8_t> px = bunnyPixels(i);
            image.create(BUNNY_W, BUNNY_H, px.data());
            textures[i].loadFromImage(image);
            atlasImage.copy(image, unsigned(BUNNY_W * i), 0);
        }
        atlas.loadFromImage(atlasImage);
        ok = true;
    }
    static SfmlScene& instance() {
        static SfmlScene scene;
        return scene;
    }
};

void sprites_sfml_calls(benchmark::State& state) {
    SfmlScene& scene = SfmlScene::instance();
    if (!scene.ok) return state.SkipWithError("SFML has no GL context (no X display?)");
    std::vector<Bunny> bunnies = makeBunnies(int(state.range(0)));
    std::vector<sf::Sprite> sprites(bunnies.size());
    for (std::size_t i = 0; i < bunnies.size(); ++i)
        sprites[i].setTexture(scene.textures[bunnies[i].texture]);
    for (auto _ : state) {
        move(bunnies);
        scene.target.clear(sf::Color::Black);
        for (std::size_t i = 0; i < bunnies.size(); ++i) {
            sprites[i].setPosition(bunnies[i].x, bunnies[i].y);
            scene.target.draw(sprites[i]);
        }
        scene.target.display();
        glFinish();
    }
    state.counters["draw_calls"] = double(bunnies.size());
}

void sprites_sfml_array(benchmark::State& state) {
    SfmlScene& scene = SfmlScene::instance();
    if (!scene.ok) return state.SkipWithError("SFML has no GL context (no X display?)");
    std::vector<Bunny> bunnies = makeBunnies(int(state.range(0)));
    sf::VertexArray quads(sf::Quads, bunnies.size() * 4);
    for (auto _ : state) {
        move(bunnies);
        for (std::size_t i = 0; i < bunnies.size(); ++i) {
            const Bunny& b = bunnies[i];
            float u = float(BUNNY_W * b.texture);
            sf::Vertex* q = &quads[i * 4];
            q[0] = sf::Vertex({b.x, b.y}, {u, 0});
            q[1] = sf::Vertex({b.x + BUNNY_W, b.y}, {u + BUNNY_W, 0});
            q[2] = sf::Vertex({b.x + BUNNY_W, b.y + BUNNY_H}, {u + BUNNY_W, float(BUNNY_H)});
            q[3] = sf::Vertex({b.x, b.y + BUNNY_H}, {u, float(BUNNY_H)});
        }
        scene.target.clear(sf::Color::Black);
        scene.target.draw(quads, sf::RenderStates(&scene.atlas));
        scene.target.display();
        glFinish();
    }
    state.counters["draw_calls"] = 1;
}

// ---- SDL2 ----

struct SdlScene {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* textures[4] = {};
    void (*finish)() = nullptr;
    bool ok = false;

    SdlScene() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("peers", 0, 0, FRAME_W, FRAME_H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) return;
        for (int i = 0; i < 4; ++i) {
            std::vector<uint8_t> px = bunnyPixels(i);
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), BUNNY_W, BUNNY_H, 32, BUNNY_W * 4,
                                                                SDL_PIXELFORMAT_RGBA32);
            textures[i] = SDL_CreateTextureFromSurface(renderer, s);
            SDL_FreeSurface(s);
            SDL_SetTextureBlendMode(textures[i], SDL_BLENDMODE_BLEND);
        }
        finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        ok = finish != nullptr;
    }
    static SdlScene& instance() {
        static SdlScene scene;
        return scene;
    }
};

void sprites_sdl(benchmark::State& state) {
    SdlScene& scene = SdlScene::instance();
    if (!scene.ok) return state.SkipWithError("SDL2 GLES2 renderer unavailable");
    std::vector<Bunny> bunnies = makeBunnies(int(state.range(0)));
    for (auto _ : state) {
        move(bunnies);
        SDL_SetRenderDrawColor(scene.renderer, 0, 0, 0, 255);
        SDL_RenderClear(scene.renderer);
        for (const Bunny& b : bunnies) {
            SDL_FRect dst{b.x, b.y, float(BUNNY_W), float(BUNNY_H)};
            SDL_RenderCopyF(scene.renderer, scene.textures[b.texture], nullptr, &dst);
        }
        SDL_RenderFlush(scene.renderer);
        scene.finish();
        SDL_RenderPresent(scene.renderer);
    }
}

} // namespace

BENCHMARK(sprites_sfml_calls)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(sprites_sfml_array)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(sprites_sdl)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // SFML opens its GL contexts through X: with no display, run again under a virtual one.
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("FROSTELLA_PEERS_UNDER_XVFB")) {
        setenv("FROSTELLA_PEERS_UNDER_XVFB", "1", 1);
        std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                   const_cast<char*>("-s"), const_cast<char*>("-screen 0 1024x768x24")};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        std::fprintf(stderr, "xvfb-run not found: SFML cases will be skipped\n");
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
