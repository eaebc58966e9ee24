// A frame with labels and particle systems together, written to the test output folder to be looked
// at (text_particles_frame.png), plus the checks that it shows both.
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"

#include <gtest/gtest.h>

#include "support/SceneGLTest.h"

namespace {

using namespace eng;

class FrameShowcaseTest : public test::SceneGLTest {};

// A tall phone-shaped window: the design area is scaled by 1.875 and cropped at the sides.
class FrameShowcaseTallTest : public test::SceneGLTest {
protected:
    int frameWidth() const override { return 1080; }
    int frameHeight() const override { return 1920; }
};

ParticleConfig snowfall() {
    ParticleConfig c;
    c.maxParticles = 300;
    c.lifespan = {6, 1};
    c.emissionRate = 50;
    c.angle = {270, 15};
    c.speed = {90, 30};
    c.gravity = {10, -10};
    c.startSize = {14, 8};
    c.endSize = {8, 4};
    c.startColor = {1, 1, 1, 0.9f};
    c.endColor = {0.8f, 0.9f, 1, 0.2f};
    c.sourcePositionVariance = {384, 0};
    c.blend = BlendFunc::straight();
    return c;
}

ParticleConfig sparkle() {
    ParticleConfig c;
    c.maxParticles = 200;
    c.lifespan = {1.2f, 0.4f};
    c.emissionRate = 160;
    c.mode = EmitterMode::Radius;
    c.angle = {0, 180};
    c.maxRadius = {10, 5};
    c.minRadius = {120, 20};
    c.rotatePerSecond = {90, 30};
    c.startSize = {18, 6};
    c.endSize = {2, 0};
    c.startColor = {1, 0.8f, 0.2f, 1};
    c.startColorVariance = {0, 0.2f, 0.2f, 0};
    c.endColor = {1, 0.2f, 0.4f, 0};
    c.blend = BlendFunc::additive();
    return c;
}

struct Showcase {
    ParticleSystem *snow, *stars;
};

Showcase buildShowcase(Scene* scene) {
    ParticleSystem::setDefaultSeed(2026);
    scene->addChild(LayerColor::create({20, 40, 90, 255}));

    ParticleSystem* snow = ParticleSystem::createWithConfig(snowfall());
    snow->setPosition(384, 1030);
    scene->addChild(snow);
    ParticleSystem* stars = ParticleSystem::createWithConfig(sparkle());
    stars->setPosition(384, 380);
    scene->addChild(stars);

    Label* title = Label::create("Frostella", "Arial", 72);
    title->setPosition(384, 760);
    title->setColor({255, 240, 200});
    scene->addChild(title);
    Label* body = Label::create("Pick a heroine, paint her make-up and dress the couple for the winter show!",
                                "Liberation Serif", 28, {560, 0}, TextHAlignment::Center);
    body->setPosition(384, 620);
    scene->addChild(body);
    Label* corner = Label::create("left\nbottom", "DejaVu Sans", 18, {200, 80}, TextHAlignment::Left,
                                  TextVAlignment::Bottom);
    corner->setAnchorPoint({0, 0});
    corner->setPosition(20, 20);
    corner->setOpacity(180);
    scene->addChild(corner);
    Label* mirrored = Label::create("mirror", "Arial", 30);
    mirrored->setFlipX(true);
    mirrored->setPosition(650, 60);
    mirrored->setColor({120, 255, 160});
    scene->addChild(mirrored);
    return {snow, stars};
}

TEST_F(FrameShowcaseTest, LabelsAndParticlesInOneFrame) {
    auto [snow, stars] = buildShowcase(scene);
    step(150); // 2.5 s of snow and sparkles
    test::Pixels frame = test::readFrame();
    std::string where = test::savePixels(frame, "text_particles_frame");
    ::testing::Test::RecordProperty("frame", where);

    // The title's centre row has light glyph pixels; the sparkle centre is bright and warm.
    int titleInk = 0;
    for (int x = 200; x < 568; ++x)
        titleInk += frame.at(x, 1023 - 760).r > 200;
    EXPECT_GT(titleInk, 40);
    EXPECT_GT(snow->getParticleCount(), 100u);
    EXPECT_GT(stars->getParticleCount(), 100u);
    int warm = 0;
    for (int y = 260; y < 500; y += 4)
        for (int x = 264; x < 504; x += 4)
            warm += frame.at(x, 1023 - y).r > 200 && frame.at(x, 1023 - y).b < 150;
    EXPECT_GT(warm, 30);
}

TEST_F(FrameShowcaseTallTest, TheSameFrameOnAPhoneShapedWindow) {
    buildShowcase(scene);
    step(150);
    test::Pixels frame = test::readFrame();
    test::savePixels(frame, "text_particles_frame_tall");
    // Design (384, 760) is pixel (540, 1425) from the bottom: 1.875 pixels per point, 180 cropped per side.
    int titleInk = 0;
    for (int x = 200; x < 880; ++x)
        titleInk += frame.at(x, 1919 - 1425).r > 200;
    EXPECT_GT(titleInk, 75);
}

} // namespace
