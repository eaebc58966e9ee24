// The water ripple: the energy map's drops, waves that spread, stay off the edges and die down, the
// damping shift; then the layer on the GL path: still water shows its content unmoved, playing sways it,
// a touch makes waves under the finger that settle back to the unmoved picture.
#include "game/kx/KXTestFixture.h"

#include "engine/image/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "kx/paint/RippleLayer.h"

#include <cstdlib>
#include <vector>

namespace {

long long energy(const RippleEnergyMap& map) {
    long long sum = 0;
    for (int h : map.heights())
        sum += std::llabs(h);
    return sum;
}

TEST(RippleEnergyMap, DropsLandOnTheFlippedRowsAndAreClipped) {
    RippleEnergyMap map;
    map.generate(10, 8);
    // A 3 x 2 cube centred on (1, 0): the bottom rows (the last ones stored), clipped at the left edge.
    map.dropCube(1, 0, 3, 2, 5);
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(map.heightAt(x, row), row >= 6 && x <= 2 ? 5 : 0) << x << "," << row;

    map.clear();
    // A sphere of radius 2 at (5, 4): the pyramid energy * min(j, 4 - j) * min(k, 4 - k) over rows 1..4.
    map.dropSphere(5, 4, 2, 10);
    const int factor[4] = {0, 1, 2, 1};
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(map.heightAt(3 + k, 1 + j), 10 * factor[j] * factor[k]) << j << "," << k;
    EXPECT_EQ(energy(map), 10 * 16);
    // Far outside the map: nothing, no fault.
    map.dropSphere(-50, 400, 6, 10);
    map.dropCube(900, -3, 4, 4, 10);
    EXPECT_EQ(energy(map), 10 * 16);
    // Heights saturate instead of overflowing.
    map.dropCube(5, 4, 1, 1, 2'000'000'000);
    map.dropCube(5, 4, 1, 1, 2'000'000'000);
    EXPECT_EQ(map.heightAt(5, 3), RippleEnergyMap::MAX_HEIGHT);
}

TEST(RippleEnergyMap, WavesSpreadStayOffTheEdgesAndDieDown) {
    RippleEnergyMap map;
    map.generate(64, 48);
    map.dropSphere(32, 24, 4, 40);
    EXPECT_EQ(map.heightAt(32 + 15, 23), 0);
    long long early = 0;
    for (int i = 0; i < 20; ++i) {
        map.update();
        if (i == 4) early = energy(map);
    }
    EXPECT_NE(map.heightAt(32 + 15, 23), 0) << "the wave reached 15 cells away in 20 steps";
    for (int i = 0; i < 400; ++i)
        map.update();
    EXPECT_LT(energy(map) * 100, early) << "after 420 steps less than 1% is left";
    for (int x = 0; x < 64; ++x) {
        EXPECT_EQ(map.heightAt(x, 0), 0);
        EXPECT_EQ(map.heightAt(x, 47), 0);
        EXPECT_EQ(map.output()[size_t(x)], 32767);
    }
    for (int row = 0; row < 48; ++row) {
        EXPECT_EQ(map.heightAt(0, row), 0);
        EXPECT_EQ(map.heightAt(63, row), 0);
    }
    // The texture words are height + 32767.
    map.dropSphere(32, 24, 4, 40);
    map.update();
    for (size_t i = 0; i < map.heights().size(); ++i)
        if (map.heights()[i] != 0) {
            EXPECT_EQ(map.output()[i], std::clamp(map.heights()[i] + 32767, 0, 65535));
            break;
        }
}

TEST(RippleEnergyMap, DampingShiftsAbove31ActAs31) {
    RippleEnergyMap a, b, none;
    for (RippleEnergyMap* m : {&a, &b, &none}) {
        m->generate(32, 32);
        m->dropSphere(16, 16, 4, 30);
    }
    a.setEnergyDamping(31);
    b.setEnergyDamping(200);
    none.setEnergyDamping(0);
    for (int i = 0; i < 30; ++i) {
        a.update();
        b.update();
        none.update();
    }
    EXPECT_EQ(a.heights(), b.heights());
    EXPECT_GT(energy(a), 0);
    EXPECT_EQ(energy(none), 0) << "shift 0 takes the whole height away each step";
}

class RippleLayerTest : public kxtest::KXTest {
protected:
    static constexpr int SIZE = 64;

    void SetUp() override {
        ASSERT_NE(test::glContext(), nullptr);
        KXTest::SetUp();
    }

    // A checkerboard of 2-pixel squares, so any shift of the picture shows.
    static eng::Sprite* checkerboard() {
        std::vector<uint8_t> px;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                const bool dark = ((x / 2) + (y / 2)) % 2 == 0;
                px.insert(px.end(),
                          {uint8_t(dark ? 30 : 240), uint8_t(dark ? 60 : 200), uint8_t(dark ? 90 : 40), 255});
            }
        eng::Sprite* s =
            eng::Sprite::createWithTexture(eng::Texture2D::createWithData(px.data(), SIZE, SIZE, true));
        s->setAnchorPoint({0, 0});
        return s;
    }

    // The layer drawn at the origin of a transparent target, row 0 at the top.
    static std::vector<uint8_t> capture(RippleLayer* layer) {
        const eng::Vec2 keep = layer->getPosition();
        layer->setPosition(SIZE / 2.0f, SIZE / 2.0f);
        eng::Image* image = eng::RenderTexture::captureNode(layer, SIZE, SIZE);
        layer->setPosition(keep);
        return image ? std::vector<uint8_t>(image->data(), image->data() + image->dataSize())
                     : std::vector<uint8_t>{};
    }

    // Pixels that differ inside the square [x0, x1) x [y0, y1) (rows from the top).
    static int changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1,
                       int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = size_t(y * SIZE + x) * 4;
                n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
            }
        return n;
    }
};

TEST_F(RippleLayerTest, StillWaterShowsTheContentUnmovedAndPlayingSwaysIt) {
    RippleLayer* layer = RippleLayer::create(SIZE, SIZE);
    ASSERT_NE(layer, nullptr);
    layer->addChild(checkerboard());
    std::vector<uint8_t> plain(size_t(SIZE) * SIZE * 4);
    {
        eng::Image* image = eng::RenderTexture::captureNode(checkerboard(), SIZE, SIZE);
        ASSERT_NE(image, nullptr);
        plain.assign(image->data(), image->data() + image->dataSize());
    }
    EXPECT_EQ(capture(layer), plain) << "not playing, no waves: the picture unmoved";

    layer->play();
    layer->update(1.5f);
    EXPECT_FLOAT_EQ(layer->getElapsed(), 1.5f);
    EXPECT_GT(changed(capture(layer), plain, 0, 0, SIZE, SIZE), SIZE * SIZE / 10) << "playing: it sways";
    layer->stop();
    layer->update(1.0f / 60);
    EXPECT_EQ(layer->getElapsed(), 0);
    EXPECT_EQ(capture(layer), plain);
    EXPECT_EQ(RippleLayer::create(0, 10), nullptr);
}

TEST_F(RippleLayerTest, ATouchMakesWavesUnderTheFingerThatSettle) {
    RippleLayer* layer = RippleLayer::create(SIZE, SIZE);
    ASSERT_NE(layer, nullptr);
    layer->addChild(checkerboard());
    layer->setTouchRipples(true, 6, 40);
    layer->setPosition(200, 300); // covers 168..232 x 268..332
    scene->addChild(layer);
    const std::vector<uint8_t> still = capture(layer);

    tap({100, 100}); // outside: not claimed, no waves
    EXPECT_FALSE(layer->hasWaves());
    touches().beginTouch(1, {184, 316}); // node (16, 48): 16 from the left, 16 from the top
    touches().endTouch(1, {184, 316});
    EXPECT_TRUE(layer->hasWaves());
    wait(50);
    const std::vector<uint8_t> rippled = capture(layer);
    EXPECT_GT(changed(rippled, still, 8, 8, 24, 24), 20) << "waves around the finger";
    EXPECT_EQ(changed(rippled, still, 44, 44, 64, 64), 0) << "not yet at the far corner";
    wait(1000);
    EXPECT_GT(changed(capture(layer), still, 40, 40, 60, 60), 0) << "the waves spread";
    wait(int64_t(RippleLayer::WAVE_FRAMES) * 17);
    EXPECT_FALSE(layer->hasWaves());
    EXPECT_EQ(capture(layer), still) << "settled: the picture unmoved again";
}

} // namespace
