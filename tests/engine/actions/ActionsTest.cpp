#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "support/DirectorTest.h"
#include "support/GeometryPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace eng;

// A node with opacity, colour and swappable frames, like a sprite.
class Tinted : public Node, public RGBAProtocol, public FrameDisplay {
public:
    static Tinted* create() {
        auto* t = new Tinted;
        return finishCreate(t, t->init());
    }
    void setColor(const Color3B& c) override { m_color = c; }
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(uint8_t o) override { m_opacity = o; }
    uint8_t getOpacity() const override { return m_opacity; }
    void setDisplayFrame(Ref* f) override {
        m_frame.reset(f);
        shown.push_back(f);
    }
    Ref* getDisplayFrame() const override { return m_frame.get(); }

    std::vector<Ref*> shown;

private:
    Color3B m_color;
    uint8_t m_opacity = 255;
    RefPtr<Ref> m_frame;
};

class Actions : public test::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        node = Tinted::create();
        scene->addChild(node);
    }
    Tinted* node = nullptr;
};

TEST_F(Actions, TheFirstStepStartsAtZeroAndTheActionEndsOnItsDuration) {
    node->runAction(MoveTo::create(1.0f, {60, 0}));
    step();
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    step(30);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, TheSameObjectRestartsFromTheBeginningAfterStopOrEnd) {
    RefPtr<Action> seq(Sequence::create({MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})}));
    node->runAction(seq.get());
    step(45); // three quarters through
    node->stopAction(seq.get());
    Vec2 stoppedAt = node->getPosition();
    EXPECT_GT(stoppedAt.y, 0);
    node->setPosition(0, 0);
    node->runAction(seq.get());
    step(61);
    EXPECT_TRUE(node->getPosition().fuzzyEquals({100, 100}, 1e-3f));
    node->runAction(seq.get()); // and again after it ended
    step(61);
    EXPECT_TRUE(node->getPosition().fuzzyEquals({200, 200}, 1e-3f));
}

TEST_F(Actions, ZeroLengthPartsApplyAtOnce) {
    node->runAction(
        Sequence::create({MoveTo::create(0, {50, 60}), DelayTime::create(1), FadeOut::create(0)}));
    step();
    EXPECT_EQ(node->getPosition(), Vec2(50, 60));
    EXPECT_EQ(node->getOpacity(), 255);
    node->runAction(Spawn::create({ScaleTo::create(0, 3), RotateTo::create(1, 90)}));
    step();
    EXPECT_EQ(node->getScaleX(), 3);
}

TEST_F(Actions, InstantPartsRunExactlyOnceEvenWhenAFrameSkipsThem) {
    int calls = 0;
    auto* count = CallFunc::create([&] { ++calls; });
    node->runAction(Sequence::create(
        {DelayTime::create(0.1f), count, DelayTime::create(0.1f), count->clone(), DelayTime::create(0.1f)}));
    step();
    step(1, 1.0f); // one long frame passes everything
    EXPECT_EQ(calls, 2);
    calls = 0;
    node->runAction(Spawn::create({CallFunc::create([&] { ++calls; }), DelayTime::create(0.5f)}));
    step(40);
    EXPECT_EQ(calls, 1);
    calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    step(3);
    EXPECT_EQ(calls, 4);
}

TEST_F(Actions, ACallbackMayRemoveTheNodeRunningIt) {
    node->retain();
    bool after = false;
    node->runAction(Sequence::create(
        {DelayTime::create(0.05f), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    step(10);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(after); // clean-up stopped the rest of the sequence
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->release();
}

TEST_F(Actions, ACallbackMayStopEveryActionOfEveryNode) {
    auto* other = Tinted::create();
    scene->addChild(other);
    auto* am = Director::instance().actionManager();
    node->runAction(
        Sequence::create({DelayTime::create(0.05f), CallFunc::create([am] { am->removeAllActions(); }),
                          MoveBy::create(1, {10, 0})}));
    other->runAction(MoveBy::create(1, {10, 0}));
    step(10);
    EXPECT_EQ(am->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_LT(other->getPositionX(), 10);
    other->runAction(MoveBy::create(0.1f, {10, 0})); // and the manager still works afterwards
    step(10);
    EXPECT_EQ(am->numberOfRunningActions(), 0u);
}

TEST_F(Actions, TagsFindAndStopActions) {
    auto* a = node->runAction(DelayTime::create(5));
    a->setTag(6387);
    node->runAction(DelayTime::create(5));
    EXPECT_EQ(node->getActionByTag(6387), a);
    EXPECT_EQ(node->getActionByTag(1331), nullptr);
    node->stopActionByTag(6387);
    EXPECT_EQ(node->getActionByTag(6387), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(Actions, PausingALayerSparesTheActionsOfItsChildren) {
    auto* layer = Layer::create();
    auto* child = Node::create();
    layer->addChild(child);
    scene->addChild(layer);
    layer->runAction(ScaleTo::create(1, 2));
    child->runAction(ScaleTo::create(1, 2));
    step();
    layer->pauseSchedulerAndActions();
    step(30);
    EXPECT_EQ(layer->getScale(), 1);
    EXPECT_NEAR(child->getScale(), 1.5f, 1e-3);
}

TEST_F(Actions, OffStageActionsWaitAndRemovalWithCleanupStopsThem) {
    auto* n = Node::create();
    n->retain();
    n->runAction(MoveBy::create(1, {60, 0}));
    step(10);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    step(31);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    scene->removeChild(n, false); // reparenting keeps the action
    step(10);
    scene->addChild(n);
    step(30);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
    n->runAction(MoveBy::create(1, {60, 0}));
    scene->removeChild(n, true);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->release();
}

TEST_F(Actions, RepeatForeverCarriesTimeOverWithoutDrift) {
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    step(1 + 150); // the first step starts the action
    EXPECT_NEAR(node->getRotation(), 900, 0.01);
}

TEST_F(Actions, RepeatRunsTheInnerActionFromItsStateEachTime) {
    node->runAction(Repeat::create(Sequence::create({FadeOut::create(0.5f), FadeIn::create(0.5f)}), 3));
    node->runAction(Repeat::create(MoveBy::create(0.25f, {10, 0}), 4));
    step(1 + 30);
    EXPECT_EQ(node->getOpacity(), 0);
    step(60 * 3);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->getPosition().fuzzyEquals({40, 0}, 1e-3f));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, FadesActOnTheNodesOwnOpacityAndIgnoreNodesWithout) {
    node->setOpacity(100);
    node->runAction(FadeTo::create(1, 200));
    step(31);
    EXPECT_NEAR(node->getOpacity(), 150, 1);
    auto* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(FadeOut::create(0.1f));
    plain->runAction(TintTo::create(0.1f, 1, 2, 3));
    step(10);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

TEST_F(Actions, RotateToTakesTheShortWayRound) {
    node->setRotation(350);
    node->runAction(RotateTo::create(0, 10));
    step();
    EXPECT_NEAR(std::fmod(node->getRotation() + 360, 360.0f), 10, 1e-3);
    EXPECT_NEAR(node->getRotation(), 370, 1e-3); // +20, not -340
}

TEST_F(Actions, ReversedActionsUndoThemselves) {
    auto* go =
        Sequence::create({MoveBy::create(0.5f, {30, 10}), RotateBy::create(0.5f, 45),
                          ScaleBy::create(0.5f, 2), BezierBy::create(0.5f, {{10, 20}, {30, 20}, {40, 0}})});
    node->runAction(Sequence::create({go, go->reverse()}));
    step(1 + 240);
    EXPECT_TRUE(node->getPosition().fuzzyEquals({0, 0}, 1e-3f));
    EXPECT_NEAR(node->getRotation(), 0, 1e-3);
    EXPECT_NEAR(node->getScale(), 1, 1e-5);
}

TEST_F(Actions, BezierToEndsOnItsEndPoint) {
    node->setPosition(100, 100);
    node->runAction(BezierTo::create(0.5f, {{0, 300}, {300, 300}, {200, 50}}));
    step(16);
    EXPECT_GT(node->getPositionY(), 100); // on the way up to the control points
    step(16);
    EXPECT_EQ(node->getPosition(), Vec2(200, 50));
}

// An interval action that picks a new length every time it starts, as random delays do.
class Redraw : public ActionInterval {
public:
    static Redraw* create(std::vector<float> lengths) {
        auto* r = new Redraw;
        r->m_lengths = std::move(lengths);
        return finishCreate(r, r->initWithDuration(r->m_lengths[0]));
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        setDuration(m_lengths[m_starts++ % m_lengths.size()]);
    }
    Redraw* clone() const override { return create(m_lengths); }

private:
    std::vector<float> m_lengths;
    std::size_t m_starts = 0;
};

TEST_F(Actions, AnIntervalMaySetItsDurationWhenItStarts) {
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({Redraw::create({0.5f, 1.0f}), CallFunc::create([&] { ++calls; })})));
    step(1 + 30); // first run: 0.5 s
    EXPECT_EQ(calls, 1);
    step(30);
    EXPECT_EQ(calls, 1); // second run lasts 1 s
    step(30);
    EXPECT_EQ(calls, 2);
}

TEST_F(Actions, AnimateShowsItsFramesAndRestoresTheOriginal) {
    std::vector<RefPtr<Ref>> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(RefPtr<Ref>::adopt(new Tinted));
    RefPtr<Ref> original = RefPtr<Ref>::adopt(new Tinted);
    node->setDisplayFrame(original.get());
    node->shown.clear();
    AnimationFrames anim;
    anim.frames = frames;
    anim.delayPerUnit = 0.2f;
    anim.restoreOriginalFrame = true;
    auto* animate = Animate::create(anim);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    node->runAction(animate);
    step(1 + 48);
    ASSERT_EQ(node->shown.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(node->shown[static_cast<std::size_t>(i)], frames[static_cast<std::size_t>(i)].get());
    EXPECT_EQ(node->getDisplayFrame(), original.get());

    node->shown.clear();
    anim.restoreOriginalFrame = false;
    node->runAction(Animate::create(anim)->reverse());
    step(1 + 48);
    ASSERT_EQ(node->shown.size(), 4u);
    EXPECT_EQ(node->shown.front(), frames[3].get());
    EXPECT_EQ(node->shown.back(), frames[0].get());
}

TEST_F(Actions, EasedActionsLandExactlyOnTheirEndState) {
    node->runAction(EaseBackOut::create(MoveTo::create(0.5f, {123, 45})));
    node->runAction(EaseElasticIn::create(ScaleTo::create(0.5f, 0.25f)));
    node->runAction(EaseAction::createBezier(RotateTo::create(0.5f, 90), 0, 1, 1, 1));
    step(1 + 30);
    EXPECT_EQ(node->getPosition(), Vec2(123, 45));
    EXPECT_EQ(node->getScale(), 0.25f);
    EXPECT_EQ(node->getRotation(), 90);
}

struct EaseCase {
    Easing kind;
    float half; // the value at t = 0.5
};

class EasingCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingCurves, EndpointsAreExactAndTheMiddleIsOnTheCurve) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(easeTime(c.kind, 0), 0.0f);
    EXPECT_EQ(easeTime(c.kind, 1), 1.0f);
    EXPECT_NEAR(easeTime(c.kind, 0.5f), c.half, 1e-5);
    // The reversed curve is the same curve walked backwards in time.
    Easing r = reversedEasing(c.kind);
    if (r != c.kind && c.kind != Easing::In && c.kind != Easing::Out) {
        EXPECT_NEAR(easeTime(r, 0.3f), 1 - easeTime(c.kind, 0.7f), 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, EasingCurves,
    ::testing::Values(EaseCase{Easing::Linear, 0.5f}, EaseCase{Easing::In, 0.25f},
                      EaseCase{Easing::Out, 0.70710678f}, EaseCase{Easing::InOut, 0.5f},
                      EaseCase{Easing::SineIn, 0.29289322f}, EaseCase{Easing::SineOut, 0.70710678f},
                      EaseCase{Easing::SineInOut, 0.5f}, EaseCase{Easing::QuadIn, 0.25f},
                      EaseCase{Easing::QuadOut, 0.75f}, EaseCase{Easing::QuadInOut, 0.5f},
                      EaseCase{Easing::CubicIn, 0.125f}, EaseCase{Easing::CubicOut, 0.875f},
                      EaseCase{Easing::CubicInOut, 0.5f}, EaseCase{Easing::QuartIn, 0.0625f},
                      EaseCase{Easing::QuartOut, 0.9375f}, EaseCase{Easing::QuartInOut, 0.5f},
                      EaseCase{Easing::QuintIn, 0.03125f}, EaseCase{Easing::QuintOut, 0.96875f},
                      EaseCase{Easing::QuintInOut, 0.5f}, EaseCase{Easing::ExpoIn, 0.03125f},
                      EaseCase{Easing::ExpoOut, 0.96875f}, EaseCase{Easing::ExpoInOut, 0.5f},
                      EaseCase{Easing::CircleIn, 0.13397460f}, EaseCase{Easing::CircleOut, 0.86602540f},
                      EaseCase{Easing::CircleInOut, 0.5f}, EaseCase{Easing::ElasticIn, -0.015625f},
                      EaseCase{Easing::ElasticOut, 1.015625f}, EaseCase{Easing::ElasticInOut, 0.5f},
                      EaseCase{Easing::BackIn, -0.0876975f}, EaseCase{Easing::BackOut, 1.0876975f},
                      EaseCase{Easing::BackInOut, 0.5f}, EaseCase{Easing::BounceIn, 0.234375f},
                      EaseCase{Easing::BounceOut, 0.765625f}, EaseCase{Easing::BounceInOut, 0.5f}));

TEST(EasingBezier, FollowsTheFourNumbersIncludingItsEnds) {
    EaseParams p;
    p.bezier = {0, 1, 1, 1};
    EXPECT_EQ(easeTime(Easing::Bezier, 0, p), 0.0f);
    EXPECT_FLOAT_EQ(easeTime(Easing::Bezier, 0.5f, p), 0.875f);
    EXPECT_EQ(easeTime(Easing::Bezier, 1, p), 1.0f);
    p.bezier = {0.2f, 0.2f, 0.8f, 0.8f};
    EXPECT_FLOAT_EQ(easeTime(Easing::Bezier, 0, p), 0.2f);
    EXPECT_FLOAT_EQ(easeTime(Easing::Bezier, 1, p), 0.8f);
}

} // namespace
