// The make-up table's frame, headless on llvmpipe through the whole engine path (visit, draw commands,
// submit, glFinish): idle, and with a lipstick stroke in progress, where every frame also draws the
// colour picture through the mask canvas into the stroke texture. Both in one run so the difference is
// the stroke's cost. Counters: draw calls per frame. The resource folder is $FROSTELLA_RESOURCES, else
// "resources" next to the build's bench folder.
#include "app/AppDelegate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/MakeUp.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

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

// A make-up table on page 6 (lipstick), settled. Null without GL or content.
MakeUp* table() {
    if (!context()) return nullptr;
    auto& d = eng::Director::instance();
    d.reset();
    d.setFrameSize(768, 1024);
    d.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
    TO_SCALE_WIDTH = 1;
    g_flagModel = 2;
    MakeUp::s_firstRun.fill(false);
    eng::Scene* scene = MakeUp::scene(nullptr);
    d.runWithScene(scene);
    auto* m = scene->getChildren().empty() ? nullptr : dynamic_cast<MakeUp*>(scene->getChildren().front());
    if (!m || !m->getPage(6)) return nullptr;
    m->showPage(6, false);
    for (int i = 0; i < 30; ++i)
        d.mainLoop(1.0f / 60);
    return m;
}

void frame(benchmark::State& state, bool stroke) {
    MakeUp* m = table();
    if (!m) {
        state.SkipWithError("no GL context or no make-up content");
        return;
    }
    auto& d = eng::Director::instance();
    eng::TouchDispatcher* touches = d.touchDispatcher();
    eng::Node* applier = m->getPage(6)->getSubNodeByKey("movegoods001");
    const eng::Vec2 start = applier ? applier->convertToWorldSpace({applier->getContentSize().width / 2,
                                                                    applier->getContentSize().height / 2})
                                    : eng::Vec2{300, 100};
    if (stroke) {
        // Down on the applier, up over the face: the lift comes 0.2 s later.
        touches->beginTouch(1, start);
        for (int i = 1; i <= 20; ++i) {
            touches->moveTouch(1, start + eng::Vec2{0, 20.0f * i});
            d.mainLoop(1.0f / 60);
        }
    }
    float t = 0;
    int calls = 0, frames = 0;
    for (auto _ : state) {
        t += 0.05f;
        if (stroke) touches->moveTouch(1, start + eng::Vec2{100 * std::sin(t), 400 + 40 * std::cos(t)});
        d.mainLoop(1.0f / 60);
        context()->swapBuffers(); // glFinish: the frame is really drawn
        calls += eng::Renderer::current().lastFrameStats().drawCalls;
        ++frames;
    }
    const bool active = m->isStrokeActive();
    if (stroke) touches->endTouch(1, start);
    d.mainLoop(1.0f / 60);
    state.counters["drawCalls"] = frames ? double(calls) / frames : 0;
    state.counters["strokeActive"] = active ? 1 : 0;
    d.reset();
    carriedlook::clearMakeUp();
}

void BM_MakeUpFrameIdle(benchmark::State& state) {
    frame(state, false);
}
void BM_MakeUpFrameStroke(benchmark::State& state) {
    frame(state, true);
}
BENCHMARK(BM_MakeUpFrameIdle)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_MakeUpFrameStroke)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
