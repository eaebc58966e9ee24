// Label and LabelBMFont nodes drawn through the director on the GLES2 path.
#include "engine/text/Label.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontFace.h"
#include "engine/text/LabelBMFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/GeometryPrinters.h"
#include "support/SceneGLTest.h"
#include "support/TestPaths.h"

namespace {

using namespace eng;

class LabelTest : public test::SceneGLTest {};

// Bounding box of the non-black pixels inside `area` (design points), in design points.
Rect inkIn(const test::Pixels& frame, const Rect& area) {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = int(area.getMinY()); y < int(area.getMaxY()); ++y)
        for (int x = int(area.getMinX()); x < int(area.getMaxX()); ++x) {
            Color4B c = frame.at(x, frame.height - 1 - y);
            if (c.r || c.g || c.b) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    if (x1 < 0) return {};
    return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

TEST_F(LabelTest, ContentSizeFollowsTextAndDimensions) {
    Label* label = Label::create("Snow", "Arial", 20);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 30);
    EXPECT_EQ(one.height, FontFace::get("Arial", 20)->fontMetrics().lineHeight);
    label->setString("Snow\nSnow");
    EXPECT_EQ(label->getContentSize(), Size(one.width, one.height * 2));
    label->setDimensions({200, 100});
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    label->setDimensions({});
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
    label->setFontSize(40);
    label->setString("Snow");
    EXPECT_GT(label->getContentSize().width, one.width * 1.8f);
}

TEST_F(LabelTest, PurgingDropsOnlyTheFacesNoLabelHoldsAnyMore) {
    // Sizes no other test uses, so nothing else holds these faces.
    Label* kept = Label::create("Snow", "Arial", 33);
    Label* dropped = Label::create("Snow", "Arial", 35);
    scene->addChild(kept);
    scene->addChild(dropped);
    step();
    std::weak_ptr<FontFace> keptFace = FontFace::get("Arial", 33);
    std::weak_ptr<FontFace> droppedFace = FontFace::get("Arial", 35);
    ASSERT_FALSE(droppedFace.expired());
    FontFace::purgeUnused();
    EXPECT_FALSE(droppedFace.expired()); // still on stage

    scene->removeChild(dropped, true);
    AutoreleasePool::current().drain();
    FontFace::purgeUnused();
    EXPECT_TRUE(droppedFace.expired()); // its atlas pages and textures went with it
    EXPECT_EQ(FontFace::get("Arial", 33), keptFace.lock());
    step(); // the label left on stage still draws from its face
    EXPECT_FALSE(keptFace.expired());
}

TEST_F(LabelTest, AlignedTextLandsInItsBoxOnScreen) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    } cases[] = {{TextHAlignment::Left, TextVAlignment::Top},
                 {TextHAlignment::Center, TextVAlignment::Center},
                 {TextHAlignment::Right, TextVAlignment::Bottom}};
    const Rect box{100, 300, 300, 150}; // the label's content box on screen
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << int(c.h) << " v " << int(c.v));
        scene->removeAllChildren();
        Label* label = Label::create("Merry\nChristmas", "Arial", 24, box.size, c.h, c.v);
        label->setAnchorPoint({0, 0});
        label->setPosition(box.origin);
        scene->addChild(label);
        step();
        test::Pixels frame = test::readFrame();
        Rect ink = inkIn(frame, {0, 0, 768, 1024});
        ASSERT_GT(ink.size.width, 0);
        // Everything drawn lies inside the box, and the ink is the glyph boxes the layout reported.
        EXPECT_TRUE(box.containsPoint(ink.origin) && box.containsPoint({ink.getMaxX(), ink.getMaxY()}));
        Rect glyphs = label->layout().glyphs.at(0).rect;
        for (const auto& g : label->layout().glyphs)
            glyphs = glyphs.unionWith(g.rect);
        glyphs.origin += box.origin;
        EXPECT_EQ(ink, glyphs);
        if (c.h == TextHAlignment::Left) {
            EXPECT_LE(ink.getMinX() - box.getMinX(), 3);
        }
        if (c.h == TextHAlignment::Right) {
            EXPECT_LE(box.getMaxX() - ink.getMaxX(), 3);
        }
        if (c.h == TextHAlignment::Center) {
            EXPECT_NEAR(ink.getMidX(), box.getMidX(), 2);
        }
        if (c.v == TextVAlignment::Center) {
            EXPECT_NEAR(ink.getMidY(), box.getMidY(), 4);
        }
        // Multi-line: the ink spans two lines.
        EXPECT_GT(ink.size.height, label->layout().lines[0].size.height);
    }
}

TEST_F(LabelTest, ColourOpacityAndBatching) {
    Label* a = Label::create("I", "Arial", 40);
    Label* b = Label::create("I", "Arial", 40);
    a->setPosition(100, 100);
    b->setPosition(200, 100);
    a->setColor({255, 0, 0});
    b->setColor({0, 0, 255});
    b->setOpacity(128);
    scene->addChild(a);
    scene->addChild(b);
    step();
    test::Pixels frame = test::readFrame();
    // The middle of the I's stem is full coverage.
    EXPECT_EQ(frame.at(100, 1023 - 100), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(frame.at(200, 1023 - 100), (Color4B{0, 0, 128, 255}));
    // Same font and size: both labels share one atlas texture and one draw call.
    EXPECT_EQ(Renderer::current().lastFrameStats().drawCalls, 1);
    // A straight-alpha blend set by game code gives the same picture on the premultiplied atlas.
    a->setBlendFunc(BlendFunc::straight());
    b->setBlendFunc(BlendFunc::straight());
    step();
    EXPECT_TRUE(test::pixelsMatch(test::readFrame(), frame, "label_straight_blend"));
    a->setFlipX(true);
    a->setOpacity(0);
    step();
    EXPECT_EQ(test::readFrame().at(100, 1023 - 100), (Color4B{0, 0, 0, 255}));
}

// A BMFont with a 32 x 16 page: 'A' is a red 6 x 8 block at (1, 1), 'B' a green one at (9, 1).
struct BitmapFontFiles {
    std::string dir = test::outputDir() + "/bmfont/";
    std::string fnt = dir + "blocks.fnt";

    BitmapFontFiles() {
        std::filesystem::create_directories(dir);
        std::vector<uint8_t> px(32 * 16 * 4, 0);
        auto fill = [&](int x0, int y0, Color4B c) {
            for (int y = y0; y < y0 + 8; ++y)
                for (int x = x0; x < x0 + 6; ++x) {
                    uint8_t* p = &px[(y * 32 + x) * 4];
                    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
                }
        };
        fill(1, 1, {255, 0, 0, 255});
        fill(9, 1, {0, 255, 0, 255});
        RefPtr<Image> image(Image::create());
        image->initWithRawRGBA(px.data(), 32, 16, true);
        image->saveToFile(dir + "blocks page.png");
        std::ofstream(fnt) << "info face=\"Blocks\" size=8\n"
                              "common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1\n"
                              "page id=0 file=\"blocks page.png\"\n"
                              "chars count=3\n"
                              "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0\n"
                              "char id=65 x=1 y=1 width=6 height=8 xoffset=0 yoffset=0 xadvance=7 page=0\n"
                              "char id=66 x=9 y=1 width=6 height=8 xoffset=0 yoffset=0 xadvance=7 page=0\n"
                              "kerning first=65 second=66 amount=-1\n";
    }
};

TEST_F(LabelTest, BitmapFontLabelDrawsItsGlyphsFromThePage) {
    BitmapFontFiles files;
    LabelBMFont* label = LabelBMFont::create("AB A", files.fnt);
    ASSERT_TRUE(label && label->hasFont());
    EXPECT_EQ(label->getContentSize(), Size(24, 10)); // A 7, B 7 kerned -1, space 4, A 7
    label->setAnchorPoint({0, 0});
    label->setPosition(50, 50);
    scene->addChild(label);
    step();
    test::Pixels frame = test::readFrame();
    // Line top at 60, base 8 below: glyphs from y 52 to 60. A at x 50..56, B kerned to 56..62.
    EXPECT_EQ(frame.at(50, 1023 - 52), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(frame.at(55, 1023 - 59), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(frame.at(56, 1023 - 52), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(frame.at(61, 1023 - 52), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(frame.at(62, 1023 - 52), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.at(67, 1023 - 52), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(frame.at(50, 1023 - 51), (Color4B{0, 0, 0, 255}));

    label->setColor({255, 255, 0});
    label->setOpacity(128);
    step();
    EXPECT_EQ(test::readFrame().at(50, 1023 - 52), (Color4B{128, 0, 0, 255}));
}

TEST_F(LabelTest, BrokenBitmapFontsGiveEmptyLabels) {
    BitmapFontFiles files;
    setLogSink([](LogLevel, const std::string&, const std::string&) {});
    std::ofstream(files.dir + "broken.fnt") << "common lineHeight=abc\nchar id=65 x=1\n";
    std::ofstream(files.dir + "nopage.fnt") << "common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1\n"
                                               "page id=0 file=\"missing.png\"\n"
                                               "char id=65 x=1 y=1 width=6 height=8 xoffset=0 yoffset=0 "
                                               "xadvance=7 page=0\n";
    LabelBMFont* broken = LabelBMFont::create("A", files.dir + "broken.fnt");
    LabelBMFont* missing = LabelBMFont::create("A", files.dir + "none.fnt");
    LabelBMFont* nopage = LabelBMFont::create("AA", files.dir + "nopage.fnt");
    setLogSink({});
    ASSERT_TRUE(broken && missing && nopage);
    EXPECT_FALSE(broken->hasFont());
    EXPECT_FALSE(missing->hasFont());
    EXPECT_EQ(broken->getContentSize(), Size());
    EXPECT_TRUE(nopage->hasFont()); // laid out, but a page without a picture draws nothing
    EXPECT_EQ(nopage->getContentSize(), Size(14, 10));
    scene->addChild(broken);
    scene->addChild(nopage);
    step();
    EXPECT_EQ(Renderer::current().lastFrameStats().quads, 0);
}

} // namespace

namespace {

using namespace eng;

class LabelCaptureTest : public test::SceneGLTest {};

TEST_F(LabelCaptureTest, ALabelDrawnIntoARenderTextureKeepsPremultipliedAlpha) {
    Label* label = Label::create("I", "Arial", 40);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    label->setOpacity(128);
    Image* image = RenderTexture::captureNode(label, 100, 100);
    ASSERT_TRUE(image);
    const Rect stem = label->layout().glyphs.at(0).rect;
    const int x = int(10 + stem.getMidX()), y = int(10 + stem.getMidY());
    // Over transparent black, half-opaque white text leaves half of everything, alpha included.
    EXPECT_EQ(image->pixel(x, 99 - y), (Color4B{128, 128, 128, 128}));
    EXPECT_EQ(image->pixel(x, 99 - int(10 + stem.getMaxY() + 2)), (Color4B{0, 0, 0, 0}));
}

} // namespace

namespace {

using namespace eng;

// A window twice the design size: every point is 2 x 2 pixels.
class LabelLargeWindowTest : public test::SceneGLTest {
protected:
    int frameWidth() const override { return 1536; }
    int frameHeight() const override { return 2048; }
};

TEST_F(LabelLargeWindowTest, GlyphsAreRasterisedAtTheSizeTheyTakeOnScreen) {
    Label* label = Label::create("I", "Arial", 40);
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    scene->addChild(label);
    step();
    // The same content size as on a design-sized window, in points.
    EXPECT_EQ(label->getContentSize().height, FontFace::get("Arial", 40)->fontMetrics().lineHeight);

    // The 80-pixel glyph lands texel for texel on the frame: not an enlarged 40-pixel one.
    auto face = FontFace::get("Arial", 80);
    const FontFace::Glyph* g = face->glyph(U'I');
    ASSERT_TRUE(g && g->slot.page == 0);
    const Rect quad = label->layout().glyphs.at(0).rect;
    const int x0 = int((100 + quad.getMinX()) * 2), top = 2048 - int((100 + quad.getMaxY()) * 2);
    test::Pixels frame = test::readFrame();
    const uint8_t* page = face->atlas().pageData(0);
    const int size = face->atlas().pageSize();
    int mismatches = 0;
    for (int y = 0; y < int(g->metrics.height); ++y)
        for (int x = 0; x < int(g->metrics.width); ++x)
            mismatches += frame.at(x0 + x, top + y).r != page[(g->slot.y + y) * size + g->slot.x + x];
    EXPECT_EQ(mismatches, 0);
}

} // namespace
