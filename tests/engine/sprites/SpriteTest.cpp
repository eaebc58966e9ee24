// Sprites, sheet frames, batch nodes and coloured layers drawn on the real GLES2 path.
#include "engine/sprites/Sprite.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace eng;
using test::Pixels;

namespace {

// 6 x 4, every pixel a different opaque colour, so any misplaced texel shows.
Pixels pictureP() {
    Pixels p = Pixels::filled(6, 4, {0, 0, 0, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            p.set(x, y, {uint8_t(40 * x + 10), uint8_t(60 * y + 10), 200, 255});
    return p;
}

Pixels mirrored(const Pixels& p, bool x, bool y) {
    Pixels out = p;
    for (int j = 0; j < p.height; ++j)
        for (int i = 0; i < p.width; ++i)
            out.set(i, j, p.at(x ? p.width - 1 - i : i, y ? p.height - 1 - j : j));
    return out;
}

class SpriteTest : public test::GLTest {
protected:
    void SetUp() override {
        test::GLTest::SetUp();
        folder = test::outputDir() + "/sprites";
        std::filesystem::create_directories(folder);
        FileUtils::instance().setSearchPaths({folder});
        FileUtils::instance().purgeCachedEntries();
        TextureCache::instance().removeAllTextures();
        SpriteFrameCache::instance().removeSpriteFrames();
        test::writePng(pictureP(), folder + "/p.png");
        root.reset(Node::create());
    }
    void TearDown() override {
        root.reset();
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAllTextures();
        test::GLTest::TearDown();
    }
    // Draws `root` as a frame and reads the frame back.
    Pixels drawFrame() {
        Renderer& r = Renderer::current();
        r.beginFrame();
        root->visit();
        r.endFrame();
        return test::readFrame();
    }
    // The design rectangle (x, y bottom-left, w, h) of a 768 x 1024 frame as a picture.
    static Pixels region(const Pixels& frame, int x, int y, int w, int h) {
        return frame.crop(x, 1024 - y - h, w, h);
    }
    Sprite* add(Sprite* s, Vec2 position) {
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        s->setAnchorPoint({0, 0});
        s->setPosition(position);
        root->addChild(s);
        return s;
    }

    std::string folder;
    RefPtr<Node> root;
};

} // namespace

TEST_F(SpriteTest, PictureIsUprightAndFlipsMirrorIt) {
    struct Case {
        bool flipX, flipY;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        root->removeAllChildren();
        Sprite* s = add(Sprite::create("p.png"), {100, 200});
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size(6, 4)) << "content size in points = texels";
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        std::string name = std::string("sprite_flip_") + (c.flipX ? "x" : "") + (c.flipY ? "y" : "");
        EXPECT_TRUE(test::pixelsMatch(region(drawFrame(), 100, 200, 6, 4),
                                      mirrored(pictureP(), c.flipX, c.flipY), name));
        EXPECT_EQ(s->getContentSize(), Size(6, 4));
    }
}

TEST_F(SpriteTest, OpacityAndColourOnPremultipliedAndStraightTextures) {
    // Straight (255, 0, 0, 128): a PNG is premultiplied on load to (128, 0, 0, 128).
    test::writePng(Pixels::filled(2, 2, {255, 0, 0, 128}), folder + "/half.png");
    std::vector<uint8_t> straight = {255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128};
    RefPtr<Texture2D> straightTexture(Texture2D::createWithData(straight.data(), 2, 2, false));
    struct Case {
        const char* name;
        bool premultiplied;
        uint8_t opacity;
        Color3B color;
        uint8_t red; // over opaque black
    };
    const Case cases[] = {
        {"premultiplied, opaque", true, 255, Color3B::white(), 128},
        {"premultiplied, half opacity", true, 128, Color3B::white(), 64},
        {"premultiplied, green tint", true, 255, {0, 255, 0}, 0},
        {"straight, opaque", false, 255, Color3B::white(), 128},
        {"straight, half opacity", false, 128, Color3B::white(), 64},
    };
    for (const Case& c : cases) {
        root->removeAllChildren();
        Sprite* s = add(c.premultiplied ? Sprite::create("half.png")
                                        : Sprite::createWithTexture(straightTexture.get()),
                        {10, 10});
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getBlendFunc(), c.premultiplied ? BlendFunc::premultiplied() : BlendFunc::straight())
            << c.name;
        s->setOpacity(c.opacity);
        s->setColor(c.color);
        Color4B got = region(drawFrame(), 10, 10, 1, 1).at(0, 0);
        // 128 * 128 / 255 = 64.25 and 255 * 64/255: the GPU's 8-bit products may round either way.
        EXPECT_NEAR(got.r, c.red, 1) << c.name;
        EXPECT_EQ(got.g, 0) << c.name;
        EXPECT_EQ(got.a, 255) << c.name;
    }
}

TEST_F(SpriteTest, RotatedAndTrimmedSheetFramesShowThePicture) {
    // The sheet holds P rotated 90 degrees clockwise at (1, 1) and P trimmed out of a 10 x 8 original.
    Pixels p = pictureP(), sheet = Pixels::filled(16, 8, {0, 0, 0, 0});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            sheet.set(1 + x, 1 + y, p.at(y, 3 - x));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            sheet.set(8 + x, 1 + y, p.at(x, y));
    test::writePng(sheet, folder + "/sheet.png");
    std::ofstream(folder + "/sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>ui/rot.png</key><dict>
    <key>frame</key><string>{{1,1},{6,4}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{6,4}}</string>
    <key>sourceSize</key><string>{6,4}</string></dict>
  <key>ui/trim.png</key><dict>
    <key>frame</key><string>{{8,1},{6,4}}</string><key>offset</key><string>{1,-1}</string>
    <key>rotated</key><false/><key>sourceColorRect</key><string>{{3,3},{6,4}}</string>
    <key>sourceSize</key><string>{10,8}</string></dict>
  <key>ui/outside.png</key><dict>
    <key>frame</key><string>{{12,1},{6,4}}</string><key>rotated</key><false/></dict>
  <key>ui/broken.png</key><dict><key>frame</key><string>nonsense</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{16,8}</string></dict>
</dict></plist>
)";
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist", "sheet.png"));
    EXPECT_EQ(frames.count(), 2u) << "the frame outside the picture and the unreadable one are skipped";
    EXPECT_EQ(frames.getSpriteFrameByName("ui/outside.png"), nullptr);

    Sprite* rot = add(Sprite::createWithSpriteFrameName("ui/rot.png"), {100, 200});
    Sprite* trim = add(Sprite::createWithSpriteFrameName("ui/trim.png"), {300, 200});
    Sprite* rotFlipped = add(Sprite::createWithSpriteFrameName("ui/rot.png"), {500, 200});
    ASSERT_TRUE(rot && trim && rotFlipped);
    rotFlipped->setFlipX(true);
    EXPECT_EQ(rot->getContentSize(), Size(6, 4));
    EXPECT_EQ(trim->getContentSize(), Size(10, 8)) << "a trimmed frame keeps its original size";
    Pixels frame = drawFrame();
    EXPECT_TRUE(test::pixelsMatch(region(frame, 100, 200, 6, 4), p, "sheet_rotated"));
    // The trimmed region sits at ((10 - 6) / 2 + 1, (8 - 4) / 2 - 1) inside the 10 x 8 box.
    EXPECT_TRUE(test::pixelsMatch(region(frame, 303, 201, 6, 4), p, "sheet_trimmed"));
    EXPECT_EQ(region(frame, 302, 201, 1, 1).at(0, 0), (Color4B{0, 0, 0, 255}));
    EXPECT_TRUE(
        test::pixelsMatch(region(frame, 500, 200, 6, 4), mirrored(p, true, false), "sheet_rotated_flipx"));

    EXPECT_FALSE(frames.addSpriteFramesWithFile("missing.plist", "sheet.png"));
    std::ofstream(folder + "/corrupt.plist") << "<plist><dict><key>frames</key><dict><key>a";
    EXPECT_FALSE(frames.addSpriteFramesWithFile("corrupt.plist", "sheet.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("ui/none.png"), nullptr);
}

TEST_F(SpriteTest, SiblingSpritesBatchAndTexturesBreakBatchesOnlyWhereTheyMust) {
    test::writePng(Pixels::filled(2, 2, {0, 255, 0, 255}), folder + "/q.png");
    struct Case {
        const char* name;
        const char* files; // one letter per sprite: p or q
        int drawCalls;
    };
    const Case cases[] = {{"one texture", "pppppppppppppppppppppppppppppppppppppppppppppppp", 1},
                          {"two runs", "pppqqq", 2},
                          {"alternating", "pqpq", 4},
                          {"one switch and back", "ppqpp", 3}};
    for (const Case& c : cases) {
        root->removeAllChildren();
        for (int i = 0; c.files[i]; ++i)
            add(Sprite::create(c.files[i] == 'p' ? "p.png" : "q.png"), {float(10 * i), 500});
        drawFrame();
        EXPECT_EQ(Renderer::current().lastFrameStats().drawCalls, c.drawCalls) << c.name;
    }
    // Nested sprites in different subtrees still merge when drawn consecutively.
    root->removeAllChildren();
    Sprite* a = add(Sprite::create("p.png"), {0, 0});
    a->addChild(Sprite::create("p.png"));
    Node* group = Node::create();
    root->addChild(group);
    group->addChild(Sprite::create("p.png"));
    drawFrame();
    EXPECT_EQ(Renderer::current().lastFrameStats().drawCalls, 1);
    EXPECT_EQ(Renderer::current().lastFrameStats().quads, 3);
}

TEST_F(SpriteTest, BatchNodeBlendAppliesToAllChildrenAlsoInARenderTexture) {
    Renderer::current().setClearColor({0.2f, 0.2f, 0.2f, 1});
    SpriteBatchNode* batch = SpriteBatchNode::create("p.png", 100);
    ASSERT_NE(batch, nullptr);
    root->addChild(batch);
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::createWithTexture(batch->getTexture());
        s->setAnchorPoint({0, 0});
        s->setPosition(float(100 + 10 * i), 100);
        batch->addChild(s);
    }
    batch->getChildren()[1]->setVisible(false);
    batch->setBlendFunc({blend::ZERO, blend::ZERO}); // clears under every child
    Pixels frame = drawFrame();
    EXPECT_EQ(Renderer::current().lastFrameStats().drawCalls, 1);
    EXPECT_EQ(region(frame, 100, 100, 1, 1).at(0, 0), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(region(frame, 110, 100, 1, 1).at(0, 0), (Color4B{51, 51, 51, 255})) << "hidden child";
    EXPECT_EQ(region(frame, 120, 100, 1, 1).at(0, 0), (Color4B{0, 0, 0, 0}));
    batch->addChild(Node::create()); // refused: not a sprite
    EXPECT_EQ(batch->getChildrenCount(), 3u);

    // The same batch visited into a render texture, moved by minus the rectangle's origin.
    RefPtr<RenderTexture> rt(RenderTexture::create(64, 16));
    batch->setBlendFunc(BlendFunc::premultiplied());
    batch->setPosition(-100, -100);
    rt->beginWithClear(0, 0, 0, 0);
    batch->visit();
    rt->end();
    Image* image = rt->newImage(true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixel(0, 15), (Color4B{10, 190, 200, 255})) << "P's bottom-left texel at (0, 0)";
    EXPECT_EQ(image->pixel(10, 15), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(image->pixel(20, 12), (Color4B{10, 10, 200, 255}));
}

TEST_F(SpriteTest, RenderTextureSpriteShowsThePictureUprightAndAPlainSpriteUpsideDown) {
    RefPtr<RenderTexture> rt(RenderTexture::create(100, 100));
    Sprite* s = Sprite::create("p.png");
    ASSERT_TRUE(rt && s);
    s->setAnchorPoint({0, 0});
    s->setPosition(10, 10);
    rt->beginWithClear(0, 0, 0, 0);
    s->visit();
    rt->end();
    rt->setPosition(200, 300); // centred there: covers (150, 250) to (250, 350)
    root->addChild(rt.get());
    add(Sprite::createWithTexture(rt->getTexture()), {400, 250});
    Pixels frame = drawFrame();
    EXPECT_TRUE(test::pixelsMatch(region(frame, 160, 260, 6, 4), pictureP(), "rt_sprite_upright"));
    // The plain sprite shows the bottom-up storage: P upside down at (10, 100 - 10 - 4) from its bottom.
    EXPECT_TRUE(test::pixelsMatch(region(frame, 410, 250 + 86, 6, 4), mirrored(pictureP(), false, true),
                                  "rt_plain_sprite_upside_down"));
}

TEST_F(SpriteTest, ReinitialisingALiveSpriteKeepsTheNode) {
    test::writePng(Pixels::filled(3, 7, {0, 255, 0, 255}), folder + "/q.png");
    Sprite* s = Sprite::create("p.png");
    ASSERT_NE(s, nullptr);
    root->addChild(s, 5, 42);
    Node* child = Node::create();
    s->addChild(child);
    s->setPosition(120, 340);
    s->setScale(2);
    s->setRotation(30);
    s->setAnchorPoint({0, 1});
    s->setOpacity(10);
    s->setFlipX(true);
    ASSERT_TRUE(s->initWithFile("q.png"));
    EXPECT_EQ(s->getPosition(), Vec2(120, 340));
    EXPECT_EQ(s->getScale(), 2);
    EXPECT_EQ(s->getRotation(), 30);
    EXPECT_EQ(s->getTag(), 42);
    EXPECT_EQ(s->getZOrder(), 5);
    EXPECT_EQ(s->getParent(), root.get());
    ASSERT_EQ(s->getChildrenCount(), 1u);
    EXPECT_EQ(s->getChildren()[0], child);
    EXPECT_EQ(s->getContentSize(), Size(3, 7));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getOpacity(), 255);
    EXPECT_FALSE(s->isFlipX());

    Texture2D* q = s->getTexture();
    EXPECT_FALSE(s->initWithFile("missing.png"));
    EXPECT_EQ(s->getTexture(), q) << "a failed re-initialisation changes nothing";
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
}

TEST_F(SpriteTest, TextureRectAndDisplayFrame) {
    Sprite* s = add(Sprite::create("p.png", Rect(2, 1, 3, 2)), {50, 60});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(3, 2));
    Pixels frame = drawFrame();
    EXPECT_TRUE(test::pixelsMatch(region(frame, 50, 60, 3, 2), pictureP().crop(2, 1, 3, 2), "sprite_rect"));
    RefPtr<SpriteFrame> original(s->displayFrame());
    s->setDisplayFrame(SpriteFrame::create("p.png"));
    EXPECT_EQ(s->getContentSize(), Size(6, 4));
    EXPECT_FALSE(s->isFrameDisplayed(original.get()));
    s->setDisplayFrame(original.get());
    EXPECT_TRUE(s->isFrameDisplayed(original.get()));
    EXPECT_EQ(s->getTextureRect(), Rect(2, 1, 3, 2));
}

namespace {

// Clips its children to its own box in world space, the way the game's clipped layers do.
class ClipNode : public Node {
public:
    static ClipNode* create() { return finishCreate(new ClipNode, true); }
    void visit() override {
        Rect world = nodeToWorldTransform().apply(Rect(Vec2{}, getContentSize()));
        Renderer& r = Renderer::current();
        r.setScissor(true, r.view().toPixels(world));
        Node::visit();
        r.setScissor(false);
    }
};

// A 384 x 512 frame: half a pixel per design point.
class HalfScaleSpriteTest : public SpriteTest {
    int frameWidth() const override { return 384; }
    int frameHeight() const override { return 512; }
};

} // namespace

TEST_F(HalfScaleSpriteTest, ScissorUnderATransformedParentUsesViewScaleAndViewport) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    root->addChild(parent);
    ClipNode* clip = ClipNode::create();
    clip->setContentSize({50, 50});
    clip->setPosition(10, 10); // world box (120, 120) to (220, 220)
    parent->addChild(clip);
    LayerColor* fill = LayerColor::create({255, 0, 0, 255}, 2000, 2000);
    fill->setPosition(-500, -500);
    clip->addChild(fill);

    Renderer& r = Renderer::current();
    r.beginFrame();
    root->visit();
    r.endFrame();
    Pixels expected = Pixels::filled(384, 512, {0, 0, 0, 255});
    for (int y = 60; y < 110; ++y)
        for (int x = 60; x < 110; ++x)
            expected.set(x, 511 - y, {255, 0, 0, 255});
    EXPECT_TRUE(test::pixelsMatch(test::readFrame(), expected, "scissor_half_scale"));
}

TEST_F(SpriteTest, ColourAndGradientLayers) {
    LayerColor* mask = LayerColor::create({0, 0, 0, 0}, 100, 100);
    mask->setPosition(10, 10);
    mask->setColor({0, 0, 255});
    mask->setOpacity(255);
    root->addChild(mask);
    LayerGradient* g = LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255});
    g->setContentSize({100, 256});
    g->setPosition(200, 0);
    root->addChild(g);
    Pixels frame = drawFrame();
    EXPECT_EQ(region(frame, 10, 10, 1, 1).at(0, 0), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(region(frame, 110, 10, 1, 1).at(0, 0), (Color4B{0, 0, 0, 255}));
    // Vertex colours are interpolated at pixel centres, half a row inside the edges: one step of slack.
    Color4B top = region(frame, 250, 255, 1, 1).at(0, 0), bottom = region(frame, 250, 0, 1, 1).at(0, 0);
    Color4B middle = region(frame, 250, 128, 1, 1).at(0, 0);
    EXPECT_NEAR(top.r, 255, 1);
    EXPECT_NEAR(top.b, 0, 1);
    EXPECT_NEAR(bottom.r, 0, 1);
    EXPECT_NEAR(bottom.b, 255, 1);
    EXPECT_NEAR(middle.r, 128, 1);
    EXPECT_NEAR(middle.b, 127, 1);
    // Recolouring after creation, and a horizontal direction.
    g->setStartColor({0, 255, 0, 255});
    g->setEndColor({0, 255, 0, 255});
    g->setVector({1, 0});
    frame = drawFrame();
    EXPECT_EQ(region(frame, 201, 100, 1, 1).at(0, 0), (Color4B{0, 255, 0, 255}));
}

namespace {

// Draws a brush into its render texture at the start of its own visit, every frame (the make-up
// scene's per-frame pass), then draws itself and its children as usual.
class PrePassLayer : public Layer {
public:
    static PrePassLayer* create() {
        auto* l = new PrePassLayer;
        return finishCreate(l, l->init());
    }
    void visit() override {
        if (target && brush) {
            target->begin();
            brush->visit();
            target->end();
        }
        Layer::visit();
    }
    RenderTexture* target = nullptr;
    RefPtr<Sprite> brush;
};

} // namespace

TEST_F(SpriteTest, RenderTexturePassInsideTheFramesOwnDrawingLeavesTheFrameIntact) {
    Director& d = Director::instance();
    d.reset();
    Scene* scene = Scene::create();
    PrePassLayer* layer = PrePassLayer::create();
    scene->addChild(layer);
    RenderTexture* rt = RenderTexture::create(50, 50);
    rt->setPosition(325, 325); // covers (300, 300) to (350, 350)
    layer->addChild(rt);
    layer->target = rt;
    layer->brush.reset(Sprite::create("p.png"));
    layer->brush->setAnchorPoint({0, 0});
    layer->brush->setPosition(20, 30);
    Sprite* after = Sprite::create("p.png");
    after->setAnchorPoint({0, 0});
    after->setPosition(100, 100);
    layer->addChild(after);
    d.runWithScene(scene);
    d.mainLoop(1 / 60.f);
    d.mainLoop(1 / 60.f);
    Pixels frame = test::readFrame();
    EXPECT_TRUE(test::pixelsMatch(region(frame, 100, 100, 6, 4), pictureP(), "prepass_frame_sprite"));
    EXPECT_TRUE(test::pixelsMatch(region(frame, 320, 330, 6, 4), pictureP(), "prepass_rt_content"));
    EXPECT_EQ(region(frame, 310, 310, 1, 1).at(0, 0), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(Renderer::current().lastFrameStats().renderTexturePasses, 1);
    d.reset();
}

TEST_F(SpriteTest, BlendEquationsPerSprite) {
    test::writePng(Pixels::filled(2, 2, {100, 100, 100, 255}), folder + "/grey.png");
    struct Case {
        uint32_t equation;
        uint8_t expected; // source 100 against a destination of 180, factors (ONE, ONE)
    };
    for (Case c : {Case{blend::FUNC_ADD, 255}, Case{blend::FUNC_SUBTRACT, 0},
                   Case{blend::FUNC_REVERSE_SUBTRACT, 80}}) {
        root->removeAllChildren();
        root->addChild(LayerColor::create({180, 180, 180, 255}, 50, 50));
        Sprite* s = add(Sprite::create("grey.png"), {10, 10});
        s->setBlendFunc({blend::ONE, blend::ONE});
        s->setBlendEquation(c.equation);
        Sprite* after = add(Sprite::create("grey.png"), {20, 10}); // back to ADD for the next sprite
        after->setBlendFunc({blend::ONE, blend::ONE});
        Pixels frame = drawFrame();
        EXPECT_EQ(region(frame, 10, 10, 1, 1).at(0, 0).r, c.expected) << std::hex << c.equation;
        EXPECT_EQ(region(frame, 20, 10, 1, 1).at(0, 0).r, 255);
    }
}
