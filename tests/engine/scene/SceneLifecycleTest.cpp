#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionScene.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Director;

// Records its lifecycle events as "name:event" into a shared log.
class Probe : public eng::Node {
public:
    static Probe* create(std::string name, std::vector<std::string>* log) {
        auto* p = new Probe;
        p->m_name = std::move(name);
        p->m_log = log;
        return eng::finishCreate(p, p->init());
    }
    void onEnter() override {
        m_log->push_back(m_name + ":enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        m_log->push_back(m_name + ":finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        m_log->push_back(m_name + ":exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        m_log->push_back(m_name + ":exit");
        Node::onExit();
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

class SceneLifecycle : public test::DirectorTest {
protected:
    // A new scene holding one probe.
    eng::Scene* sceneWith(const std::string& name) {
        auto* s = eng::Scene::create();
        s->addChild(Probe::create(name, &log));
        return s;
    }
    std::vector<std::string> log;
};

TEST_F(SceneLifecycle, ReplaceSceneAppliesAtTheStartOfTheNextFrame) {
    auto& d = Director::instance();
    auto* next = sceneWith("b");
    d.replaceScene(next);
    EXPECT_NE(d.getRunningScene(), next);
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "b:finish"}));
}

TEST_F(SceneLifecycle, TransitionEntersAtTheStartAndFinishesAtTheEnd) {
    auto& d = Director::instance();
    d.replaceScene(sceneWith("a"));
    step();
    log.clear();
    auto* b = sceneWith("b");
    d.replaceScene(eng::TransitionScene::create(0.5f, b));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:exitStart", "b:enter"}));
    EXPECT_FALSE(d.touchDispatcher()->isDispatchEvents());
    step(28);
    EXPECT_EQ(log.size(), 2u);
    step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:exitStart", "b:enter", "a:exit", "b:finish"}));
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_TRUE(d.touchDispatcher()->isDispatchEvents());
}

TEST_F(SceneLifecycle, ATransitionReplacedHalfwayTakesBothItsScenesOffStage) {
    auto& d = Director::instance();
    d.replaceScene(sceneWith("a"));
    step();
    d.replaceScene(eng::TransitionScene::create(1.0f, sceneWith("b")));
    step(10);
    log.clear();
    auto* c = sceneWith("c");
    d.replaceScene(c);
    step();
    // "a" was told it is leaving when the transition started; "b" is told now.
    EXPECT_EQ(log, (std::vector<std::string>{"b:exitStart", "a:exit", "b:exit", "c:enter", "c:finish"}));
    EXPECT_EQ(d.getRunningScene(), c);
    EXPECT_TRUE(d.touchDispatcher()->isDispatchEvents());
    step(100); // nothing of the old transition fires later
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(SceneLifecycle, ChildAddedToARunningParentEntersAndRemovalExits) {
    auto* p = Probe::create("p", &log);
    scene->addChild(p);
    EXPECT_TRUE(p->isRunning());
    p->retain();
    scene->removeChild(p, false);
    EXPECT_FALSE(p->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"p:enter", "p:finish", "p:exitStart", "p:exit"}));
    p->release();
}

TEST_F(SceneLifecycle, StopAnimationHaltsTicksAndTheRestartHasNoDtJump) {
    auto& d = Director::instance();
    float total = 0;
    scene->schedule([&](float dt) { total += dt; }, "sum");
    step();
    d.stopAnimation();
    step(10);
    EXPECT_FLOAT_EQ(total, FRAME);
    d.startAnimation();
    d.mainLoop(30.0f); // a long stay in the background
    EXPECT_FLOAT_EQ(total, FRAME);
    step();
    EXPECT_FLOAT_EQ(total, 2 * FRAME);
}

TEST_F(SceneLifecycle, TheClockDrivenFrameTakesItsDtFromTheMonotonicClock) {
    eng::SimulatedClock clock(100);
    eng::ScopedClock use(clock);
    auto& d = Director::instance();
    std::vector<float> dts;
    scene->schedule([&](float dt) { dts.push_back(dt); }, "dt");
    d.mainLoop(); // the first clock frame has no previous time
    clock.advance(0.25);
    d.mainLoop();
    clock.setWallMilliseconds(0); // the device's date set back changes nothing
    clock.advance(0.5);
    d.mainLoop();
    EXPECT_EQ(dts, (std::vector<float>{0.0f, 0.25f, 0.5f}));
    EXPECT_NEAR(d.getTotalTime(), 0.75, 1e-9);
    EXPECT_EQ(d.getFrameCount(), 3u);
}

TEST_F(SceneLifecycle, LayersAndScenesIgnoreTheirAnchorAndFillTheWindow) {
    auto* layer = eng::Layer::create();
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getContentSize(), eng::Size(768, 1024));
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->boundingBox().origin, eng::Vec2(10, 20));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
}

} // namespace
