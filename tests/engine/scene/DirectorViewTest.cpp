#include "engine/scene/Director.h"
#include "support/DirectorTest.h"
#include "support/GeometryPrinters.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using eng::Director;
using eng::Rect;
using eng::Size;
using eng::Vec2;

struct ViewCase {
    Size frame;
    Size visible;
    Vec2 origin;
    float scale;
    Rect viewport;
};

class DesignResolution : public test::DirectorTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(DesignResolution, NoBorderScalesByTheLargerRatioCentresAndCrops) {
    const ViewCase& c = GetParam();
    auto& d = Director::instance();
    d.setFrameSize(c.frame.width, c.frame.height);
    d.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
    EXPECT_EQ(d.getWinSize(), Size(768, 1024));
    EXPECT_EQ(d.getVisibleSize(), c.visible);
    EXPECT_EQ(d.getVisibleOrigin(), c.origin);
    EXPECT_FLOAT_EQ(d.getViewScaleX(), c.scale);
    EXPECT_FLOAT_EQ(d.getViewScaleY(), c.scale);
    Rect vp = d.getViewport();
    EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-3);
    EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-3);
    EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3);
    EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-3);
    // The frame's centre is the design area's centre, and the conversions invert each other.
    EXPECT_EQ(d.convertToGL({c.frame.width / 2, c.frame.height / 2}), Vec2(384, 512));
    Vec2 corner = d.convertToGL({0, 0}); // top-left pixel = top-left of the visible area
    EXPECT_TRUE(corner.fuzzyEquals({c.origin.x, c.origin.y + c.visible.height}, 1e-3f));
    EXPECT_TRUE(d.convertToUI(corner).fuzzyEquals({0, 0}, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DesignResolution,
    ::testing::Values(
        ViewCase{{768, 1024}, {768, 1024}, {0, 0}, 1.0f, {0, 0, 768, 1024}},
        ViewCase{{1536, 2048}, {768, 1024}, {0, 0}, 2.0f, {0, 0, 1536, 2048}},
        ViewCase{{1080, 1920}, {576, 1024}, {96, 0}, 1.875f, {-180, 0, 1440, 1920}},
        ViewCase{{1024, 768}, {768, 576}, {0, 224}, 4.0f / 3.0f, {0, -298.6666667f, 1024, 1365.3333333f}}));

// A portrait frame centred in a landscape drawable: the viewport moves with the frame and window pixels
// map through it, while the visible part of the design is the frame's own.
TEST_F(DesignResolution, AFrameInsideALargerDrawableMovesTheViewportWithIt) {
    const struct {
        Size frame;
        Vec2 origin; // lower-left corner in the drawable
        Size drawable;
        Size visible;
        Rect viewport;
    } cases[] = {
        {{810, 1080}, {555, 0}, {1920, 1080}, {768, 1024}, {555, 0, 810, 1080}},
        {{540, 960}, {690, 60}, {1920, 1080}, {576, 1024}, {690 - 90, 60, 720, 960}},
        {{700, 933}, {0, 34}, {700, 1000}, {768, 1023.6343f}, {0, 33.8333f, 700, 933.3333f}},
    };
    auto& d = Director::instance();
    for (const auto& c : cases) {
        d.setFrameInDrawable(c.frame, c.origin, c.drawable);
        d.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
        EXPECT_TRUE(d.getVisibleSize().width == c.visible.width &&
                    std::abs(d.getVisibleSize().height - c.visible.height) < 1e-3f)
            << ::testing::PrintToString(d.getVisibleSize());
        EXPECT_TRUE(d.getViewport().origin.fuzzyEquals(c.viewport.origin, 1e-3f))
            << ::testing::PrintToString(d.getViewport());
        EXPECT_NEAR(d.getViewport().size.width, c.viewport.size.width, 1e-3);
        // The frame's centre (window pixels, top-left origin) is the design's centre, both ways.
        const Vec2 centre{c.origin.x + c.frame.width / 2,
                          c.drawable.height - c.origin.y - c.frame.height / 2};
        EXPECT_TRUE(d.convertToGL(centre).fuzzyEquals({384, 512}, 1e-3f))
            << ::testing::PrintToString(d.convertToGL(centre));
        EXPECT_TRUE(d.convertToUI({384, 512}).fuzzyEquals(centre, 1e-3f))
            << ::testing::PrintToString(d.convertToUI({384, 512}));
    }
    // A plain frame size fills the drawable again.
    d.setFrameSize(768, 1024);
    EXPECT_EQ(d.getFrameOrigin(), Vec2(0, 0));
    EXPECT_EQ(d.convertToGL({0, 0}), Vec2(0, 1024));
}

TEST_F(DesignResolution, ShowAllKeepsTheWholeDesignVisible) {
    auto& d = Director::instance();
    d.setFrameSize(1024, 768);
    d.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::ShowAll);
    EXPECT_EQ(d.getVisibleSize(), Size(768, 1024));
    EXPECT_FLOAT_EQ(d.getViewScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(d.getViewport().origin.x, 224);
}

} // namespace
