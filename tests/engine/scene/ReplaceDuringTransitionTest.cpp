// Replacing a scene while a fade into it (and out of the scene before it) still runs: whatever moment the
// replacement comes at, and whether it comes with a fade of its own or not, the scenes left behind get
// their exit calls once, and nothing of theirs stays with the touch and key dispatchers, the scheduler or
// the action manager.
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scheduler/Scheduler.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

using eng::Director;

// How often a scene got each lifecycle call, and whether it is gone.
struct Calls {
    int enter = 0, finish = 0, exitStart = 0, exit = 0, cleanup = 0;
    bool destroyed = false;
    bool operator==(const Calls&) const = default;
};

void PrintTo(const Calls& c, std::ostream* os) {
    *os << "{enter " << c.enter << ", finish " << c.finish << ", exitStart " << c.exitStart << ", exit "
        << c.exit << ", cleanup " << c.cleanup << (c.destroyed ? ", destroyed}" : ", alive}");
}

constexpr Calls LEFT_AFTER_IT_RAN{1, 1, 1, 1, 1, true};
constexpr Calls LEFT_DURING_ITS_ENTRY{1, 0, 1, 1, 1, true};
constexpr Calls NEVER_SHOWN{0, 0, 0, 0, 1, true};
constexpr Calls ON_STAGE{1, 1, 0, 0, 0, false};

// Built like a game screen: a layer that takes touches and keys, an action and a timer started while it
// is built, and a timer started when it enters.
class ScreenScene : public eng::Scene {
public:
    static ScreenScene* create(Calls* calls) {
        auto* s = new ScreenScene;
        s->m_calls = calls;
        return eng::finishCreate(s, s->init());
    }
    bool init() override {
        if (!Scene::init()) return false;
        layer = eng::Layer::create();
        layer->setTouchMode(eng::Layer::TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        addChild(layer);
        layer->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)));
        schedule([](float) {}, "built", 0.5f);
        return true;
    }
    ~ScreenScene() override { m_calls->destroyed = true; }
    void onEnter() override {
        ++m_calls->enter;
        Scene::onEnter();
        schedule([](float) {}, "entered", 0.25f);
    }
    void onEnterTransitionDidFinish() override {
        ++m_calls->finish;
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        ++m_calls->exitStart;
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        ++m_calls->exit;
        Scene::onExit();
    }
    void cleanup() override {
        ++m_calls->cleanup;
        Scene::cleanup();
    }

    eng::Layer* layer = nullptr;

private:
    Calls* m_calls = nullptr;
};

class ReplaceDuringTransitionBase : public test::DirectorTest {
protected:
    ScreenScene* screen(const std::string& name) { return ScreenScene::create(&calls[name]); }
    eng::Scene* fadeTo(eng::Scene* s) { return eng::TransitionFade::create(FADE, s); }

    // Only `survivor` may have anything left with the dispatchers, the scheduler and the action manager.
    void expectOnlyLeft(ScreenScene* survivor) {
        auto& d = Director::instance();
        EXPECT_EQ(d.getRunningScene(), survivor);
        EXPECT_TRUE(d.touchDispatcher()->isDispatchEvents());
        EXPECT_EQ(d.touchDispatcher()->delegateCount(), 1u);
        EXPECT_TRUE(
            d.touchDispatcher()->isRegistered(static_cast<eng::TargetedTouchDelegate*>(survivor->layer)));
        EXPECT_EQ(d.keypadDispatcher()->delegateCount(), 1u);
        EXPECT_EQ(d.scheduler()->timerCount(), 2u) << "its built and entered timers";
        EXPECT_EQ(d.scheduler()->updateCount(), 1u) << "the action manager's, no transition's";
        EXPECT_EQ(d.actionManager()->numberOfRunningActions(), 1u);
        EXPECT_EQ(d.actionManager()->numberOfRunningActionsInTarget(survivor->layer), 1u);
    }

    static constexpr float FADE = 0.5f; // 30 frames
    std::map<std::string, Calls> calls;
};

enum class Stage { Pending, Entering, Finished };

struct Moment {
    const char* name;
    int frames; // frames stepped between asking for the fade into "left" and replacing it
    Stage stage;
    bool replaceWithFade;
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

class ReplaceDuringTransition : public ReplaceDuringTransitionBase,
                                public ::testing::WithParamInterface<Moment> {};

// "first" runs; a fade leads from it to "left"; at the moment of the case "final" replaces whatever is
// on stage, with a fade or without.
TEST_P(ReplaceDuringTransition, LeavesNothingOfTheScenesLeftBehind) {
    const Moment& m = GetParam();
    auto& d = Director::instance();
    d.replaceScene(screen("first"));
    step();
    d.replaceScene(fadeTo(screen("left")));
    step(m.frames);
    auto* fade = dynamic_cast<eng::TransitionScene*>(d.getRunningScene());
    switch (m.stage) {
    case Stage::Pending:
        ASSERT_EQ(calls["left"].enter, 0) << "the fade has not started yet";
        break;
    case Stage::Entering:
        ASSERT_TRUE(fade && !fade->isFinished()) << "the fade into the scene still runs";
        break;
    case Stage::Finished:
        ASSERT_EQ(calls["left"].finish, 1) << "the fade is over";
        break;
    }
    auto* last = screen("final");
    d.replaceScene(m.replaceWithFade ? fadeTo(last) : last);
    step(60);

    EXPECT_EQ(calls["first"], LEFT_AFTER_IT_RAN);
    const Calls left = m.stage == Stage::Pending    ? NEVER_SHOWN
                       : m.stage == Stage::Entering ? LEFT_DURING_ITS_ENTRY
                                                    : LEFT_AFTER_IT_RAN;
    EXPECT_EQ(calls["left"], left);
    EXPECT_EQ(calls["final"], ON_STAGE);
    expectOnlyLeft(last);
}

const Moment MOMENTS[] = {
    {"BeforeItStarts", 0, Stage::Pending, true},
    {"BeforeItStartsNoFade", 0, Stage::Pending, false},
    {"AtItsFirstFrame", 1, Stage::Entering, true},
    {"AtItsFirstFrameNoFade", 1, Stage::Entering, false},
    {"Midway", 15, Stage::Entering, true},
    {"MidwayNoFade", 15, Stage::Entering, false},
    {"AtItsLastFrame", 29, Stage::Entering, true},
    {"AtItsLastFrameNoFade", 29, Stage::Entering, false},
    {"RightAfterItFinishes", 30, Stage::Finished, true},
    {"RightAfterItFinishesNoFade", 30, Stage::Finished, false},
};

INSTANTIATE_TEST_SUITE_P(Moments, ReplaceDuringTransition, ::testing::ValuesIn(MOMENTS),
                         [](const auto& info) { return std::string(info.param.name); });

// The back key pressed twice while the fades run: the second fade is left during its entry too.
TEST_F(ReplaceDuringTransitionBase, TwoFadesLeftInARowLeaveOnlyTheLastScene) {
    auto& d = Director::instance();
    d.replaceScene(screen("first"));
    step();
    d.replaceScene(fadeTo(screen("left")));
    step(20);
    d.replaceScene(fadeTo(screen("leftToo")));
    step(10);
    auto* last = screen("final");
    d.replaceScene(fadeTo(last));
    step(60);
    EXPECT_EQ(calls["first"], LEFT_AFTER_IT_RAN);
    EXPECT_EQ(calls["left"], LEFT_DURING_ITS_ENTRY);
    EXPECT_EQ(calls["leftToo"], LEFT_DURING_ITS_ENTRY);
    EXPECT_EQ(calls["final"], ON_STAGE);
    expectOnlyLeft(last);
}

// A waiting fade displaced by its own scene: the scene is still shown, with what it started when built.
TEST_F(ReplaceDuringTransitionBase, AWaitingFadeDisplacedByItsOwnSceneKeepsTheSceneWhole) {
    auto& d = Director::instance();
    auto* shown = screen("shown");
    d.replaceScene(fadeTo(shown));
    d.replaceScene(shown);
    step();
    EXPECT_EQ(calls["shown"], ON_STAGE);
    expectOnlyLeft(shown);
}

} // namespace
