// The preview tool end to end: a snowman skeleton written to disk, posed and rendered to a PNG.
#include "spine/tools/Preview.h"
#include "engine/image/Image.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A 128 × 128 page: a white disc (0, 0, 64, 64), a smaller disc (66, 0, 48, 48), a red bar (0, 66, 64, 16)
// and a black hat (66, 66, 32, 32), 2 pixels apart so linear filtering does not bleed; straight alpha.
void writePage(const std::string& path) {
    std::vector<uint8_t> px(128 * 128 * 4, 0);
    auto put = [&](int x, int y, eng::Color4B c) {
        uint8_t* p = &px[(y * 128 + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    auto disc = [&](int x0, int y0, int size, eng::Color4B c) {
        float r = size / 2.0f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (std::hypot(x + 0.5f - r, y + 0.5f - r) <= r - 0.5f) put(x0 + x, y0 + y, c);
    };
    disc(0, 0, 64, {245, 248, 255, 255});
    disc(66, 0, 48, {235, 240, 255, 255});
    for (int y = 66; y < 82; ++y)
        for (int x = 0; x < 64; ++x)
            put(x, y, {200, 30, 40, 255});
    for (int y = 66; y < 98; ++y)
        for (int x = 66; x < 98; ++x)
            put(x, y, {20, 20, 30, 255});
    eng::Image image;
    ASSERT_TRUE(image.initWithRawRGBA(px.data(), 128, 128, false));
    ASSERT_TRUE(image.saveToFile(path));
}

const char* ATLAS = "\nsnowman.png\nsize: 128, 128\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                    "belly\n  xy: 0, 0\n  size: 64, 64\nhead\n  xy: 66, 0\n  size: 48, 48\n"
                    "scarf\n  xy: 0, 66\n  size: 64, 16\nhat\n  xy: 66, 66\n  size: 32, 32\n";

const char* SKELETON = R"({
"skeleton": {"spine": "2.1.27"},
"bones": [{"name": "root"}, {"name": "belly", "parent": "root", "y": 120},
          {"name": "head", "parent": "belly", "y": 150}, {"name": "arm", "parent": "belly", "x": 90, "y": 30}],
"slots": [{"name": "belly", "bone": "belly", "attachment": "belly"}, {"name": "arm", "bone": "arm", "attachment": "scarf"},
          {"name": "head", "bone": "head", "attachment": "head"}, {"name": "scarf", "bone": "head", "attachment": "scarf"},
          {"name": "hat", "bone": "head", "attachment": "hat"}],
"skins": {
  "default": {"belly": {"belly": {"width": 240, "height": 240}}, "head": {"head": {"width": 160, "height": 160}},
              "scarf": {"scarf": {"y": -75, "width": 150, "height": 30}},
              "arm": {"scarf": {"x": 60, "width": 120, "height": 14, "color": "8b5a2bff"}}},
  "tall": {"hat": {"hat": {"y": 110, "width": 110, "height": 90}}}
},
"animations": {"wave": {"bones": {
  "arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 0.5, "angle": 50}, {"time": 1, "angle": 0}]},
  "head": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 12}, {"time": 1, "angle": 0}]}}}}
})";

class PreviewTest : public test::GLTest {};

TEST_F(PreviewTest, WritesACentredPose) {
    const std::string dir = test::outputDir();
    writePage(dir + "/snowman.png");
    std::ofstream(dir + "/snowman.atlas") << ATLAS;
    std::ofstream(dir + "/snowman.json") << SKELETON;
    const std::string out = dir + "/snowman_preview.png";
    std::vector<std::string> args = {"frostella",
                                     "--preview-skeleton",
                                     dir + "/snowman.json",
                                     dir + "/snowman.atlas",
                                     "--skin",
                                     "tall",
                                     "--animation",
                                     "wave",
                                     "--time",
                                     "0.5",
                                     "--out",
                                     out};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    ASSERT_TRUE(spine::wantsSkeletonPreview(static_cast<int>(argv.size()), argv.data()));
    ASSERT_EQ(spine::runSkeletonPreview(static_cast<int>(argv.size()), argv.data()), 0);

    eng::Image image;
    ASSERT_TRUE(image.initWithFile(out));
    ASSERT_EQ(image.width(), 768);
    ASSERT_EQ(image.height(), 1024);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = image.data() + (y * image.width() + x) * 4;
        return eng::Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(5, 5), (eng::Color4B{217, 217, 217, 255})) << "background";
    eng::Color4B centre = pixel(384, 512);
    EXPECT_GT(centre.b, 230) << "the snowman fills the middle of the frame";
    EXPECT_NE(centre, pixel(5, 5));

    // Usage errors and unknown names fail with their codes.
    std::vector<std::string> bad = {"frostella", "--preview-skeleton", dir + "/snowman.json"};
    std::vector<char*> badv;
    for (auto& a : bad)
        badv.push_back(a.data());
    EXPECT_EQ(spine::runSkeletonPreview(static_cast<int>(badv.size()), badv.data()), 2);
    args[5] = "nope";
    argv.clear();
    for (auto& a : args)
        argv.push_back(a.data());
    EXPECT_EQ(spine::runSkeletonPreview(static_cast<int>(argv.size()), argv.data()), 1);
}

} // namespace
