// The kit gallery of the built-in demo, walked through the driver as a person would: the page buttons,
// a tap that fills a region of the colouring page with the chosen colour, the shader sprites, and a
// drag over the pond that leaves waves under the finger.
#include "host/Driver.h"
#include "host/Host.h"
#include "host/InputSink.h"

#include "engine/image/Image.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

eng::RefPtr<eng::Image> shot(const std::string& dir, const char* name) {
    eng::RefPtr<eng::Image> image(eng::Image::create());
    EXPECT_TRUE(image->initWithFile(dir + "/" + name)) << name;
    return image;
}

// Pixels whose colour differs in the rectangle (pixels, from the top left).
int differing(const eng::Image* a, const eng::Image* b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            eng::Color4B p = a->pixel(x, y), q = b->pixel(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12;
        }
    return n;
}

TEST(Gallery, PagesOpenFromTheirButtonsAndAnswerTouches) {
    host::Options o;
    o.headless = true;
    o.seed = 1;
    const std::string out = test::outputDir() + "/gallery";
    o.dataDir = out + "/data";
    o.albumDir = out + "/album";
    o.shotsDir = out + "/shots";
    o.resourcesDir = test::resourceDir();
    std::string error;
    auto commands = host::parseScript("wait 0.1\n"
                                      "tap-node page_paint\n"
                                      "tap-node swatch3\n"
                                      "tap-node colouring\n"
                                      "screenshot paint.png\n"
                                      "tap-node page_shaders\n"
                                      "tap-node shader_hue\n"
                                      "tap-node shader_overlay\n"
                                      "tap-node page_pond\n"
                                      "screenshot pond-before.png\n"
                                      "wait 0.25\n"
                                      "screenshot pond-swayed.png\n"
                                      "drag 250 500 500 500 0.25\n"
                                      "screenshot pond-rippled.png\n"
                                      "tap-node page_demo\n"
                                      "tap-node button\n",
                                      error);
    ASSERT_TRUE(commands) << error;
    host::Host h(o, nullptr); // the built-in demo
    h.useSimulatedTime();
    ASSERT_TRUE(h.init(error)) << error;
    host::DirectInput input(h);
    std::ostringstream log;
    ASSERT_EQ(host::Driver(h, input, log).run(*commands), 0) << log.str();

    // The picture's middle (design 384, 500; pixel 288, 393 at 0.75) is open sky: now the third colour.
    eng::RefPtr<eng::Image> paint = shot(o.shotsDir, "paint.png");
    const eng::Color4B sky = paint->pixel(288, 393);
    EXPECT_EQ(sky.r, 70);
    EXPECT_EQ(sky.g, 130);
    EXPECT_EQ(sky.b, 220);
    // Along the drag (design y 500 = pixel row 393) the waves move the picture far more than a quarter
    // second of the slow sway does.
    eng::RefPtr<eng::Image> before = shot(o.shotsDir, "pond-before.png");
    eng::RefPtr<eng::Image> swayed = shot(o.shotsDir, "pond-swayed.png");
    eng::RefPtr<eng::Image> rippled = shot(o.shotsDir, "pond-rippled.png");
    const int sway = differing(before.get(), swayed.get(), 180, 340, 390, 450);
    const int waves = differing(swayed.get(), rippled.get(), 180, 340, 390, 450);
    EXPECT_GT(waves, 500);
    EXPECT_GT(waves, 4 * sway) << "sway alone " << sway;
}

} // namespace
