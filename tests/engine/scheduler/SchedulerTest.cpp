#include "engine/scheduler/Scheduler.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Layer.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::Scheduler;

class SchedulerTest : public test::DirectorTest {};

// Frame numbers (1-based) at which a callback fired, and the elapsed times it was given.
struct Calls {
    std::vector<int> frames;
    std::vector<float> elapsed;
};

TEST_F(SchedulerTest, IntervalZeroRepeatZeroDelayTwoFiresExactlyOnceAfterTwoSeconds) {
    Calls calls;
    int frame = 0;
    scene->schedule(
        [&](float e) {
            calls.frames.push_back(frame);
            calls.elapsed.push_back(e);
        },
        "once", 0, 0, 2.0f);
    for (frame = 1; frame <= 400; ++frame)
        step();
    ASSERT_EQ(calls.frames, std::vector<int>{120});
    EXPECT_NEAR(calls.elapsed[0], 2.0f, 1e-4);
    EXPECT_FALSE(scene->isScheduled("once"));
}

TEST_F(SchedulerTest, IntervalTimersReceiveTheSumOfFrameTimes) {
    Calls calls;
    int frame = 0;
    scene->schedule([&](float e) { calls.frames.push_back(frame), calls.elapsed.push_back(e); }, "tick", 0.1f,
                    2);
    for (frame = 1; frame <= 60; ++frame)
        step();
    // Every 0.1 s at 60 fps is every 6 frames; repeat 2 means three calls.
    EXPECT_EQ(calls.frames, (std::vector<int>{6, 12, 18}));
    for (float e : calls.elapsed)
        EXPECT_NEAR(e, 0.1f, 1e-4);
}

TEST_F(SchedulerTest, UnscheduleInsideTheCallbackStopsIt) {
    int calls = 0;
    scene->schedule(
        [&](float) {
            ++calls;
            scene->unschedule("self");
        },
        "self");
    step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, EverythingCanBeUnscheduledFromInsideACallback) {
    auto& sched = *eng::Director::instance().scheduler();
    int a = 0, b = 0;
    auto* other = eng::Node::create();
    scene->addChild(other);
    scene->schedule(
        [&](float) {
            ++a;
            sched.unscheduleAll();
        },
        "a");
    other->schedule([&](float) { ++b; }, "b");
    other->scheduleUpdate();
    step(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0); // unscheduled before its turn in the same tick
    EXPECT_EQ(sched.timerCount(), 0u);
}

TEST_F(SchedulerTest, SchedulingDuringATickRunsFromTheNextTick) {
    std::vector<std::string> order;
    scene->schedule(
        [&](float) {
            order.push_back("first");
            scene->scheduleOnce([&](float) { order.push_back("added"); }, "added", 0);
            scene->unschedule("first");
        },
        "first");
    step();
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST_F(SchedulerTest, MemberFunctionsScheduleAndUnscheduleByThemselves) {
    struct Ticker : eng::Node {
        static Ticker* create() {
            auto* t = new Ticker;
            return eng::finishCreate(t, t->init());
        }
        void tick(float) {
            if (++ticks == 3) unschedule(&Ticker::tick);
        }
        void other(float) { ++others; }
        int ticks = 0, others = 0;
    };
    auto* t = Ticker::create();
    scene->addChild(t);
    t->schedule(&Ticker::tick);
    t->schedule(&Ticker::other, 0, 0, 0.05f);
    EXPECT_TRUE(t->isScheduled(&Ticker::tick));
    step(10);
    EXPECT_EQ(t->ticks, 3);
    EXPECT_EQ(t->others, 1);
    EXPECT_FALSE(t->isScheduled(&Ticker::tick));
}

TEST_F(SchedulerTest, PausingATargetSparesItsChildren) {
    auto* layer = eng::Layer::create();
    auto* child = eng::Node::create();
    layer->addChild(child);
    scene->addChild(layer);
    int layerTicks = 0, childTicks = 0;
    layer->schedule([&](float) { ++layerTicks; }, "t");
    child->schedule([&](float) { ++childTicks; }, "t");
    layer->pauseSchedulerAndActions();
    step(3);
    EXPECT_EQ(layerTicks, 0);
    EXPECT_EQ(childTicks, 3);
    layer->resumeSchedulerAndActions();
    step();
    EXPECT_EQ(layerTicks, 1);
}

TEST_F(SchedulerTest, TimersOfNodesOffStageWaitAndCleanupStopsThem) {
    auto* n = eng::Node::create();
    n->retain();
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "t");
    step(2);
    EXPECT_EQ(ticks, 0);
    scene->addChild(n);
    step(2);
    EXPECT_EQ(ticks, 2);
    scene->removeChild(n, false); // reparenting keeps the timer
    step(2);
    scene->addChild(n);
    step();
    EXPECT_EQ(ticks, 3);
    scene->removeChild(n, true);
    EXPECT_FALSE(n->isScheduled("t"));
    n->release();
}

TEST_F(SchedulerTest, UpdatesRunByPriorityAndAfterTheActionManager) {
    auto& sched = *eng::Director::instance().scheduler();
    std::vector<int> order;
    auto* a = eng::Node::create();
    auto* b = eng::Node::create();
    auto* c = eng::Node::create();
    sched.scheduleUpdate(a, 5, [&](float) { order.push_back(5); });
    sched.scheduleUpdate(b, -3, [&](float) { order.push_back(-3); });
    sched.scheduleUpdate(c, 0, [&](float) { order.push_back(0); });
    step();
    EXPECT_EQ(order, (std::vector<int>{-3, 0, 5}));
    sched.unscheduleAllForTarget(a);
    sched.unscheduleAllForTarget(b);
    sched.unscheduleAllForTarget(c);
}

TEST_F(SchedulerTest, ActionsStepBeforeTheGamesPerFrameUpdates) {
    struct Watcher : eng::Node {
        static Watcher* create() {
            auto* w = new Watcher;
            return eng::finishCreate(w, w->init());
        }
        void update(float) override { seen.push_back(getPositionX()); }
        std::vector<float> seen;
    };
    auto* w = Watcher::create();
    scene->addChild(w);
    w->scheduleUpdateWithPriority(-100);
    w->runAction(eng::MoveBy::create(1, {60, 0}));
    step(3);
    // The update of each frame already sees that frame's movement.
    ASSERT_EQ(w->seen.size(), 3u);
    EXPECT_NEAR(w->seen[1], 1, 1e-3);
    EXPECT_NEAR(w->seen[2], 2, 1e-3);
}

TEST_F(SchedulerTest, PlainObjectsCanScheduleMemberFunctions) {
    struct Job : eng::Ref {
        void tick(float) { ++ticks; }
        int ticks = 0;
    };
    auto& sched = *eng::Director::instance().scheduler();
    auto job = eng::RefPtr<Job>::adopt(new Job);
    sched.schedule(job.get(), &Job::tick, 0, 1);
    EXPECT_EQ(job->referenceCount(), 2u);
    step(5);
    EXPECT_EQ(job->ticks, 2);
    EXPECT_EQ(job->referenceCount(), 1u); // let go once it has run out
}

TEST_F(SchedulerTest, TheSchedulerRetainsItsTargetsUntilUnscheduled) {
    auto& sched = *eng::Director::instance().scheduler();
    long before = eng::Ref::liveObjects();
    {
        auto* n = eng::Node::create();
        sched.schedule(
            n, "k", [](float) {}, 1.0f);
    }
    step(); // drains the pool: only the scheduler holds the node now
    EXPECT_EQ(eng::Ref::liveObjects(), before + 1);
    sched.unscheduleAll();
    EXPECT_EQ(eng::Ref::liveObjects(), before);
    // The action manager's system update survives it.
    auto* n = eng::Node::create();
    scene->addChild(n);
    n->runAction(eng::MoveBy::create(0.1f, {10, 0}));
    step(10);
    EXPECT_EQ(n->getPositionX(), 10);
}

} // namespace
