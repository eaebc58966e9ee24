// The scenes' corner menu in each scene's variant, and rating from it only through the parents' gate.
#include "qz/QZStandardMenu.h"

#include "engine/scene/Director.h"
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

// The scenes' variants of the menu: what sits at the top right, the more-games button, the back item.
TEST_F(QZStandardMenuTest, SceneVariants) {
    struct Case {
        const char* what;
        QZStandardMenu::Options options;
        const char* corner; // picture of the top-right button, null for none
        int column;         // buttons folding down
    };
    QZStandardMenu::Options street, decorating;
    street.top = 12;
    street.corner = nullptr;
    street.backItem = false;
    decorating.corner = "button/done.png";
    decorating.moreGames = true;
    decorating.backItem = false;
    const Case cases[] = {{"activity", {}, "button/street.png", 3},
                          {"street", street, nullptr, 3},
                          {"decorating", decorating, "button/done.png", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActivityScene activity;
        activity.root = scene;
        activity.ui = QZStandardMenu::build<ActivityScene>(scene, &activity, &ActivityScene::onMenu,
                                                           &ActivityScene::onSnapshot, c.options);
        QZPopupMenu* menu = activity.ui.menu;
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getVerticalItemCount(), c.column);
        EXPECT_EQ(menu->getItemByTag(qztag::kCrossPromotion) != nullptr, c.options.moreGames);
        EXPECT_EQ(menu->getItemByTag(qztag::kBack) != nullptr, c.options.backItem);
        auto* corner = dynamic_cast<KXSprite*>(menu->getItemByTag(qztag::kStreet));
        ASSERT_EQ(corner != nullptr, c.corner != nullptr);
        if (corner) {
            EXPECT_EQ(corner->getSpriteFileName(), c.corner);
        }
        EXPECT_FLOAT_EQ(menu->getItemByTag(qztag::kMain)->getPositionY(),
                        eng::Director::instance().getWinSize().height - c.options.top);
        menu->removeFromParent();
        activity.ui.snapshot->removeFromParent();
    }
}

} // namespace
