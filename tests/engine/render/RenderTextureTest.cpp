// Render textures: orientation, nesting inside a frame, blend functions into opaque content, read-back.
#include "engine/render/RenderTexture.h"
#include "engine/image/Image.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLContext.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// A quad at (x, y, w, h) through the current model-view, full texture, one vertex colour.
void quad(const DrawState& s, float x, float y, float w, float h, Color4B c) {
    const AffineTransform& m = MatrixStack::modelView().top();
    Vertex v[4];
    const float xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.apply(Vec2{xs[i], ys[i]});
        v[i] = {p.x, p.y, 0, c.r, c.g, c.b, c.a, us[i], vs[i]};
    }
    Renderer::current().drawQuad(s, v);
}

RefPtr<Texture2D> solid(Color4B c) {
    std::vector<uint8_t> px(4 * 4 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return RefPtr<Texture2D>(Texture2D::createWithData(px.data(), 4, 4, true));
}

test::Pixels toPixels(Image* image) {
    test::Pixels p;
    p.width = image->width();
    p.height = image->height();
    p.rgba.assign(image->data(), image->data() + image->dataSize());
    return p;
}

class RenderTextureTest : public test::GLTest {};

} // namespace

TEST_F(RenderTextureTest, StorageIsBottomUpAndReadBackCanBeFlippedUpright) {
    RefPtr<RenderTexture> rt(RenderTexture::create(100, 100));
    ASSERT_TRUE(rt);
    rt->beginWithClear(0, 0, 0, 0);
    quad({}, 10, 10, 1, 1, {255, 255, 255, 255});
    rt->end();
    test::Pixels upright = toPixels(rt->newImage(true));
    EXPECT_EQ(upright.at(10, 89), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(upright.at(10, 10), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(upright.at(11, 89), (Color4B{0, 0, 0, 0}));
    test::Pixels raw = toPixels(rt->newImage(false));
    EXPECT_EQ(raw.at(10, 10), (Color4B{255, 255, 255, 255})) << "unflipped: GL's bottom row first";
}

TEST_F(RenderTextureTest, NodesDrawWithTheirOwnTransformOnlyAndNestingInsideAFrameLeavesTheFrameIntact) {
    Renderer& r = Renderer::current();
    RefPtr<RenderTexture> outer(RenderTexture::create(64, 64)), inner(RenderTexture::create(32, 32));
    r.beginFrame();
    MatrixStack::modelView().push(AffineTransform::translation(300, 300)); // a parent in the frame
    quad({}, 0, 0, 10, 10, {255, 0, 0, 255});                              // frame (300, 300)
    outer->beginWithClear(0, 0, 1, 1);
    quad({}, 5, 5, 4, 4, {0, 255, 0, 255}); // outer (5, 5): the parent's translation does not apply
    inner->beginWithClear(1, 1, 0, 1);
    quad({}, 1, 2, 3, 3, {255, 0, 255, 255});
    inner->end();
    quad({}, 20, 20, 4, 4, {255, 255, 255, 255});
    outer->end();
    quad({}, 20, 0, 10, 10, {0, 255, 0, 255}); // frame (320, 300): viewport and projection restored
    MatrixStack::modelView().pop();
    r.endFrame();
    EXPECT_EQ(MatrixStack::modelView().depth(), 1u);
    EXPECT_EQ(RenderTexture::activeCount(), 0);
    EXPECT_EQ(r.lastFrameStats().renderTexturePasses, 2);

    test::Pixels frame = test::readFrame();
    test::Pixels expected = test::Pixels::filled(768, 1024, {0, 0, 0, 255});
    for (int y = 300; y < 310; ++y)
        for (int x = 300; x < 330; ++x)
            expected.set(x, 1023 - y,
                         x < 310 ? Color4B{255, 0, 0, 255}
                                 : (x >= 320 ? Color4B{0, 255, 0, 255} : Color4B{0, 0, 0, 255}));
    EXPECT_TRUE(test::pixelsMatch(frame, expected, "rt_nested_frame"));

    test::Pixels o = toPixels(outer->newImage(true));
    EXPECT_EQ(o.at(5, 63 - 5), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(o.at(20, 63 - 20), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(o.at(40, 63 - 40), (Color4B{0, 0, 255, 255}));
    test::Pixels i = toPixels(inner->newImage(true));
    EXPECT_EQ(i.at(1, 31 - 2), (Color4B{255, 0, 255, 255}));
    EXPECT_EQ(i.at(0, 31 - 2), (Color4B{255, 255, 0, 255}));
}

TEST_F(RenderTextureTest, EraserAndMaskBlendsIntoAnOpaqueRenderTexture) {
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B texel;    // premultiplied
        Color4B expected; // over opaque (200, 100, 50, 255)
    };
    const Case cases[] = {
        {"eraser, opaque brush",
         {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA},
         {255, 255, 255, 255},
         {0, 0, 0, 0}},
        {"eraser, clear brush", {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA}, {0, 0, 0, 0}, {200, 100, 50, 255}},
        {"mask, opaque", {blend::ZERO, blend::SRC_ALPHA}, {255, 255, 255, 255}, {200, 100, 50, 255}},
        {"mask, transparent", {blend::ZERO, blend::SRC_ALPHA}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"clear rect", {blend::ZERO, blend::ZERO}, {255, 255, 255, 255}, {0, 0, 0, 0}},
        {"premultiplied half red", BlendFunc::premultiplied(), {128, 0, 0, 128}, {228, 50, 25, 255}},
    };
    for (const Case& c : cases) {
        RefPtr<RenderTexture> rt(RenderTexture::create(16, 16));
        RefPtr<Texture2D> brush = solid(c.texel);
        rt->beginWithClear(200 / 255.f, 100 / 255.f, 50 / 255.f, 1);
        DrawState s;
        s.texture = brush.get();
        s.blend = c.blend;
        quad(s, 4, 4, 8, 8, {255, 255, 255, 255});
        rt->end();
        test::Pixels p = toPixels(rt->newImage(true));
        // 200·127/255 = 99.6: llvmpipe's blend rounds to nearest, a one-step difference is allowed.
        Color4B got = p.at(8, 8);
        EXPECT_NEAR(got.r, c.expected.r, 1) << c.name;
        EXPECT_NEAR(got.g, c.expected.g, 1) << c.name;
        EXPECT_NEAR(got.b, c.expected.b, 1) << c.name;
        EXPECT_EQ(got.a, c.expected.a) << c.name;
        EXPECT_EQ(p.at(1, 1), (Color4B{200, 100, 50, 255})) << c.name << ": outside the brush";
    }
}

TEST_F(RenderTextureTest, UsableOutsideAFrameAndSavesPictures) {
    RefPtr<RenderTexture> rt(RenderTexture::create(20, 10, PixelFormat::RGBA8888, true));
    ASSERT_TRUE(rt);
    rt->clear(0, 1, 0, 1);
    rt->begin();
    quad({}, 0, 0, 10, 10, {255, 0, 0, 255});
    rt->end(); // outside a frame: submitted at once
    test::Pixels p = toPixels(rt->newImage(true));
    EXPECT_EQ(p.at(2, 2), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(p.at(15, 2), (Color4B{0, 255, 0, 255}));
    std::string png = test::outputDir() + "/rt_save.png", jpg = test::outputDir() + "/rt_save.jpg";
    ASSERT_TRUE(rt->saveToFile(png));
    ASSERT_TRUE(rt->saveToFile(jpg));
    RefPtr<Image> back = RefPtr<Image>::adopt(new Image);
    ASSERT_TRUE(back->initWithFile(png));
    EXPECT_EQ(back->width(), 20);
    EXPECT_EQ(back->pixel(2, 2), (Color4B{255, 0, 0, 255}));
    ASSERT_TRUE(back->initWithFile(jpg));
    EXPECT_EQ(back->height(), 10);

    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(100000, 10), nullptr);
    rt->end(); // end without begin is ignored
    EXPECT_EQ(RenderTexture::activeCount(), 0);

    // Ends out of order: the inner one is closed first, so the matrices and targets stay balanced.
    RefPtr<RenderTexture> inner(RenderTexture::create(4, 4));
    rt->begin();
    inner->begin();
    rt->end();
    EXPECT_EQ(RenderTexture::activeCount(), 0);
    EXPECT_FALSE(inner->isActive());
    EXPECT_EQ(MatrixStack::modelView().depth(), 1u);
}

TEST_F(RenderTextureTest, AutoDrawRendersTheChildrenIntoTheTextureOnEveryVisit) {
    // A child that draws one red texel at (2, 3) of whatever it is drawn into.
    class Dot : public Node {
    public:
        static Dot* create() { return finishCreate(new Dot, true); }
        void draw() override { quad({}, 2, 3, 1, 1, {255, 0, 0, 255}); }
    };
    RefPtr<RenderTexture> rt(RenderTexture::create(8, 8));
    rt->addChild(Dot::create());
    rt->setPosition(100, 100);
    Renderer& r = Renderer::current();
    r.beginFrame();
    rt->visit(); // without auto-draw the child is drawn neither into the texture nor into the frame
    r.endFrame();
    EXPECT_EQ(test::readFrame().at(96 + 2, 1023 - 96 - 3), (Color4B{0, 0, 0, 255}));
    rt->setAutoDraw(true);
    rt->setAutoClear(true);
    rt->setClearColor({0, 0, 1, 1});
    r.beginFrame();
    rt->visit();
    r.endFrame();
    test::Pixels frame = test::readFrame();
    EXPECT_EQ(frame.at(96 + 2, 1023 - 96 - 3), (Color4B{255, 0, 0, 255})) << "the texture, shown upright";
    EXPECT_EQ(frame.at(96, 1023 - 96), (Color4B{0, 0, 255, 255})) << "cleared to the clear colour";
}
