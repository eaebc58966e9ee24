// The task operations activities share: recording, the task dialogs and what their buttons do, the
// blinking overlay and the countdown digits.
#include "scenes/minigames/PBase.h"

#include "game/ShellFixture.h"
#include "kx/layout/KXLayerJson.h"
#include "qz/QZModalDialog.h"
#include "scenes/minigames/DailyTaskRecord.h"

#include <gtest/gtest.h>

namespace {

using shelltest::centreOf;
using shelltest::ShellTest;

class PBaseTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        PBase::resetForTests();
        int next = 0; // variants 1, 1, 1
        DailyTaskRecord::refreshForToday(
            "20261223", [&](int) { return next; }, eng::Settings::instance());
    }
    void TearDown() override {
        PBase::resetForTests();
        ShellTest::TearDown();
    }
    void press(QZModalDialog* dialog, const char* name) {
        ASSERT_NE(dialog, nullptr);
        auto* layout = dynamic_cast<KXLayerJson*>(dialog->getContent());
        ASSERT_NE(layout, nullptr);
        eng::Node* button = layout->getSubNodeByKey(name);
        ASSERT_NE(button, nullptr) << name;
        tap(centreOf(button));
    }
};

TEST_F(PBaseTest, ReopeningAFinishedTaskDoesNotAwardItsStarAgain) {
    EXPECT_TRUE(PBase::taskProject(scene, 2, 1)); // a lipstick lifted
    EXPECT_EQ(DailyTaskRecord::starCount(), 1);
    PBase::showTaskBackButtonDialog(scene, 1000, 2);
    wait(600);
    ASSERT_TRUE(PBase::isDutyBackDialogOpened());
    press(PBase::s_dutyBackButtonDialog, "button_yes");
    EXPECT_EQ(DailyTaskRecord::state(2), DailyTaskRecord::OPEN);
    EXPECT_EQ(g_middleNextScene, 11);
    wait(600);
    EXPECT_NE(running<Middle>(), nullptr);
    EXPECT_FALSE(PBase::isDutyBackDialogOpened());
    EXPECT_TRUE(PBase::taskProject(scene, 2, 1)); // started again from the list, lipstick again
    EXPECT_EQ(DailyTaskRecord::starCount(), 1);
}

TEST_F(PBaseTest, LeaveQuestionNoAndCloseKeepTheTask) {
    for (const char* answer : {"button_no", "button_close"}) {
        PBase::showTaskBackButtonDialog(scene, 1000, 3);
        wait(600);
        press(PBase::s_dutyBackButtonDialog, answer);
        EXPECT_FALSE(PBase::isDutyBackDialogOpened()) << answer;
        wait(800);
        EXPECT_EQ(DailyTaskRecord::state(3), DailyTaskRecord::OPEN) << answer;
        EXPECT_EQ(running<Middle>(), nullptr) << answer;
    }
}

TEST_F(PBaseTest, TaskCompleteOkGoesToTheStreetAndIsForgotten) {
    PBase::showTaskComplete(scene, 1000);
    wait(600);
    ASSERT_TRUE(PBase::isDutyFinishDialogOpened());
    auto* layout = dynamic_cast<KXLayerJson*>(PBase::s_dutyFinishButtonDialog->getContent());
    EXPECT_TRUE(layout->getSubNodeByKey("star")->isVisible());
    press(PBase::s_dutyFinishButtonDialog, "ok");
    EXPECT_FALSE(PBase::isDutyFinishDialogOpened());
    wait(3000);
    EXPECT_FALSE(PBase::isDutyFinishDialogOpened()); // the next activity's back key finds nothing
}

TEST_F(PBaseTest, DialogsLeftWithTheirSceneAreForgotten) {
    PBase::showTaskFinishFailDialog(scene, 1000, 3);
    wait(600);
    ASSERT_TRUE(PBase::isDutyFinishFailDialogOpened());
    auto* layout = dynamic_cast<KXLayerJson*>(PBase::s_dutyFinishButtonFailDialog->getContent());
    EXPECT_TRUE(layout->getSubNodeByKey("wrong_003")->isVisible());
    EXPECT_FALSE(layout->getSubNodeByKey("wrong_001")->isVisible());
    eng::Director::instance().replaceScene(eng::Scene::create());
    step(2);
    EXPECT_EQ(PBase::s_dutyFinishButtonFailDialog, nullptr);
    EXPECT_FALSE(PBase::isDutyFinishFailDialogOpened());
}

TEST_F(PBaseTest, ThingLightBlinksAnExistingPictureOnly) {
    EXPECT_EQ(PBase::thingLight(scene, "welcome/none", 1, 0.3f), nullptr);
    EXPECT_EQ(PBase::thingLight(nullptr, "welcome/girl", 1, 0.3f), nullptr);
    KXSprite* light = PBase::thingLight(scene, "welcome/girl", 2, 0.3f);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getSpriteFileName(), "welcome/girl002.png");
    EXPECT_EQ(light->getParent(), scene);
    wait(300);
    EXPECT_LT(light->getOpacity(), 30);
    wait(300);
    EXPECT_GT(light->getOpacity(), 225);
}

TEST(GameCountdown, DigitsAndWholeSeconds) {
    EXPECT_EQ(GameCountdown::tensPicture(9), "games/gameUI/statusBar/timing/0.png");
    EXPECT_EQ(GameCountdown::unitsPicture(9), "games/gameUI/statusBar/timing/9.png");
    EXPECT_EQ(GameCountdown::tensPicture(30), "games/gameUI/statusBar/timing/3.png");
    EXPECT_EQ(GameCountdown::unitsPicture(30), "games/gameUI/statusBar/timing/0.png");
    GameCountdown c(2);
    EXPECT_FALSE(c.tick(0.6f));
    EXPECT_TRUE(c.tick(0.6f)); // 1.2 s: one second, the excess dropped
    EXPECT_FALSE(c.tick(0.6f));
    EXPECT_TRUE(c.tick(0.5f));
    EXPECT_TRUE(c.isOver());
    EXPECT_FALSE(c.tick(5));
}

} // namespace
