// The activity scenes' corner menu: its buttons, and rating from it only through the parents' gate.
#include "qz/QZStandardMenu.h"

#include "game/ShellFixture.h"
#include "qz/QZGatedActions.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using shelltest::centreOf;
using shelltest::ShellTest;

struct ActivityScene : eng::Ref {
    QZStandardMenu ui;
    eng::Node* root = nullptr;
    std::vector<int> pressed;
    void onMenu(eng::Node* item) {
        pressed.push_back(item->getTag());
        ui.handleSharedTag(item->getTag(), root);
    }
    void onSnapshot(eng::Node* item, void*) { ui.handleSharedTag(item->getTag(), root); }
};

class QZStandardMenuTest : public ShellTest {};

TEST_F(QZStandardMenuTest, RatingFromTheMenuWaitsForTheGate) {
    ActivityScene activity;
    activity.root = scene;
    activity.ui = QZStandardMenu::build<ActivityScene>(scene, &activity, &ActivityScene::onMenu,
                                                       &ActivityScene::onSnapshot);
    ASSERT_NE(activity.ui.menu, nullptr);
    ASSERT_NE(activity.ui.snapshot, nullptr);
    step(1);
    QZPopupMenu* menu = activity.ui.menu;
    eng::Node* street = menu->getItemByTag(qztag::kStreet);
    ASSERT_NE(street, nullptr);
    EXPECT_GT(street->getPositionX(), 384); // top right
    EXPECT_FALSE(menu->getItemByTag(qztag::kBack)->isVisible());
    EXPECT_EQ(menu->getVerticalItemCount(), 3);

    tap(centreOf(menu->getItemByTag(qztag::kMain)));
    wait(400);
    ASSERT_TRUE(menu->isOpened());
    tap(centreOf(menu->getItemByTag(qztag::kRate)));
    wait(500);
    EXPECT_NE(std::find(activity.pressed.begin(), activity.pressed.end(), qztag::kRate),
              activity.pressed.end());
    EXPECT_EQ(count(QZGatedActions::RATING_CODE), 0);
    EXPECT_EQ(QZForParent::s_isShowing, 1);
    EXPECT_FALSE(menu->isOpened()); // the menu folds before the gate opens
}

} // namespace
