// Slot pictures: a replacement fills the box of the picture it replaces, replaces cleanly, survives a
// missing or over-long name unchanged, and the in-memory form registers its texture only for the call.
#include "engine/render/Texture2D.h"
#include "game/kx/LayoutTestFixture.h"
#include "kx/skeleton/KXSkeletonAnimation.h"
#include "kx/skeleton/KXSlotTextures.h"
#include "spine/AtlasTextureLoader.h"

#include <string>

namespace {

constexpr eng::Color4B CLEAR{0, 0, 0, 0}, BLUE{20, 40, 230, 255};

class KXSlotTextureTest : public kxtest::LayoutTest {
protected:
    void SetUp() override {
        kxtest::LayoutTest::SetUp();
        node = KXSkeletonAnimation::createWithFile("kxskel/hero.json", "kxskel/hero.atlas", 1);
        ASSERT_NE(node, nullptr);
        // The dress covers x 40..160, y 20..220 of a 256 x 256 render texture.
        node->setPosition(100, 20);
    }
    test::Pixels draw() { return render(node, 256, 256); }
    KXSkeletonAnimation* node = nullptr;
};

TEST_F(KXSlotTextureTest, ReplacementIsDrawnAtTheSizeOfThePictureItReplaces) {
    test::Pixels before = draw();
    EXPECT_EQ(at(before, 41, 21), kxtest::DRESS_RED);
    EXPECT_EQ(at(before, 158, 218), kxtest::DRESS_RED);

    node->setSlotTexture("dress", "kx/blue64x32.png", "RGBA8888");
    EXPECT_EQ(node->slotReplacementCount(), 1u);
    test::Pixels after = draw();
    test::savePixels(after, "slot_texture_replaced");
    EXPECT_EQ(at(after, 41, 21), BLUE) << "the 64 x 32 picture stretched over 120 x 200";
    EXPECT_EQ(at(after, 158, 218), BLUE);
    EXPECT_EQ(at(after, 38, 100), CLEAR);
    EXPECT_EQ(at(after, 162, 100), CLEAR);
    EXPECT_EQ(at(after, 100, 222), CLEAR);

    node->setSlotTexture("dress", "kx/a.png", "RGBA8888");
    EXPECT_EQ(node->slotReplacementCount(), 1u) << "replacing again keeps one replacement";
    EXPECT_EQ(at(draw(), 100, 100), (eng::Color4B{200, 100, 50, 255}));
}

TEST_F(KXSlotTextureTest, MissingPictureOrOverlongNamesChangeNothing) {
    node->setSlotTexture("dress", "kx/blue64x32.png", "RGBA8888");
    node->setSlotTexture("dress", "kx/missing.png", "RGBA8888");
    EXPECT_EQ(at(draw(), 100, 100), BLUE) << "the earlier replacement still shows";

    const std::string longName = "kx/" + std::string(400, 'n') + ".png";
    node->setSlotTexture("dress", "kx/blue64x32.png", longName.c_str());
    // A texture registered under a long name is found, but its atlas text would not fit.
    test::Pixels green = test::Pixels::filled(8, 8, {0, 255, 0, 255});
    eng::RefPtr<eng::Texture2D> texture(eng::Texture2D::createWithData(green.rgba.data(), 8, 8, false));
    _addSlotAttachmentTexture(longName, texture.get());
    node->setSlotTexture("dress", longName.c_str(), "RGBA8888");
    _removeSlotAttachmentTexture(longName);
    EXPECT_EQ(node->slotReplacementCount(), 1u);
    EXPECT_EQ(at(draw(), 100, 100), BLUE);

    node->setSlotTexture("no such slot", "kx/a.png", "RGBA8888");
    node->setSlotTexture("empty", "kx/a.png", "RGBA8888");
    node->clearSlotTexture("no such slot");
    EXPECT_EQ(node->slotReplacementCount(), 1u);
}

TEST_F(KXSlotTextureTest, ClearedSlotShowsNothingUntilReplacedAgain) {
    node->setSlotTexture("dress", "kx/blue64x32.png", "RGBA8888");
    node->clearSlotTexture("dress");
    EXPECT_EQ(node->slotReplacementCount(), 0u);
    EXPECT_EQ(at(draw(), 100, 100), CLEAR);
    node->setSlotTexture("dress", "kx/blue64x32.png", "RGBA8888");
    EXPECT_EQ(at(draw(), 100, 100), BLUE);
}

TEST_F(KXSlotTextureTest, TextureInMemoryIsRegisteredOnlyDuringTheCall) {
    test::Pixels green = test::Pixels::filled(16, 16, {0, 255, 0, 255});
    eng::RefPtr<eng::Texture2D> texture(eng::Texture2D::createWithData(green.rgba.data(), 16, 16, false));
    ASSERT_TRUE(texture);
    node->setSlotTexture("dress", texture.get());
    EXPECT_EQ(_getSlotAttachmentTexture("_slotTextureKey_"), nullptr);
    EXPECT_EQ(at(draw(), 100, 100), (eng::Color4B{0, 255, 0, 255}));

    // While registered, any page of that name gets the texture; an earlier registration is kept.
    _addSlotAttachmentTexture("_slotTextureKey_", texture.get());
    eng::RefPtr<eng::Texture2D> other(eng::Texture2D::createWithData(green.rgba.data(), 16, 16, false));
    _addSlotAttachmentTexture("_slotTextureKey_", other.get());
    EXPECT_EQ(_getSlotAttachmentTexture("_slotTextureKey_"), texture.get());
    auto atlas = spine::Atlas::createFromMemory("\n_slotTextureKey_\nr\n  xy: 0, 0\n  size: 4, 4\n", "");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(spine::pageTexture(atlas->pages()[0]), texture.get());
    _removeSlotAttachmentTexture("_slotTextureKey_");
    EXPECT_EQ(_getSlotAttachmentTexture("_slotTextureKey_"), nullptr);
}

} // namespace
