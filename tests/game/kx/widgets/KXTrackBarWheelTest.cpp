// The page-dot track bar and the wheel.
#include "game/kx/KXTestFixture.h"
#include "kx/KXLayer.h"
#include "kx/KXSprite.h"
#include "kx/widgets/KXTrackBar.h"
#include "kx/widgets/KXWheelLayer.h"

namespace {

using KXTrackBarTest = kxtest::KXTest;

TEST_F(KXTrackBarTest, CountSizesTheBarAndSelectsDotOne) {
    KXTrackBar* bar = KXTrackBar::create();
    bar->setSpriteFile("kx/dot.png", "kx/dotsel.png", 0.6f, 10);
    bar->setCount(3);
    const float w = 20 * 0.6f;
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 3 * w + 20);
    EXPECT_EQ(bar->getSelectedIndex(), 1);
    EXPECT_FALSE(bar->getChildByTag(1)->isVisible());
    bar->setSelectIndex(5);
    EXPECT_EQ(bar->getSelectedIndex(), 1) << "out of range changes nothing";
    bar->setSelectIndex(2);
    EXPECT_TRUE(bar->getChildByTag(1)->isVisible());
    EXPECT_FALSE(bar->getChildByTag(2)->isVisible());
    EXPECT_EQ(bar->getChildByTag(2)->getPosition(), (eng::Vec2{2 * (w + 10), 0}));
}

TEST_F(KXTrackBarTest, RebuildWithFewerDotsForgetsTheOldSelection) {
    KXTrackBar* bar = KXTrackBar::create();
    bar->setSpriteFile("kx/dot.png", "kx/dotsel.png", 1, 0);
    bar->setCount(5);
    bar->setSelectIndex(4);
    bar->setCount(2);
    bar->setSelectIndex(1);
    EXPECT_EQ(bar->getSelectedIndex(), 1);
    EXPECT_FALSE(bar->getChildByTag(1)->isVisible());
    EXPECT_TRUE(bar->getChildByTag(0)->isVisible());
    KXTrackBar* copy = bar->clone(true, false);
    EXPECT_EQ(copy->getCount(), 2);
    EXPECT_EQ(copy->getSelectedIndex(), 1);
}

TEST_F(KXTrackBarTest, WheelCannotTurnBeyondItsSpan) {
    KXWheelLayer* wheel = KXWheelLayer::create();
    wheel->setPosition(384, 512);
    eng::Array* items = eng::Array::create();
    for (int i = 0; i < 5; ++i) {
        KXLayer* layer = KXLayer::create();
        KXSprite* s = KXSprite::create("kx/dot.png");
        s->setPosition(384, 900);
        layer->addChild(s);
        items->addObject(KXWheelItem::create(layer, s));
    }
    wheel->initWithItems(items, 30, 130, {200, 200, 200}, 40);
    scene->addChild(wheel);
    EXPECT_EQ(wheel->getItemCount(), 5);
    EXPECT_FLOAT_EQ(wheel->getItem(2)->getLayer()->getRotation(), -30);
    // A slow half turn one way, then the other.
    for (float sign : {1.f, -1.f}) {
        touches().beginTouch(1, {384 + 300, 512});
        for (int deg = 10; deg <= 180; deg += 10) {
            const float r = deg * 3.14159265f / 180 * sign;
            clock.ms += 40;
            touches().moveTouch(1, {384 + 300 * std::cos(r), 512 + 300 * std::sin(r)});
        }
        touches().endTouch(1, {384 - 300, 512});
        wait(500);
        EXPECT_GE(wheel->getCurrentRotate(), -120);
        EXPECT_LE(wheel->getCurrentRotate(), 0);
    }
    wheel->setSelectedItem(3);
    wait(500);
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -90);
    EXPECT_EQ(wheel->getItem(3)->getContent()->nodeInstance()->getPosition(), (eng::Vec2{424, 900}));
    wheel->setSelectedItem(9);
    wait(500);
    EXPECT_EQ(wheel->getSelectedItem(), -1);
    EXPECT_EQ(wheel->getItem(3)->getContent()->nodeInstance()->getPosition(), (eng::Vec2{384, 900}));
}

} // namespace
