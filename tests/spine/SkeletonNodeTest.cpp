// The skeleton node drawn through the real GL path into render textures and read back.
#include "spine/SkeletonNode.h"
#include "Fixtures.h"
#include "engine/image/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "spine/AtlasTextureLoader.h"
#include "spine/SkeletonJson.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

namespace {

using eng::Color4B;

constexpr Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255};
constexpr Color4B CLEAR{0, 0, 0, 0};

// 64 × 64 picture: red top-left, green top-right, blue bottom-left, white bottom-right quarter.
eng::RefPtr<eng::Texture2D> quarters() {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Color4B c = y < 32 ? (x < 32 ? RED : GREEN) : (x < 32 ? BLUE : WHITE);
            uint8_t* p = &px[(y * 64 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return eng::RefPtr<eng::Texture2D>(eng::Texture2D::createWithData(px.data(), 64, 64, true));
}

const char* ATLAS =
    "\nquarters_page\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
    "all\n  rotate: false\n  xy: 0, 0\n  size: 64, 64\n  orig: 64, 64\n  offset: 0, 0\n  index: -1\n";

// One root bone; the quad spans (0, 0)..(64, 64) of skeleton space in the setup pose.
const char* SKELETON = R"({"bones": [{"name": "root"}, {"name": "pivot", "parent": "root", "x": 32, "y": 32}],
  "slots": [{"name": "s", "bone": "pivot", "attachment": "all"}],
  "skins": {"default": {"s": {"all": {"width": 64, "height": 64}}}},
  "animations": {"spin": {"bones": {"pivot": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}}})";

test::Pixels readBack(eng::RenderTexture* rt) {
    eng::Image* image = rt->newImage(true);
    test::Pixels p;
    p.width = image->width();
    p.height = image->height();
    p.rgba.assign(image->data(), image->data() + image->dataSize());
    return p;
}

class SkeletonNodeTest : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        texture = quarters();
        spine::PageTextureRegistry::instance().add("quarters_page", texture.get());
        atlas = spine::Atlas::createFromMemory(ATLAS, "");
        ASSERT_TRUE(atlas);
        ASSERT_EQ(spine::pageTexture(atlas->pages()[0]), texture.get()) << "the registry is asked first";
        spine::SkeletonJson reader(atlas);
        data = reader.readData(SKELETON, "quarters.json");
        ASSERT_TRUE(data) << reader.error();
    }
    void TearDown() override {
        spine::PageTextureRegistry::instance().remove("quarters_page");
        GLTest::TearDown();
    }
    // Visits `node` into a fresh 100 × 100 render texture and reads it back upright.
    test::Pixels render(eng::Node* node) {
        eng::RefPtr<eng::RenderTexture> rt(eng::RenderTexture::create(100, 100));
        rt->beginWithClear(0, 0, 0, 0);
        node->visit();
        rt->end();
        return readBack(rt.get());
    }
    // The pixel at render-texture point (x, y) (y up).
    static Color4B at(const test::Pixels& p, int x, int y) { return p.at(x, p.height - 1 - y); }

    eng::RefPtr<eng::Texture2D> texture;
    std::shared_ptr<spine::Atlas> atlas;
    std::shared_ptr<spine::SkeletonData> data;
};

TEST_F(SkeletonNodeTest, DrawsThePoseUprightIntoARenderTexture) {
    eng::RefPtr<spine::SkeletonNode> node(spine::SkeletonNode::createWithData(data));
    ASSERT_TRUE(node);
    node->setPosition({10, 20});
    test::Pixels p = render(node.get());
    EXPECT_EQ(at(p, 10 + 16, 20 + 48), RED);
    EXPECT_EQ(at(p, 10 + 48, 20 + 48), GREEN);
    EXPECT_EQ(at(p, 10 + 16, 20 + 16), BLUE);
    EXPECT_EQ(at(p, 10 + 48, 20 + 16), WHITE);
    EXPECT_EQ(at(p, 5, 5), CLEAR);
    EXPECT_EQ(at(p, 10 + 70, 20 + 16), CLEAR);

    // A quarter turn counter-clockwise about the quad's centre moves the red corner to bottom-left.
    node->setAnimation(0, "spin", false);
    node->update(1);
    p = render(node.get());
    EXPECT_EQ(at(p, 10 + 16, 20 + 16), RED);
    EXPECT_EQ(at(p, 10 + 48, 20 + 48), WHITE);

    eng::Rect box = node->poseBoundingBox();
    EXPECT_NEAR(box.origin.x, 10, 1e-3);
    EXPECT_NEAR(box.origin.y, 20, 1e-3);
    EXPECT_NEAR(box.size.width, 64, 1e-3);
}

TEST_F(SkeletonNodeTest, TintOpacityAndChildrenInSkeletonSpace) {
    eng::RefPtr<spine::SkeletonNode> node(spine::SkeletonNode::createWithData(data));
    node->setColor({255, 0, 0});
    node->setOpacity(128);
    // A child shown at (40, 40) of the parent's skeleton space, drawn over it.
    spine::SkeletonNode* child = spine::SkeletonNode::createWithData(data);
    child->setColor({0, 0, 0});
    node->addChild(child, 10, 0);
    child->setPosition({40, 40});
    test::Pixels p = render(node.get());
    // White × red at half opacity, premultiplied: (128, 0, 0, 128).
    Color4B tinted = at(p, 48, 16);
    EXPECT_NEAR(tinted.r, 128, 1);
    EXPECT_EQ(tinted.g, 0);
    EXPECT_NEAR(tinted.a, 128, 1);
    // The child is opaque black from (40, 40) to (104, 104) and not tinted by its parent.
    EXPECT_EQ(at(p, 45, 45), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(at(p, 90, 90), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(at(p, 20, 50), (Color4B{128, 0, 0, 128}));
}

TEST_F(SkeletonNodeTest, BlendModes) {
    struct Case {
        spine::BlendMode mode;
        Color4B expected; // the green quarter over an opaque grey (100, 100, 100) background
    } cases[] = {
        {spine::BlendMode::Normal, {0, 255, 0, 255}},
        {spine::BlendMode::Additive, {100, 255, 100, 255}},
        {spine::BlendMode::Multiply, {0, 100, 0, 255}},
        {spine::BlendMode::Screen, {100, 255, 100, 255}},
    };
    for (const Case& c : cases) {
        data->slots[0].blendMode = c.mode;
        eng::RefPtr<spine::SkeletonNode> node(spine::SkeletonNode::createWithData(data));
        eng::RefPtr<eng::RenderTexture> rt(eng::RenderTexture::create(64, 64));
        float grey = 100 / 255.0f;
        rt->beginWithClear(grey, grey, grey, 1);
        node->visit();
        rt->end();
        test::Pixels p = readBack(rt.get());
        Color4B got = p.at(48, 16);
        EXPECT_NEAR(got.r, c.expected.r, 1) << int(c.mode);
        EXPECT_NEAR(got.g, c.expected.g, 1) << int(c.mode);
        EXPECT_NEAR(got.b, c.expected.b, 1) << int(c.mode);
    }
}

TEST_F(SkeletonNodeTest, TheAtlasHoldsItsPageTexture) {
    const unsigned before = texture->referenceCount();
    atlas.reset();
    EXPECT_EQ(texture->referenceCount(), before); // the data still holds the atlas
    data.reset();
    EXPECT_EQ(texture->referenceCount(), before - 1);
}

TEST(SkeletonNodeFiles, MissingFilesGiveNoNode) {
    EXPECT_FALSE(spine::SkeletonNode::createWithFile("/nonexistent/a.json", "/nonexistent/a.atlas"));
    EXPECT_FALSE(spine::SkeletonNode::createWithData(nullptr));
}

} // namespace

namespace {

// A slot picture swapped at run time: a generated one-region atlas in memory (no folder) whose page is
// a registered texture, and a new region attachment taking the setup attachment's placement.
TEST_F(SkeletonNodeTest, ReplacesASlotPictureFromAGeneratedAtlas) {
    std::vector<uint8_t> px(8 * 8 * 4, 0);
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i + 2] = px[i + 3] = 255; // opaque blue
    eng::RefPtr<eng::Texture2D> picture(eng::Texture2D::createWithData(px.data(), 8, 8, true));
    spine::PageTextureRegistry::instance().add("slot_picture_1", picture.get());
    const std::string text = "\nslot_picture_1\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
                             "kxattachment\n  rotate: false\n  xy: 0, 0\n  size: 8.000000, 8.000000\n"
                             "  orig: 8.000000, 8.000000\n  offset: 0, 0\n  index: -1\n";
    auto generated = spine::Atlas::createFromMemory(text, "");
    spine::PageTextureRegistry::instance().remove("slot_picture_1");
    ASSERT_TRUE(generated);
    EXPECT_EQ(generated->pages()[0].width, 8);

    eng::RefPtr<spine::SkeletonNode> node(spine::SkeletonNode::createWithData(data));
    spine::Slot* slot = node->findSlot("s");
    const auto& setup = static_cast<const spine::RegionAttachment&>(*slot->attachment);
    auto replacement = std::make_shared<spine::RegionAttachment>("kxattachment", "kxattachment");
    replacement->setRegion(generated, *generated->findRegion("kxattachment"));
    replacement->x = setup.x, replacement->y = setup.y, replacement->rotation = setup.rotation;
    replacement->scaleX = setup.scaleX, replacement->scaleY = setup.scaleY;
    replacement->width = setup.width, replacement->height = setup.height;
    replacement->updateOffset();
    slot->attachment = replacement;
    generated.reset(); // the attachment keeps its atlas, which keeps the texture

    test::Pixels p = render(node.get());
    EXPECT_EQ(at(p, 16, 48), BLUE);
    EXPECT_EQ(at(p, 48, 16), BLUE);
    EXPECT_TRUE(node->setAttachment("s", ""));
    p = render(node.get());
    EXPECT_EQ(at(p, 16, 48), CLEAR);
}

} // namespace

namespace {

// A region the packer turned a quarter counter-clockwise ("rotate: true") still shows upright.
TEST_F(SkeletonNodeTest, RotatedRegionsShowUpright) {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Color4B c = y < 32 ? (x < 32 ? RED : GREEN) : (x < 32 ? BLUE : WHITE);
            // Counter-clockwise quarter turn: the picture's (x, y) lands at (y, 63 - x).
            uint8_t* p = &px[((63 - x) * 64 + y) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    eng::RefPtr<eng::Texture2D> turned(eng::Texture2D::createWithData(px.data(), 64, 64, true));
    spine::PageTextureRegistry::instance().add("turned_page", turned.get());
    auto rotatedAtlas = spine::Atlas::createFromMemory(
        "\nturned_page\nfilter: Nearest,Nearest\nall\n  rotate: true\n  xy: 0, 0\n  size: 64, 64\n", "");
    spine::PageTextureRegistry::instance().remove("turned_page");
    spine::SkeletonJson reader(rotatedAtlas);
    auto rotatedData = reader.readData(SKELETON);
    ASSERT_TRUE(rotatedData);
    eng::RefPtr<spine::SkeletonNode> node(spine::SkeletonNode::createWithData(rotatedData));
    test::Pixels p = render(node.get());
    EXPECT_EQ(at(p, 16, 48), RED);
    EXPECT_EQ(at(p, 48, 48), GREEN);
    EXPECT_EQ(at(p, 16, 16), BLUE);
    EXPECT_EQ(at(p, 48, 16), WHITE);
}

} // namespace

namespace {

// Regions of one page and blend mode share a draw call; a slot with another blend mode starts a new one.
TEST_F(SkeletonNodeTest, RegionsBatchIntoOneDrawCall) {
    eng::RefPtr<eng::Texture2D> page = quarters();
    auto shared = spine::Atlas::createFromMemory("\nparts.png\nbody\n  xy: 0, 0\n  size: 32, 32\narm\n  xy: "
                                                 "32, 0\n  size: 8, 8\nhat\n  xy: 0, 32\n  size: 8, 8\n",
                                                 "", [&](spine::AtlasPage& p) {
                                                     p.texture.reset(page.get());
                                                     p.width = p.height = 64;
                                                 });
    spine::SkeletonJson reader(shared);
    auto rig = reader.readData(fixtures::SKELETON);
    ASSERT_TRUE(rig);
    eng::RefPtr<spine::SkeletonNode> node(spine::SkeletonNode::createWithData(rig));
    node->setPosition({200, 200});
    eng::Renderer& renderer = eng::Renderer::current();
    auto frame = [&] {
        renderer.beginFrame();
        node->visit();
        renderer.endFrame();
        return renderer.lastFrameStats();
    };
    eng::RenderStats stats = frame();
    EXPECT_EQ(stats.quads, 2); // body and arm; the hat is only in the named skins
    EXPECT_EQ(stats.drawCalls, 1);
    node->setSkin("red"); // the hat slot blends additively
    stats = frame();
    EXPECT_EQ(stats.quads, 3);
    EXPECT_EQ(stats.drawCalls, 2);
}

} // namespace
