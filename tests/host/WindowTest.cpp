// The windowed host end to end: frostella opens a real SDL window under Xvfb, the script's tap goes in as
// synthetic SDL mouse events through the window's event handling, and the screenshot is read from the
// window's back buffer. A pinch checks that SDL finger events reach the multi-touch handler.
#include "engine/image/Image.h"
#include "host/Json.h"
#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using host::Json;

TEST(Window, ScriptedClickReachesTheDemoThroughTheWindowAndIsCaptured) {
    if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path out = fs::path(test::outputDir()) / "window";
    fs::remove_all(out);
    fs::create_directories(out);
    fs::path binary = fs::path(FROSTELLA_TEST_OUTPUT).parent_path() / "host" / "frostella";
    ASSERT_TRUE(fs::exists(binary)) << binary << " is not built";
    std::ofstream(out / "script.txt") << "wait 0.5\ntap-node button\nwait 0.2\npinch 384 600 100 300 "
                                         "0.2\nstate\nscreenshot win.png\nstats\n";
    std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' " + binary.string() + " --script " +
                          (out / "script.txt").string() + " --out " + (out / "out.jsonl").string() +
                          " --shots " + out.string() + " --screen 480x640 --mute --demo --seed 1 --data " +
                          (out / "data").string() + " --album " + (out / "album").string() + " --resources " +
                          test::resourceDir() + " 2> " + (out / "stderr.txt").string();
    int status = std::system(command.c_str());
    std::ifstream errors(out / "stderr.txt");
    std::string log((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << log;

    std::ifstream in(out / "out.jsonl");
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) {
        auto j = Json::parse(line);
        ASSERT_TRUE(j) << line;
        lines.push_back(*j);
    }
    ASSERT_EQ(lines.size(), 8u) << log;
    EXPECT_EQ(lines[4]["state"]["demo_clicks"].asNumber(), 1) << log;
    // The pinch's two fingers arrive as SDL finger events and are down together.
    EXPECT_EQ(lines[4]["state"]["demo_maxFingers"].asNumber(), 2) << log;
    EXPECT_EQ(lines[6]["surface"].asString().rfind("window", 0), 0u) << lines[6].dump();

    eng::RefPtr<eng::Image> image(eng::Image::create());
    ASSERT_TRUE(image->initWithFile((out / "win.png").string()));
    ASSERT_EQ(image->width(), 480);
    ASSERT_EQ(image->height(), 640);
    // The clicked button turns green; its centre (384, 110) in design points is pixel (240, 571) here.
    const uint8_t* px = image->data() + (571 * 480 + 240) * 4;
    EXPECT_GT(px[1], 100) << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
    EXPECT_LT(px[0], 100);
}

} // namespace
