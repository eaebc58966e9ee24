// The windowed host end to end: frostella opens a real SDL window under Xvfb, the script's tap goes in as
// synthetic SDL mouse events through the window's event handling, and the screenshot is read from the
// window's back buffer. A pinch checks that SDL finger events reach the multi-touch handler; the game
// keeps its portrait frame in windows of other shapes.
#include "engine/image/Image.h"
#include "host/Json.h"
#include "support/TestPaths.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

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

namespace {

namespace fs = std::filesystem;
using host::Json;

// The game in a window resized to a landscape monitor's size, then to a narrow one: the whole portrait
// frame shows centred with night-blue bars beside it, the mouse reaches the corner button and the
// heroines through it, and a machine without a sound card plays on silently without ALSA's complaints.
TEST(Window, TheGameKeepsItsPortraitFrameInAWindowOfAnotherShape) {
    if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path out = fs::path(test::outputDir()) / "window-frame";
    fs::remove_all(out);
    fs::create_directories(out);
    fs::path binary = fs::path(FROSTELLA_TEST_OUTPUT).parent_path() / "host" / "frostella";
    ASSERT_TRUE(fs::exists(binary)) << binary << " is not built";
    std::ofstream(out / "script.txt") << "window 1920x1080\nwait 3.5\nstate\nscreenshot wide.png\n"
                                         "tap-tag 3102\nwait 0.2\nstate\ntap-node layer_rect002\nwait 1\n"
                                         "tap-node layer_rect002\nwait 0.3\nstate\n"
                                         "window 700x1000\nwait 0.1\nstate\nscreenshot narrow.png\n";
    // The log as a release build writes it, and SDL left to find (or not find) a sound device itself.
    std::string command =
        "env -u SDL_AUDIODRIVER FROSTELLA_LOG=info xvfb-run -a -s '-screen 0 1920x1080x24' " +
        binary.string() + " --script " + (out / "script.txt").string() + " --out " +
        (out / "out.jsonl").string() + " --shots " + out.string() + " --seed 1 --data " +
        (out / "data").string() + " --album " + (out / "album").string() + " --resources " +
        test::resourceDir() + " 2> " + (out / "stderr.txt").string();
    int status = std::system(command.c_str());
    std::ifstream errors(out / "stderr.txt");
    std::string log((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << log;

    std::ifstream in(out / "out.jsonl");
    std::vector<Json> states;
    for (std::string line; std::getline(in, line);)
        if (auto j = Json::parse(line); j && (*j)["cmd"].asString() == "state")
            states.push_back((*j)["state"]);
    ASSERT_EQ(states.size(), 4u) << log;
    const Json& wide = states[0];
    EXPECT_EQ(wide["scene"].asString(), "Welcome");
    EXPECT_EQ(wide["frame"], Json(Json::Array{555, 0, 810, 1080})) << wide["frame"].dump();
    EXPECT_EQ(wide["TO_SCALE_WIDTH"].asNumber(), 1);
    EXPECT_EQ(wide["TO_SCALE_HEIGHT"].asNumber(), 1);
    EXPECT_EQ(wide["visibleSize"], Json(Json::Array{768, 1024})) << wide["visibleSize"].dump();
    EXPECT_EQ(wide["visibleOrigin"], Json(Json::Array{0, 0})) << wide["visibleOrigin"].dump();
    // The music switch in the bottom corner, then a heroine chosen and started.
    EXPECT_TRUE(states[1]["isBGMusicMute"].asBool()) << log;
    EXPECT_EQ(states[2]["scene"].asString(), "Middle") << log;
    EXPECT_EQ(states[2]["g_flagModel"].asNumber(), 2) << log;
    EXPECT_EQ(states[3]["frame"], Json(Json::Array{0, 33, 700, 933})) << states[3]["frame"].dump();

    const struct {
        const char* file;
        int width, height;
        std::vector<std::pair<int, int>> bars; // pixels outside the frame
        std::pair<int, int> inside;
    } shots[] = {
        {"wide.png", 1920, 1080, {{10, 540}, {554, 1079}, {1365, 0}, {1910, 540}}, {960, 540}},
        {"narrow.png", 700, 1000, {{350, 5}, {0, 32}, {699, 967}, {350, 995}}, {350, 500}},
    };
    for (const auto& s : shots) {
        eng::RefPtr<eng::Image> image(eng::Image::create());
        ASSERT_TRUE(image->initWithFile((out / s.file).string())) << s.file;
        ASSERT_EQ(image->width(), s.width);
        ASSERT_EQ(image->height(), s.height);
        auto pixel = [&](std::pair<int, int> p) {
            const uint8_t* px = image->data() + (std::size_t(p.second) * s.width + p.first) * 4;
            return std::array<int, 3>{px[0], px[1], px[2]};
        };
        for (auto p : s.bars)
            EXPECT_EQ(pixel(p), (std::array<int, 3>{0x18, 0x20, 0x4A}))
                << s.file << " " << p.first << "," << p.second;
        EXPECT_NE(pixel(s.inside), (std::array<int, 3>{0x18, 0x20, 0x4A})) << s.file;
    }

    // No ALSA lines; at most one line about the sound device.
    EXPECT_EQ(log.find("ALSA"), std::string::npos) << log;
    std::istringstream lines(log);
    int audioLines = 0;
    for (std::string line; std::getline(lines, line);)
        audioLines += line.find("audio:") != std::string::npos;
    EXPECT_LE(audioLines, 1) << log;
}

} // namespace
