// KXLayer and KXLayerTile: group operations, fades with depth, the world rectangle, clipping, clones.
#include "kx/KXLayer.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/Sprite.h"
#include "game/kx/KXTestFixture.h"
#include "kx/KXLayerTile.h"
#include "kx/KXSprite.h"

namespace {

using KXLayerTest = kxtest::KXTest;

TEST_F(KXLayerTest, GroupColourGoesToInteractiveChildrenOnly) {
    KXLayer* l = KXLayer::create();
    eng::Sprite* plain = eng::Sprite::create("kx/a.png");
    l->addChild(plain);
    EXPECT_EQ(l->getColor2(), eng::Color3B::white()) << "only plain children";
    KXSprite* a = KXSprite::create("kx/a.png");
    l->addChild(a);
    l->setColor2({1, 2, 3});
    l->setOpacity2(77);
    EXPECT_EQ(a->getColor(), (eng::Color3B{1, 2, 3}));
    EXPECT_EQ(a->getOpacity(), 77);
    EXPECT_EQ(plain->getColor(), eng::Color3B::white());
    EXPECT_EQ(l->getColor2(), (eng::Color3B{1, 2, 3}));
}

TEST_F(KXLayerTest, FadeOutDepthDecidesWhoIsHidden) {
    struct Case {
        int depth;
        bool kxChildHidden;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.depth);
        KXLayer* l = KXLayer::create();
        KXSprite* kx = KXSprite::create("kx/a.png");
        eng::Sprite* plain = eng::Sprite::create("kx/a.png");
        l->addChild(kx);
        l->addChild(plain);
        scene->addChild(l);
        l->runActionFadeOut(0.2f, 0.1f, true, c.depth, false);
        wait(250);
        EXPECT_TRUE(l->isVisible()) << "not before d + delay";
        wait(100);
        EXPECT_FALSE(l->isVisible());
        EXPECT_FALSE(plain->isVisible());
        EXPECT_EQ(kx->getOpacity(), 0);
        EXPECT_EQ(!kx->isVisible(), c.kxChildHidden);
        // Fading in again: force reaches the children only with depth >= 1.
        l->runActionFadeIn(0.2f, 0, true, c.depth, false);
        wait(300);
        EXPECT_TRUE(l->isVisible());
        EXPECT_EQ(plain->isVisible(), c.depth >= 1) << "forced at depth 1; hidden and not forced at 0";
        l->removeFromParent();
    }
}

TEST_F(KXLayerTest, WorldRectangleSpansTheInteractiveChildren) {
    KXLayer* l = KXLayer::create();
    l->setPosition(10, 20);
    scene->addChild(l);
    EXPECT_EQ(l->getContentRectInWorld(), (eng::Rect{10, 20, 768, 1024})) << "no children: its own box";
    KXSprite* a = KXSprite::create("kx/a.png"); // 100 x 50
    a->setPosition(100, 100);
    KXSprite* b = KXSprite::create("kx/a.png");
    b->setPosition(300, 200);
    l->addChild2(a);
    l->addChild2(b);
    l->addChild(eng::Sprite::create("kx/big.png")); // plain: ignored
    EXPECT_EQ(l->getContentRectInWorld(), (eng::Rect{60, 95, 300, 150}));
    EXPECT_EQ(l->getContentRectNotTransform(), (eng::Rect{50, 75, 300, 150}));
    EXPECT_EQ(l->getContentScaleSize(), (eng::Size{300, 150}));
}

TEST_F(KXLayerTest, TileGridGrowsRightAndDown) {
    KXLayerTile* t = KXLayerTile::create("kx/a.png", 1, 3, 2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getOneTileWidth(), 100);
    EXPECT_EQ(t->getOneTileHeight(), 50);
    EXPECT_EQ(t->getTileWidth(), 300);
    EXPECT_EQ(t->getTileHeight(), 100);
    ASSERT_EQ(t->getChildrenCount(), 1u);
    const auto& tiles = t->getChildren()[0]->getChildren();
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(tiles.back()->getPosition(), (eng::Vec2{200, -50}));
    EXPECT_EQ(tiles.back()->getAnchorPoint(), (eng::Vec2{0, 1}));
    EXPECT_EQ(KXLayerTile::create("kx/missing.png", 1, 3, 2), nullptr);
}

TEST_F(KXLayerTest, ClipBoxFollowsTheLayerExceptDuringACapture) {
    KXLayer* l = KXLayer::create();
    l->setClipArea({10, 20, 100, 50}, false);
    l->setPosition(5, 5);
    scene->addChild(l);
    step();
    EXPECT_EQ(l->getScreenClipRect(), (eng::PixelRect{15, 25, 100, 50}));
    EXPECT_FALSE(eng::Renderer::current().scissorEnabled()) << "switched off after the layer";
    l->setPosition(50, 50);
    KXUtils::s_isCaptureScreen = true;
    step();
    KXUtils::s_isCaptureScreen = false;
    EXPECT_EQ(l->getScreenClipRect(), (eng::PixelRect{15, 25, 100, 50})) << "reused during a capture";
    step();
    EXPECT_EQ(l->getScreenClipRect(), (eng::PixelRect{60, 70, 100, 50}));
    // In the parent's space, and through the view's scale and viewport (a 384 x 512 window).
    eng::Director::instance().setFrameSize(384, 512);
    l->setClipArea({10, 20, 100, 50}, true);
    step();
    EXPECT_EQ(l->getScreenClipRect(), (eng::PixelRect{5, 10, 50, 25}));
}

TEST_F(KXLayerTest, CloneCopiesInteractiveChildrenAndOptionallySprites) {
    KXLayer* l = KXLayer::create();
    l->setContentSize({300, 200});
    KXSprite* a = KXSprite::create("kx/a.png");
    a->setUserTag(4);
    l->addChild(a, 3, 11);
    eng::Sprite* plain = eng::Sprite::create("kx/big.png");
    plain->setPosition(7, 8);
    l->addChild(plain, 1, 12);
    l->addChild(eng::Node::create(), 0, 13);
    KXLayer* without = l->clone(true, false);
    EXPECT_EQ(without->getContentSize(), (eng::Size{300, 200}));
    EXPECT_EQ(without->getChildrenCount(), 1u);
    KXLayer* with = l->clone(true, true);
    ASSERT_EQ(with->getChildrenCount(), 2u);
    auto* copyA = dynamic_cast<KXSprite*>(with->getChildByTag(11));
    ASSERT_NE(copyA, nullptr);
    EXPECT_EQ(copyA->getUserTag(), 4);
    EXPECT_EQ(copyA->getZOrder(), 3);
    EXPECT_EQ(with->getChildByTag(12)->getPosition(), (eng::Vec2{7, 8}));
    EXPECT_EQ(with->getChildByTag(13), nullptr);
}

TEST_F(KXLayerTest, DraggingALayerMovesTheGroup) {
    KXLayer* l = KXLayer::create();
    KXSprite* a = KXSprite::create("kx/a.png");
    a->setPosition(100, 100);
    l->addChild(a);
    l->setMoveAble(true);
    scene->addChild(l);
    drag({100, 100}, {150, 130}, 100);
    EXPECT_EQ(l->getPosition(), (eng::Vec2{50, 30}));
    drag({10, 10}, {60, 60}, 100); // outside the children's box
    EXPECT_EQ(l->getPosition(), (eng::Vec2{50, 30}));
}

} // namespace
