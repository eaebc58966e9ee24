// Frame animations on sprites through the real action path (director steps with fixed dt).
#include "engine/sprites/Animation.h"
#include "engine/actions/Actions.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "support/DirectorTest.h"
#include "support/GeometryPrinters.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class AnimationTest : public test::DirectorTest {
protected:
    void SetUp() override {
        test::DirectorTest::SetUp();
        std::vector<uint8_t> px(40 * 10 * 4, 255);
        texture.reset(Texture2D::createWithData(px.data(), 40, 10, true));
        animation.reset(Animation::create());
        for (int i = 0; i < 3; ++i)
            animation->addSpriteFrame(SpriteFrame::createWithTexture(texture.get(), frameRect(i)));
        animation->setDelayPerUnit(0.2f);
        sprite = Sprite::createWithTexture(texture.get(), Rect(30, 0, 10, 10));
        scene->addChild(sprite);
    }
    static Rect frameRect(int i) { return Rect(float(10 * i), 0, 10, 10); }

    RefPtr<Texture2D> texture;
    RefPtr<Animation> animation;
    Sprite* sprite = nullptr;
};

} // namespace

TEST_F(AnimationTest, FramesAdvanceByDelayAndTheOriginalFrameComesBack) {
    animation->setRestoreOriginalFrame(true);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);
    sprite->runAction(Animate::create(animation.get()));
    step(1); // the start applies t = 0
    EXPECT_EQ(sprite->getTextureRect(), frameRect(0));
    step(12); // 0.2 s
    EXPECT_EQ(sprite->getTextureRect(), frameRect(1));
    step(12);
    EXPECT_EQ(sprite->getTextureRect(), frameRect(2));
    step(13);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getTextureRect(), Rect(30, 0, 10, 10)) << "restored";
}

TEST_F(AnimationTest, ReversedAndForeverWithoutRestoring) {
    sprite->runAction(Animate::create(animation.get())->reverse());
    step(1);
    EXPECT_EQ(sprite->getTextureRect(), frameRect(2));
    step(40);
    EXPECT_EQ(sprite->getTextureRect(), frameRect(0)) << "no restore: the last frame stays";

    sprite->runAction(RepeatForever::create(Animate::create(animation.get())));
    step(1 + 36 + 12); // one full pass and a bit
    EXPECT_EQ(sprite->getTextureRect(), frameRect(1));
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
}
