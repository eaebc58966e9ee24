// The item pickers under a finger: one drag frame (a touch move through the dispatcher, then the
// frame step that visits the list) for lists of growing length, and the page walk alone. No GL: the
// renderer counts and drops the draws, so the figures are the scene-graph and touch cost.
#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kx/KXSprite.h"
#include "kx/widgets/KXHScrollLayer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

KXHScrollLayer* makeList(int count) {
    eng::Array* items = eng::Array::create();
    for (int i = 0; i < count; ++i)
        items->addObject(KXScrollItem::create(KXSprite::create(), 100, 100));
    KXHScrollLayer* list = KXHScrollLayer::create();
    list->setPageMode(false);
    list->initWithItems(items, {0, 100, 700, 100}, nullptr, false, 130, {200, 200, 200}, true, true, true, 0,
                        false);
    return list;
}

void BM_DragFrame(benchmark::State& state) {
    auto& d = eng::Director::instance();
    d.reset();
    eng::Scene* scene = eng::Scene::create();
    d.runWithScene(scene);
    KXHScrollLayer* list = makeList(static_cast<int>(state.range(0)));
    scene->addChild(list);
    eng::TouchDispatcher* touches = d.touchDispatcher();
    touches->beginTouch(1, {350, 150});
    float x = 350;
    for (auto _ : state) {
        x = x > 50 ? x - 3 : 650;
        touches->moveTouch(1, {x, 150});
        d.mainLoop(1.0f / 60);
    }
    touches->endTouch(1, {x, 150});
    d.reset();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DragFrame)->Arg(12)->Arg(60)->Arg(300);

void BM_PageWalk(benchmark::State& state) {
    eng::AutoreleasePool pool;
    eng::RefPtr<KXHScrollLayer> list(makeList(static_cast<int>(state.range(0))));
    int first = 0, last = 0;
    float offset = 0;
    float page = 0;
    for (auto _ : state) {
        page = page + 1 < list->getPageCount() ? page + 1 : 0;
        list->getPageItems(page, first, last, offset);
        benchmark::DoNotOptimize(offset);
    }
}
BENCHMARK(BM_PageWalk)->Arg(12)->Arg(300);

} // namespace

BENCHMARK_MAIN();
