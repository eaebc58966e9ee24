#include "engine/scene/Director.h"
#include "support/DirectorTest.h"
#include "support/GeometryPrinters.h"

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

TEST_F(DesignResolution, ShowAllKeepsTheWholeDesignVisible) {
    auto& d = Director::instance();
    d.setFrameSize(1024, 768);
    d.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::ShowAll);
    EXPECT_EQ(d.getVisibleSize(), Size(768, 1024));
    EXPECT_FLOAT_EQ(d.getViewScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(d.getViewport().origin.x, 224);
}

} // namespace
