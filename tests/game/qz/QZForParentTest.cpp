// The parents' gate: exactly N taps on the bird, each within 2 s, pass 1.5 s after the last; anything
// else closes it without passing; a gate left open by a scene change does not lock the next one.
#include "qz/QZForParent.h"

#include "content/names/SharedUiNames.h"
#include "game/ShellFixture.h"
#include "kx/KXSpritePList.h"
#include "qz/QZModalDialog.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using shelltest::centreOf;
using shelltest::ShellTest;

struct Parent : eng::Ref {
    int passes = 0;
    int tag = 0;
    void onPassed(int t, const char*) {
        ++passes;
        tag = t;
    }
};

class QZForParentTest : public ShellTest {
protected:
    QZForParent* open(int taps, eng::Node* parent = nullptr) {
        QZForParent::setRequiredTapsForTests(taps);
        QZForParent* gate =
            QZForParent::show<Parent>(parent ? parent : scene, 100, &who, &Parent::onPassed, 63, "parents");
        if (gate) wait(500); // the pop-in
        return gate;
    }
    void tapBird(QZForParent* gate) { tap(centreOf(gate->picture()->getSubNodeByKey("bird"))); }
    Parent who;
};

// The count is never shown as the bare digit a child could read: always a sum of two counts of at least 1.
TEST_F(QZForParentTest, ShowsTheCountAsASumAndTheBird) {
    for (int required : {2, 3, 3, 4, 4, 4}) {
        QZForParent* gate = open(required);
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(QZForParent::s_isShowing, 1);
        KXSprite* num = gate->picture()->getSubSpriteByKey("num");
        ASSERT_NE(num, nullptr);
        int a = 0, b = 0;
        ASSERT_EQ(std::sscanf(gate->sum().c_str(), "%d + %d", &a, &b), 2) << gate->sum();
        EXPECT_GE(a, 1);
        EXPECT_GE(b, 1);
        EXPECT_EQ(a + b, required) << gate->sum();
        EXPECT_EQ(num->getSpriteFileName(), content::names::parentGate::sumPicture(a, b));
        EXPECT_EQ(gate->picture()->getSubNodeByKey("bird")->getTag(), QZForParent::BIRD_TAG);
        EXPECT_EQ(QZForParent::show<Parent>(scene, 100, &who, &Parent::onPassed, 1, ""),
                  nullptr); // one at a time
        gate->closeMe();
        wait(1100);
    }
}

TEST_F(QZForParentTest, TapSequences) {
    struct Case {
        int required;
        std::vector<int64_t> gaps; // ms before each tap
        int passes;
    } cases[] = {
        {3, {0, 1000, 1000}, 1},       // three taps a second apart
        {3, {0, 1000}, 0},             // two taps, then a pause
        {3, {0, 100, 100, 100}, 0},    // one tap too many
        {2, {0, 300, 900}, 0},         // the third tap comes after the pass was pending
        {4, {0, 1900, 1900, 1900}, 1}, // slow but within 2 s each
    };
    for (const Case& c : cases) {
        who.passes = 0;
        who.tag = 0;
        QZForParent::s_isShowing = -1;
        QZForParent* gate = open(c.required);
        ASSERT_NE(gate, nullptr);
        for (int64_t gap : c.gaps) {
            wait(gap);
            if (gate->isClosed()) break;
            tapBird(gate);
        }
        wait(1400);
        EXPECT_EQ(who.passes, 0) << "not before 1.5 s, case " << c.required << "/" << c.gaps.size();
        wait(5000);
        EXPECT_EQ(who.passes, c.passes) << c.required << "/" << c.gaps.size();
        if (c.passes) {
            EXPECT_EQ(who.tag, 63);
        }
        EXPECT_EQ(QZForParent::s_isShowing, 0);
        EXPECT_TRUE(scene->getChildren().empty()); // the gate removed itself
    }
}

TEST_F(QZForParentTest, CloseButtonClosesWithoutPassing) {
    QZForParent* gate = open(2);
    tap(centreOf(gate->picture()->getSubNodeByKey("btnClose")));
    wait(3000);
    EXPECT_EQ(who.passes, 0);
    EXPECT_EQ(QZForParent::s_isShowing, 0);
}

TEST_F(QZForParentTest, LeavingTheSceneWithTheGateOpenDoesNotLockTheNextGate) {
    ASSERT_NE(open(2), nullptr);
    eng::Scene* next = eng::Scene::create();
    eng::Director::instance().replaceScene(next);
    step(2);
    EXPECT_NE(QZForParent::s_isShowing, 1);
    QZForParent* gate = open(2, next);
    ASSERT_NE(gate, nullptr);
    tapBird(gate);
    wait(300);
    tapBird(gate);
    wait(2000);
    EXPECT_EQ(who.passes, 1);
}

} // namespace
