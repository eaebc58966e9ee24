// A whole frame through the director: gradient backdrop, sprites (rotated, scaled, faded, tinted),
// a batch node, a render texture composite, a label and falling snow particles (fixed seed), captured. Writes
// smoke_frame.png to the test output folder for a person to look at, and checks a few pixels that must hold.
#include "engine/image/Image.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/text/Label.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace eng;

namespace {

// A soft disc of `colour`, straight alpha, `size` pixels across.
test::Pixels disc(int size, Color4B colour) {
    test::Pixels p = test::Pixels::filled(size, size, {0, 0, 0, 0});
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = std::clamp((1 - d) * 3, 0.0f, 1.0f);
            float shade = 1 - 0.4f * d;
            p.set(x, y,
                  {uint8_t(colour.r * shade), uint8_t(colour.g * shade), uint8_t(colour.b * shade),
                   uint8_t(a * colour.a)});
        }
    return p;
}

class SmokeFrameTest : public test::GLTest {};

} // namespace

TEST_F(SmokeFrameTest, DrawsAFrameWithSpritesAndWritesIt) {
    std::string folder = test::outputDir() + "/smoke";
    std::filesystem::create_directories(folder);
    FileUtils::instance().setSearchPaths({folder});
    FileUtils::instance().purgeCachedEntries();
    test::writePng(disc(96, {255, 255, 255, 255}), folder + "/snow.png");
    test::writePng(disc(64, {255, 80, 120, 255}), folder + "/berry.png");
    test::writePng(disc(32, {255, 220, 60, 255}), folder + "/light.png");

    Director& d = Director::instance();
    d.reset();
    Scene* scene = Scene::create();
    scene->addChild(LayerGradient::create({20, 40, 110, 255}, {150, 190, 235, 255}));
    LayerColor* ground = LayerColor::create({245, 248, 255, 255}, 768, 220);
    scene->addChild(ground);

    // A string of lights on one batch node: one draw call for all of them.
    SpriteBatchNode* lights = SpriteBatchNode::create("light.png", 32);
    ASSERT_NE(lights, nullptr);
    scene->addChild(lights);
    for (int i = 0; i < 24; ++i) {
        Sprite* s = Sprite::createWithTexture(lights->getTexture());
        s->setPosition(24 + i * 31.0f, 760 + 40 * std::sin(i * 0.5f));
        s->setColor(i % 3 == 0   ? Color3B{255, 90, 90}
                    : i % 3 == 1 ? Color3B{120, 255, 120}
                                 : Color3B{255, 255, 255});
        lights->addChild(s);
    }
    // Snowballs: scaled, rotated, faded.
    for (int i = 0; i < 6; ++i) {
        Sprite* s = Sprite::create("snow.png");
        ASSERT_NE(s, nullptr);
        s->setPosition(90 + i * 120.0f, 300 + (i % 2) * 60.0f);
        s->setScale(0.6f + 0.15f * i);
        s->setOpacity(uint8_t(255 - i * 30));
        scene->addChild(s);
    }
    // A render texture composite: berries drawn into it, shown in the middle of the frame.
    RenderTexture* rt = RenderTexture::create(300, 200);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0.1f, 0.05f, 0.1f, 0.6f);
    for (int i = 0; i < 12; ++i) {
        Sprite* b = Sprite::create("berry.png");
        b->setPosition(30 + (i % 6) * 48.0f, 50 + (i / 6) * 90.0f + (i % 2) * 20);
        b->setRotation(30.0f * i);
        b->visit();
    }
    rt->end();
    rt->setPosition(384, 540);
    rt->setRotation(-8);
    scene->addChild(rt);

    Label* title = Label::create("Frostella", "Arial", 96);
    ASSERT_NE(title, nullptr);
    title->setPosition(384, 900);
    title->setColor({255, 250, 220});
    scene->addChild(title);
    Label* subtitle = Label::create("a winter makeover", "Arial", 40);
    subtitle->setPosition(384, 830);
    scene->addChild(subtitle);

    ParticleConfig snow;
    snow.maxParticles = 300;
    snow.lifespan = {6, 1};
    snow.emissionRate = 50;
    snow.angle = {270, 20};
    snow.speed = {80, 30};
    snow.gravity = {10, -20};
    snow.startSize = {14, 8};
    snow.endSize = {10, 4};
    snow.startColor = {1, 1, 1, 0.9f};
    snow.endColor = {1, 1, 1, 0.4f};
    snow.sourcePositionVariance = {420, 10};
    snow.blend = BlendFunc::premultiplied();
    ParticleSystem* flakes = ParticleSystem::createWithConfig(snow);
    ASSERT_NE(flakes, nullptr);
    flakes->setRandomSeed(2026);
    flakes->setPosition(384, 1030);
    scene->addChild(flakes);

    d.runWithScene(scene);
    for (int i = 0; i < 300; ++i)
        d.mainLoop(1 / 60.f);
    const RenderStats& stats = Renderer::current().lastFrameStats();
    EXPECT_LE(stats.drawCalls, 14) << "the lights batch and the sibling snowballs each merge";

    Image* frame = RenderTexture::captureFrame();
    ASSERT_NE(frame, nullptr);
    std::string path = test::outputDir() + "/smoke_frame.png";
    ASSERT_TRUE(frame->saveToFile(path));
    std::printf("smoke frame: %s (%d draw calls, %d quads)\n", path.c_str(), stats.drawCalls, stats.quads);
    // The ground is white-ish at the bottom; the top is the gradient's dark blue.
    EXPECT_EQ(frame->pixel(5, 1020), (Color4B{245, 248, 255, 255}));
    Color4B top = frame->pixel(5, 2);
    EXPECT_LT(top.r, 40);
    EXPECT_GT(top.b, 90);
    d.reset();
}
