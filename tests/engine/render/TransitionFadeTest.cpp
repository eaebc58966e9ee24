// The fade transition: what each frame shows and when the scenes hear about it.
#include "engine/scene/TransitionFade.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

std::vector<std::string> g_events;

class RecordingScene : public Scene {
public:
    static RecordingScene* create(const char* name, Color4B colour) {
        auto* s = new RecordingScene;
        s->m_name = name;
        bool ok = s->init();
        if (ok) s->addChild(LayerColor::create(colour));
        return finishCreate(s, ok);
    }
    void onEnter() override {
        Scene::onEnter();
        g_events.push_back(m_name + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        g_events.push_back(m_name + " finished");
    }
    void onExit() override {
        Scene::onExit();
        g_events.push_back(m_name + " exit");
    }

private:
    std::string m_name;
};

class TransitionFadeTest : public test::GLTest {
protected:
    void SetUp() override {
        test::GLTest::SetUp();
        Director::instance().reset();
        g_events.clear();
    }
    void TearDown() override {
        Director::instance().reset();
        test::GLTest::TearDown();
    }
    Color4B centre() { return test::readFrame().at(384, 512); }
};

} // namespace

TEST_F(TransitionFadeTest, FadesOutToBlackInHalfTheTimeThenInAndDeliversTheLifecycle) {
    Director& d = Director::instance();
    d.runWithScene(RecordingScene::create("old", {255, 0, 0, 255}));
    d.mainLoop(0);
    d.replaceScene(TransitionFade::create(1.0f, RecordingScene::create("new", {0, 255, 0, 255})));
    g_events.clear();
    d.mainLoop(0.0f); // the transition starts: the new scene enters, nothing has faded yet
    EXPECT_EQ(g_events, (std::vector<std::string>{"new enter"}));
    EXPECT_EQ(centre(), (Color4B{255, 0, 0, 255}));
    EXPECT_FALSE(d.touchDispatcher()->isDispatchEvents());

    struct Step {
        float dt;
        Color4B expected;
    };
    // Veil opacity 2p·255 then 2(1 − p)·255, rounded: 128 at p = 0.25 leaves 255·127/255 of the red.
    const Step steps[] = {{0.25f, {127, 0, 0, 255}}, {0.25f, {0, 0, 0, 255}}, {0.25f, {0, 127, 0, 255}}};
    for (const Step& s : steps) {
        d.mainLoop(s.dt);
        Color4B c = centre();
        // One step of slack: the veil's 8-bit alpha times the colour rounds either way.
        EXPECT_NEAR(c.r, s.expected.r, 1);
        EXPECT_NEAR(c.g, s.expected.g, 1);
        EXPECT_EQ(c.b, 0);
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"new enter"}));
    d.mainLoop(0.25f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"new enter", "old exit", "new finished"}));
    EXPECT_TRUE(d.touchDispatcher()->isDispatchEvents());
    d.mainLoop(1 / 60.f);
    EXPECT_EQ(centre(), (Color4B{0, 255, 0, 255}));
}
