// KXSprite, KXButton, KXSpriteAni, KXSpriteTile: loading, placeholders, suffix swaps, fades, clones.
#include "kx/KXSprite.h"
#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "game/kx/KXTestFixture.h"
#include "kx/KXActions.h"
#include "kx/KXButton.h"
#include "kx/KXSpriteAni.h"
#include "kx/KXSpriteTile.h"

#include <cmath>
#include <set>

namespace {

using KXSpriteTest = kxtest::KXTest;

eng::Texture2D* textureOf(const std::string& file) {
    return eng::TextureCache::instance().addImage(file);
}

TEST_F(KXSpriteTest, SuffixRulesOnFileNames) {
    struct Case {
        const char* name;
        const char* suffix;
        const char* extra;
        const char* removed;
        const char* added;
    };
    const Case cases[] = {
        {"a/b_x.png", "_", "selected", "a/b.png", "a/b_selected.png"},
        {"button/photos.png", "_", "selected", "button/photos.png", "button/photos_selected.png"},
        {"button/music_on.png", "_", "selected", "button/music.png", "button/music_selected.png"},
        {"x/a_b.png", "_", "selected", "x/a.png", "x/a_selected.png"},
        {"dir_x/file.png", "_", "selected", "dir_x/file.png",
         "dir_x/file_selected.png"}, // only the folder has one
        {"a_b_c.png", "_", "on", "a_b.png", "a_b_on.png"},
        {"noext_x", "_", "on", "noext_x", "noext_x_on"},
        {"", "_", "on", "", "_on"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KXSprite::fileNameRemoveSuffix(c.name, c.suffix), c.removed) << c.name;
        EXPECT_EQ(KXSprite::fileNameAddSuffix(c.name, c.suffix, c.extra), c.added) << c.name;
    }
}

TEST_F(KXSpriteTest, PressingSwapsToTheSelectedPictureAndBack) {
    KXSprite* s = KXSprite::create("kx/a_b.png");
    s->setPosition(200, 300);
    s->setClickAble(true);
    s->setSelectedSpriteSuffix("_", "selected");
    scene->addChild(s);
    touches().beginTouch(1, {200, 300});
    EXPECT_EQ(s->getSpriteFileName(), "kx/a_selected.png");
    EXPECT_EQ(s->getTexture(), textureOf("kx/a_selected.png"));
    touches().endTouch(1, {200, 300});
    EXPECT_EQ(s->getSpriteFileName(), "kx/a.png") << "the earlier _b is not restored";
    EXPECT_EQ(s->getTexture(), textureOf("kx/a.png"));
    // The explicit-file form falls back to the sprite's own file when no normal file was given.
    KXSprite* e = KXSprite::create("kx/a.png");
    e->setPosition(500, 300);
    e->setClickAble(true);
    e->setSelectedFileName("kx/big.png");
    scene->addChild(e);
    touches().beginTouch(2, {500, 300});
    EXPECT_EQ(e->getTexture(), textureOf("kx/big.png"));
    touches().endTouch(2, {500, 300});
    EXPECT_EQ(e->getTexture(), textureOf("kx/a.png"));
}

TEST_F(KXSpriteTest, LazySpriteKeepsItsOpacityUntilLoaded) {
    KXSprite* s = KXSprite::spriteWithoutLoad("kx/big.png");
    EXPECT_FALSE(s->isSpriteLoaded());
    EXPECT_EQ(s->getTexture(), textureOf("base/none.png"));
    s->setAnchorPoint({0, 1});
    s->setOpacity2(100);
    s->setColor2({10, 20, 30});
    EXPECT_EQ(s->getOpacity(), 255) << "no visible effect while unloaded";
    s->loadSpriteTexture(false);
    EXPECT_TRUE(s->isSpriteLoaded());
    EXPECT_EQ(s->getTexture(), textureOf("kx/big.png"));
    EXPECT_EQ(s->getContentSize(), (eng::Size{120, 80}));
    EXPECT_EQ(s->getOpacity(), 100);
    EXPECT_EQ(s->getColor(), (eng::Color3B{10, 20, 30}));
    EXPECT_EQ(s->getAnchorPoint(), (eng::Vec2{0, 1}));
    s->unloadSpriteTexture();
    EXPECT_FALSE(s->isSpriteLoaded());
    EXPECT_EQ(s->getAnchorPoint(), (eng::Vec2{0, 1}));
    // A missing file never fails the sprite: it shows the placeholder.
    KXSprite* missing = KXSprite::create("kx/nothing-here.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTexture(), textureOf("base/none.png"));
}

TEST_F(KXSpriteTest, AsyncLoadIsDroppedWhenTheSpriteMovedOnOrWasReleased) {
    {
        KXSprite* s = KXSprite::spriteWithoutLoad("kx/big.png");
        s->retain();
        s->loadSpriteTexture(true);              // A
        s->loadSpriteTexture("kx/a.png", false); // then B at once
        eng::TextureCache::instance().waitForAsyncLoads();
        EXPECT_EQ(s->getTexture(), textureOf("kx/a.png")) << "the late answer for A is stale";
        s->unloadSpriteTexture();
        s->release();
    }
    {
        KXSprite* s = KXSprite::spriteWithoutLoad("kx/big.png");
        s->loadSpriteTexture(true);
        s->unloadSpriteTexture();
        eng::TextureCache::instance().waitForAsyncLoads();
        EXPECT_EQ(s->getTexture(), textureOf("base/none.png")) << "unloaded meanwhile";
    }
    {
        // Released by everyone else before the answer: the cache keeps it alive until then.
        KXSprite* s = KXSprite::spriteWithoutLoad("kx/big.png");
        s->loadSpriteTexture(true);
        step(); // drains the autorelease pool
        eng::TextureCache::instance().waitForAsyncLoads();
        step();
    }
}

TEST_F(KXSpriteTest, FadeInEndsAtOpacity2AndFadeOutHides) {
    KXSprite* s = KXSprite::create("kx/a.png");
    scene->addChild(s);
    s->setOpacity2(120);
    s->runActionFadeIn(0.2f, 0.1f, false, 0, true);
    EXPECT_EQ(s->getOpacity(), 0);
    wait(400);
    EXPECT_EQ(s->getOpacity(), 120);
    s->runActionFadeOut(0.2f, 0, true, 0, true);
    wait(300);
    EXPECT_FALSE(s->isVisible());
    s->runActionFadeIn(0.2f, 0, false, 0, true);
    wait(300);
    EXPECT_FALSE(s->isVisible()) << "hidden and not forced";
    s->runActionFadeIn(0.2f, 0, true, 0, true);
    wait(300);
    EXPECT_TRUE(s->isVisible());
}

TEST_F(KXSpriteTest, DisabledSuffixFollowsTheEnabledState) {
    KXSprite* s = KXSprite::create("kx/a.png");
    s->setDisabledSpriteSuffix("_", "b");
    s->setEnabled(false);
    EXPECT_EQ(s->getSpriteFileName(), "kx/a_b.png");
    s->setEnabled(true);
    EXPECT_EQ(s->getSpriteFileName(), "kx/a.png");
}

TEST_F(KXSpriteTest, CloneIsMadeTheSameWay) {
    KXSprite* lazy = KXSprite::spriteWithoutLoad("kx/big.png");
    lazy->setOpacity2(90);
    KXSprite* copy = lazy->clone(true, false);
    EXPECT_FALSE(copy->isSpriteLoaded());
    EXPECT_EQ(copy->getSpriteFileName(), "kx/big.png");
    EXPECT_EQ(copy->getOpacity2(), 90);
    KXSprite* loaded = KXSprite::create("kx/a.png");
    loaded->setColor2({1, 2, 3});
    loaded->setBlendFunc(eng::BlendFunc::additive());
    KXSprite* c2 = loaded->clone(false, false);
    EXPECT_TRUE(c2->isSpriteLoaded());
    EXPECT_EQ(c2->getColor(), (eng::Color3B{1, 2, 3}));
    EXPECT_EQ(c2->getBlendFunc(), eng::BlendFunc::additive());
}

TEST_F(KXSpriteTest, ButtonIgnoresClicksDuringItsBounce) {
    struct Counter : eng::Node {
        int clicks = 0;
        void click(eng::Node*, void*) { ++clicks; }
    };
    auto* counter = eng::finishCreate(new Counter, true);
    scene->addChild(counter);
    KXButton* b = KXButton::create("kx/a.png");
    b->setButtonClickEffect(1);
    b->setPosition(200, 300);
    b->setOnClick(counter, &Counter::click);
    scene->addChild(b);
    tap({200, 300});
    EXPECT_EQ(counter->clicks, 1);
    wait(300);
    tap({200, 300});
    EXPECT_EQ(counter->clicks, 1) << "still bouncing";
    wait(400);
    tap({200, 300});
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_EQ(KXButton::getClickEffectDefault(), 0) << "buttons of this game do not bounce by default";
}

TEST_F(KXSpriteTest, ButtonTitleTreatsNullAsEmpty) {
    KXButton* b = KXButton::create("kx/a.png");
    if (!b->getTitleControl()) GTEST_SKIP() << "no font installed";
    b->setTitle("Go");
    EXPECT_TRUE(b->getTitleControl()->isVisible());
    EXPECT_EQ(b->getTitleControl()->getString(), "Go");
    EXPECT_EQ(b->getTitleControl()->getPosition(), (eng::Vec2{50, 25}));
    b->setTitle(nullptr);
    EXPECT_FALSE(b->getTitleControl()->isVisible());
    EXPECT_EQ(b->getTitleControl()->getString(), "");
}

TEST_F(KXSpriteTest, AnimationSkipsMissingFramesAndPlays) {
    KXSpriteAni* s = KXSpriteAni::create("kx/a.png");
    scene->addChild(s);
    s->initAni("kx/f_", 3, 0.1f, 1, true, 1, 2); // f_01, f_02 (missing), f_03
    ASSERT_NE(s->getAnimation(), nullptr);
    EXPECT_EQ(s->getAnimation()->getFrameCount(), 2u);
    s->playAni(false, false, false);
    wait(50);
    EXPECT_EQ(s->getTexture(), textureOf("kx/f_01.png"));
    wait(600);
    EXPECT_EQ(s->getTexture(), textureOf("kx/a.png")) << "restores the original frame";
    s->initAni("kx/none_", 2, 0.1f, 1, true, 1, 2);
    EXPECT_EQ(s->getAnimation(), nullptr);
    s->playAni(true, true, false); // nothing to play
}

TEST_F(KXSpriteTest, TileRepeatsItsPicture) {
    KXSpriteTile* t = KXSpriteTile::create("kx/a.png", {0, 0, 300, 100});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), (eng::Size{300, 100}));
    EXPECT_EQ(t->getTexture()->texParameters().wrapS, eng::texparam::REPEAT);
    EXPECT_EQ(t->getTexture()->texParameters().wrapT, eng::texparam::REPEAT);
}

TEST_F(KXSpriteTest, InstantActionsOnKXAndPlainNodes) {
    eng::Sprite* plain = eng::Sprite::create("kx/a.png");
    scene->addChild(plain);
    plain->runAction(
        eng::Sequence::create({KXActionSetEnabled::create(false, true), KXActionSetUserTag::create(3)}));
    KXSprite* kx = KXSprite::create("kx/a.png");
    scene->addChild(kx);
    kx->runAction(
        eng::Sequence::create({KXActionSetEnabled::create(false, false), KXActionSetUserTag::create(3),
                               KXActionSetZOrder::create(9), KXActionHide::create(plain)}));
    wait(50);
    EXPECT_FALSE(kx->isEnabled());
    EXPECT_EQ(kx->getUserTag(), 3);
    EXPECT_EQ(kx->getZOrder(), 9);
    EXPECT_FALSE(plain->isVisible());
    kx->runAction(KXActionShow::create(plain));
    wait(20);
    EXPECT_TRUE(plain->isVisible());

    eng::RefPtr<eng::Node> keep(kx);
    kx->runAction(eng::Sequence::create({eng::FadeOut::create(0.2f), KXActionRemove::create()->clone()}));
    wait(150);
    EXPECT_NE(kx->getParent(), nullptr);
    wait(100);
    EXPECT_EQ(kx->getParent(), nullptr) << "removed as soon as the fade ends";
}

TEST_F(KXSpriteTest, RandomDelayIsDrawnAgainAtEachStart) {
    KXActionDelayTimeRandom* fixed = KXActionDelayTimeRandom::create(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(fixed->getDuration(), 0.5f);
    KXUtils::seedRandom(7);
    KXActionDelayTimeRandom* r = KXActionDelayTimeRandom::create(0.1f, 0.9f);
    std::set<float> seen;
    eng::Node* n = eng::Node::create();
    scene->addChild(n);
    for (int i = 0; i < 5; ++i) {
        n->runAction(r);
        const float d = r->getDuration();
        EXPECT_GE(d, 0.1f);
        EXPECT_LT(d, 0.9f);
        EXPECT_FLOAT_EQ(std::round(d * 10000) / 10000, d) << "whole ten-thousandths";
        seen.insert(d);
        n->stopAllActions();
    }
    EXPECT_GT(seen.size(), 1u);
}

} // namespace
