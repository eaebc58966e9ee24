#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionScene.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace eng;

// A one-by-one layer that claims touches inside its content box, as the game's widgets do.
class Pad : public Layer {
public:
    static Pad* create(std::string name, std::vector<std::string>* log, Size size) {
        auto* p = new Pad;
        p->m_name = std::move(name);
        p->m_log = log;
        if (!p->init()) return finishCreate(p, false);
        p->setContentSize(size);
        p->setTouchMode(TouchMode::OneByOne);
        p->setTouchPriority(-127);
        p->setTouchEnabled(true);
        return finishCreate(p, true);
    }
    bool touchBegan(Touch* t) override {
        Vec2 local = convertTouchToNodeSpace(t);
        bool inside = Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
        if (inside) m_log->push_back(m_name + ":began");
        return inside;
    }
    void touchEnded(Touch*) override { m_log->push_back(m_name + ":ended"); }
    void touchCancelled(Touch*) override { m_log->push_back(m_name + ":cancelled"); }

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

class LayerTouch : public test::DirectorTest {
protected:
    TouchDispatcher& touches() { return *Director::instance().touchDispatcher(); }
    std::vector<std::string> log;
};

TEST_F(LayerTouch, AChildBeatsItsParentAtEqualPriorityBecauseTheParentRegistersFirst) {
    // A dialog's content (swallowing, -127) with a button inside it at the same priority.
    auto* dialog = Pad::create("dialog", &log, {400, 400});
    auto* button = Pad::create("button", &log, {100, 50});
    button->setPosition(150, 150);
    dialog->addChild(button);
    scene->addChild(dialog); // enters: dialog registers, then its children
    touches().beginTouch(0, {200, 170});
    touches().endTouch(0, {200, 170});
    touches().beginTouch(0, {20, 20}); // outside the button
    touches().endTouch(0, {20, 20});
    EXPECT_EQ(log,
              (std::vector<std::string>{"button:began", "button:ended", "dialog:began", "dialog:ended"}));
}

TEST_F(LayerTouch, TouchesArriveInDesignPointsFromWindowPixels) {
    auto& d = Director::instance();
    d.setFrameSize(1080, 1920);
    d.setDesignResolutionSize(768, 1024, ResolutionPolicy::NoBorder);
    auto* corner = Pad::create("corner", &log, {20, 20});
    corner->setPosition(d.getVisibleOrigin()); // the visible area's lower-left corner
    scene->addChild(corner);
    Vec2 p = d.convertToGL({5, 1915}); // near the window's lower-left pixel
    touches().beginTouch(0, p);
    EXPECT_EQ(log, std::vector<std::string>{"corner:began"});
    ASSERT_NE(touches().findTouch(0), nullptr);
    EXPECT_NEAR(touches().findTouch(0)->getLocationInView().x, 5, 1e-3);
    touches().endTouch(0, p);
}

TEST_F(LayerTouch, ATransitionCancelsTouchesAndBlocksNewOnesUntilItEnds) {
    auto* pad = Pad::create("pad", &log, {768, 1024});
    scene->addChild(pad);
    touches().beginTouch(0, {10, 10});
    auto* next = Scene::create();
    auto* nextPad = Pad::create("next", &log, {768, 1024});
    next->addChild(nextPad);
    Director::instance().replaceScene(TransitionScene::create(0.5f, next));
    step();
    touches().beginTouch(1, {10, 10});
    step(40);
    touches().beginTouch(2, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"pad:began", "pad:cancelled", "next:began"}));
    touches().cancelAllTouches();
}

TEST_F(LayerTouch, DisablingTouchOrLeavingTheStageUnregisters) {
    auto* pad = Pad::create("pad", &log, {768, 1024});
    EXPECT_FALSE(touches().isRegistered(static_cast<TargetedTouchDelegate*>(pad))); // off stage
    scene->addChild(pad);
    EXPECT_TRUE(touches().isRegistered(static_cast<TargetedTouchDelegate*>(pad)));
    pad->setTouchEnabled(false);
    EXPECT_FALSE(touches().isRegistered(static_cast<TargetedTouchDelegate*>(pad)));
    pad->setTouchEnabled(true);
    pad->removeFromParent();
    EXPECT_EQ(touches().delegateCount(), 0u);
}

} // namespace
