// Reading the next scene ahead on the loading screen, headless on llvmpipe through the whole engine path.
//
// BM_FirstFrame/<scene>/cold: the scene built and its first frame drawn with empty texture and skeleton
// caches, as without reading ahead; .../preloaded: the same after the loading screen's preload of that
// scene has finished (run outside the timing). The difference is what the player no longer waits for
// when the wait ends.
// BM_LoadingScreenFrame/idle and /preloading: the loading screen (its picture and particles) drawing 60
// frames with nothing in the background, and drawing frames while the street's layouts, pictures and
// heroine are read ahead from empty caches until all has arrived. Counters per frame: main-thread CPU
// time, the slowest frame in real time and in main-thread CPU time (ms); frames per iteration.
// The resource folder is $FROSTELLA_RESOURCES, else "resources" next to the build's bench folder.
#include "app/AppDelegate.h"
#include "app/Middle.h"
#include "app/MiddlePreload.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "kx/layout/KXLayerJsonPreload.h"
#include "kx/skeleton/KXSkeletonDataCache.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/MakeUp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path resourceFolder() {
    if (const char* env = std::getenv("FROSTELLA_RESOURCES"); env && *env) return env;
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path("resources") : exe.parent_path().parent_path() / "resources";
}

eng::GLContext* context() {
    static std::unique_ptr<eng::GLContext>* holder = [] {
        eng::setLogLevel(eng::LogLevel::Error);
        auto* h = new std::unique_ptr<eng::GLContext>(eng::GLContext::createHeadless(768, 1024));
        eng::FileUtils::instance().addSearchPath(resourceFolder().string(), true);
        eng::AudioEngine::install(std::make_unique<eng::NullAudioEngine>());
        return h;
    }();
    return holder->get();
}

void freshDirector() {
    auto& d = eng::Director::instance();
    d.reset();
    d.setFrameSize(768, 1024);
    d.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
    TO_SCALE_WIDTH = 1;
    g_flagModel = 2;
    MakeUp::s_firstRun.fill(false);
}

// Nothing decoded or parsed is left over from the last round.
void emptyCaches() {
    KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
    eng::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    eng::TextureCache::instance().removeAllTextures();
}

// Runs frames of no time until the preload of `id` has been answered (real time passes meanwhile).
void preloadFully(int id) {
    MiddlePreload::start(id);
    auto& d = eng::Director::instance();
    while (MiddlePreload::pending() > 0 || KXLayerJsonPreload::getInstance()->outstandingRequests() > 0) {
        d.mainLoop(0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void BM_FirstFrame(benchmark::State& state, int id, bool preloaded) {
    if (!context()) {
        state.SkipWithError("no GL context");
        return;
    }
    auto& d = eng::Director::instance();
    for (auto _ : state) {
        state.PauseTiming();
        freshDirector();
        emptyCaches();
        d.runWithScene(eng::Scene::create());
        if (preloaded) preloadFully(id);
        state.ResumeTiming();

        eng::Scene* scene = Middle::createDestination(id);
        MiddlePreload::release(); // as the router does once the scene is built
        if (!scene) {
            state.SkipWithError("the scene could not be built (no content?)");
            break;
        }
        d.replaceScene(scene);
        d.mainLoop(1.0f / 60);
        context()->swapBuffers(); // glFinish: the frame is really drawn

        state.PauseTiming();
        d.reset();
        carriedlook::clearMakeUp();
        state.ResumeTiming();
    }
    emptyCaches();
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One iteration: the loading screen's frames while the street is read ahead from empty caches, until it
// has all arrived (`preloading`), or 60 frames with nothing in the background.
void BM_LoadingScreenFrame(benchmark::State& state, bool preloading) {
    if (!context()) {
        state.SkipWithError("no GL context");
        return;
    }
    freshDirector();
    emptyCaches();
    auto& d = eng::Director::instance();
    g_middleNextScene = 12; // a destination it reads nothing ahead for: the benchmark starts its own
    eng::Scene* scene = Middle::scene();
    d.runWithScene(scene);
    d.mainLoop(1.0f / 60);
    // The loading screen stays: its own wait would leave.
    for (eng::Node* child : scene->getChildren())
        child->stopAllActions();
    for (int i = 0; i < 30; ++i)
        d.mainLoop(1.0f / 60);
    KXLayerJsonPreload* preload = KXLayerJsonPreload::getInstance();
    double slowest = 0, slowestCpu = 0, cpu = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyCaches();
        if (preloading) MiddlePreload::start(11);
        state.ResumeTiming();
        for (int i = 0;
             preloading ? MiddlePreload::pending() > 0 || preload->outstandingRequests() > 0 : i < 60; ++i) {
            const auto begin = Clock::now();
            const double cpuBegin = threadCpuMs();
            d.mainLoop(1.0f / 60);
            context()->swapBuffers();
            const double frameCpu = threadCpuMs() - cpuBegin;
            slowest =
                std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            slowestCpu = std::max(slowestCpu, frameCpu);
            cpu += frameCpu;
            ++frames;
        }
        state.PauseTiming();
        MiddlePreload::release();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms_per_frame"] = frames ? cpu / frames : 0;
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_cpu_ms"] = slowestCpu;
    d.reset();
    emptyCaches();
}

BENCHMARK_CAPTURE(BM_FirstFrame, street / cold, 11, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FirstFrame, street / preloaded, 11, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FirstFrame, makeUp / cold, 6, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FirstFrame, makeUp / preloaded, 6, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadingScreenFrame, idle, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadingScreenFrame, preloading, true)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
