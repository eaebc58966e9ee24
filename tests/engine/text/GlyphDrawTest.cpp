// Text drawn on the real GLES2 path: where the ink lands for each alignment, and multi-line text.
#include "engine/render/Renderer.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphQuads.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include "support/GLTestContext.h"
#include "support/GeometryPrinters.h"

namespace {

using namespace eng;

class GlyphDrawTest : public test::GLTest {};

// The bounding box of all pixels that differ from black, in design points (y up), or empty.
Rect inkBox(const test::Pixels& frame) {
    int x0 = frame.width, y0 = frame.height, x1 = -1, y1 = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            Color4B c = frame.at(x, y);
            if (c.r || c.g || c.b) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    if (x1 < 0) return {};
    return {float(x0), float(frame.height - 1 - y1), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

Rect unionOf(const std::vector<GlyphQuad>& quads, Vec2 offset) {
    Rect u = quads.at(0).rect;
    for (const auto& q : quads)
        u = u.unionWith(q.rect);
    u.origin += offset;
    return u;
}

std::vector<GlyphQuad> quadsFor(const FontFace& face, const TextLayoutResult& layout, bool flipX = false,
                                bool flipY = false) {
    return buildGlyphQuads(
        layout,
        [&](char32_t c, int& page, Rect& texels) {
            const FontFace::Glyph* g = face.glyph(c);
            if (!g || g->slot.page < 0) return false;
            page = g->slot.page;
            texels = {float(g->slot.x), float(g->slot.y), g->metrics.width, g->metrics.height};
            return true;
        },
        [&](int) { return Size(float(face.atlas().pageSize()), float(face.atlas().pageSize())); }, flipX,
        flipY);
}

void drawFrame(const FontFace& face, const std::vector<GlyphQuad>& quads, Vec2 at, Color4B color) {
    Renderer& r = Renderer::current();
    r.beginFrame();
    std::vector<Texture2D*> pages;
    for (int i = 0; i < face.atlas().pageCount(); ++i)
        pages.push_back(face.pageTexture(i));
    DrawState state;
    drawGlyphQuads(quads, pages, AffineTransform::translation(at.x, at.y), color, state);
    r.endFrame();
}

TEST_F(GlyphDrawTest, InkLandsInsideTheAlignedBox) {
    auto face = FontFace::get("Arial", 24);
    ASSERT_TRUE(face);
    const Vec2 at{100, 400};
    const Size box{400, 200};
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    } cases[] = {{TextHAlignment::Left, TextVAlignment::Top},
                 {TextHAlignment::Center, TextVAlignment::Center},
                 {TextHAlignment::Right, TextVAlignment::Bottom},
                 {TextHAlignment::Right, TextVAlignment::Top},
                 {TextHAlignment::Left, TextVAlignment::Bottom}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << int(c.h) << " v " << int(c.v));
        auto layout = layoutText(decodeUtf8("Holly Jolly\nSnow"), *face, {box, c.h, c.v});
        auto quads = quadsFor(*face, layout);
        drawFrame(*face, quads, at, {255, 255, 255, 255});
        Rect ink = inkBox(test::readFrame());
        // FreeType's bitmaps are tight around the ink, so the drawn ink is exactly the glyph boxes.
        EXPECT_EQ(ink, unionOf(quads, at));
        const float lh = face->fontMetrics().lineHeight;
        if (c.h == TextHAlignment::Left) {
            EXPECT_NEAR(ink.getMinX(), at.x, 3);
        }
        if (c.h == TextHAlignment::Right) {
            EXPECT_NEAR(ink.getMaxX(), at.x + box.width, 3);
        }
        if (c.v == TextVAlignment::Top) {
            EXPECT_NEAR(ink.getMaxY(), at.y + box.height, lh - 16);
        }
        if (c.v == TextVAlignment::Bottom) {
            EXPECT_NEAR(ink.getMinY(), at.y, lh - 16);
        }
        if (c.v == TextVAlignment::Center) {
            EXPECT_NEAR(ink.getMidY(), at.y + box.height / 2, 4);
        }
        if (c.h == TextHAlignment::Center) {
            EXPECT_NEAR(ink.getMidX(), at.x + box.width / 2, 3);
        }
    }
}

TEST_F(GlyphDrawTest, LinesAreStackedAndColourApplies) {
    auto face = FontFace::get("Arial", 24);
    ASSERT_TRUE(face);
    auto layout = layoutText(decodeUtf8("I\nI\nI"), *face, {});
    auto quads = quadsFor(*face, layout);
    ASSERT_EQ(quads.size(), 3u);
    drawFrame(*face, quads, {50, 50}, {255, 0, 0, 255});
    test::Pixels frame = test::readFrame();
    const float lh = face->fontMetrics().lineHeight;
    for (int i = 0; i < 3; ++i) {
        // The middle of each stem, one line height apart, is solid red.
        const Rect& r = quads[i].rect;
        const int x = int(50 + r.getMidX()), y = int(50 + r.getMidY());
        EXPECT_EQ(frame.at(x, 1023 - y), (Color4B{255, 0, 0, 255})) << "line " << i;
        if (i) {
            EXPECT_EQ(quads[i - 1].rect.getMinY() - r.getMinY(), lh);
        }
    }
}

TEST_F(GlyphDrawTest, FlipMirrorsTheTextInItsBox) {
    auto face = FontFace::get("Arial", 32);
    ASSERT_TRUE(face);
    auto layout = layoutText(decodeUtf8("L"), *face, {{100, 100}, TextHAlignment::Left, TextVAlignment::Top});
    auto plain = quadsFor(*face, layout);
    auto flipped = quadsFor(*face, layout, true, true);
    drawFrame(*face, plain, {0, 0}, {255, 255, 255, 255});
    test::Pixels a = test::readFrame();
    drawFrame(*face, flipped, {0, 0}, {255, 255, 255, 255});
    test::Pixels b = test::readFrame();
    // Rotating the first picture's box by 180 degrees gives the second.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(a.at(x, 1023 - y), b.at(99 - x, 1023 - (99 - y))) << x << "," << y;
    EXPECT_NEAR(inkBox(b).getMaxX(), 100, 3); // the L now hangs from the right
}

} // namespace
