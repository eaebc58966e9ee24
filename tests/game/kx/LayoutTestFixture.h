// Shared set-up for the skeleton and layout tests: the headless GL context with a stepped director, a
// millisecond clock that moves with the frames, and content written once per process under the test
// pictures folder: a small skeleton "kxskel/hero" (atlas, picture, skeleton file) and flat pictures.
#pragma once

#include "engine/base/Clock.h"
#include "engine/image/Image.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "game/kx/KXTestFixture.h"
#include "kx/KXBase.h"
#include "support/SceneGLTest.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace kxtest {

constexpr eng::Color4B DRESS_RED{220, 30, 30, 255}, FACE_GREEN{30, 200, 60, 255};

// Hero: bones root -> body (0, 100) -> head (0, 150 above body); slot "dress" on body shows a 120 x 200
// region, slot "face" on head a 60 x 60 region offset (10, 20) and turned 30 degrees. Animations:
// "walk" (1 s, an event "step" at 0.5 s), "idle" (0.5 s), "wave" (0.25 s).
inline const char* HERO_JSON = R"({
 "skeleton": {"spine": "3.8.99", "width": 200, "height": 400},
 "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 100},
           {"name": "head", "parent": "body", "y": 150, "rotation": 5}],
 "slots": [{"name": "dress", "bone": "body", "attachment": "dress"},
           {"name": "face", "bone": "head", "attachment": "face"},
           {"name": "empty", "bone": "head"}],
 "skins": {"default": {"dress": {"dress": {"width": 120, "height": 200}},
                        "face": {"face": {"x": 10, "y": 20, "rotation": 30, "width": 60, "height": 60}}},
           "party": {"dress": {"dress": {"width": 120, "height": 200}}}},
 "events": {"step": {"int": 3, "float": 0.5, "string": "left"}},
 "animations": {
  "walk": {"bones": {"body": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 20}]}},
           "events": [{"time": 0.5, "name": "step"}]},
  "idle": {"bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}]}}},
  "wave": {"bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.25, "angle": -10}]}}}
 }})";

inline const char* HERO_ATLAS = "\nhero.png\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
                                "dress\n  rotate: false\n  xy: 0, 0\n  size: 120, 200\n  orig: 120, 200\n"
                                "  offset: 0, 0\n  index: -1\n"
                                "face\n  rotate: false\n  xy: 128, 0\n  size: 60, 60\n  orig: 60, 60\n"
                                "  offset: 0, 0\n  index: -1\n";

inline void writeText(const std::string& name, const std::string& text) {
    const std::string path = pictureFolder() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline void writeLayoutContent() {
    static bool written = false;
    if (written) return;
    written = true;
    test::Pixels page = test::Pixels::filled(256, 256, {0, 0, 0, 0});
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 120; ++x)
            page.set(x, y, DRESS_RED);
    for (int y = 0; y < 60; ++y)
        for (int x = 128; x < 188; ++x)
            page.set(x, y, FACE_GREEN);
    std::filesystem::create_directories(pictureFolder() + "/kxskel");
    test::writePng(page, pictureFolder() + "/kxskel/hero.png");
    writeText("kxskel/hero.atlas", HERO_ATLAS);
    writeText("kxskel/hero.json", HERO_JSON);
    picture("base/none.png", 8, 8, {0, 0, 0, 0});
    picture("kx/a.png", 100, 50);
    picture("kx/blue64x32.png", 64, 32, {20, 40, 230, 255});
    picture("kx/star.png", 80, 80, {250, 210, 40, 255});
    picture("kx/snow.png", 768, 1024, {200, 225, 250, 255});
}

class LayoutTest : public test::SceneGLTest {
protected:
    void SetUp() override {
        test::useTemporaryWritableFolder();
        writeLayoutContent();
        eng::FileUtils::instance().addSearchPath(pictureFolder(), true);
        test::SceneGLTest::SetUp();
        KXBase::globalMovingTouchId = -1;
        eng::Clock::setCurrent(&clock);
    }
    void TearDown() override {
        test::SceneGLTest::TearDown();
        eng::Clock::setCurrent(nullptr);
        KXBase::globalMovingTouchId = -1;
    }
    eng::TouchDispatcher& touches() { return *eng::Director::instance().touchDispatcher(); }
    // Steps frames of 1/60 s until `seconds` have passed.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            clock.ms += 16;
            step(1, 1.0f / 60);
        }
    }
    // Visits `node` into a fresh render texture of `w` x `h` and reads it back (first row = top).
    static test::Pixels render(eng::Node* node, int w, int h) {
        eng::RefPtr<eng::RenderTexture> rt(eng::RenderTexture::create(w, h));
        rt->beginWithClear(0, 0, 0, 0);
        node->visit();
        rt->end();
        eng::Image* image = rt->newImage(true);
        test::Pixels p;
        p.width = image->width();
        p.height = image->height();
        p.rgba.assign(image->data(), image->data() + image->dataSize());
        return p;
    }
    // The pixel at render-texture point (x, y), y up.
    static eng::Color4B at(const test::Pixels& p, int x, int y) { return p.at(x, p.height - 1 - y); }

    test::MillisecondClock clock;
};

} // namespace kxtest
