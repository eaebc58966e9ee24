// The toolbar's music switch, back and menu keys, and the popup menu's folding rows.
#include "qz/QZToolbar.h"

#include "engine/input/KeypadDispatcher.h"
#include "game/ShellFixture.h"

#include <gtest/gtest.h>

namespace {

using shelltest::centreOf;
using shelltest::ShellTest;

struct Scene : eng::Ref {
    std::vector<int> pressed;
    void onButton(eng::Node* item) { pressed.push_back(item ? item->getTag() : -1); }
};

class QZToolbarTest : public ShellTest {
protected:
    QZToolbar* makeToolbar(bool withBack) {
        QZToolbar* t = QZToolbar::create<Scene>(&target, &Scene::onButton);
        t->addSpriteMenuItem("base/none.png", 700, 100, qztag::kMusic);
        if (withBack) t->addSpriteMenuItem("base/none.png", 0, 0, qztag::kBack)->setVisible(false);
        scene->addChild(t);
        step(1);
        return t;
    }
    void backKey() { eng::Director::instance().keypadDispatcher()->dispatchBackClicked(); }
    void menuKey() { eng::Director::instance().keypadDispatcher()->dispatchMenuClicked(); }
    Scene target;
};

TEST_F(QZToolbarTest, MusicSwitchSilencesMusicAndEffectsAndShowsItsPicture) {
    QZToolbar* t = makeToolbar(false);
    auto* music = dynamic_cast<KXSprite*>(t->getItemByTag(qztag::kMusic));
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->getSpriteFileName(), "button/music_def_on.png");
    tap(centreOf(music));
    EXPECT_TRUE(KXUtils::getIsBGMusicMute());
    EXPECT_TRUE(KXUtils::getIsEffectMute());
    EXPECT_EQ(music->getSpriteFileName(), "button/music_def_off.png");
    EXPECT_EQ(target.pressed, std::vector<int>{qztag::kMusic});
    t->setMusicButtonFile("button/music_on.png", "button/music_off.png");
    tap(centreOf(music));
    EXPECT_FALSE(KXUtils::getIsBGMusicMute());
    EXPECT_FALSE(KXUtils::getIsEffectMute());
    EXPECT_EQ(music->getSpriteFileName(), "button/music_on.png");
}

TEST_F(QZToolbarTest, BackKeyPressesTheInvisibleBackItemOnly) {
    makeToolbar(false);
    backKey();
    EXPECT_TRUE(target.pressed.empty());
    scene->removeAllChildren();
    makeToolbar(true);
    backKey();
    EXPECT_EQ(target.pressed, std::vector<int>{qztag::kBack});
}

TEST_F(QZToolbarTest, MenuKeyAsksToLeaveAtMostOncePerSecond) {
    makeToolbar(false);
    struct Case {
        int64_t gap;
        int sent;
    } cases[] = {{500, 1}, {1000, 2}};
    for (const Case& c : cases) {
        calls.clear();
        QZToolbar::s_keyMenuClickedTime = 0;
        menuKey();
        clock.ms += c.gap;
        menuKey();
        EXPECT_EQ(count(16), c.sent) << c.gap;
        clock.ms += 5000;
    }
}

TEST_F(QZToolbarTest, PopupOpensItsRowsAwayFromTheScreenEdge) {
    QZPopupMenu* menu = QZPopupMenu::create<Scene>(&target, &Scene::onButton);
    menu->addSpriteMenuItem("button/menu.png", 700, 900, qztag::kMain); // right half, top half
    menu->addSpriteMenuItem("button/home.png", 0, 0, qztag::kHome);
    menu->addSpriteMenuItem("button/camera.png", 0, 0, qztag::kCamera);
    menu->setMainItemTag(qztag::kMain);
    const int row[] = {qztag::kHome};
    const int column[] = {qztag::kCamera};
    menu->setHorizontalItemTags(row, 1);
    menu->setVerticalItemTags(column, 1);
    scene->addChild(menu);
    step(1);
    eng::Node* home = menu->getItemByTag(qztag::kHome);
    eng::Node* camera = menu->getItemByTag(qztag::kCamera);
    EXPECT_FALSE(home->isVisible());
    tap(centreOf(menu->getItemByTag(qztag::kMain)));
    EXPECT_TRUE(menu->isOpened());
    EXPECT_EQ(target.pressed, std::vector<int>{qztag::kMain}); // the scene hears the main button too
    wait(300);
    EXPECT_TRUE(home->isVisible());
    EXPECT_LT(home->getPositionX(), 700);   // to the left
    EXPECT_LT(camera->getPositionY(), 900); // downwards
    menu->closeMenu(false, false);
    EXPECT_FALSE(menu->isOpened());
    wait(300);
    EXPECT_FALSE(home->isVisible());
    EXPECT_FLOAT_EQ(home->getPositionX(), 700);
}

} // namespace
