// The modal dialog: the mask, touch blocking at the dialog priorities, the show and close rules.
#include "qz/QZModalDialog.h"

#include "engine/scene/Layer.h"
#include "game/ShellFixture.h"
#include "kx/KXLayer.h"
#include "kx/KXSprite.h"

#include <gtest/gtest.h>

namespace {

using shelltest::centreOf;
using shelltest::ShellTest;

struct Clicks : eng::Ref {
    int behind = 0, button = 0, outside = 0;
    void onBehind(eng::Node*, void*) { ++behind; }
    void onButton(eng::Node*, void*) { ++button; }
    void onOutside(eng::Node*, void*) { ++outside; }
};

class QZModalDialogTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A scene button under the whole screen at the toolbar's priority.
        behind = KXSprite::create("welcome/bg.png");
        behind->setPosition(384, 512);
        behind->setScale(2);
        behind->setOnClick<Clicks>(&clicks, &Clicks::onBehind);
        behind->setTouchPriority(-128);
        behind->setSwallowsTouches(true);
        scene->addChild(behind);

        content = KXLayer::create();
        content->setContentSize({560, 440});
        KXSprite* panel = KXSprite::create("welcome/info/bg.png");
        panel->setPosition(0, 0);
        content->addChild(panel);
        button = KXSprite::create("welcome/info/close.png");
        button->setPosition(200, 150);
        button->setOnClick<Clicks>(&clicks, &Clicks::onButton);
        button->setTouchPriority(-128);
        button->setSwallowsTouches(true);
        content->addChild(button);
        dialog = QZModalDialog::create(content);
        ASSERT_NE(dialog, nullptr);
        dialog->setPosition(384, 512);
        dialog->setOnClickOutside<Clicks>(&clicks, &Clicks::onOutside);
        scene->addChild(dialog, 3000);
        step(1);
    }
    Clicks clicks;
    KXSprite* behind = nullptr;
    KXLayer* content = nullptr;
    KXSprite* button = nullptr;
    QZModalDialog* dialog = nullptr;
};

TEST_F(QZModalDialogTest, StartsHiddenAndLetsTheSceneBeTouched) {
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isShowing());
    tap({100, 100});
    EXPECT_EQ(clicks.behind, 1);
}

TEST_F(QZModalDialogTest, BlocksEveryTouchExceptTheContentsButtons) {
    dialog->show(QZModalDialog::kZoomBack);
    wait(600);
    EXPECT_EQ(dialog->getMask()->getOpacity(), QZModalDialog::MASK_OPACITY);
    struct Case {
        eng::Vec2 at;
        int behind, button, outside;
    } cases[] = {
        {{60, 60}, 0, 0, 1},         // the dimmed area
        {{384 - 200, 512}, 0, 0, 0}, // the dialog's plain background over the scene button
        {centreOf(button), 0, 1, 0}, // its own button
    };
    for (const Case& c : cases) {
        clicks.behind = clicks.button = clicks.outside = 0;
        tap(c.at);
        EXPECT_EQ(clicks.behind, c.behind) << c.at.x << "," << c.at.y;
        EXPECT_EQ(clicks.button, c.button) << c.at.x << "," << c.at.y;
        EXPECT_EQ(clicks.outside, c.outside) << c.at.x << "," << c.at.y;
    }
}

TEST_F(QZModalDialogTest, ButtonsAreDeadFromTheMomentCloseIsCalled) {
    dialog->show(QZModalDialog::kZoomBack);
    wait(600);
    dialog->close(false);
    EXPECT_FALSE(dialog->isShowing());
    tap(centreOf(button));
    EXPECT_EQ(clicks.button, 0);
    EXPECT_EQ(clicks.behind, 0); // still blocked while it closes
    dialog->close(true);         // a second close changes nothing: not removed
    wait(800);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getMask()->getOpacity(), 0);
    tap({100, 100});
    EXPECT_EQ(clicks.behind, 1);             // hidden: the scene gets its touches again
    dialog->show(QZModalDialog::kPopBounce); // and it can be shown again
    EXPECT_TRUE(dialog->isShowing());
}

TEST_F(QZModalDialogTest, ShowOnAVisibleDialogDoesNothing) {
    dialog->show(QZModalDialog::kZoomBack);
    wait(100);
    dialog->show(QZModalDialog::kPopBounce);
    EXPECT_EQ(dialog->getAnimationType(), QZModalDialog::kZoomBack);
    wait(600);
    EXPECT_FLOAT_EQ(content->getScale(), 1.0f);
}

TEST_F(QZModalDialogTest, CloseWithRemoveTakesItOffTheScene) {
    dialog->retain();
    dialog->show(QZModalDialog::kPopBounce);
    wait(500);
    dialog->close(true);
    wait(650);
    EXPECT_EQ(dialog->getParent(), scene);
    wait(100);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

} // namespace
