// Per-frame cost of the engine core: the action manager and scheduler with 10,000 running actions or
// timers, a frame's visit of 10,000 nodes, and touch dispatch through 500 registered handlers.
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace eng;

constexpr float FRAME = 1.0f / 60.0f;

// A running scene holding `count` nodes; the director is reset afterwards.
struct Stage {
    explicit Stage(int count) {
        Director::instance().reset();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        for (int i = 0; i < count; ++i) {
            Node* n = Node::create();
            scene->addChild(n);
            nodes.push_back(n);
        }
        AutoreleasePool::current().drain();
    }
    ~Stage() { Director::instance().reset(); }
    Scene* scene;
    std::vector<Node*> nodes;
};

void BM_ActionManager10kActions(benchmark::State& state) {
    Stage stage(10000);
    for (Node* n : stage.nodes)
        n->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, {10, 0}), EaseSineOut::create(ScaleTo::create(0.5f, 2)),
                              MoveBy::create(0.5f, {-10, 0}), ScaleTo::create(0.5f, 1)})));
    AutoreleasePool::current().drain();
    Scheduler* s = Director::instance().scheduler();
    for (auto _ : state)
        s->update(FRAME);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ActionManager10kActions)->Unit(benchmark::kMicrosecond);

void BM_Scheduler10kTimers(benchmark::State& state) {
    Stage stage(10000);
    int fired = 0;
    for (std::size_t i = 0; i < stage.nodes.size(); ++i)
        stage.nodes[i]->schedule([&fired](float) { ++fired; }, "t", i % 2 ? 0.0f : 0.1f);
    Scheduler* s = Director::instance().scheduler();
    for (auto _ : state)
        s->update(FRAME);
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Scheduler10kTimers)->Unit(benchmark::kMicrosecond);

void BM_Scheduler10kUpdates(benchmark::State& state) {
    Stage stage(10000);
    for (Node* n : stage.nodes)
        n->scheduleUpdate();
    Scheduler* s = Director::instance().scheduler();
    for (auto _ : state)
        s->update(FRAME);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Scheduler10kUpdates)->Unit(benchmark::kMicrosecond);

// A whole frame over a tree of 10,000 plain nodes (100 groups of 100), moving ones included: the
// transform updates and the visit, with nothing to draw.
void BM_FrameVisit10kNodes(benchmark::State& state) {
    Stage stage(100);
    for (Node* group : stage.nodes)
        for (int i = 0; i < 100; ++i) {
            Node* n = Node::create();
            n->setPosition(static_cast<float>(i), 0);
            if (i % 10 == 0) n->runAction(RepeatForever::create(RotateBy::create(1, 360)));
            group->addChild(n, i % 3 - 1);
        }
    AutoreleasePool::current().drain();
    for (auto _ : state)
        Director::instance().mainLoop(FRAME);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameVisit10kNodes)->Unit(benchmark::kMicrosecond);

// 50,000 children added to one parent, all at the same z (range 0) or at rising z (range 1): the
// insertion itself, node creation and teardown are left out of the timing.
void BM_AddChildren50k(benchmark::State& state) {
    constexpr int COUNT = 50000;
    const bool rising = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<Node> parent(Node::create());
        std::vector<RefPtr<Node>> children;
        children.reserve(COUNT);
        for (int i = 0; i < COUNT; ++i)
            children.emplace_back(Node::create());
        AutoreleasePool::current().drain();
        state.ResumeTiming();
        for (int i = 0; i < COUNT; ++i)
            parent->addChild(children[static_cast<std::size_t>(i)].get(), rising ? i / 100 : 0);
        state.PauseTiming();
        children.clear();
        parent.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(BM_AddChildren50k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

struct Button : TargetedTouchDelegate {
    explicit Button(bool claim) : claims(claim) {}
    bool touchBegan(Touch* t) override { return claims && t->getLocation().x >= 0; }
    void touchMoved(Touch*) override { ++moves; }
    bool claims;
    int moves = 0;
};

// 500 handlers; none claims except the last asked, which swallows: a tap visits all of them.
void BM_TouchDispatch500(benchmark::State& state) {
    auto d = RefPtr<TouchDispatcher>::adopt(new TouchDispatcher);
    std::vector<std::unique_ptr<Button>> buttons;
    for (int i = 0; i < 500; ++i) {
        buttons.push_back(std::make_unique<Button>(i == 0));
        d->addTargetedDelegate(buttons.back().get(), i == 0 ? 1000 : (i % 20) - 10, i == 0);
    }
    for (auto _ : state) {
        d->beginTouch(1, {10, 10});
        d->moveTouch(1, {12, 12});
        d->endTouch(1, {12, 12});
        AutoreleasePool::current().drain(); // the touch objects
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_TouchDispatch500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
