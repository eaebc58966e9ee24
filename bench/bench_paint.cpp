// Painting under a finger: one touch move of a stroke on a 484 x 653 canvas (the size of a make-up
// layer) with the 32 x 32 soft brush at the scale of each make-up kind, stamped one point apart, drawn
// headless on llvmpipe and waited for (glFinish), so the time is what a move costs before the frame
// can go on. Also a full frame with the move, and the stamps of one move in batch mode.
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kx/paint/KXCanvas.h"
#include "kx/paint/KXPen.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int CANVAS_W = 484, CANVAS_H = 653;
constexpr const char* BRUSH = "bench/soft_brush_32";

eng::GLContext* context() {
    static std::unique_ptr<eng::GLContext>* holder = [] {
        eng::setLogLevel(eng::LogLevel::Warning);
        auto* h = new std::unique_ptr<eng::GLContext>(eng::GLContext::createHeadless(768, 1024));
        eng::Director::instance().setFrameSize(768, 1024);
        eng::Director::instance().setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
        // A round brush with a soft edge, as the make-up pens have.
        eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image);
        std::vector<uint8_t> px(32 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float d = std::hypot(x - 15.5f, y - 15.5f);
                const auto a = uint8_t(d < 12 ? 255 : d < 16 ? 255 * (16 - d) / 4 : 0);
                uint8_t* p = &px[size_t(y * 32 + x) * 4];
                p[0] = p[1] = p[2] = p[3] = a;
            }
        image->initWithRawRGBA(px.data(), 32, 32, true);
        eng::TextureCache::instance().addImage(image.get(), BRUSH);
        return h;
    }();
    return holder->get();
}

struct Stroke {
    eng::Scene* scene = nullptr;
    KXCanvas* canvas = nullptr;
    eng::TouchDispatcher* touches = nullptr;
    float x = 40, y = 100, dx = 1;

    bool touching = false;

    // With `touch`, a finger is down at (x, y) on the canvas.
    Stroke(float penSize, bool touch) {
        auto& d = eng::Director::instance();
        d.reset();
        d.setFrameSize(768, 1024);
        d.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
        scene = eng::Scene::create();
        d.runWithScene(scene);
        canvas = KXCanvas::create(CANVAS_W, CANVAS_H);
        KXPen* pen = KXPen::create(BRUSH);
        pen->setPenSize(penSize);
        canvas->setPen(pen);
        canvas->setTouchDrawEnabled(true, false, false, false);
        scene->addChild(canvas);
        d.mainLoop(1.0f / 60);
        touches = d.touchDispatcher();
        touching = touch;
        if (touching) touches->beginTouch(1, {x, y});
    }
    ~Stroke() {
        if (touching) touches->endTouch(1, {x, y});
        eng::Director::instance().reset();
    }
    // The next point of a zigzag across the canvas, `length` points from the last.
    eng::Vec2 next(float length) {
        x += dx * length;
        if (x > CANVAS_W - 40 || x < 40) {
            dx = -dx;
            y = y > CANVAS_H - 100 ? 100 : y + 20;
        }
        return {x, y};
    }
};

// One touch move of 8 points (a finger moving 480 points a second at 60 frames a second).
void BM_TouchMoveStamps(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no GL");
        return;
    }
    Stroke stroke(float(state.range(0)) / 10, true);
    const long before = stroke.canvas->getPen()->getStampCount();
    for (auto _ : state) {
        stroke.touches->moveTouch(1, stroke.next(8));
        eng::gl::finish();
    }
    state.counters["stamps/move"] = benchmark::Counter(
        double(stroke.canvas->getPen()->getStampCount() - before) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
// Pen sizes x 10: eye liner 1.5, mascara 2.0, lipstick 2.2, eye shadow 2.5, blusher 4.0.
BENCHMARK(BM_TouchMoveStamps)->Arg(15)->Arg(20)->Arg(25)->Arg(40)->Unit(benchmark::kMicrosecond);

// A whole frame with one move: the move's stamps, then the scene with the canvas drawn.
void BM_FrameWithTouchMove(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no GL");
        return;
    }
    Stroke stroke(2.5f, true);
    for (auto _ : state) {
        stroke.touches->moveTouch(1, stroke.next(8));
        eng::Director::instance().mainLoop(1.0f / 60);
        eng::gl::finish();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithTouchMove)->Unit(benchmark::kMicrosecond);

// A long line drawn by code, one point between stamps, single stamps against batches of 100.
void BM_LineStamps(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no GL");
        return;
    }
    Stroke stroke(2.5f, false);
    KXCanvas* canvas = stroke.canvas;
    const bool batch = state.range(0) != 0;
    for (auto _ : state) {
        if (batch) canvas->beginBatch();
        canvas->beginDraw();
        canvas->drawLine({40, 300}, {440, 300});
        canvas->endDraw();
        if (batch) canvas->endBatch();
        eng::gl::finish();
    }
    state.counters["stamps/line"] =
        benchmark::Counter(double(canvas->getPen()->getStampCount()) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * 401);
    state.SetLabel(batch ? "batch" : "single");
}
BENCHMARK(BM_LineStamps)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
